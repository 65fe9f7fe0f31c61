// The time-lapse controller's delegate removed while the interval thread is inside a call of it: the
// removal returns only once that call has ended (the cell it calls may go right after), turning the
// main loop meanwhile when it is made on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "controllers/sequences/kvt_ctrl_timelapse.h"
#include "port/runloop.h"

namespace {

// Holds the delegate's call until opened; never longer than its bound.
struct CallGate {
  std::mutex m;
  std::condition_variable changed;
  bool inside = false, open = false, ended = false;
  int calls = 0;
};
CallGate g_gate;

unsigned HeldDelegate(int, void*) {
  std::unique_lock<std::mutex> g(g_gate.m);
  ++g_gate.calls;
  g_gate.inside = true;
  g_gate.changed.notify_all();
  g_gate.changed.wait_for(g, std::chrono::seconds(60), [] { return g_gate.open; });
  g_gate.ended = true;
  return 0;
}

// The main loop's pump while the removal waits: it lets the held call go, and counts that it ran.
int g_slicesWhileRemoving = 0;
void OpenTheGate(int) {
  ++g_slicesWhileRemoving;
  std::lock_guard<std::mutex> g(g_gate.m);
  g_gate.open = true;
  g_gate.changed.notify_all();
}

TEST(TimelapseDelegate, ARemovalOnTheMainThreadWaitsForTheCallUnderWay) {
  ASSERT_TRUE(port::IsMainThread());
  KVTCtrlTimelapse timelapse;
  int user = 0;
  timelapse.AddDelegate(&HeldDelegate, &user);
  std::thread interval([&] { KVTCtrlTimelapse::IntervalTimerCallback(kIntervalProgress, &timelapse); });
  {
    std::unique_lock<std::mutex> g(g_gate.m);
    ASSERT_TRUE(g_gate.changed.wait_for(g, std::chrono::seconds(30), [] { return g_gate.inside; }));
  }
  port::SetMainLoopPump(&OpenTheGate);
  timelapse.RemoveDelegate();
  port::SetMainLoopPump(nullptr);
  bool ended = false;
  {
    std::lock_guard<std::mutex> g(g_gate.m);
    ended = g_gate.ended;
    g_gate.open = true;  // without the wait the call is still held here: let it go
    g_gate.changed.notify_all();
  }
  interval.join();
  EXPECT_GT(g_slicesWhileRemoving, 0) << "the removal did not wait: it never turned the main loop";
  EXPECT_TRUE(ended) << "the removal returned while the delegate's call was under way";
  EXPECT_FALSE(timelapse.HasDelegate());
  // Removed, it is called no more.
  KVTCtrlTimelapse::IntervalTimerCallback(kIntervalProgress, &timelapse);
  EXPECT_EQ(g_gate.calls, 1);
}

}  // namespace
