// An earlier run is recognised by its executable and owner before any signal goes to it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "tether/earlier_run.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A forked copy of this test program: the same executable, the same user. Returns once the copy
// has set its signal handling.
pid_t ForkIdleCopy(bool ignoreTerm) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (ignoreTerm) signal(SIGTERM, SIG_IGN);
    const char byte = 1;
    (void)!write(ready[1], &byte, 1);
    for (;;) pause();
  }
  char byte = 0;
  if (pid > 0) (void)!read(ready[0], &byte, 1);
  close(ready[0]);
  close(ready[1]);
  return pid;
}

int EndingSignal(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status)) return 0;
  return WTERMSIG(status);
}

TEST(EarlierRun, AnotherRunOfThisProgramIsStoppedAndOneDeafToTermIsKilled) {
  struct Row {
    bool ignoreTerm;
    int ending;
  };
  for (const Row row : {Row{false, SIGTERM}, Row{true, SIGKILL}}) {
    const pid_t child = ForkIdleCopy(row.ignoreTerm);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(tether::StopEarlierRun(child, 20ms));
    EXPECT_EQ(EndingSignal(child), row.ending);
  }
}

TEST(EarlierRun, NothingElseIsEverSignalled) {
  pid_t other = 0;
  char program[] = "sleep";
  char seconds[] = "30";
  char* argv[] = {program, seconds, nullptr};
  ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, nullptr, argv, environ), 0);
  // Another program, this process, and ids that are no process at all.
  for (const std::int64_t id : {std::int64_t{other}, std::int64_t{getpid()}, std::int64_t{0}, std::int64_t{-1},
                                std::int64_t{1} << 40}) {
    EXPECT_FALSE(tether::StopEarlierRun(id, 1ms)) << id;
  }
  int status = 0;
  EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other program was signalled";
  kill(other, SIGKILL);
  waitpid(other, &status, 0);
}

}  // namespace
