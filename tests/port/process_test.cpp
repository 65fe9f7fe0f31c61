/*
 * Exercises pipe reading, pipe writing, process names and detached children against real pipes and
 * processes. InputReader posts chunks and the end of input to the main queue, so its callbacks run
 * only when the test thread drains that queue, mostly through PumpUntil. The callbacks and the
 * checks therefore share variables without a lock. Writers and drains that could block on a full
 * pipe get a thread of their own, joined before the results are compared.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "port/dispatch.h"
#include "port/process.h"

namespace {

using namespace std::chrono_literals;
using port::process::InputReader;

// A pipe whose ends close with the fixture.
struct Pipe {
  // -1 marks an end as closed. A test that closes an end itself must store -1, or the destructor
  // closes that number again, which may by then belong to another file.
  int fds[2] = {-1, -1};
  // Close-on-exec keeps a started child from inheriting the write end; a reader sees the end of
  // input only once every copy of that end is closed.
  Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
  ~Pipe() {
    CloseWrite();
    if (fds[0] >= 0) close(fds[0]);
  }
  void CloseWrite() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  int r() const { return fds[0]; }
  int w() const { return fds[1]; }
};

// Runs the main queue on this (the main) thread until done holds or two seconds pass.
template <class Pred>
bool PumpUntil(Pred done) {
  const auto until = std::chrono::steady_clock::now() + 2s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    port::dispatch::DrainMainQueue();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(InputReader, ChunksThenOneEndArriveOnTheMainQueueInOrder) {
  Pipe p;
  std::string got;
  int ends = 0;
  bool endAfterData = false;
  InputReader reader(
      p.r(), port::dispatch::MainQueue(), [&](std::vector<std::uint8_t> c) { got.append(c.begin(), c.end()); },
      [&] {
        ++ends;
        endAfterData = got == "hello world";
      });
  ASSERT_TRUE(port::process::WriteAll(p.w(), "hello ", 6));
  // Waits for the first part before sending more, which shows that data is delivered while the
  // pipe is still open.
  ASSERT_TRUE(PumpUntil([&] { return got == "hello "; }));
  ASSERT_TRUE(port::process::WriteAll(p.w(), "world", 5));
  p.CloseWrite();
  ASSERT_TRUE(PumpUntil([&] { return ends == 1; }));
  EXPECT_TRUE(endAfterData);
  EXPECT_FALSE(reader.Reading());
  // Leaves time for a second end, if one were posted, to reach the queue before the last drain.
  std::this_thread::sleep_for(20ms);
  port::dispatch::DrainMainQueue();
  EXPECT_EQ(ends, 1);
}

// A sender far ahead of the queue: the reader holds back once a few chunks wait on it, and every
// byte still arrives, in order, as the queue catches up.
TEST(InputReader, ASenderAheadOfTheQueueLosesNothing) {
  port::process::IgnoreSigpipe();  // a writer left blocked by a failure is let go by closing the pipe
  Pipe p;
  std::vector<std::uint8_t> sent(40 * InputReader::kChunkSize);
  // i * 13 alone would repeat every 256 bytes; the i / 7 term shifts the pattern, so a lost or
  // swapped block of that size shows up.
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 13 + i / 7);
  std::vector<std::uint8_t> got;
  bool ended = false;
  auto reader = std::make_unique<InputReader>(
      p.r(), port::dispatch::MainQueue(), [&](std::vector<std::uint8_t> c) { got.insert(got.end(), c.begin(), c.end()); },
      [&] { ended = true; });
  // Needs its own thread: the write blocks once the pipe is full, and only this thread's draining
  // lets the reader go on.
  std::thread writer([&] {
    port::process::WriteAll(p.w(), sent.data(), sent.size());
    p.CloseWrite();
  });
  const bool whole = PumpUntil([&] { return ended; });
  // The reader goes before its descriptor is closed. On a failure, closing the read end then makes
  // the blocked write fail, so the join below returns instead of hanging.
  reader.reset();
  if (!whole) {
    close(p.fds[0]);
    p.fds[0] = -1;
  }
  writer.join();
  ASSERT_TRUE(whole);
  EXPECT_TRUE(got == sent);
}

TEST(InputReader, DestroyedWhileWaitingStopsPromptlyAndDropsWhatWasPosted) {
  Pipe p;
  int calls = 0;
  {
    // The write end stays open, so no end of input stops this reader; its destructor has to break
    // off the wait itself.
    InputReader reader(
        p.r(), port::dispatch::MainQueue(), [&](std::vector<std::uint8_t>) { ++calls; }, [&] { ++calls; });
    ASSERT_TRUE(port::process::WriteAll(p.w(), "x", 1));
    std::this_thread::sleep_for(50ms);  // posted, not yet drained; leaving the scope joins the reader
  }
  port::dispatch::DrainMainQueue();
  EXPECT_EQ(calls, 0);
}

TEST(WriteAll, CompletesLargeWritesThroughAFullNonBlockingPipe) {
  Pipe p;
  // Only the write end is non-blocking: a full pipe makes its write return early and WriteAll has
  // to wait for room and go on, while the drain thread's read still blocks until data or the end
  // comes.
  ASSERT_EQ(fcntl(p.w(), F_SETFL, O_NONBLOCK), 0);
  std::vector<std::uint8_t> data(1 << 20);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> read_back;
  std::thread drain([&] {
    std::uint8_t buf[4096];
    ssize_t n;
    while ((n = read(p.r(), buf, sizeof buf)) > 0) read_back.insert(read_back.end(), buf, buf + n);
  });
  EXPECT_TRUE(port::process::WriteAll(p.w(), data.data(), data.size()));
  // Ends the drain loop, whose read returns 0 only once the write end is closed; without this the
  // join would hang.
  p.CloseWrite();
  drain.join();
  EXPECT_EQ(read_back, data);
}

TEST(WriteAll, AGoneReaderFailsTheWriteInsteadOfEndingTheProcess) {
  port::process::IgnoreSigpipe();
  Pipe p;
  close(p.fds[0]);
  p.fds[0] = -1;
  EXPECT_FALSE(port::process::WriteAll(p.w(), "x", 1));
  EXPECT_FALSE(port::process::WriteAll(-1, "x", 1));
}

TEST(ProcessName, ReadsTheKernelsShortNameOfSelfAndParent) {
  const auto self = port::process::ProcessName(getpid());
  ASSERT_TRUE(self.has_value());
  // Tied to the name of the test binary, so renaming that changes the expected text.
  EXPECT_EQ(*self, std::string("port_process_te"));  // the kernel cuts names at 15 characters
  EXPECT_TRUE(port::process::ParentProcessName().has_value());
  EXPECT_FALSE(port::process::ProcessName(0).has_value());
  EXPECT_FALSE(port::process::ProcessName(-5).has_value());
}

TEST(SpawnDetached, ChildrenRunWithOutputOnDevNullAndAreReaped) {
  const auto pid = port::process::SpawnDetached("sh", {"sh", "-c", "echo should-not-show; exit 3"});
  ASSERT_TRUE(pid.has_value());
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (port::process::UnreapedChildren() != 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(port::process::UnreapedChildren(), 0u);
  // Signal 0 only asks whether the process exists, and it would still succeed for an exited child
  // that nobody had reaped.
  EXPECT_NE(kill(*pid, 0), 0);  // no zombie left behind
  // A program that can't be started gives an empty result, not the pid of a child that fails
  // later.
  EXPECT_FALSE(port::process::SpawnDetached("/nonexistent/capdeck-no-such-program", {}).has_value());
  EXPECT_FALSE(port::process::SpawnDetached("", {}).has_value());
}

}  // namespace
