// The shooting-settings controller over the scripted bundle: the crop change's zoom reset and the
// release-seamless drive-mode change under lock set 7.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "settings_test_support.h"

namespace {

using Shooting = settings_test::Open<KVTCtrlShootingSettings>;

class ShootingSettingsTest : public settings_test::SettingsCameraTest {
 protected:
  void TearDown() override {
    KVTCtrlLiveview::GetInstance()->SetZoomValue(100, false, false, false, 0);
    settings_test::SettingsCameraTest::TearDown();
  }
  // Lock set 7 can be taken by another thread: the change released it.
  bool LockSet7Free() {
    auto taken = std::async(std::launch::async, [this] {
      CKVCamera::BackupLock lock(*camera_, kBackupCsEverything);
      return true;
    });
    return taken.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }
};

TEST_F(ShootingSettingsTest, CropChangeWhileZoomedResetsTheZoomFirst) {
  for (long failure : {0L, 4L}) {
    Shooting ctrl;
    ctrl.SetCaps("CropMode", {0, 1});
    KVTCtrlLiveview::GetInstance()->SetZoomValue(250, false, false, false, 0);
    if (failure != 0) cam_.failures[0x2267].Push(failure, 5);
    cam_.log.Clear();
    ctrl.SetCropMode(1);
    EXPECT_EQ(KVTCtrlLiveview::GetInstance()->GetZoomValue(), 100) << failure;
    EXPECT_EQ(cam_.log.Texts("SetProp 0x2267").size(), 1u);
    cam_.failures[0x2267].Always(0);
  }
}

TEST_F(ShootingSettingsTest, SeamlessDriveModeHandsPriorityToTheCameraUnderLockSet7) {
  Flags1().IsReleaseSeamlessSupport = 1;
  Flags1().IsDriveModeSupport = 1;
  struct Case {
    long refuseCameraPriority;  // result of the switch to camera priority
    std::vector<std::string> order;
    bool written;
  } cases[] = {
      {0, {"SetAppCameraPriorityMode 1", "SetDriveMode 3", "SetAppCameraPriorityMode 2"}, true},
      {-1, {"SetAppCameraPriorityMode 1"}, false},
  };
  for (const Case& c : cases) {
    cam_.priority = 2;
    if (c.refuseCameraPriority != 0) cam_.setPriority.Push(c.refuseCameraPriority);
    Shooting ctrl;
    camera_->SetUserDriveMode(1);
    cam_.log.Clear();
    scripted::Events().clear();
    ctrl.SetDriveMode(3);
    const std::vector<std::string> calls = cam_.log.Texts();
    EXPECT_TRUE(settings_test::InOrder(calls, c.order))
        << c.refuseCameraPriority;
    EXPECT_EQ(cam_.log.Texts("SetDriveMode").size(), c.written ? 1u : 0u);
    EXPECT_EQ(ctrl.GetDriveMode(), c.written ? 3 : 1);  // the application's own drive mode
    EXPECT_EQ(std::count(scripted::Events().begin(), scripted::Events().end(), kEventControlsBlocked), 1);
    EXPECT_EQ(std::count(scripted::Events().begin(), scripted::Events().end(), kEventControlsAllowed), 1);
    EXPECT_TRUE(LockSet7Free());
    cam_.setPriority.Always(0);
  }
}

TEST_F(ShootingSettingsTest, WithPCPriorityTheDriveModeGettersReadTheApplicationsMode) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  Shooting ctrl;
  ctrl.SetValue("DriveMode", 4, 0, "cached");
  camera_->ResetUserDriveMode();
  EXPECT_EQ(ctrl.GetDriveMode(), -1);
  cam_.priority = 1;
  EXPECT_EQ(ctrl.GetDriveMode(), 4);
  EXPECT_EQ(ctrl.GetDriveModeStr(), "cached");
}

}  // namespace
