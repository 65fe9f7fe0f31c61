/*
 * Stores a shared starting mode from the parent process's name: 0, with which a pending fatal
 * error shuts the application down, or 1.
 */
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "port/process.h"
#include "tether/tether_task.h"

const char* const STARTING_LIGHTROOM = "Adobe Lightroom";

std::uint32_t TetherTask::StartingModeForParent(const std::optional<std::string>& parentName) {
  // Whoever starts the process is trusted to be what its name says.
  if (parentName && parentName->find(STARTING_LIGHTROOM) != std::string::npos) return 0;
  return 1;
}

void TetherTask::checkStartingMode() {
  // Written before the lookup, so a missing parent name leaves 1.
  std::uint32_t* mode = StartingModeRetention::GetInstance();
  *mode = 1;
  const std::optional<std::string> parent = port::process::ParentProcessName();
  if (!parent) return;
  debugmsg("parentProcName = %s", parent->c_str());
  *mode = StartingModeForParent(parent);
}
