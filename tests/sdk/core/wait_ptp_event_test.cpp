// PTP-event waits on the virtual clock: time-out, signal, release, other codes.
#include <chrono>
#include <thread>

#include "core/platform_dependent_for_mac.h"
#include "gtest/gtest.h"
#include "port/clock.h"

namespace {
// Tests the prepare, wait and signal cycle of the PTP-event tool, with the waiting done on its own
// thread. PrepareWaitPTPEvent arms the tool with one event code and must come before the signal.
// The wait then gives 0 for the awaited event or a release, and 2 for a time-out.
class WaitPTPEvent : public ::testing::Test {
 protected:
  // The clock is declared before the ScopedClock that refers to it, so it is destroyed after it.
  port::VirtualClock clock{std::chrono::seconds(1)};
  port::ScopedClock use{clock};
  CToolWaitPTPEventForMac wait;
};
}  // namespace

TEST_F(WaitPTPEvent, TimesOutAfterTheTimeAsked) {
  wait.PrepareWaitPTPEvent(0xC006);
  const auto start = clock.now();
  long result = -1;
  std::thread([&] { result = wait.WaitPTPEvent(45000); }).join();
  EXPECT_EQ(result, 2);
  EXPECT_GE(clock.now() - start, std::chrono::milliseconds(45000)) << "a 45 s wait lasts 45 s";
}

TEST_F(WaitPTPEvent, NegativeTimeOutEndsAfterOnePass) {
  wait.PrepareWaitPTPEvent(0xC006);
  long result = -1;
  // A negative time is not taken as an endless wait, which has its own constant; otherwise this
  // join would hang.
  std::thread([&] { result = wait.WaitPTPEvent(-5); }).join();
  EXPECT_EQ(result, 2);
}

TEST_F(WaitPTPEvent, TheAwaitedEventEndsTheWait) {
  wait.PrepareWaitPTPEvent(0x4002);
  wait.PrepareWaitPTPEvent(0xC006);  // a second prepare keeps the first code
  long result = -1;
  std::thread waiter([&] { result = wait.WaitPTPEvent(CToolWaitPTPEvent::INFINITE_TIME_OUT); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  wait.ReceivePTPEvent(0xC006);  // not the awaited code: ignored
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(result, -1) << "another code does not end the wait";
  wait.ReceivePTPEvent(0x4002);
  waiter.join();
  EXPECT_EQ(result, 0);
}

TEST_F(WaitPTPEvent, ReleaseEndsTheWait) {
  wait.PrepareWaitPTPEvent(0xC006);
  long result = -1;
  std::thread waiter([&] { result = wait.WaitPTPEvent(600000); });
  // The release may arrive before the waiter has started waiting. It still counts, because the
  // tool was armed before the thread was created.
  wait.ReleasePTPEventWait();
  waiter.join();
  EXPECT_EQ(result, 0);
}

TEST_F(WaitPTPEvent, EventsBeforeArmingAreNotSeen) {
  wait.ReceivePTPEvent(0xC006);
  wait.ReleasePTPEventWait();
  // Arming drops the two earlier signals; if either were kept, the wait would return 0.
  wait.PrepareWaitPTPEvent(0xC006);
  long result = -1;
  std::thread([&] { result = wait.WaitPTPEvent(100); }).join();
  EXPECT_EQ(result, 2) << "no spurious success";
}
