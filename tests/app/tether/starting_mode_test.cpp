/*
 * Checks how the parent process's name selects the starting mode: 0 when it contains the host's
 * name, 1 otherwise.
 */
#include <gtest/gtest.h>

#include "platform/utilities.h"
#include "tether/tether_task.h"

namespace {

TEST(StartingMode, OnlyAParentCarryingTheHostsNameStartsTheTetherMode) {
  struct Row {
    std::optional<std::string> parent;
    std::uint32_t mode;
  };
  // Case matters, and text around the name does not.
  const Row rows[] = {
      {"Adobe Lightroom", 0},
      {"Adobe Lightroom ", 0},  // the kernel's cut of a longer name
      {"xAdobe Lightroom", 0},
      {"lightroom", 1},
      {"adobe lightroom", 1},
      {"Adobe Lightroo", 1},
      {"bash", 1},
      {"", 1},
      {std::nullopt, 1},
  };
  for (const Row& r : rows) EXPECT_EQ(TetherTask::StartingModeForParent(r.parent), r.mode) << r.parent.value_or("<none>");
}

TEST(StartingMode, ATestRunnersParentIsStandalone) {
  TetherTask task;
  *StartingModeRetention::GetInstance() = 0;
  // The mode was preset to 0, so reading 1 afterwards proves this call stored it.
  task.checkStartingMode();
  EXPECT_EQ(*StartingModeRetention::GetInstance(), 1u);
}

}  // namespace
