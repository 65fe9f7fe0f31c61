// The shooting and AF operations that read and write properties by name, over the scripted bundle
// on a virtual clock: the test shot, the temporary drive mode, the camera menu, AF-S for the shot,
// the pending media-record write-back and the user AF switches.
#include <gtest/gtest.h>

#include "scripted_camera_fixture.h"

namespace {

using scripted::Forwarder;

class PropertyPathsTest : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    ScriptedCameraTest::SetUp();
    cam_.values[Forwarder::kMediaRecord] = 1;
    cam_.values[Forwarder::kDriveMode] = 4;
    cam_.values[Forwarder::kReleaseStatus] = 0;
    // The keys a fresh read polls.
    DeviceKeyMap keys;
    for (const char* key : {"MediaRecord", "DriveMode", "ReleaseStatus"}) keys.insert(key, false, false);
    camera_->SetCmaerakeyMap(keys);
  }
  // Stores a value in the cached condition, as a poll would.
  void Cache(long KVCAMERA_CONDITION::*value, long KVCAMERA_CONDITION::*status, long v) {
    KVCAMERA_CONDITION c;
    camera_->CopyCondition(&c);
    c.*value = v;
    c.*status = 0;
    camera_->StoreCondition(c);
  }
  std::vector<std::string> Writes(const std::string& prefix) { return cam_.log.Texts(prefix); }
};

TEST_F(PropertyPathsTest, CameraMenuIsLeftInCameraPriorityOnly) {
  cam_.priority = 1;
  EXPECT_EQ(camera_->HideCameraMenu(), 0);
  EXPECT_EQ(Writes("SetForceMode").back(), "SetForceMode 1");
  cam_.log.Clear();
  cam_.priority = 2;
  EXPECT_EQ(camera_->HideCameraMenu(), 2);
  EXPECT_TRUE(Writes("SetForceMode").empty());
}

TEST_F(PropertyPathsTest, TestShotRecordsNothingAndPutsTheMediaRecordBack) {
  cam_.priority = 2;
  EXPECT_EQ(camera_->DummyShoot(nullptr, 1000), 0);
  EXPECT_EQ(Writes("SetMediaRecord"), (std::vector<std::string>{"SetMediaRecord 4", "SetMediaRecord 1"}));
  EXPECT_EQ(cam_.log.Texts("AppRelease"), (std::vector<std::string>{"AppRelease 0x104"}));
  EXPECT_EQ(cam_.log.Texts("SetDummyShoot"), (std::vector<std::string>{"SetDummyShoot 1"}));
  EXPECT_EQ(cam_.values[Forwarder::kMediaRecord], 1);
}

TEST_F(PropertyPathsTest, AFailedTestShotEndsDummyModeAndStillPutsTheMediaRecordBack) {
  cam_.priority = 2;
  cam_.appRelease.Always(0x2001);
  EXPECT_EQ(camera_->DummyShoot(nullptr, 0), 0x2001);
  EXPECT_EQ(cam_.log.Texts("SetDummyShoot"), (std::vector<std::string>{"SetDummyShoot 1", "SetDummyShoot 0"}));
  EXPECT_EQ(cam_.values[Forwarder::kMediaRecord], 1);
}

TEST_F(PropertyPathsTest, AFailedWriteBackIsWrittenBeforeTheNextRelease) {
  cam_.priority = 2;
  // The fresh read and the write of 4 succeed, the write-back fails once.
  cam_.failures[Forwarder::kMediaRecord].Push(0, 2);
  cam_.failures[Forwarder::kMediaRecord].Push(0x2001);
  EXPECT_EQ(camera_->DummyShoot(nullptr, 0), -1);
  EXPECT_EQ(cam_.values[Forwarder::kMediaRecord], 4);
  cam_.log.Clear();
  EXPECT_EQ(camera_->Shoot(12, nullptr, 0, 0, 0), 0);
  const auto calls = cam_.log.Texts();
  const auto write = std::find(calls.begin(), calls.end(), "SetMediaRecord 1");
  const auto release = std::find(calls.begin(), calls.end(), "AppRelease 0xc");
  ASSERT_NE(write, calls.end());
  EXPECT_LT(write, release);
  EXPECT_EQ(cam_.values[Forwarder::kMediaRecord], 1);
  // Written once: the next release writes nothing.
  cam_.log.Clear();
  camera_->Shoot(12, nullptr, 0, 0, 0);
  EXPECT_TRUE(Writes("SetMediaRecord").empty());
}

