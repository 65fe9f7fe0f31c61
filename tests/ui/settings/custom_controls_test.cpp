// The slider stepped by arrow keys, the focus-taking buttons and the ruler's ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>

#include "screenshot.h"
#include "settings/custom_buttons.h"
#include "settings/custom_slider.h"
#include "settings/ruler_view.h"

namespace {

// Counts both ends of a key operation separately, so that a held key with repeats can be told from
// several single presses.
struct KeyLog : CustomSliderKeyDelegate {
  void startKeyOperationWithSender(CustomSlider*) override { ++starts; }
  void finishKeyOperationWithSender(CustomSlider*) override { ++finishes; }
  int starts = 0;
  int finishes = 0;
};

// Delivers one key event directly and waits for its handling, so neither focus nor a visible
// window is needed. The repeat flag is what the receiver sees as isAutoRepeat().
void Key(QWidget* w, QEvent::Type type, int key, bool repeat) {
  QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
  QApplication::sendEvent(w, &e);
}

struct SliderTest : ::testing::Test {
  void SetUp() override {
    slider.setRange(0, 100);
    slider.setKeyDelegate(&log);
    slider.setAction([this](CustomSlider*) { ++actions; });
  }
  // One held key: its press, Qt's repeats (each a release and a press) and the real release.
  void Hold(int key, int repeats) {
    // A key held with 2 repeats sends press, release, press, release, press, release. That makes
    // three presses, and only the last release comes without the repeat flag.
    Key(&slider, QEvent::KeyPress, key, false);
    for (int i = 0; i < repeats; ++i) {
      Key(&slider, QEvent::KeyRelease, key, true);
      Key(&slider, QEvent::KeyPress, key, true);
    }
    Key(&slider, QEvent::KeyRelease, key, false);
  }
  CustomSlider slider;
  KeyLog log;
  int actions = 0;
};

// At the minimum the key can't change the value, so the single action has to come from the release
// itself and not from a change of value.
TEST_F(SliderTest, ALeftArrowHeldAtTheMinimumStartsAndFinishesOnceAndActsOnceAtRelease) {
  slider.setValue(0);
  // Setting a value from code can call the action too, so the counter is cleared after it.
  actions = 0;
  Key(&slider, QEvent::KeyPress, Qt::Key_Left, false);
  Key(&slider, QEvent::KeyRelease, Qt::Key_Left, true);
  Key(&slider, QEvent::KeyPress, Qt::Key_Left, true);
  EXPECT_EQ(actions, 0);
  Key(&slider, QEvent::KeyRelease, Qt::Key_Left, false);
  EXPECT_EQ(slider.value(), 0);
  EXPECT_EQ(log.starts, 1);
  EXPECT_EQ(log.finishes, 1);
  EXPECT_EQ(actions, 1);
}

TEST_F(SliderTest, ArrowsStepByTenWithinTheRangeAndReportTheValueOnlyAtRelease) {
  struct Case {
    int start, key, repeats, value;
  };
  // Left and Up lower the value, Right and Down raise it, by 10 for each press. Up with 2 repeats
  // is three presses: 50 - 30 = 20. Down from 95 would reach 105 and stops at 100; four presses of
  // Left from 5 stop at 0.
  const Case cases[] = {
      {50, Qt::Key_Left, 0, 40}, {50, Qt::Key_Up, 2, 20},    {50, Qt::Key_Right, 1, 70},
      {95, Qt::Key_Down, 0, 100}, {5, Qt::Key_Left, 3, 0}, {100, Qt::Key_Right, 4, 100},
  };
  // One action for every case: setting the start value reports it too, so a per-case action would
  // be called with the previous case's variable gone.
  int seen = -1;
  slider.setAction([&](CustomSlider* s) { seen = s->value(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    slider.setValue(c.start);
    // Cleared after setValue(), which reports as well. -1 lies outside the range, so even the case
    // that stays at 100 must report anew to pass.
    seen = -1;
    Hold(c.key, c.repeats);
    EXPECT_EQ(slider.value(), c.value);
    EXPECT_EQ(seen, c.value);
  }
}

// A page step of 25 takes 50 to 75. The key delegate hears nothing, because its start and finish
// belong to the arrow keys.
TEST_F(SliderTest, OtherKeysBehaveAsOnAPlainSlider) {
  slider.setValue(50);
  actions = 0;
  slider.setPageStep(25);
  Hold(Qt::Key_PageUp, 0);
  EXPECT_EQ(slider.value(), 75);
  EXPECT_EQ(log.starts, 0);
  EXPECT_EQ(log.finishes, 0);
  EXPECT_EQ(actions, 1);  // the plain slider's own change
}

TEST(CustomButtons, ADisabledButtonOrSliderNeitherTakesTheFocusNorReactsToAClick) {
  QWidget window;
  auto* button = new CustomButton(&window);
  button->setGeometry(0, 0, 80, 24);
  auto* slider = new CustomSlider(&window);
  slider->setGeometry(0, 40, 120, 24);
  slider->setRange(0, 100);
  window.show();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  // SetEnabled() is the controls' own method and differs from QWidget::setEnabled() just in its
  // capital letter.
  button->SetEnabled(false);
  slider->SetEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton);
  // The point lies near the right end of the 120 wide slider, far from the handle at 0, where a
  // click that was taken would be likely to move the value.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(110, 12));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(window.focusWidget(), nullptr);
  // The same click on the enabled button is the counter-check: it shows that the earlier clicks
  // failed because of the disabled state and not because they missed.
  button->SetEnabled(true);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(window.focusWidget(), button);
}

TEST(CustomButtons, TheFocusButtonDarkensUnderThePointerAndReturnTriggersIt) {
  CustomFocusUIButton button;
  button.resize(80, 24);
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
  // The events are built and sent by hand, so the result doesn't depend on where the real pointer
  // is.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.backgroundColor(), CustomFocusUIButton::BUTTON_BG_COLOR_HOVER());
  // Disabled while the pointer is still over it: once the pointer has left, the button must be
  // back in its normal colour and not stuck in the hover one.
  button.SetEnabled(false);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_EQ(button.backgroundColor(), CustomFocusUIButton::BUTTON_BG_COLOR_NORMAL());
  QApplication::sendEvent(&button, &enter);  // disabled: stays normal
  EXPECT_EQ(button.backgroundColor(), CustomFocusUIButton::BUTTON_BG_COLOR_NORMAL());
  button.SetEnabled(true);
  // There is no dialog around this button, so Qt's handling of Return for default buttons doesn't
  // help and the button has to react by itself. The A key shows that not just any key triggers it.
  Key(&button, QEvent::KeyPress, Qt::Key_Return, false);
  EXPECT_EQ(clicks, 1);
  Key(&button, QEvent::KeyPress, Qt::Key_A, false);
  EXPECT_EQ(clicks, 1);
}

// In a QDialog, Return can also click the default button. The button's own reaction must therefore
// not be followed by the dialog's, which would count a second click here or one on the other
// button.
TEST(CustomButtons, ReturnOnTheFocusButtonInsideADialogTriggersItOnce) {
  QDialog dialog;
  auto* button = new CustomFocusUIButton(&dialog);
  button->setGeometry(10, 10, 80, 24);
  auto* other = new QPushButton("Other", &dialog);
  other->setGeometry(10, 40, 80, 24);
  int clicks = 0;
  int otherClicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
  dialog.show();
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_TRUE(dialog.isVisible());
}

TEST(RulerView, A200WideRulerTicksEveryTenLongAndShortInTurn) {
  RulerView ruler;
  ruler.resize(200, 20);
  // A QWidget subclass may need this attribute to paint a style sheet background. The black ground
  // is what makes the white ticks measurable.
  ruler.setAttribute(Qt::WA_StyledBackground);
  ruler.setStyleSheet("background-color: black;");
  // Taken before SaveScreenshot(), which adjusts the widget's size and could leave a ruler that is
  // no longer 200 wide.
  const QImage image = ruler.grab().toImage();
  SaveScreenshot(&ruler, "ruler_view_200");
  const auto white = [&](int x, int y) { return QColor(image.pixel(x, y)).lightness() > 200; };
  // The last tick, on the right edge, takes the last column.
  for (int tick = 0; tick <= 20; ++tick) {
    // There are 21 ticks, from 0 to 20. The last would fall on x = 200, one past the image, so it
    // is expected at 199.
    const int x = std::min(tick * 10, 199);
    SCOPED_TRACE(x);
    const bool longTick = tick % 2 == 0;
    // Rows 0 and 4 lie within both tick lengths, row 7 within the long one alone and row 12 below
    // both. Even ticks are the long ones, so x = 0 is long and x = 10 short.
    EXPECT_TRUE(white(x, 0));
    EXPECT_TRUE(white(x, 4));
    EXPECT_EQ(white(x, 7), longTick);
    EXPECT_FALSE(white(x, 12));
    // The last tick has no gap to its right; x + 5 would be 204, outside the image.
    if (tick < 20) {
      EXPECT_FALSE(white(x + 5, 2));  // between ticks
    }
  }
}

}  // namespace
