#include "polling_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "port/clock.h"

namespace {

using namespace std::chrono_literals;

struct Recorder {
  std::mutex mutex;
  std::vector<long long> at;
  void Mark() {
    std::lock_guard<std::mutex> lock(mutex);
    at.push_back(port::now_ms());
  }
  size_t Size() {
    std::lock_guard<std::mutex> lock(mutex);
    return at.size();
  }
};

void WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(1ms);
}

TEST(PollingThread, WaitsTheCurrentIntervalOnTheVirtualClock) {
  port::VirtualClock clock(10ms);
  port::ScopedClock scoped(clock);
  Recorder passes;
  std::atomic<uint32_t> interval{600};
  params::PollingThread thread;
  ASSERT_TRUE(thread.Start(
      [&](const params::PollingThread::ControlPtr&) {
        passes.Mark();
        if (passes.Size() == 3) interval = 30;
        if (passes.Size() == 5) interval = 78;
        return true;
      },
      [&] { return interval.load(); }));
  WaitUntil([&] { return passes.Size() >= 7; });
  ASSERT_TRUE(thread.Stop());
  ASSERT_GE(passes.at.size(), 7u);
  const std::vector<long long> expected{600, 600, 30, 30, 78, 78};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(passes.at[i + 1] - passes.at[i], expected[i]) << i;
}

TEST(PollingThread, StopInterruptsTheWaitAndJoins) {
  port::VirtualClock clock(1ms);  // a 600000 ms wait would take minutes of real time
  port::ScopedClock scoped(clock);
  Recorder passes;
  params::PollingThread thread;
  ASSERT_TRUE(thread.Start([&](const params::PollingThread::ControlPtr&) { passes.Mark(); return true; },
                           [] { return 600000u; }));
  WaitUntil([&] { return passes.Size() >= 1; });
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_TRUE(thread.Stop());
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
  EXPECT_FALSE(thread.Running());
  EXPECT_EQ(passes.Size(), 1u);
}

TEST(PollingThread, APassEndingOrThrowingEndsTheThread) {
  for (bool throws : {false, true}) {
    std::atomic<int> passes{0};
    params::PollingThread thread;
    ASSERT_TRUE(thread.Start(
        [&](const params::PollingThread::ControlPtr&) -> bool {
          ++passes;
          if (throws) throw 1;
          return false;
        },
        [] { return 1u; }));
    WaitUntil([&] { return passes.load() >= 1; });
    thread.Stop();
    EXPECT_EQ(passes.load(), 1);
  }
}

TEST(PollingThread, StoppingFromInsideAPassDetachesAndLeavesTheOwner) {
  auto owner = std::make_unique<params::PollingThread>();
  std::atomic<bool> passReturned{false};
  params::PollingThread::ControlPtr control;
  std::atomic<bool> started{false};
  ASSERT_TRUE(owner->Start(
      [&](const params::PollingThread::ControlPtr& c) {
        control = c;
        owner->Stop();   // as a user callback closing the camera would
        owner.reset();   // the owner is gone while the pass still runs
        passReturned = true;
        return !c->Stopped();
      },
      [] { return 1u; }));
  WaitUntil([&] { return passReturned.load(); });
  EXPECT_TRUE(passReturned.load());
  EXPECT_TRUE(control->Stopped());
  std::this_thread::sleep_for(20ms);  // the detached thread ends on its own
}

}  // namespace
