// The spring-back lever, dragged with the mouse as a person would: the knob follows the
// pointer within the track, pins at either end, and jumps back to the middle on release.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "camctl/c_center_back_slider.h"
#include "screenshot.h"

namespace {

struct Heard : DraggableControlDelegate {
  void notifyMouseDragging(CCenterBackSlider* s) override { dragging.push_back(s->GetNormalizedValue()); }
  void notifyMouseUp(CCenterBackSlider* s) override { ups.push_back(s->GetNormalizedValue()); }
  std::vector<double> dragging, ups;
};

class Lever : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer stays inside the window beyond either end of the track.
    window_.resize(600, 100);
    lever_.setParent(&window_);
    lever_.setGeometry(200, 40, 200, 20);
    lever_.manipulator()->resize(40, 20);
    lever_.initializeController();
    lever_.setDelegate(&heard_);
    window_.show();
  }
  DraggableView* Knob() { return lever_.manipulator(); }
  // The pointer at x in the lever's coordinates, as the knob sees it.
  QPoint At(int x) { return Knob()->mapFrom(&lever_, QPoint(x, 10)); }
  void Press(int x) { QTest::mousePress(Knob(), Qt::LeftButton, {}, At(x)); }
  void Drag(int x) { QTest::mouseMove(Knob(), At(x)); }
  void Release(int x) { QTest::mouseRelease(Knob(), Qt::LeftButton, {}, At(x)); }
  // The window around the track, which the saver fits to its contents; its size comes back after.
  bool Shot(const char* name) {
    const QSize size = window_.size();
    const bool saved = SaveScreenshot(&window_, name);
    window_.resize(size);
    return saved;
  }

  QWidget window_;
  CCenterBackSlider lever_;
  Heard heard_;
};

TEST_F(Lever, FollowsThePointerPinsAtTheEndsAndCentresOnRelease) {
  EXPECT_EQ(Knob()->x(), 80);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.5);
  EXPECT_TRUE(Shot("lever_centre"));

  Press(90);  // 10 points into the knob
  Drag(130);
  EXPECT_EQ(Knob()->x(), 120);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.75);
  Drag(-150);
  EXPECT_EQ(Knob()->x(), 0);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.0);
  EXPECT_TRUE(Shot("lever_left_end"));
  Drag(400);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 1.0);
  EXPECT_TRUE(Shot("lever_right_end"));
  EXPECT_EQ(heard_.dragging, (std::vector<double>{0.75, 0.0, 1.0}));

  Release(400);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.5);
  EXPECT_EQ(heard_.ups, (std::vector<double>{0.5}));
}

TEST_F(Lever, DisabledIgnoresDragsButAReleaseStillCentresAndTells) {
  lever_.SetEnabled(false);
  EXPECT_FALSE(Knob()->isEnabled());
  Press(90);
  Drag(150);
  EXPECT_EQ(Knob()->x(), 80);
  EXPECT_TRUE(heard_.dragging.empty());
  EXPECT_TRUE(Shot("lever_disabled"));
  Release(150);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.5);
  EXPECT_EQ(heard_.ups.size(), 1u);

  lever_.SetEnabled(true);
  Press(90);
  Drag(100);
  EXPECT_EQ(heard_.dragging.size(), 1u);
}

TEST_F(Lever, AKnobFillingTheTrackReadsTheMiddle) {
  Knob()->resize(200, 20);
  lever_.ResetManipulator();
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.5);
  Knob()->resize(260, 20);
  EXPECT_DOUBLE_EQ(lever_.GetNormalizedValue(), 0.5);
}

}  // namespace
