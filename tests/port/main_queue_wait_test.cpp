// The waiting rule for the main queue, without a toolkit: a poster of the test's own holds what is
// posted for main, and the main thread's pump runs it. Every wait for main has an answer once the
// main queue stopped, a main-thread wait (a queue's join, a sync onto a serial queue) turns the
// loop, and a block that throws goes no further than a log line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "port/dispatch.h"
#include "port/runloop.h"

using namespace port::dispatch;

namespace {

std::mutex g_postedLock;
std::condition_variable g_postedCv;
std::deque<Block> g_posted;

void HoldForMain(Block block) {
  std::lock_guard<std::mutex> g(g_postedLock);
  g_posted.push_back(std::move(block));
  g_postedCv.notify_all();
}

bool WaitForPosted(std::chrono::seconds bound) {
  std::unique_lock<std::mutex> lock(g_postedLock);
  return g_postedCv.wait_for(lock, bound, [] { return !g_posted.empty(); });
}

// Runs what was posted for main so far, on whichever thread calls it.
void RunPosted() {
  std::deque<Block> run;
  {
    std::lock_guard<std::mutex> g(g_postedLock);
    run.swap(g_posted);
  }
  for (Block& b : run) b();
}

std::atomic<bool> g_pumpRuns{false};
void PumpPosted(int) {
  if (g_pumpRuns) RunPosted();
}

// A main loop that turns only while the test lets it (its pump runs what was posted).
class MainQueueWait : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(port::IsMainThread());
    ReopenMainQueue();  // a test before may have shut the queues down
    SetMainQueuePoster(&HoldForMain);
    port::SetMainLoopPump(&PumpPosted);
    g_pumpRuns = false;
  }
  void TearDown() override {
    SetMainQueuePoster(nullptr);
    port::SetMainLoopPump(nullptr);
    {
      std::lock_guard<std::mutex> g(g_postedLock);
      g_posted.clear();
    }
    ReopenMainQueue();
  }
};

// A flag another thread raises; waiting for it is bounded, so a missing answer fails the test.
struct Flag {
  std::mutex m;
  std::condition_variable cv;
  bool raised = false;
  void Raise() {
    std::lock_guard<std::mutex> g(m);
    raised = true;
    cv.notify_all();
  }
  bool WaitFor(std::chrono::seconds bound) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, bound, [&] { return raised; });
  }
};

constexpr std::chrono::seconds kBound{30};

TEST_F(MainQueueWait, AWaitForMainIsAnsweredByTheStopAndLaterOnesFailFast) {
  std::atomic<bool> ran{false};
  std::atomic<int> answer{-1};
  Flag returned;
  std::thread camera([&] {
    answer = SyncOnMainQueue([&] { ran = true; }) ? 1 : 0;
    returned.Raise();
  });
  // The block waits for main, which never turns: the stop answers the wait.
  EXPECT_TRUE(WaitForPosted(kBound));
  Shutdown();
  const bool released = returned.WaitFor(kBound);
  if (!released) RunPosted();  // frees the thread, so the failure is reported instead of hanging
  camera.join();
  EXPECT_TRUE(released) << "the wait for main outlived the main queue's stop";
  EXPECT_EQ(answer, 0);

  // After the stop: answered at once, the block not run, and what was queued before never runs.
  EXPECT_TRUE(MainQueueStopped());
  std::thread late([&] { answer = SyncOnMainQueue([&] { ran = true; }) ? 1 : 0; });
  late.join();
  EXPECT_EQ(answer, 0);
  std::atomic<bool> asyncRan{false};
  std::thread poster([&] { MainQueue()->Async([&] { asyncRan = true; }); });
  poster.join();
  ReopenMainQueue();
  RunPosted();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(asyncRan) << "a block posted while stopped is dropped";

  // Reopened, the queue serves again; on the main thread a sync runs inline whatever the state.
  std::thread again([&] { answer = SyncOnMainQueue([&] { ran = true; }) ? 1 : 0; });
  g_pumpRuns = true;
  WaitUntil([&] { return answer.load() != -1 && answer.load() != 0; });
  again.join();
  EXPECT_TRUE(ran);
  StopMainQueue();
  bool inlineRan = false;
  EXPECT_TRUE(SyncOnMainQueue([&] { inlineRan = true; }));
  EXPECT_TRUE(inlineRan);
}

