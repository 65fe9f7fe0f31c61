// The release shortcut in the running main window: the application's main menu joins the window,
// F12 reaches its release item, and the shooting panel in the camera-operation column takes it.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "main_window_chain.h"
#include "shell/notification_window_controller.h"

namespace camctl_e2e {
namespace {

class MainWindowRelease : public MainWindowChain {
 protected:
  // A model that reads its drive mode: its release button shows, and the menu's release item with it
  // (the common model hides both).
  std::string ChainModel() const override { return "Zelko"; }
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }

  // Control with the computer, the panel's release and the menu's release item enabled, the main
  // window active and the shortcut keys the defaults: the main window that F12 releases in.
  AppBaseWindow* ReadyMainWindow() {
    MenuHost::clearShortcutBusy();
    menu_->useDefaultKeys();
    CameraControlsView* panel = Panel();
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return nullptr;
    PassControlToComputer();
    if (HasFatalFailure()) return nullptr;
    EXPECT_TRUE(Until([&] { return panel->cameraControlBaseView->isVisible() && panel->btnRelease->isEnabled(); }))
        << "the panel shows once control is with the computer";
    menu_->updateMenuState();
    EXPECT_TRUE(Until([&] { return panel->btnRelease->isVisible() && menu_->action(2, 1)->isEnabled(); }))
        << "the menu's release item follows the button";
    AppBaseWindow* window = shell_->appBaseWindowController()->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return HasFailure() ? nullptr : window;
  }

  // One press of F12 in the window: the camera answered one more release (`answered` before), the
  // shortcut busy flag is clear and the panel is ready for the next.
  void ReleaseWithF12(AppBaseWindow* window, int answered) {
    CameraControlsView* panel = Panel();
    QTest::keyClick(window, Qt::Key_F12);
    ASSERT_TRUE(Until([&] { return heard_.Count(kEventReleaseReturned) == answered + 1; })) << "F12 released";
    ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy(); })) << "the busy flag is cleared after the release";
    // The shot is over for the photographer too: the button reads ready again and the focus
    // buttons are back.
    ASSERT_TRUE(Until([&] {
      return panel->btnRelease->isEnabled() && !panel->isShooting && menu_->action(2, 1)->isEnabled() &&
             panel->releaseImageSet() == &CameraControlsView::kReady && panel->btnAF->isEnabled();
    })) << "release images " << (panel->releaseImageSet() ? panel->releaseImageSet()->normal : "none");
  }

  // Two presses of F12 in a row, each one picture, from `answered` releases answered before.
  void ReleaseTwiceWithF12(AppBaseWindow* window, int answered) {
    for (int press = 1; press <= 2; ++press) {
      SCOPED_TRACE(press);
      ASSERT_NO_FATAL_FAILURE(ReleaseWithF12(window, answered + press - 1));
    }
  }

  bool NoticeShows() {
    NotificationWindowController* notice = shell_->notificationWindowController();
    return notice != nullptr && notice->window()->isVisible();
  }
};

// Two presses of F12 in a row on the camera as it comes (single frames) each take one picture, the
// shortcut busy flag is clear after each and the panel is ready for the next.
TEST_P(MainWindowRelease, EachF12PressInTheMainWindowReleasesOnce) {
  AppBaseWindow* window = ReadyMainWindow();
  ASSERT_NE(window, nullptr);
  // The camera's answer to each release: the image thread takes the pictures off the card as they come.
  const int answered = heard_.Count(kEventReleaseReturned);

  // Each press takes one picture.
  ASSERT_NO_FATAL_FAILURE(ReleaseTwiceWithF12(window, answered));
  Settle();
  EXPECT_EQ(heard_.Count(kEventReleaseReturned), answered + 2) << "one picture a press";
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(window, "main_window_camera_controls"));
  }
}

// The photographer chose no file type to transfer: the computer deletes each shot on the camera.
class MainWindowReleaseUntransferred : public MainWindowRelease {
 protected:
  port::plist::Dictionary ChainLinkSettings() const override {
    return {{"TransferJPEG", false}, {"TransferRAW", false}};
  }
};

// By the second deleted shot the notice of shots deleted untransferred shows: the main window
// keeps the keyboard, and the next F12 takes a picture too.
TEST_P(MainWindowReleaseUntransferred, AnF12PressWhileTheNoticeOfDeletedShotsShowsReleasesToo) {
  AppBaseWindow* window = ReadyMainWindow();
  ASSERT_NE(window, nullptr);
  const int answered = heard_.Count(kEventReleaseReturned);
  ASSERT_NO_FATAL_FAILURE(ReleaseTwiceWithF12(window, answered));
  ASSERT_TRUE(Until([&] { return NoticeShows(); })) << "the notice of shots deleted untransferred";
  Pump();
  EXPECT_EQ(QApplication::activeWindow(), window) << "the notice took the keyboard";
  ASSERT_NO_FATAL_FAILURE(ReleaseWithF12(window, answered + 2));
  Settle();
  EXPECT_EQ(heard_.Count(kEventReleaseReturned), answered + 3) << "one picture a press";
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainWindowRelease, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, MainWindowReleaseUntransferred, ::testing::Values(Link::Network, Link::Usb),
                         LinkName);

}  // namespace
}  // namespace camctl_e2e
