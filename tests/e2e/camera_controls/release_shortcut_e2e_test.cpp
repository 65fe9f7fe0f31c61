// The release shortcut in the running main window: the application's main menu joins the window,
// F12 reaches its release item, and the shooting panel in the camera-operation column takes it.
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "camera_controls_fixture.h"
#include "menu_host.h"
#include "platform/utilities.h"
#include "shell/kv_camera_shell_camera.h"
#include "settings/setting_list_view_controller.h"
#include "shell/main_window_stand_ins.h"
#include "shell/status_menu_controller.h"
#include "shell/title_controls_view.h"

namespace camctl_e2e {
namespace {

class MainWindowRelease : public PanelChain {
 protected:
  void SetUp() override {
    PanelChain::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ModelNameFor("KV0022")));
    ASSERT_NO_FATAL_FAILURE(WriteLinkSettings({}));
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    menu_ = std::make_unique<MenuHost>();
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(&heard_, e2e::Heard::Callback, &heard_);
      seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
      StatusMenuController::Options options;
      options.camera = seam_.get();
      options.task = menu_->task();
      options.window.animate = false;
      options.forceWindowMenu = true;
      options.mainMenu = menu_->bar();
      shell_ = std::make_unique<StatusMenuController>(options);
      return 0;
    });
    menu_->setSources(seam_.get(), shell_.get());
    ASSERT_TRUE(Until([&] { return heard_.Count(kEventCameraOpened) == 1; }));
  }
  void TearDown() override {
    if (menu_) menu_->setSources(nullptr, nullptr);
    shell_.reset();
    Pump();
    seam_.reset();
    PanelChain::TearDown();
  }
  CameraControlsView* Panel() {
    auto* column = static_cast<CameraOperationStandIn*>(shell_->appBaseWindowController()->cameraOperationController());
    return column->cameraControlsView();
  }

  std::unique_ptr<MenuHost> menu_;  // outlives the window, as the application's does
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<StatusMenuController> shell_;
};

// Two presses of F12 in a row each release once, and the shortcut busy flag is clear after each.
TEST_P(MainWindowRelease, EachF12PressInTheMainWindowReleasesOnce) {
  MenuHost::clearShortcutBusy();
  menu_->useDefaultKeys();
  CameraControlsView* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->cameraControlBaseView->isVisible()) << "hidden while the camera has priority";
  auto* settings = static_cast<SettingListViewController*>(shell_->appBaseWindowController()->settingListViewController());
  ASSERT_TRUE(Until([&] { return settings->titleControsView()->btnPCPriority()->isEnabled(); }));
  QTest::mouseClick(settings->titleControsView()->btnPCPriority(), Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return panel->cameraControlBaseView->isVisible() && panel->btnRelease->isEnabled(); }))
      << "the panel shows once control is with the computer";
  menu_->updateMenuState();
  AppBaseWindow* window = shell_->appBaseWindowController()->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  camera_->clear_journal();

  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    QTest::keyClick(window, Qt::Key_F12);
    ASSERT_TRUE(Until([&] { return Releases() == press; })) << "F12 released";
    ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy(); })) << "the busy flag is cleared after the release";
    ASSERT_TRUE(Until([&] { return panel->btnRelease->isEnabled() && !panel->isShooting; }));
  }
  EXPECT_EQ(Captures(), (std::vector<uint16_t>{kHalfPress, 0x304, kHalfPress, 0x304}));
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(window, "main_window_camera_controls"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainWindowRelease, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
