/*
 * Checks how a release command waits for the capture event that property polling delivers. A test
 * arms the wait slot in the camera's data, then waits or cancels. Arming an armed slot is refused,
 * and a cancelled or timed-out wait must leave the slot empty. The probe command does no work of
 * its own, so the tests call the arming and waiting steps directly.
 */
#include <chrono>
#include <thread>

#include "params/capture_commands.h"
#include "port/clock.h"
#include "sdk_harness.h"

namespace {

using namespace std::chrono_literals;

// A release command's wait for the camera's capture event, which the property polling delivers.
struct ShootProbe : CCommandShoot {
  explicit ShootProbe(ZSDK_CameraHandle h) : CCommandShoot(0x3001, h) {}
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override { return 0; }
};

class CaptureWait : public sdk_test::SdkHarness {
 protected:
  void SetUp() override {
    SdkHarness::SetUp();
    if (!HasFatalFailure()) DetectAndOpen();
  }
  void TearDown() override {
    // Polling has to stop before the base class tears the rest down; the handle is null when
    // opening failed and there is nothing to stop.
    if (handle != nullptr) List().StopCheckPropList();
    SdkHarness::TearDown();
  }
};

TEST_F(CaptureWait, ArmingRules) {
  ShootProbe shoot(handle);
  ASSERT_EQ(shoot.InitializeCommonAPI(nullptr), 0u);
  EXPECT_EQ(shoot.WaitPTPEvent(10), 2u);        // nothing armed
  EXPECT_EQ(shoot.CancelWaitPTPEvent(), 0u);     // nothing armed: the slot is simply cleared
  EXPECT_EQ(shoot.PrepareWaitPTPEvent(0xC006), 0u);
  EXPECT_NE(Data()->m_pWaitReleaseEvent, nullptr);
  EXPECT_EQ(shoot.PrepareWaitPTPEvent(0xC006), 2u);  // a second arm
  EXPECT_NE(Data()->m_pWaitReleaseEvent, nullptr);
  EXPECT_EQ(shoot.CancelWaitPTPEvent(), 0u);
  EXPECT_EQ(Data()->m_pWaitReleaseEvent, nullptr);
}

TEST_F(CaptureWait, AWaitThatRunsOutIsATimeoutAndLeavesTheSlotEmpty) {
  port::VirtualClock clock(10ms);
  port::ScopedClock scoped(clock);
  ShootProbe shoot(handle);
  ASSERT_EQ(shoot.InitializeCommonAPI(nullptr), 0u);
  ASSERT_EQ(shoot.PrepareWaitPTPEvent(0xC006), 0u);
  NsSDK::SDKErr result = 0;
  // Off the main thread the wait runs on the injectable clock.
  std::thread waiter([&] { result = shoot.WaitPTPEvent(2000); });
  waiter.join();
  EXPECT_EQ(result, 26u);
  EXPECT_EQ(Data()->m_pWaitReleaseEvent, nullptr);
}

TEST_F(CaptureWait, TheNewObjectsOfAPollEndTheWait) {
  ShootProbe shoot(handle);
  ASSERT_EQ(shoot.InitializeCommonAPI(nullptr), 0u);
  ASSERT_EQ(shoot.PrepareWaitPTPEvent(0xC006), 0u);
  // The slot is armed before polling starts, so the event cannot come while nothing is there to
  // receive it.
  ASSERT_TRUE(List().StartCheckPropList(handle));
  report->ReportNewImage();
  EXPECT_EQ(shoot.WaitPTPEvent(20000), 0u);
  ASSERT_TRUE(events.WaitFor(2));
  EXPECT_EQ(events.Events(), (std::vector<long>{2, 1}));
}

}  // namespace
