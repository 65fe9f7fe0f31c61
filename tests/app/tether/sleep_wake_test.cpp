/*
 * Runs the power service against a fake logind and checks what becomes of its inhibitors across
 * sleep and wake. A sleep signal reaches the task through the WatchSleep callbacks, the task
 * notifies a recording service, and the delay is expected to go only after that. SpinUntil pumps
 * Qt events meanwhile, and the workers are joined before the results are read. Without a bus, or
 * without a tether service, the same calls must do no harm.
 */
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "fake_logind.h"
#include "platform/utilities.h"
#include "port/power.h"
#include "tether/tether_task.h"

namespace {

using namespace std::chrono_literals;

// Qt's D-Bus connection runs on a thread inside Qt, whose locking the thread sanitizer cannot see.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_THREAD_SANITIZER() GTEST_SKIP() << "Qt's D-Bus thread is not instrumented"
#else
#define SKIP_UNDER_THREAD_SANITIZER() (void)0
#endif

// Records the notifications and whether the sleep delay was still held when the camera closed.
struct SleepService : TetherTaskService {
  bool StartFailed() override { return false; }
  void SetStartingMode(std::uint32_t) override {}
  void AddCameraDelegate(CameraEventCallback, void*) override {}
  bool ReadSettingsRecord(std::vector<std::uint8_t>&) override { return false; }
  void CancelAllRemainingDownloads() override {}
  void ReceiveNotification(bool sleep) override {
    // The pause gives a delay released too early time to show up as released before
    // heldWhileClosing is sampled below.
    std::this_thread::sleep_for(30ms);  // closing the camera takes a while
    std::lock_guard<std::mutex> g(lock);
    if (sleep) heldWhileClosing = delayHeld && delayHeld();
    (sleep ? sleeps : wakes)++;
  }
  void DisconnectCamera() override {}
  void CloseThreads() override {}
  void ShutdownRequest(ShutdownCallback, void*, bool) override {}

  std::mutex lock;
  int sleeps = 0, wakes = 0;
  bool heldWhileClosing = false;
  std::function<bool()> delayHeld;
};

// Keeps Qt events flowing while it polls, up to 10 ms a turn, and gives up with false after 5
// seconds. The predicate is tested before the deadline, so a condition already met returns true
// without pumping.
template <class Pred>
bool SpinUntil(Pred done) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

TEST(SleepWake, TheCameraClosesBeforeTheSleepDelayGoesAndReopensAfterTheWake) {
  SKIP_UNDER_THREAD_SANITIZER();
  FakeLogind logind;
  if (!logind.ok()) GTEST_SKIP() << "no dbus-daemon";
  port::power::PowerService power(logind.address());
  ASSERT_TRUE(power.HasBus());

  TetherTask task;
  auto owned = std::make_unique<SleepService>();
  // Ownership moves to the task below, so this raw pointer is good only while the task keeps the
  // service.
  SleepService* service = owned.get();
  task.setTetherService(std::move(owned));
  service->delayHeld = [&] {
    // The newest inhibitor is the one that counts, as a wake adds another to the list.
    auto all = logind.inhibitors();
    return !all.empty() && all.back().what == "sleep" && !FakeLogind::Released(all.back());
  };
  power.WatchSleep([&](std::function<void()> release) { task.receiveSleepNote("PrepareForSleep", release); },
                   [&] { task.receiveWakeupNote("PrepareForSleep"); });
  ASSERT_TRUE(power.HoldsSleepDelay());
  ASSERT_EQ(logind.inhibitors().size(), 1u);
  EXPECT_EQ(logind.inhibitors()[0].mode, "delay");

  logind.SendPrepareForSleep(true);
  ASSERT_TRUE(SpinUntil([&] { return FakeLogind::Released(logind.inhibitors()[0]); }));
  task.joinWorkers();
  {
    std::lock_guard<std::mutex> g(service->lock);
    EXPECT_EQ(service->sleeps, 1);
    EXPECT_TRUE(service->heldWhileClosing);
  }

  logind.SendPrepareForSleep(false);
  // The list keeps released entries, so a second entry means the delay was taken again after the
  // wake.
  ASSERT_TRUE(SpinUntil([&] { return logind.inhibitors().size() == 2; }));
  task.joinWorkers();
  EXPECT_EQ(service->wakes, 1);
  EXPECT_FALSE(FakeLogind::Released(logind.inhibitors()[1]));
  EXPECT_TRUE(power.HoldsSleepDelay());
}

TEST(SleepWake, TheDisplayInhibitorIsHeldUntilLetGo) {
  SKIP_UNDER_THREAD_SANITIZER();
  FakeLogind logind;
  if (!logind.ok()) GTEST_SKIP() << "no dbus-daemon";
  port::power::PowerService power(logind.address());
  ASSERT_TRUE(power.PreventIdleDisplaySleep("Korvane TetherService Wakeup"));
  ASSERT_EQ(logind.inhibitors().size(), 1u);
  EXPECT_EQ(logind.inhibitors()[0].what, "idle");
  EXPECT_FALSE(FakeLogind::Released(logind.inhibitors()[0]));
  EXPECT_TRUE(power.AllowIdleDisplaySleep());
  // The stand-in's own copy of the write end closes once its reply has gone out, which can come later.
  EXPECT_TRUE(SpinUntil([&] { return FakeLogind::Released(logind.inhibitors()[0]); }));
}

TEST(SleepWake, WithoutABusEverythingIsOnlyLogged) {
  SKIP_UNDER_THREAD_SANITIZER();
  port::power::PowerService power("unix:path=/nonexistent/capdeck-no-bus");
  EXPECT_FALSE(power.HasBus());
  EXPECT_FALSE(power.PreventIdleDisplaySleep("Korvane TetherService Wakeup"));
  bool told = false;
  power.WatchSleep([&](std::function<void()>) { told = true; }, [&] { told = true; });
  EXPECT_FALSE(power.HoldsSleepDelay());
  EXPECT_TRUE(power.AllowIdleDisplaySleep());
  EXPECT_FALSE(told);
}

// No tether service is set on this task, so passing means both notes and the join return without
// crashing.
TEST(SleepWake, NoticesAfterTheServiceWentDoNothing) {
  TetherTask task;
  task.receiveSleepNote("PrepareForSleep", [] {});
  task.receiveWakeupNote("PrepareForSleep");
  task.joinWorkers();
  SUCCEED();
}

}  // namespace

// SpinUntil needs an application object for its event processing, so it is created before any test
// runs.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
