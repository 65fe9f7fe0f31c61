// Dispatch queues without a toolkit: order on the main and serial queues, inline sync, delays in
// virtual time, main-thread waits that run main-queue work, and joined shut-down.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "port/clock.h"
#include "port/dispatch.h"
#include "port/runloop.h"

using namespace port::dispatch;

namespace {

TEST(Dispatch, SerialQueueRunsBlocksInOrderOnOneThread) {
  auto q = CreateSerialQueue("capdeck.test.serial");
  std::vector<int> order;
  std::thread::id worker;
  std::mutex m;
  for (int i = 0; i < 100; ++i)
    q->Async([&, i] {
      std::lock_guard<std::mutex> g(m);
      if (i == 0) worker = std::this_thread::get_id();
      EXPECT_EQ(std::this_thread::get_id(), worker);
      EXPECT_TRUE(q->IsCurrent());
      order.push_back(i);
    });
  bool nested = false;
  q->Sync([&] { q->Sync([&] { nested = true; }); });  // sync onto itself runs inline
  EXPECT_TRUE(nested);
  std::lock_guard<std::mutex> g(m);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  EXPECT_FALSE(q->IsCurrent());
}

TEST(Dispatch, ReleasingASerialQueueRunsWhatItHoldsThenJoins) {
  std::atomic<int> ran{0};
  {
    auto q = CreateSerialQueue("capdeck.test.release");
    for (int i = 0; i < 20; ++i)
      q->Async([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ran;
      });
  }
  EXPECT_EQ(ran, 20);
}

TEST(Dispatch, AQueueReleasedByItsOwnBlockEndsCleanly) {
  std::atomic<bool> done{false};
  {
    auto q = CreateSerialQueue("capdeck.test.self");
    q->Async([keep = q, &done]() mutable {
      keep.reset();
      done = true;
    });
  }
  // The block runs on the queue's own thread, however late that thread gets to it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(done);
}

TEST(Dispatch, MainQueueWorkRunsOnTheMainThreadWhenItDrains) {
  ASSERT_TRUE(port::IsMainThread());
  std::vector<int> order;
  std::thread poster([&] {
    for (int i = 0; i < 5; ++i) MainQueue()->Async([&order, i] { order.push_back(i); });
  });
  poster.join();
  EXPECT_TRUE(order.empty()) << "nothing runs until the main thread drains";
  DrainMainQueue();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

  bool inline_ran = false;
  MainQueue()->Sync([&] { inline_ran = true; });
  EXPECT_TRUE(inline_ran) << "sync onto the main queue from the main thread runs inline";
}

TEST(Dispatch, MainThreadWaitsRunMainQueueWork) {
  InstallMainThreadDrain();
  std::atomic<bool> ran{false};
  std::thread worker([&] { MainQueue()->Async([&] { ran = true; }); });
  worker.join();
  for (int i = 0; i < 10 && !ran; ++i) port::RunMainLoopSlice(5);
  EXPECT_TRUE(ran);
  port::SetMainLoopPump(nullptr);
}

TEST(Dispatch, AfterWaitsOnTheProcessClock) {
  port::VirtualClock virtualClock(std::chrono::milliseconds(500));
  port::ScopedClock scoped(virtualClock);
  auto q = CreateSerialQueue("capdeck.test.after");
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> fired;
  const auto start = virtualClock.now();
  After(q, std::chrono::milliseconds(5000), [&] {
    std::lock_guard<std::mutex> g(m);
    fired.push_back(5);
    cv.notify_all();
  });
  After(q, std::chrono::milliseconds(1000), [&] {
    std::lock_guard<std::mutex> g(m);
    fired.push_back(1);
    cv.notify_all();
  });
  const auto realStart = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(m);
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return fired.size() == 2; }));
  EXPECT_EQ(fired, (std::vector<int>{1, 5}));
  EXPECT_GE(virtualClock.now() - start, std::chrono::milliseconds(5000));
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5)) << "virtual seconds, not real ones";
}

TEST(Dispatch, GlobalPoolRunsEverythingAndShutDownJoins) {
  std::atomic<int> ran{0};
  for (int i = 0; i < 200; ++i) GlobalQueue()->Async([&] { ++ran; });
  Shutdown();
  EXPECT_EQ(ran, 200);
  // The pool comes back on demand after a shut-down.
  std::atomic<bool> again{false};
  GlobalQueue()->Async([&] { again = true; });
  Shutdown();
  EXPECT_TRUE(again);
  ReopenMainQueue();  // the shut-down stopped the main queue too
}

// On a clock that moves only when the test says, so no block falls due before its queue is gone.
TEST(Dispatch, ADelayedBlockForAGoneQueueIsDroppedAndTheTimerOutlivesAShutDown) {
  port::VirtualClock virtualClock(port::Clock::duration::zero());
  port::ScopedClock scoped(virtualClock);
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> fired;
  auto record = [&](int n) {
    std::lock_guard<std::mutex> g(m);
    fired.push_back(n);
    cv.notify_all();
  };
  auto live = CreateSerialQueue("capdeck.test.live");
  for (int round = 0; round < 2; ++round) {
    {
      auto gone = CreateSerialQueue("capdeck.test.gone");
      After(gone, std::chrono::milliseconds(1), [&] { record(1000); });
    }
    // Due after the gone queue's block: once it has run, the timer has passed that one by.
    After(live, std::chrono::milliseconds(2), [&, round] { record(round); });
    virtualClock.advance(std::chrono::milliseconds(5));
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return fired.size() == std::size_t(round) + 1; }));
    lock.unlock();
    // What is not due at a shut-down is dropped; the next delay starts the timer again.
    After(live, std::chrono::hours(1), [&] { record(2000); });
    Shutdown();
    virtualClock.advance(std::chrono::hours(2));
  }
  live.reset();
  ReopenMainQueue();
  EXPECT_EQ(fired, (std::vector<int>{0, 1}));
}

}  // namespace