TEST_F(PropertyPathsTest, MultipleExposureBecomesSingleForTheShotAndBack) {
  for (long mode : {5L, 7L}) {
    cam_.values[Forwarder::kDriveMode] = mode;
    bool changed = false;
    long previous = 0;
    EXPECT_EQ(camera_->SetTempDriveModeForShoot(changed, previous, true), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(previous, mode);
    EXPECT_EQ(cam_.values[Forwarder::kDriveMode], 4);
    EXPECT_EQ(camera_->ResetTempDriveModeForShoot(previous), 0);
    EXPECT_EQ(cam_.values[Forwarder::kDriveMode], mode);
  }
  cam_.log.Clear();
  cam_.values[Forwarder::kDriveMode] = 2;
  bool changed = true;
  long previous = 0;
  EXPECT_EQ(camera_->SetTempDriveModeForShoot(changed, previous, false), 0);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(Writes("SetDriveMode").empty());
}

TEST_F(PropertyPathsTest, FullPressInCachedContinuousAFShootsInSingleAF) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  cam_.priority = 1;
  Cache(&KVCAMERA_CONDITION::FocusMode, &KVCAMERA_CONDITION::FocusModeStatus, 0x8002);
  EXPECT_EQ(camera_->Shoot(0x104, nullptr, 0, 0, 1000), 0);
  std::vector<std::string> steps;
  for (const auto& t : cam_.log.Texts())
    if (t == "SetTempPCPriorityModeForShoot" || t.rfind("SetProp 0x2201", 0) == 0 || t.rfind("AppRelease", 0) == 0)
      steps.push_back(t);
  EXPECT_EQ(steps, (std::vector<std::string>{"SetTempPCPriorityModeForShoot", "SetProp 0x2201 32769",
                                             "AppRelease 0x104", "SetProp 0x2201 32770"}));
  EXPECT_EQ(service_.finds.load(), 3);
}

TEST_F(PropertyPathsTest, HalfPressKeepsAFSUntilTheReleaseThatEndsIt) {
  cam_.values[0x2202] = 0x8002;
  EXPECT_EQ(camera_->Shoot(0x200, nullptr, 0, 0, 1000), 0);
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2201"), (std::vector<std::string>{"SetProp 0x2201 32769"}));
  cam_.log.Clear();
  EXPECT_EQ(camera_->Shoot(12, nullptr, 0, 0, 1000), 0);
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2201"), (std::vector<std::string>{"SetProp 0x2201 32770"}));
}

}  // namespace