// A serial queue released on the main thread while its block waits for main: the join turns the
// loop, so the block's wait is served and the queue goes.
TEST_F(MainQueueWait, ReleasingASerialQueueOnMainTurnsTheLoopForABlockThatWaitsForMain) {
  g_pumpRuns = true;
  std::atomic<bool> served{false};
  Flag inside, finished;
  // Frees the worker if the join does not turn the loop, so the test fails instead of hanging.
  std::atomic<bool> rescued{false};
  std::thread watchdog([&] {
    if (finished.WaitFor(kBound)) return;
    rescued = true;
    RunPosted();
  });
  {
    auto queue = CreateSerialQueue("capdeck.test.waits-for-main");
    queue->Async([&] {
      inside.Raise();
      SyncOnMainQueue([&] { served = true; });
    });
    ASSERT_TRUE(inside.WaitFor(kBound));
  }
  finished.Raise();
  watchdog.join();
  EXPECT_FALSE(rescued) << "the main thread joined the worker without turning its loop";
  EXPECT_TRUE(served);
}

TEST_F(MainQueueWait, ASyncFromMainOntoASerialQueueTurnsTheLoop) {
  g_pumpRuns = true;
  auto queue = CreateSerialQueue("capdeck.test.sync-from-main");
  bool served = false;
  std::atomic<bool> rescued{false};
  Flag finished;
  std::thread watchdog([&] {
    if (finished.WaitFor(kBound)) return;
    rescued = true;
    RunPosted();
  });
  queue->Sync([&] { SyncOnMainQueue([&] { served = true; }); });
  finished.Raise();
  watchdog.join();
  EXPECT_FALSE(rescued);
  EXPECT_TRUE(served);
}

TEST_F(MainQueueWait, AnAnswerIsGivenReleasedOrEndedByTheStop) {
  g_pumpRuns = true;
  // Answered by a block another thread posted for main, while main itself waits: its loop turns.
  auto answered = MainAnswer::Create();
  std::thread camera([answered] { MainQueue()->Async([answered] { answered->Answer(); }); });
  EXPECT_TRUE(answered->Wait());
  camera.join();

  struct Case {
    const char* name;
    void (*end)(MainAnswer&);
    bool expected;
  };
  const Case cases[] = {
      {"answered", [](MainAnswer& a) { a.Answer(); }, true},
      {"released by its owner", [](MainAnswer& a) { a.Release(); }, false},
      {"the main queue stopped", [](MainAnswer&) { StopMainQueue(); }, false},
      {"the first of answer and release counts", [](MainAnswer& a) { a.Release(), a.Answer(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReopenMainQueue();
    auto answer = MainAnswer::Create();
    std::atomic<int> got{-1};
    Flag returned;
    std::thread waiter([&] {
      got = answer->Wait() ? 1 : 0;
      returned.Raise();
    });
    c.end(*answer);
    const bool ended = returned.WaitFor(kBound);
    if (!ended) answer->Release();
    waiter.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(got, c.expected ? 1 : 0);
  }
  // Stopped already: the wait answers at once.
  StopMainQueue();
  EXPECT_FALSE(MainAnswer::Create()->Wait());
}

TEST_F(MainQueueWait, ABlockThatThrowsIsLoggedAndTheQueuesGoOn) {
  g_pumpRuns = true;
  auto queue = CreateSerialQueue("capdeck.test.throws");
  queue->Async([] { throw std::runtime_error("thrown on a serial queue"); });
  bool after = false;
  queue->Sync([&] { throw std::runtime_error("thrown in a sync"); });
  queue->Sync([&] { after = true; });
  EXPECT_TRUE(after);

  std::atomic<bool> mainAfter{false};
  std::thread camera([&] {
    EXPECT_TRUE(SyncOnMainQueue([] { throw std::logic_error("thrown on main"); }));
    MainQueue()->Async([] { throw 7; });
    MainQueue()->Async([&] { mainAfter = true; });
  });
  WaitUntil([&] { return mainAfter.load(); });
  camera.join();
  EXPECT_TRUE(mainAfter);

  std::atomic<bool> poolAfter{false};
  GlobalQueue()->Async([] { throw std::runtime_error("thrown on the pool"); });
  GlobalQueue()->Async([&] {
    poolAfter = true;
    WakeWaiters();
  });
  WaitUntil([&] { return poolAfter.load(); });
  EXPECT_TRUE(poolAfter);
}

}  // namespace
