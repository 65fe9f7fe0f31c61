// The four-image buttons' pictures by event, the long-press button's delegate, the menu hook, the
// progress bar, and screenshots of the shared controls in each state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "screenshot.h"
#include "shell/c_button.h"
#include "shell/flat_controls.h"
#include "shell/ui_utility.h"
#include "ui_shell_support.h"

namespace {

// Drives the shared controls with simulated pointer and mouse events and direct calls, then reads
// back the picture slot, the delegate or hook calls, or the width of the progress part. Slot 0 is
// the resting picture, 1 the pointer over, 2 pressed, running or on, and 3 disabled. The two
// picture tests are tables of SlotCase, each run by Check on a fresh button whose images are
// already set. The last test puts the controls on one sheet and saves a screenshot.
template <typename B>
void SetImages(B& b) {
  // All four slots get the same image, so the tests tell them apart by shownSlot and not by the
  // pixels.
  b.setButtonFileNames("ButtonShoot", "ButtonShoot", "ButtonShoot", "ButtonShoot");
}

// One scripted case. The steps take the base class so that both button tests can share the type; a
// step that calls setExec or setState casts down, which holds only because the test running that
// table builds exactly that class.
struct SlotCase {
  const char* name;
  std::function<void(CButtonBase&)> steps;
  // The slot expected once all the steps have run. A state passed through on the way has to be
  // checked inside the steps.
  int slot;
  bool enabled;
};

// The trace is set before the steps run, so an expectation failing inside them is also reported
// with the case's name.
void Check(CButtonBase& b, const SlotCase& c) {
  SCOPED_TRACE(c.name);
  c.steps(b);
  EXPECT_EQ(b.shownSlot(), c.slot);
  EXPECT_EQ(b.isEnabled(), c.enabled);
}

TEST(CButton, PicturesFollowPointerEnablingAndRunning) {
  const SlotCase cases[] = {
      {"images set, enabled", [](CButtonBase&) {}, 0, true},
      {"images set, disabled", [](CButtonBase& b) { b.setEnabled(false); SetImages(b); }, 3, false},
      {"pointer enters", [](CButtonBase& b) { Enter(&b); }, 1, true},
      {"pointer leaves after entering", [](CButtonBase& b) { Enter(&b); Leave(&b); }, 0, true},
      {"mouse up after entering",
       [](CButtonBase& b) {
         // No Leave is sent, yet the release must end on slot 0 and not on the pointer-over
         // picture.
         Enter(&b);
         QTest::mousePress(&b, Qt::LeftButton);
         QTest::mouseRelease(&b, Qt::LeftButton);
       },
       0, true},
      {"held down without an entry, then let go",
       [](CButtonBase& b) {
         QTest::mousePress(&b, Qt::LeftButton);
         // Checked in mid-step because the release puts slot 0 back, and the final check could not
         // see the pressed picture.
         EXPECT_EQ(b.shownSlot(), 2) << "the pressed picture while held";
         QTest::mouseRelease(&b, Qt::LeftButton);
       },
       0, true},
      {"an exit without an entry changes nothing", [](CButtonBase& b) { b.iconSet(2); Leave(&b); }, 2, true},
      {"entering and leaving while disabled",
       [](CButtonBase& b) { b.SetEnabled(false); Enter(&b); Leave(&b); }, 3, false},
      {"enabled while the pointer is inside, then leaving",
       [](CButtonBase& b) {
         b.SetEnabled(false);
         // The entry arrives while the button is disabled, so enabling it afterwards shows the
         // resting slot 0, not slot 1, although the pointer is inside.
         Enter(&b);
         b.SetEnabled(true);
         EXPECT_EQ(b.shownSlot(), 0);
         Leave(&b);
       },
       0, true},
      {"running", [](CButtonBase& b) { static_cast<CButton&>(b).setExec(true); }, 2, false},
      {"running over, enabled again",
       [](CButtonBase& b) { static_cast<CButton&>(b).setExec(true); b.SetEnabled(true); }, 0, true},
  };
  // A new button for each case keeps a running, disabled or entered state from leaking into the
  // next one.
  for (const SlotCase& c : cases) {
    CButton b;
    SetImages(b);
    Check(b, c);
  }
}

// The latest event wins. Entering shows slot 1 even when the button is on, but a later setState or
// click replaces it at once with the state's own slot, 2 for on and 0 for off. Leaving goes back
// to the state's slot.
TEST(CToggleButton, PicturesAwayFromThePointerFollowTheState) {
  const SlotCase cases[] = {
      {"off", [](CButtonBase&) {}, 0, true},
      {"on at once", [](CButtonBase& b) { static_cast<CToggleButton&>(b).setState(1); }, 2, true},
      {"on while the pointer is over",
       [](CButtonBase& b) { Enter(&b); static_cast<CToggleButton&>(b).setState(1); }, 2, true},
      {"leaving when on", [](CButtonBase& b) { static_cast<CToggleButton&>(b).setState(1); Enter(&b); Leave(&b); }, 2, true},
      {"entering when on", [](CButtonBase& b) { static_cast<CToggleButton&>(b).setState(1); Enter(&b); }, 1, true},
      {"a click turns it on", [](CButtonBase& b) { QTest::mouseClick(&b, Qt::LeftButton); }, 2, true},
      {"a click with the pointer over shows the new state at once",
       [](CButtonBase& b) { Enter(&b); QTest::mouseClick(&b, Qt::LeftButton); }, 2, true},
      {"clicked off again", [](CButtonBase& b) { b.click(); QTest::mouseClick(&b, Qt::LeftButton); }, 0, true},
      {"disabled", [](CButtonBase& b) { b.SetEnabled(false); }, 3, false},
      {"enabled when on",
       [](CButtonBase& b) { static_cast<CToggleButton&>(b).setState(1); b.SetEnabled(false); b.SetEnabled(true); }, 2, true},
  };
  for (const SlotCase& c : cases) {
    CToggleButton b;
    SetImages(b);
    Check(b, c);
  }
}

TEST(CButton, AMissingImageLeavesItsSlotEmpty) {
  CButton b;
  SetImages(b);
  // The second name belongs to slot 1. SetImages has already filled that slot, so an icon left
  // over from the first call would show up here.
  b.setButtonFileNames("ButtonShoot", "NoSuchImage", "ButtonShoot", "ButtonShoot");
  Enter(&b);
  EXPECT_EQ(b.shownSlot(), 1);
  EXPECT_TRUE(b.icon().isNull()) << "no picture rather than the previous one";
}

TEST(CButton, EnablingAndRunningReachTheMenuHook) {
  std::vector<bool> hooked;
  // The hook is installed through a free function and not on a button, so it hears both buttons
  // below. It holds a reference to the local vector and must be removed before the test returns.
  port::appkit::SetMenuEnabledHook([&hooked](QWidget*, bool on) { hooked.push_back(on); });
  CButton b;
  b.SetEnabled(false);
  b.SetEnabled(true);
  // Running disables the button, so this reports false, the third entry; the toggle button adds
  // the fourth.
  b.setExec(true);
  CToggleButton t;
  t.SetEnabled(false);
  port::appkit::SetMenuEnabledHook(nullptr);
  EXPECT_EQ(hooked, (std::vector<bool>{false, true, false, false}));
}

struct PressLog : CLongPressButtonDelegate {
  std::vector<std::string> calls;
  // The answer given to checkLongPressing, switched by the test to act out a press in progress.
  bool pressing = false;
  void notifyLongPressBegan(CLongPressButton*) override { calls.push_back("began"); }
  void notifyLongPressEnded(CLongPressButton*) override { calls.push_back("ended"); }
  bool checkLongPressing(CLongPressButton*) override { return pressing; }
};

TEST(CLongPressButton, PressesGoToTheDelegateAndWithoutOneClicksAreIgnored) {
  CLongPressButton b;
  SetImages(b);
  QSignalSpy clicked(&b, &QPushButton::clicked);
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 0);

