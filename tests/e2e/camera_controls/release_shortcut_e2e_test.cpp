// The release shortcut in the running main window: the application's main menu joins the window,
// F12 reaches its release item, and the shooting panel in the camera-operation column takes it.
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "main_window_chain.h"

namespace camctl_e2e {
namespace {

class MainWindowRelease : public MainWindowChain {
 protected:
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }
};

// Two presses of F12 in a row each release once, and the shortcut busy flag is clear after each.
TEST_P(MainWindowRelease, EachF12PressInTheMainWindowReleasesOnce) {
  MenuHost::clearShortcutBusy();
  menu_->useDefaultKeys();
  CameraControlsView* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->cameraControlBaseView->isVisible()) << "hidden while the camera has priority";
  SettingListViewController* settings = Settings();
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
