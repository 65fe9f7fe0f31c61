// The release shortcut in the running main window: the application's main menu joins the window,
// F12 reaches its release item, and the shooting panel in the camera-operation column takes it.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "main_window_chain.h"

namespace camctl_e2e {
namespace {

class MainWindowRelease : public MainWindowChain {
 protected:
  // A model that reads its drive mode: its release button shows, and the menu's release item with it
  // (the common model hides both).
  std::string ChainModel() const override { return "Zelko"; }
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }
};

// Two presses of F12 in a row on the camera as it comes (single frames) each take one picture, the
// shortcut busy flag is clear after each and the panel is ready for the next.
TEST_P(MainWindowRelease, EachF12PressInTheMainWindowReleasesOnce) {
  MenuHost::clearShortcutBusy();
  menu_->useDefaultKeys();
  CameraControlsView* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  ASSERT_TRUE(Until([&] { return panel->cameraControlBaseView->isVisible() && panel->btnRelease->isEnabled(); }))
      << "the panel shows once control is with the computer";
  menu_->updateMenuState();
  ASSERT_TRUE(Until([&] { return panel->btnRelease->isVisible() && menu_->action(2, 1)->isEnabled(); }))
      << "the menu's release item follows the button";
  AppBaseWindow* window = shell_->appBaseWindowController()->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  camera_->clear_journal();
  const std::size_t served = camera_->object_handles().size();

  // Each press takes one picture (the card holds one more).
  for (std::size_t press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    QTest::keyClick(window, Qt::Key_F12);
    ASSERT_TRUE(Until([&] { return camera_->object_handles().size() == served + press; })) << "F12 released";
    ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy(); })) << "the busy flag is cleared after the release";
    // The shot is over for the photographer too: the button reads ready again and the focus
    // buttons are back.
    ASSERT_TRUE(Until([&] {
      return panel->btnRelease->isEnabled() && !panel->isShooting && menu_->action(2, 1)->isEnabled() &&
             panel->releaseImageSet() == &CameraControlsView::kReady && panel->btnAF->isEnabled();
    })) << "release images " << (panel->releaseImageSet() ? panel->releaseImageSet()->normal : "none");
  }
  Settle();
  EXPECT_EQ(camera_->object_handles().size(), served + 2) << "one picture a press";
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(window, "main_window_camera_controls"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainWindowRelease, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