  PressLog log;
  b.setDelegate(&log);
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(clicked.count(), 0) << "the base handling does not run";

  // The same Enter is sent twice with only this answer changed, which shows that the delegate's
  // reply is what blocks the picture change.
  log.pressing = true;
  Enter(&b);
  EXPECT_EQ(b.shownSlot(), 0) << "pointer crossings are ignored while pressing";
  log.pressing = false;
  Enter(&b);
  EXPECT_EQ(b.shownSlot(), 1);
}

TEST(CustomProgressIndicator, TheValuePartCoversItsShareOfTheTrack) {
  CustomProgressIndicator bar;
  bar.setMaximum(4);
  EXPECT_EQ(bar.valueWidth(100), 0);
  bar.setDoubleValue(1);
  EXPECT_EQ(bar.valueWidth(99), 24);
  bar.setDoubleValue(4);
  EXPECT_EQ(bar.valueWidth(100), 100);
  // The value is still 4 here, so a zero maximum has to be handled apart from the division.
  bar.setMaximum(0);
  EXPECT_EQ(bar.valueWidth(100), 0) << "no maximum, no value part";
}

// The cell's layout makes the control and its label children of the cell. The cell itself has no
// parent until the caller adds it to a layout that belongs to a window.
QWidget* Captioned(QWidget* control, const QString& caption) {
  auto* cell = new QWidget;
  auto* layout = new QVBoxLayout(cell);
  layout->addWidget(control, 0, Qt::AlignHCenter);
  auto* label = new QLabel(caption);
  label->setStyleSheet("color: #ddd; font-size: 10px;");
  layout->addWidget(label, 0, Qt::AlignHCenter);
  return cell;
}

