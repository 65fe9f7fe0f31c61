// Settings-block transfers and the per-orientation AF backup over the scripted bundle.
#include <gtest/gtest.h>

#include "scripted_camera_fixture.h"

namespace {

// Checks transfers of the camera's settings block and the backup and spreading of AF settings over
// the orientations 0, 1, 2 and 4. The tests script values and failures in cam_, call the camera
// object through camera_, then compare the results with the state and call log that cam_ keeps.
// The log accumulates, so a test with several phases clears it in between.
class BackupTest : public scripted::ScriptedCameraTest {};

TEST_F(BackupTest, BlockRoundTrip) {
  cam_.backup = {1, 2, 3, 4, 5};
  long size = 0;
  // A null buffer asks for the size alone; the second call then fills a buffer of that size.
  ASSERT_EQ(camera_->GetCameraBackupSettings(nullptr, &size, 1000), 0);
  ASSERT_EQ(size, 5);
  std::vector<unsigned char> block(static_cast<std::size_t>(size));
  ASSERT_EQ(camera_->GetCameraBackupSettings(block.data(), &size, 1000), 0);
  // Emptied so that the last comparison can succeed through the write alone. error starts at 9 for
  // the same reason: the 0 has to come from the call.
  cam_.backup.clear();
  long error = 9;
  EXPECT_EQ(camera_->SetCameraBackupSettings(block.data(), size, 1000, &error), 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(cam_.backup, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
}

TEST_F(BackupTest, BusyCameraRetriedEvery200ms) {
  cam_.backup = {7};
  // Five busy answers make six attempts; the sixth succeeds after 5 x 200 = 1000 ms, within the
  // 5000 ms allowed.
  cam_.getBackup.Push(0x1006, 5);
  long size = 0;
  EXPECT_EQ(camera_->GetCameraBackupSettings(nullptr, &size, 5000), 0);
  const auto times = cam_.log.Times("GetBackupSettings");
  ASSERT_EQ(times.size(), 6u);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 200);

  cam_.log.Clear();
  // The camera stays busy, so the call gives up after its 1000 ms. The upper bound of 1200 leaves
  // room for one more 200 ms wait.
  cam_.setBackup.Always(0x1006);
  long error = 0;
  unsigned char b[1] = {7};
  const long long start = port::now_ms();
  EXPECT_EQ(camera_->SetCameraBackupSettings(b, 1, 1000, &error), -1);
  EXPECT_EQ(error, 0x1006);
  EXPECT_GE(port::now_ms() - start, 1000);
  EXPECT_LE(port::now_ms() - start, 1200);
}

TEST_F(BackupTest, ForceModeOnceAndTimeOutZero) {
  cam_.errorAnalysis = true;
  // The first 0x1016 leads to force mode and a second attempt. The second 0x1016 ends the call,
  // although time is left.
  cam_.setBackup.Push(0x1016, 2);
  unsigned char b[1] = {7};
  long error = 0;
  EXPECT_EQ(camera_->SetCameraBackupSettings(b, 1, 5000, &error), -1);
  EXPECT_EQ(cam_.log.Texts(), (std::vector<std::string>{"SetBackupSettings 1", "SetForceMode 1",
                                                        "SetBackupSettings 1"}));
  EXPECT_EQ(error, 0x1016);

  cam_.log.Clear();
  cam_.setBackup.Push(0x1006);
  // A time-out of 0 still makes one attempt, and its busy answer is final.
  EXPECT_EQ(camera_->SetCameraBackupSettings(b, 1, 0, &error), -1);
  EXPECT_EQ(cam_.log.Texts().size(), 1u);
}

SDK_FocusArea Area(long x, long y, long s) { return SDK_FocusArea{{x, y, s}}; }

TEST_F(BackupTest, AFBackupPerOrientation) {
  Flags1().IsCurrentAngleSupport = 1;
  cam_.values[0x2258] = 2;  // the fine 25x13 grid
  cam_.afMode[0] = 0x8001;
  cam_.afMode[1] = 0x8002;  // zone: positions halved on the fine grid
  cam_.afMode[2] = 0x8003;  // wide/tracking: its area read in single point
  cam_.afMode[4] = 0x8001;
  cam_.area[0] = Area(9, 9, 1);
  cam_.area[1] = Area(7, -3, 2);
  cam_.area[2] = Area(4, 6, 1);
  cam_.area[4] = Area(-5, 11, 3);
  EXPECT_EQ(camera_->BackupAFSettingsAll(false), 0);
  EXPECT_EQ(camera_->GetAFModeAngle(1), 0x8002);
  EXPECT_EQ(camera_->GetAFModeAngle(2), 0x8003);
  const SDK_FocusArea zone = camera_->GetFocusAreaAngle(1);
  // Integer division drops the fraction towards zero: 7 / 2 is 3 and -3 / 2 is -1. The size is not
  // halved.
  EXPECT_EQ(zone.value[0], 3);
  EXPECT_EQ(zone.value[1], -1);
  EXPECT_EQ(zone.value[2], 2);
  EXPECT_EQ(camera_->GetFocusAreaAngle(4).value[0], -5);
  // 32769 is 0x8001 and 32771 is 0x8003: orientation 2 goes to single point for the area read and
  // back afterwards.
  EXPECT_EQ(cam_.log.Texts("SetProp"),
            (std::vector<std::string>{"SetProp 0x2203 2 32769", "SetProp 0x2203 2 32771"}));
  EXPECT_EQ(cam_.afMode[2], 0x8003);  // put back
  EXPECT_EQ(camera_->m_lUserNumberFocusPoint.load(), 2);
  EXPECT_EQ(camera_->m_lUserAFMode.load(), 0x8001);  // angle 0, the default with angle support
  EXPECT_EQ(camera_->GetUserFocusArea().value[0], 9);
}

TEST_F(BackupTest, AFBackupWithoutAngleSupportReadsOnlyTheDefaultOrientation) {
  profile_->defaultAngle = 2;
  EXPECT_EQ(camera_->GetDefaultAngle(), 2);
  profile_->defaultAngle = 1;
  cam_.afMode[1] = 0x8002;
  cam_.area[1] = Area(1, 2, 3);
  cam_.values[0x2258] = 1;
  EXPECT_EQ(camera_->BackupAFSettingsAll(false), 0);
  const auto calls = cam_.log.Texts();
  ASSERT_EQ(calls.size(), 3u);  // the count, then the AF mode and area of the one orientation
  EXPECT_EQ(calls[0], "GetProp 0x2258");
  EXPECT_EQ(calls[1].substr(0, 14), "GetProp 0x2204");
  EXPECT_EQ(calls[2], "GetProp 0x2206 1");
  EXPECT_EQ(camera_->m_lUserAFMode.load(), 0x8002);
  EXPECT_EQ(camera_->GetUserFocusArea().value[2], 3);
  cam_.failures[0x2206].Push(0x2001);
  EXPECT_EQ(camera_->BackupAFSettingsAll(false), -1);
}

TEST_F(BackupTest, UniformWithoutAngleSupportDoesNothing) {
  EXPECT_EQ(camera_->UniformAFSettings(), 0);
  EXPECT_TRUE(cam_.log.Texts().empty());
}

TEST_F(BackupTest, UniformWritesTheCurrentOrientationEverywhere) {
  Flags1().IsCurrentAngleSupport = 1;
  cam_.afMode[0] = 0x8002;
  cam_.area[0] = Area(5, 6, 2);
  cam_.values[0x2202] = 0x8001;
  cam_.liveView = true;
  EXPECT_EQ(camera_->UniformAFSettings(), 0);
  // 32770 is 0x8002. Live view stops before the first write and restarts after the last; the AF
  // modes go out before the areas.
  EXPECT_EQ(cam_.log.Texts("Set"),
            (std::vector<std::string>{"SetAppStopLiveView 0", "SetProp 0x2203 0 32770", "SetProp 0x2203 1 32770",
                                      "SetProp 0x2203 2 32770", "SetProp 0x2203 4 32770",
                                      "SetProp 0x2205 0 {5,6,2}", "SetProp 0x2205 1 {5,6,2}",
                                      "SetProp 0x2205 2 {5,6,2}", "SetProp 0x2205 4 {5,6,2}",
                                      "SetAppStartLiveView 0"}));
}

TEST_F(BackupTest, UniformWritesNothingItCouldNotRead) {
  Flags1().IsCurrentAngleSupport = 1;
  cam_.values[0x2202] = 0x8001;
  // The two halves are independent: with no area to copy, the four AF modes are still written,
  // though the call answers -1. The next phase shows the reverse.
  cam_.failures[0x2206].Push(0x2001);  // the focus area of angle 0
  EXPECT_EQ(camera_->UniformAFSettings(), -1);
  EXPECT_TRUE(cam_.log.Texts("SetProp 0x2205").empty());
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2203").size(), 4u);

  cam_.log.Clear();
  cam_.failures[0x2204].Push(0x2001);  // the AF mode of angle 0
  EXPECT_EQ(camera_->UniformAFSettings(), -1);
  EXPECT_TRUE(cam_.log.Texts("SetProp 0x2203").empty());
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2205").size(), 4u);

  cam_.log.Clear();
  cam_.values[0x2202] = 1;  // manual focus: no AF mode is written
  EXPECT_EQ(camera_->UniformAFSettings(), 0);
  EXPECT_TRUE(cam_.log.Texts("SetProp 0x2203").empty());
}

}  // namespace
