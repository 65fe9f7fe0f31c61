// Alerts and file panels (answered by a script and by pressing the shown box), key codes, the
// status item's menu and the screen description.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "port/appkit.h"
#include "port/appkit/alert.h"
#include "port/appkit/file_panels.h"
#include "port/appkit/key_equivalent.h"
#include "port/appkit/notification_center.h"
#include "port/appkit/screen.h"
#include "port/appkit/status_item.h"
#include "screenshot.h"
#include "ui_shell_support.h"

namespace {

using namespace port::appkit;

TEST(Alert, AButtonAnswersByItsPlaceAndTheAccessoryShows) {
  Alert alert;
  alert.SetMessageText("Save the camera settings?");
  alert.SetInformativeText("The file is written to the chosen folder.");
  alert.AddButton("Save");
  alert.AddButton("Cancel");
  QLineEdit accessory("name");
  alert.SetAccessoryView(&accessory);
  // RunModal blocks, so the checks and the click are queued beforehand and run inside its modal
  // loop.
  QTimer::singleShot(0, [&alert] {
    ASSERT_NE(alert.Box(), nullptr);
    EXPECT_TRUE(alert.AccessoryView()->isVisibleTo(alert.Box()));
    SaveScreenshot(alert.Box(), "alert_with_accessory");
    for (QAbstractButton* b : alert.Box()->buttons())
      if (b->text() == "Cancel") b->click();
  });
  EXPECT_EQ(alert.RunModal(), kAlertSecondButtonReturn);
  // The line edit lives on the stack, so it must not remain a child of a box that would delete it.
  EXPECT_EQ(accessory.parent(), nullptr) << "the accessory stays the caller's";
}

// Ends a modal loop that nobody ended after a bound, so a road that never returns fails the test
// instead of hanging it.
struct ModalBound {
  bool fired = false;
  QTimer timer;
  ModalBound() {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      fired = true;
      // Rejecting the visible dialogs ends their own loops, so the blocked RunModal returns and
      // the test can report the failure.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    });
    // Twenty seconds is only the limit for a loop that hangs; a normal run ends by the queued
    // click long before.
    timer.start(20000);
  }
};

// The real roads, unscripted: a message box run modally and an open panel run modally, each ended
// by what the user would press; texts that may come from a camera are not read as markup.
TEST(Alert, RealModalRoadsEndAndShowTextsAsTheyAre) {
  // Responders are set on the class, not on one alert or panel, so one left installed would answer
  // in place of the real dialogs.
  Alert::SetResponder(nullptr);
  FilePanel::SetResponder(nullptr);
  QWidget window;
  window.show();
  {
    ModalBound bound;
    Alert alert;
    // Qt's automatic text format would take these tags for rich text, so the format has to be
    // plain for them to appear as typed.
    alert.SetMessageText("<b>KV</b><img src=\"/etc/hostname\">");
    alert.SetInformativeText("<i>camera</i>");
    alert.SetParentWindow(&window);
    QTimer::singleShot(0, [&alert, &window] {
      ASSERT_NE(alert.Box(), nullptr);
      EXPECT_EQ(alert.Box()->textFormat(), Qt::PlainText);
      // The informative text is a separate label inside Qt's message box, found by the object name
      // Qt gives it, and the box's own textFormat does not prove how that label is set.
      auto* informative = alert.Box()->findChild<QLabel*>("qt_msgbox_informativelabel");
      ASSERT_NE(informative, nullptr);
      EXPECT_EQ(informative->textFormat(), Qt::PlainText);
      EXPECT_EQ(alert.Box()->parentWidget(), &window) << "transient for its window";
      SaveScreenshot(alert.Box(), "alert_markup_as_text");
      // No button was added to this alert, so this presses one it supplied itself, and the answer
      // is still that of the first button.
      alert.Box()->buttons().front()->click();
    });
    EXPECT_EQ(alert.RunModal(), kAlertFirstButtonReturn);
    EXPECT_FALSE(bound.fired) << "the message box's modal loop did not end";
  }
#if !defined(__SANITIZE_THREAD__)  // Qt's file dialog reads folders on a thread of its own
  {
    ModalBound bound;
    OpenPanel open;
    open.SetCanChooseDirectories(true);
    open.SetCanChooseFiles(false);
    // Runs once the panel's modal loop turns. Only a visible file dialog is rejected, which is
    // what pressing Cancel does.
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    });
    EXPECT_EQ(open.RunModal(), kModalResponseCancel);
    EXPECT_FALSE(bound.fired) << "the file dialog's modal loop did not end";
  }
