// The About box from the status menu, the transfer notice on camera events in virtual time over
// scripted screens, and the operating-system warning's modal run, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "platform/utilities.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/about_box.h"
#include "shell/os_alert_window_controller.h"
#include "shell/status_menu_controller.h"
#include "shell_test_support.h"
#include "small_windows_fixture.h"

namespace {

using port::appkit::Screen;

// The primary screen 1920 x 1080 with the given visible area (bottom-left frames).
std::vector<Screen> PrimaryScreen(QRectF visible) {
  Screen s;
  s.frame = QRectF(0, 0, 1920, 1080);
  s.visibleFrame = visible;
  s.number = 1;
  return {s};
}

struct CountingAboutDelegate : AboutBoxDelegate {
  int closes = 0;
  void close_AboutBox() override { ++closes; }
};

struct SmallWindows : SmallWindowsFixture {
  SmallWindows() : SmallWindowsFixture(PrimaryScreen(QRectF(0, 0, 1920, 1057))) {}
  void Raise(long event) {
    camera.Raise(event);
    Pump();
  }
  QWidget* Notice() {
    NotificationWindowController* n = controller->notificationWindowController();
    return n ? n->window() : nullptr;
  }
};

TEST_F(SmallWindows, AboutFromTheStatusMenuIsOneBoxWithVersionCopyrightAndLicence) {
  Start();
  QAction* about = controller->statusItem().ItemWithTag(StatusMenuController::kTagAbout);
  ASSERT_NE(about, nullptr);
  about->trigger();
  AboutBox* box = controller->aboutBox();
  ASSERT_NE(box, nullptr);
  about->trigger();
  EXPECT_EQ(controller->aboutBox(), box) << "asked twice, one box";
  EXPECT_TRUE(box->window()->isVisible());
  EXPECT_EQ(box->delegate(), controller.get());
  EXPECT_EQ(box->lblVersion()->text(), ui::Text("APP_TITLE_BAR") + " Version " + CAPDECK_VERSION);
  EXPECT_TRUE(box->lblCopyright()->text().startsWith("Copyright")) << box->lblCopyright()->text().toStdString();
  EXPECT_EQ(box->txvLicence()->toPlainText(), ui::Text("ABOUT_LICENCE"));
  EXPECT_TRUE(box->txvLicence()->isReadOnly());
  EXPECT_EQ(box->btnClose()->text(), ui::Text("TV_ABORT_BTNCLOSE"));
  EXPECT_TRUE(SaveScreenshot(box->window(), "about_box"));

  // The close button ends it; the box goes once the loop is back, and the next ask builds a new one.
  QTest::mouseClick(box->btnClose(), Qt::LeftButton);
  EXPECT_EQ(controller->aboutBox(), nullptr);
  Pump();
  about->trigger();
  ASSERT_NE(controller->aboutBox(), nullptr);
  EXPECT_TRUE(controller->aboutBox()->window()->isVisible());
}

TEST_F(SmallWindows, AboutBoxTellsItsDelegateOnceHoweverItCloses) {
  CountingAboutDelegate delegate;
  AboutBox box;
  box.setDelegate(&delegate);
  box.window()->show();
  QTest::mouseClick(box.btnClose(), Qt::LeftButton);
  EXPECT_FALSE(box.window()->isVisible());
  box.window()->close();  // the window's own close after the button's
  box.windowWillClose();
  EXPECT_EQ(delegate.closes, 1);

  // A box destroyed while shown tells nobody: its owner is the one destroying it.
  CountingAboutDelegate quiet;
  {
    AboutBox shown;
    shown.setDelegate(&quiet);
    shown.window()->show();
  }
  EXPECT_EQ(quiet.closes, 0);
}

TEST_F(SmallWindows, NoticeSitsInTheVisibleAreasTopRightCornerWhereverThePanelIs) {
  struct Row {
    const char* panel;
    QRectF visible;  // bottom-left
    QPoint topLeft;  // the notice's Qt position, 320 x 88
  } rows[] = {
      {"bottom", QRectF(0, 70, 1920, 987), QPoint(1600, 23)},
      {"left", QRectF(70, 0, 1850, 1057), QPoint(1600, 23)},
      {"top", QRectF(0, 0, 1920, 1000), QPoint(1600, 80)},
      {"right", QRectF(0, 0, 1850, 1057), QPoint(1530, 23)},
  };
  Start();
  for (const Row& row : rows) {
    screens = PrimaryScreen(row.visible);
    Raise(112);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->isVisible()) << row.panel;
    EXPECT_EQ(Notice()->geometry(), QRect(row.topLeft, QSize(320, 88))) << row.panel;
    Raise(113);
  }
}

// Event 112 comes after shots were deleted on the camera untransferred (the file types chosen do
// not match what the camera makes): the notice says so, not that they were transferred.
TEST_F(SmallWindows, TheNoticeOfShotsDeletedUntransferredSaysSo) {
  Start();
  Raise(112);
  NotificationWindowController* notice = controller->notificationWindowController();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->window()->isVisible());
  EXPECT_TRUE(notice->lblInformativeText()->text().contains("without transfer"))
      << notice->lblInformativeText()->text().toStdString();
  EXPECT_TRUE(SaveScreenshot(notice->window(), "notice_untransferred"));
}