namespace {

SDK_FocusArea Area(long x, long y, long s) { return SDK_FocusArea{{x, y, s}}; }

// The AF writes the camera received, in order.
std::vector<std::string> AFWrites(scripted::Camera& cam) {
  std::vector<std::string> out;
  for (const auto& t : cam.log.Texts("SetProp 0x22"))
    if (t.rfind("SetProp 0x2257", 0) == 0 || t.rfind("SetProp 0x2203", 0) == 0 || t.rfind("SetProp 0x2205", 0) == 0)
      out.push_back(t);
  return out;
}

class UserAFTest : public PropertyPathsTest {};

TEST_F(UserAFTest, UserSettingsInAndLiveViewSettingsBack) {
  cam_.values[0x2202] = 0x8001;  // AF-S
  cam_.area[1] = Area(5, 6, 7);  // the live-view area the camera has
  camera_->m_lUserNumberFocusPoint = 1;
  camera_->m_lUserAFMode = 0x8002;
  camera_->SetUserFocusAreaValue(Area(1, 2, 3));
  EXPECT_EQ(camera_->SetAFUserMode(1000), 0);
  EXPECT_EQ(AFWrites(cam_), (std::vector<std::string>{"SetProp 0x2257 1", "SetProp 0x2203 32770",
                                                      "SetProp 0x2205 1 {1,2,3}"}));
  cam_.log.Clear();
  EXPECT_EQ(camera_->SetAFLiveViewMode(1000), 0);
  EXPECT_EQ(AFWrites(cam_), (std::vector<std::string>{"SetProp 0x2203 32769", "SetProp 0x2257 2",
                                                      "SetProp 0x2205 1 {5,6,7}"}));
}

TEST_F(UserAFTest, NothingToWriteInManualFocusWithTheCamerasOwnArea) {
  cam_.values[0x2202] = 1;  // manual focus
  cam_.area[1] = Area(1, 2, 3);
  camera_->m_lUserNumberFocusPoint = 2;  // the fine grid
  camera_->m_lUserAFMode = 0x8002;
  camera_->SetUserFocusAreaValue(Area(1, 2, 3));
  EXPECT_EQ(camera_->SetAFUserMode(1000), 0);
  EXPECT_EQ(camera_->SetAFLiveViewMode(1000), 0);
  EXPECT_TRUE(AFWrites(cam_).empty());
}

// Into the live-view configuration: single point on the fine grid, unless the camera holds an AF
// or AE lock, which the switch must not disturb.
TEST_F(UserAFTest, LiveViewConfigurationUnlessALockIsHeld) {
  camera_->m_lUserNumberFocusPoint = 1;
  camera_->m_lUserAFMode = 0x8002;
  for (long lock : {0x4000L, 0x8000L}) {
    Cache(&KVCAMERA_CONDITION::ReleaseStatus, &KVCAMERA_CONDITION::ReleaseStatusStatus, lock);
    EXPECT_TRUE(camera_->SetLiveViewMode()) << lock;
    EXPECT_TRUE(AFWrites(cam_).empty()) << lock;
  }
  Cache(&KVCAMERA_CONDITION::ReleaseStatus, &KVCAMERA_CONDITION::ReleaseStatusStatus, 0);
  EXPECT_TRUE(camera_->SetLiveViewMode());
  EXPECT_EQ(AFWrites(cam_), (std::vector<std::string>{"SetProp 0x2203 32769", "SetProp 0x2257 2"}));
}

// The user's focus area goes in after the user's AF mode; wide/tracking has no area to write.
TEST_F(UserAFTest, UserFocusAreaAfterTheUsersAFMode) {
  KVCAMERA_CONDITION c;
  camera_->CopyCondition(&c);
  c.FocusArea[1] = Area(5, 6, 7), c.FocusAreaStatus[1] = 0;  // the profile's default orientation
  c.AFMode[1] = 0x8001, c.AFModeStatus[1] = 0;
  c.FocusMode = 0x8001, c.FocusModeStatus = 0;
  c.NumberFocusPoint = 2, c.NumberFocusPointStatus = 0;
  camera_->m_lUserNumberFocusPoint = 2;  // the fine grid: no count to write
  camera_->SetUserFocusAreaValue(Area(1, 2, 3));

  const struct {
    long userMode;
    bool written;
    std::vector<std::string> writes;
  } cases[] = {{0x8002, true, {"SetProp 0x2203 32770", "SetProp 0x2205 1 {1,2,3}"}},
               {0x8003, false, {"SetProp 0x2203 32771"}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.userMode);
    cam_.log.Clear();
    camera_->StoreCondition(c);  // a written area goes into the cached condition too
    camera_->m_lUserAFMode = k.userMode;
    SDK_FocusArea area{};
    bool written = !k.written;
    EXPECT_TRUE(camera_->SetUserFocusArea(area, written));
    EXPECT_EQ(written, k.written);
    EXPECT_EQ(area.value[0], 5);  // the camera's area, read from the condition
    EXPECT_EQ(AFWrites(cam_), k.writes);
  }
}

TEST_F(UserAFTest, BackupAndRestoreCycleOverTheOrientations) {
  Flags1().IsCurrentAngleSupport = 1;
  cam_.values[0x2258] = 2;
  cam_.afMode[1] = 0x8002;  // zone on the fine grid: stored at half the positions
  cam_.afMode[2] = 0x8003;  // wide/tracking
  cam_.afMode[4] = 0x8001;
  cam_.area[1] = Area(8, -4, 2);
  cam_.area[2] = Area(3, 3, 1);
  cam_.area[4] = Area(1, 1, 1);
  ASSERT_EQ(camera_->BackupAFSettingsAll(false), 0);
  cam_.log.Clear();
  EXPECT_EQ(camera_->RestoreAFSettingsAll(false), 0);
  const auto writes = AFWrites(cam_);
  // First request: count, AF modes (wide written as single point), areas; second: wide back.
  const std::vector<std::string> restore{"SetProp 0x2257 2",          "SetProp 0x2203 1 32770",
                                         "SetProp 0x2203 2 32769",    "SetProp 0x2203 4 32769",
                                         "SetProp 0x2205 1 {4,-2,2}", "SetProp 0x2205 2 {3,3,1}",
                                         "SetProp 0x2205 4 {1,1,1}",  "SetProp 0x2203 2 32771"};
  ASSERT_GE(writes.size(), restore.size());
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + restore.size()), restore);
  // One cycle: the zone orientation's area came back at half its positions.
  EXPECT_EQ(cam_.area[1].value[0], 4);
  EXPECT_EQ(cam_.area[1].value[1], -2);
  EXPECT_EQ(cam_.afMode[2], 0x8003);
}

}  // namespace
