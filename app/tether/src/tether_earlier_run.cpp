// An earlier run left behind: recognised by its executable and owner before any signal goes to it,
// since a stored process id may long since belong to an unrelated process.
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "access/korvanelr_property.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "port/process.h"
#include "tether/earlier_run.h"
#include "tether/tether_service.h"

namespace tether {
namespace {

// True only if both lookups succeed and both match; a process that has ended or cannot be read
// counts as not ours.
bool RunsThisProgram(pid_t pid, const std::string& self) {
  const std::optional<std::string> exe = port::process::ProcessExecutable(pid);
  const std::optional<uid_t> owner = port::process::ProcessOwner(pid);
  return exe && *exe == self && owner && *owner == getuid();
}

}  // namespace

bool StopEarlierRun(std::int64_t storedPid, std::chrono::milliseconds grace) {
  // kill() treats zero and negative ids as process groups, and an id above the pid_t range would
  // change in the cast.
  if (storedPid <= 0 || storedPid > std::numeric_limits<pid_t>::max()) return false;
  const pid_t pid = static_cast<pid_t>(storedPid);
  if (pid == getpid()) return false;
  const std::optional<std::string> self = port::process::ProcessExecutable(getpid());
  if (!self || !RunsThisProgram(pid, *self)) return false;
  debugmsg("killLastTimeProcess: stopping the earlier run [%d]", static_cast<int>(pid));
  kill(pid, SIGTERM);
  // SIGTERM gets one grace period before the first SIGKILL. With a grace of 200 ms the loop lasts
  // about a second at most, and it ends early once the process is gone. Identity is tested again
  // after each sleep because the id may have been reused meanwhile.
  for (int i = 0; i < 5 && RunsThisProgram(pid, *self); ++i) {
    std::this_thread::sleep_for(grace);
    if (RunsThisProgram(pid, *self)) kill(pid, SIGKILL);
  }
  return true;
}

}  // namespace tether

// Reads the whole settings record, changes only ProcessId and writes it back, so the other
// settings survive. The earlier run is stopped first, since its id is overwritten here. If the
// read fails nothing is written.
void CImageCaptureTetherService::killLastTimeProcess() {
  if (m_Camera == nullptr || m_Camera->m_pPropertyIF == nullptr) return;
  auto record = std::make_unique<_KORVANELR_PROPERTY>();
  std::memset(record.get(), 0, sizeof *record);
  if (m_Camera->m_pPropertyIF->ReadProperty(record.get()) != 0) return;
  if (record->ProcessId != 0) tether::StopEarlierRun(record->ProcessId);
  // Only starting mode 0 records its own id; other modes store 0, which the next run takes as
  // nothing to stop.
  record->ProcessId = *StartingModeRetention::GetInstance() == 0 ? getpid() : 0;
  m_Camera->m_pPropertyIF->WriteProperty(record.get());
}