TEST_F(SmallWindows, NoticeStaysFiveSecondsAfterTheLastTransferInVirtualTime) {
  Start();
  Raise(112);
  NotificationWindowController* notice = controller->notificationWindowController();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->lblTitle()->text(), ui::Text("BalloonTipTitle"));
  EXPECT_EQ(notice->lblInformativeText()->text(), ui::Text("BalloonTipMsg"));
  EXPECT_FALSE(notice->imgIcon()->pixmap().isNull());
  EXPECT_TRUE(SaveScreenshot(notice->window(), "notice"));
  Advance(4000);
  Raise(112);  // a second transfer within 5 s: one window, its timer restarted
  EXPECT_EQ(controller->notificationWindowController(), notice);
  Advance(4000);  // the first timer has fallen due and does nothing
  EXPECT_TRUE(notice->window()->isVisible());
  Advance(999);
  EXPECT_TRUE(notice->window()->isVisible());
  Advance(1);
  EXPECT_FALSE(notice->window()->isVisible());
  EXPECT_FALSE(notice->hasHideTimer());
}

TEST_F(SmallWindows, EndOfNoticeHidesAtOnceAndTheLateTimerLeavesANewNoticeAlone) {
  Start();
  Raise(113);  // nothing shown yet: nothing made
  EXPECT_EQ(Notice(), nullptr);
  Raise(112);
  Advance(1000);
  Raise(113);
  EXPECT_FALSE(Notice()->isVisible());
  Advance(1000);
  Raise(112);  // its timer falls due 7 s in; the first one at 5 s
  Advance(3500);
  EXPECT_TRUE(Notice()->isVisible()) << "the late timer hid the new notice";
  Advance(1500);
  EXPECT_FALSE(Notice()->isVisible());
}

TEST_F(SmallWindows, NoticeDestroyedWithItsTimerPendingIsNotTouchedByIt) {
  Start();
  Raise(112);
  controller.reset();  // the notice goes with its timer pending
  Advance(6000);       // the timer runs and finds nobody (the sanitizer builds catch a touch)
}

// The notice comes up while the photographer works in another window (after shots deleted
// untransferred, between two releases): that window keeps the keyboard, and its shortcut still
// fires, however often a notice shows.
TEST_F(SmallWindows, ANoticeLeavesTheKeyboardWithTheWindowInUse) {
  Start();
  QWidget inUse;
  int released = 0;
  auto* release = new QAction(&inUse);
  release->setShortcut(QKeySequence(Qt::Key_F12));
  QObject::connect(release, &QAction::triggered, [&released] { ++released; });
  inUse.addAction(release);
  inUse.show();
  inUse.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&inUse));
  for (int notice = 1; notice <= 2; ++notice) {
    SCOPED_TRACE(notice);
    Raise(112);
    ASSERT_NE(Notice(), nullptr);
    // Shown to the platform, whatever it does with a window it shows; then the loop turns again.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Notice()));
    Pump();
    EXPECT_TRUE(Notice()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &inUse);
    QTest::keyClick(&inUse, Qt::Key_F12);
    EXPECT_EQ(released, notice) << "F12 while the notice shows";
    Raise(113);
  }
}

TEST_F(SmallWindows, WarningShowsItsTextsCentredAndOkEndsTheModalRun) {
  struct Row {
    const char* name;
    std::vector<Screen> screens;
    QPoint topLeft;  // Qt position of the 420 x 150 window
  } rows[] = {
      {"1920 x 1080", PrimaryScreen(QRectF(0, 0, 1920, 1057)), QPoint(750, 465)},
      {"1440 x 900", {Screen{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 877), 2, 0, 2}}, QPoint(510, 375)},
  };
  for (const Row& row : rows) {
    const std::vector<Screen> rowScreens = row.screens;
    OSAlertWindowController alert(ScreenSpace([rowScreens] { return rowScreens; }));
    EXPECT_EQ(alert.window()->windowTitle(), ui::Text("Capdeck"));
    EXPECT_EQ(alert.textMessage()->text(), ui::Text("ERROR_ALERT_MESSAGE_WARN_OS_10_15_2"));
    EXPECT_EQ(alert.btnOK()->text(), ui::Text("ERROR_ALERT_MESSAGE_WARN_OS_10_15_2_OK"));
    EXPECT_EQ(alert.window()->geometry(), QRect(row.topLeft, QSize(420, 150))) << row.name;
    bool shownModally = false;
    QMetaObject::invokeMethod(
        alert.window(),
        [&] {
          shownModally = alert.window()->isVisible() && QApplication::activeModalWidget() == alert.window();
          EXPECT_TRUE(SaveScreenshot(alert.window(), "os_warning"));
          QTest::mouseClick(alert.btnOK(), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    alert.runModal();  // returns once OK has closed it
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(alert.window()->isVisible());
  }
}

}  // namespace