#endif
  AlertWindow notice;
  notice.SetTitle("<b>KV</b>");
  for (QLabel* label : notice.Widget()->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(Alert, AScriptAnswersModalAndSheetForms) {
  // The script looks at the alert it is asked about: two buttons give the first button's answer,
  // any other number gives 0. Both forms below use the same alert and so get the same answer.
  Alert::SetResponder([](const Alert& a) { return a.ButtonTitles().size() == 2 ? kAlertFirstButtonReturn : 0L; });
  Alert alert;
  alert.AddButton("OK");
  alert.AddButton("Cancel");
  EXPECT_EQ(alert.RunModal(), kAlertFirstButtonReturn);
  // -1 is none of the expected answers, so it shows whether the sheet's handler has run yet.
  long answered = -1;
  QWidget window;
  alert.BeginSheetModal(&window, [&answered](long r) { answered = r; });
  EXPECT_EQ(answered, -1) << "a sheet answers later";
  // The sheet's answer waits in the main queue; without this turn the handler would not have run
  // by the next check.
  RunMainQueue();
  EXPECT_EQ(answered, kAlertFirstButtonReturn);
  // Clears the script so that tests run after this one do not get its answers.
  Alert::SetResponder(nullptr);
}

TEST(FilePanels, ScriptedAnswersForBothPanels) {
  // A path stands for OK and nullopt for Cancel. The script tells the panels apart by their file
  // types: the save panel allows dat, so /tmp becomes /tmp/backup.dat, while the open panel has no
  // types set and is cancelled.
  FilePanel::SetResponder([](const FilePanel& p) -> std::optional<QString> {
    if (p.AllowedFileTypes() == QStringList{"dat"}) return p.Directory() + "/backup.dat";
    return std::nullopt;
  });
  SavePanel save;
  save.SetDirectory("/tmp");
  save.SetAllowedFileTypes({"dat"});
  EXPECT_EQ(save.RunModal(), kModalResponseOK);
  EXPECT_EQ(save.Path(), "/tmp/backup.dat");
  OpenPanel open;
  open.SetCanChooseDirectories(true);
  open.SetCanChooseFiles(false);
  EXPECT_EQ(open.RunModal(), kModalResponseCancel);
  FilePanel::SetResponder(nullptr);
}

TEST(FilePanels, AShownSheetCancelledByTheUser) {
#if defined(__SANITIZE_THREAD__)
  // The dialog reads folders on a thread inside Qt, whose locking the sanitizer cannot see.
  GTEST_SKIP() << "Qt's file dialog thread is not instrumented";
#endif
  QWidget window;
  long answered = -1;
  OpenPanel folder;
  folder.SetCanChooseDirectories(true);
  folder.SetCanChooseFiles(false);
  folder.BeginSheetModal(&window, [&answered](long r) { answered = r; });
  // BeginSheetModal returns while the sheet is still shown, so the dialog can be rejected straight
  // from here, with no queued step as in the modal test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
  RunMainQueue();
  EXPECT_EQ(answered, kModalResponseCancel);
}

// Qt's Control becomes the Command flag and Qt's Meta the Control flag. The code belongs to the
// key and not to the character: the exclamation mark with Shift gives 0x12, the same as 1. The
// keypad modifier chooses another code, so 1 on the keypad gives 0x53, and it also sets the
// numeric pad flag.
TEST(KeyEquivalent, QtKeysBecomeVirtualKeyCodesWithModifierFlags) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t code;
    std::uint64_t flags;
  } const cases[] = {
      {Qt::Key_A, Qt::NoModifier, 0x00, 0},
      {Qt::Key_F, Qt::ControlModifier, 0x03, kCommandKeyMask},
      {Qt::Key_F, Qt::MetaModifier, 0x03, kControlKeyMask},
      {Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier, 0x06, kAlternateKeyMask | kShiftKeyMask},
      {Qt::Key_1, Qt::NoModifier, 0x12, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0x12, kShiftKeyMask},
      {Qt::Key_1, Qt::KeypadModifier, 0x53, kNumericPadKeyMask},
      {Qt::Key_Enter, Qt::KeypadModifier, 0x4C, kNumericPadKeyMask},
      {Qt::Key_Return, Qt::NoModifier, 0x24, 0},
      {Qt::Key_Down, Qt::NoModifier, 0x7D, 0},
      {Qt::Key_Up, Qt::NoModifier, 0x7E, 0},
      {Qt::Key_Backspace, Qt::NoModifier, 0x33, 0},
      {Qt::Key_Delete, Qt::NoModifier, 0x75, 0},
      {Qt::Key_F1, Qt::NoModifier, 0x7A, 0},
      {Qt::Key_F12, Qt::NoModifier, 0x6F, 0},
  };
  for (const Case& c : cases) {
    // Names the Qt key in a failure, since the checks in the loop look alike for each row.
    SCOPED_TRACE(c.key);
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    auto key = KeyEquivalentOf(event);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->keyCode, c.code);
    EXPECT_EQ(key->modifierFlags, c.flags);
  }
  EXPECT_FALSE(VirtualKeyCode(Qt::Key_Shift, false).has_value()) << "a modifier alone has no code";
}