TEST(SharedControlsScreenshot, EachStateOfTheSharedControls) {
  UseQtMainQueue();
  QWidget sheet;
  QPalette dark = sheet.palette();
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  sheet.setPalette(dark);
  sheet.setAutoFillBackground(true);
  auto* rows = new QVBoxLayout(&sheet);

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, std::function<void(CButtonBase&)>> states[] = {
      {"normal", [](CButtonBase&) {}},
      {"pointer over", [](CButtonBase& b) { Enter(&b); }},
      {"running", [](CButtonBase& b) { static_cast<CButton&>(b).setExec(true); }},
      {"disabled", [](CButtonBase& b) { b.SetEnabled(false); }},
  };
  for (const auto& [caption, apply] : states) {
    auto* b = new CButton;
    SetImages(*b);
    apply(*b);
    buttons->addWidget(Captioned(b, caption));
  }
  for (int state = 0; state < 2; ++state) {
    auto* t = new CToggleButton;
    SetImages(*t);
    t->setState(state);
    buttons->addWidget(Captioned(t, state ? "toggle on" : "toggle off"));
  }
  // Until this call the button row has no parent; now its cells become children of the sheet and
  // are deleted with it.
  rows->addLayout(buttons);

  auto* popUps = new QHBoxLayout;
  auto* filled = new port::appkit::PopUpButton;
  // Names and values run in parallel, so the selected "1/125" goes with 125, the second entry of
  // both lists.
  UIUtility::setCameraValueInfosToPopUpButton(filled, {"1/60", "1/125", "1/250"}, {60, 125, 250}, "1/125", 125);
  popUps->addWidget(Captioned(filled, "pop-up filled"));
  auto* empty = new port::appkit::PopUpButton;
  UIUtility::setCameraInfosToPopUpButton(empty, {}, {}, "");
  popUps->addWidget(Captioned(empty, "pop-up empty"));
  rows->addLayout(popUps);

  auto* bars = new QHBoxLayout;
  for (double value : {0.0, 0.4, 1.0}) {
    auto* bar = new CustomProgressIndicator;
    bar->setMaximum(1);
    bar->setDoubleValue(value);
    bar->setFixedSize(120, 11);
    bars->addWidget(Captioned(bar, QString("progress %1").arg(value)));
  }
  auto* base = new IntervalBaseView;
  base->setFixedSize(60, 20);
  bars->addWidget(Captioned(base, "base view"));
  rows->addLayout(bars);

  sheet.resize(620, 260);
  sheet.show();
  RunMainQueue();
  EXPECT_TRUE(SaveScreenshot(&sheet, "shared_controls"));
}

}  // namespace