TEST(StatusItem, ItemsAreValidatedOnUpdateAndWithoutATraySitInTheWindow) {
  StatusItem item;
  int opened = 0;
  item.AddItem("Open", 1, [&opened] { ++opened; });
  item.AddItem("Quit", 2, nullptr);
  bool connected = false;
  // Only the item with tag 1 depends on the connection. The flag is captured by reference, so a
  // later validation sees its current value.
  item.SetValidator([&connected](QAction* a) { return a->data().toLongLong() != 1 || connected; });
  QMainWindow window;
  item.Show(&window, true);
  EXPECT_FALSE(item.InTray());
  EXPECT_TRUE(window.menuBar()->actions().contains(item.Menu()->menuAction()));
  // Show has already validated the items: tag 1 is off while not connected, and tag 2 is on
  // although it has no action.
  EXPECT_FALSE(item.ItemWithTag(1)->isEnabled());
  EXPECT_TRUE(item.ItemWithTag(2)->isEnabled());
  connected = true;
  // Changing the flag tells the item nothing; Update asks the validator again and so enables Open.
  item.Update();
  EXPECT_TRUE(item.ItemWithTag(1)->isEnabled());
  item.ItemWithTag(1)->trigger();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(item.ItemWithTag(3), nullptr);
  // Opening the menu validates it again.
  connected = false;
  item.Show(&window, true);
  emit item.Menu()->aboutToShow();
  EXPECT_FALSE(item.ItemWithTag(1)->isEnabled());
}

TEST(Screen, FramesAreBottomLeftAndNumbersStable) {
  const auto screens = Screens();
  ASSERT_FALSE(screens.empty());
  const Screen& primary = screens.front();
  // With the origin at the bottom left, the primary screen is the reference for the flip, so its
  // own frame has y 0.
  EXPECT_EQ(primary.frame.y(), 0) << "the primary screen's frame starts at the bottom left";
  EXPECT_GE(primary.number, 0);
  // The number has to be the same whether the screen comes from the list or is described directly.
  EXPECT_EQ(primary.number, DescribeScreen(QGuiApplication::primaryScreen()).number);
  EXPECT_EQ(StableHash("HDMI-1"), StableHash("HDMI-1"));
  EXPECT_NE(StableHash("HDMI-1"), StableHash("HDMI-2"));
  // The hash must not be negative even for a long name outside ASCII, here 200 accented letters.
  EXPECT_GE(StableHash(QString(200, QChar(0x00E9))), 0);

  // Must come before the signal below, since the watch is what turns a screen's change into a
  // notification.
  WatchScreenChanges();
  QSignalSpy posted(&NotificationCenter::Default(), &NotificationCenter::Posted);
  QScreen* screen = QGuiApplication::primaryScreen();
  // Emitted by hand with the unchanged geometry, as no real screen changes during the test. One
  // signal must give exactly one notification.
  emit screen->geometryChanged(screen->geometry());
  ASSERT_EQ(posted.count(), 1);
  // The first index picks the recorded signal and the second its first argument, the
  // notification's name.
  EXPECT_EQ(posted[0][0].toString(), "NSApplicationDidChangeScreenParametersNotification");
}

}  // namespace
