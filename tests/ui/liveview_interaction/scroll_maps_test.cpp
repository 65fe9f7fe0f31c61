// Scrollers, wheel, trackpad and pinch by rotation.
#include "liveview_interaction/scroll_maps.h"

#include <gtest/gtest.h>

namespace liveview_ui {
namespace {

using A = DisplayAxis;

// Rotation 1 turns (x, y) into (y, -x), 2 negates both and 3 gives (-y, x), the same in both
// functions. At 1 and 3 the extents swap too and lose their fraction: 4.7 and 2.9 become diffY 4
// and diffX -2.
TEST(ScrollMaps, ReflectionAndVisibleAreaMoveByRotation) {
  const auto r3 = ReflectScroller(3, {4, 2}, 4, 2);
  EXPECT_EQ(r3.point, (PointD{-2, 4}));
  EXPECT_EQ(r3.diffX, 2);
  EXPECT_EQ(r3.diffY, 4);
  const auto r1 = ReflectScroller(1, {4, 2}, 4.7, 2.9);
  EXPECT_EQ(r1.point, (PointD{2, -4}));
  EXPECT_EQ(r1.diffX, -2);
  EXPECT_EQ(r1.diffY, 4);
  EXPECT_EQ(ReflectScroller(2, {4, 2}, 4, 2).point, (PointD{-4, -2}));
  // An unknown code is not wrapped: 7 modulo 4 would be 3 and give {-2, 4}.
  EXPECT_EQ(ReflectScroller(7, {4, 2}, 4, 2).point, (PointD{4, 2}));
  const struct {
    int rotation;
    PointD move;
  } rows[] = {{0, {3, 5}}, {1, {5, -3}}, {2, {-3, -5}}, {3, {-5, 3}}, {-1, {3, 5}}};
  for (const auto& r : rows) EXPECT_EQ(VisibleAreaMove(r.rotation, {3, 5}), r.move) << r.rotation;
}

// Unrotated, a horizontal delta steps X against its sign and a vertical one steps Y with it.
// Rotation 1 swaps the axes; 2 and 3 reverse the directions of 0 and 1. The -2 row rules out
// wrapping, as rotation 2 would step Y by -1.
TEST(ScrollMaps, WheelStepTableAndCodesOutsideTheRangeActAsZero) {
  const struct {
    int rotation;
    bool horizontal;
    double delta;
    A axis;
    int direction;
  } rows[] = {
      {0, true, -1, A::kX, 1}, {0, true, 1, A::kX, -1}, {0, false, -1, A::kY, -1}, {0, false, 1, A::kY, 1},
      {1, true, -1, A::kY, 1}, {1, true, 1, A::kY, -1}, {1, false, -1, A::kX, 1},  {1, false, 1, A::kX, -1},
      {2, true, -1, A::kX, -1}, {2, true, 1, A::kX, 1}, {2, false, -1, A::kY, 1},  {2, false, 1, A::kY, -1},
      {3, true, -1, A::kY, -1}, {3, true, 1, A::kY, 1}, {3, false, -1, A::kX, -1}, {3, false, 1, A::kX, 1},
      {4, true, -1, A::kX, 1},  {-2, false, 1, A::kY, 1},
  };
  for (const auto& r : rows) {
    const DisplayStep s = WheelStep(r.rotation, r.horizontal, r.delta);
    EXPECT_EQ(s.axis, r.axis) << r.rotation << r.horizontal << r.delta;
    EXPECT_EQ(s.direction, r.direction) << r.rotation << r.horizontal << r.delta;
  }
}

TEST(ScrollMaps, ThresholdAndRoom) {
  // With the flag set the delta's size must exceed 5, so exactly 5 is refused either way; with it
  // clear, 0.5 is enough.
  EXPECT_FALSE(IsOverThreshold(5, true));
  EXPECT_FALSE(IsOverThreshold(-5, true));
  EXPECT_TRUE(IsOverThreshold(5.1, true));
  EXPECT_TRUE(IsOverThreshold(0.5, false));
  EXPECT_TRUE(HasRoom({1, 0}, {A::kX, 1}, 2, 2));
  EXPECT_FALSE(HasRoom({2, 0}, {A::kX, 1}, 2, 2));
  EXPECT_FALSE(HasRoom({0, -2}, {A::kY, -1}, 2, 2));
  EXPECT_FALSE(HasRoom({0, 0}, {A::kX, 1}, 0, 0));
}

TEST(ScrollMaps, ScrollerDrivesAndPageClicks) {
  EXPECT_EQ(DriveOfScroller(0, true).sign, 1);
  EXPECT_EQ(DriveOfScroller(0, false).sign, -1);
  EXPECT_EQ(DriveOfScroller(1, true).axis, A::kY);
  EXPECT_EQ(DriveOfScroller(3, false).axis, A::kX);
  EXPECT_EQ(DriveOfScroller(3, false).sign, -1);
  // Rotation 2: the horizontal increment moves X towards -hx.
  const ScrollerDrive d = DriveOfScroller(2, true);
  EXPECT_EQ(d.axis, A::kX);
  // The click adds sign times step, 0 + (-1) x 1, so this result also pins the drive's sign at -1.
  EXPECT_EQ(PageClick(0, d.sign, true, 3, 1), -1);
  EXPECT_EQ(PageClick(-3, d.sign, true, 3, 1), std::nullopt);
  // At either edge the click moving outwards does nothing; moving back it does.
  EXPECT_EQ(PageClick(3, 1, true, 3, 1), std::nullopt);
  EXPECT_EQ(PageClick(-3, 1, false, 3, 1), std::nullopt);
  EXPECT_EQ(PageClick(3, 1, false, 3, 1), 2);
  // No movable extent (a captured preview at 100 %): nothing moves.
  EXPECT_EQ(PageClick(0, 1, true, 0, 1), std::nullopt);
  // The preview's step is 5 % of its pixels and never passes the half range.
  EXPECT_EQ(PreviewPageStep(1000), 50);
  EXPECT_EQ(PageClick(60, 1, true, 80, PreviewPageStep(1000)), 80);
  // 0.5 / 0.1 = 5, less 3, gives 2; a zero knob step gives 0.
  EXPECT_EQ(KnobPosition(0.5, 0.1, 3), 2);
  EXPECT_EQ(KnobPosition(0.5, 0, 3), 0);
}

TEST(ScrollMaps, PreciseTargetPinchAndZoomTools) {
  // Axes and signs follow WheelStep, but the deltas' full size is added. Here 1 - 2.5 = -1.5 and 1
  // + 3.5 = 4.5 come back as -1 and 4, cut towards zero.
  EXPECT_EQ(PreciseScrollTarget(0, {1, 1}, 2.5, 3.5), (PointD{-1, 4}));
  EXPECT_EQ(PreciseScrollTarget(1, {1, 1}, 2, 3), (PointD{-2, -1}));
  EXPECT_EQ(PreciseScrollTarget(2, {1, 1}, 2, 3), (PointD{3, -2}));
  EXPECT_EQ(PreciseScrollTarget(3, {1, 1}, 2, 3), (PointD{4, 3}));
  // A pinch of 0.4 already moves one whole index, and the index stops at 1 and at the given 6.
  EXPECT_EQ(PinchIndex(6, 6, 0.4), 6);
  EXPECT_EQ(PinchIndex(1, 6, -0.4), 1);
  EXPECT_EQ(PinchIndex(3, 6, 0.4), 4);
  EXPECT_EQ(PinchIndex(3, 6, 0), 3);
  EXPECT_EQ(ZoomToolIndex(1, 6, false), 1);
  EXPECT_EQ(ZoomToolIndex(6, 6, true), 6);
  EXPECT_EQ(ZoomToolIndex(2, 6, true), 3);
}

// Rounding up each half of the extent keeps its count even: 101 / 10 / 2 = 5.05 becomes 6 a side,
// so 12. With plain set the camera's 3 is ignored; otherwise the smallest count wins, and a camera
// value of -1 is left out.
TEST(ScrollMaps, MovablePointsFitTheExtentAndTheCamerasGrid) {
  struct Row {
    double extent, offset;
    bool plain;
    int camera, grid, expected;
  } rows[] = {
      {100, 10, true, 3, 25, 10},   // 2 x ceil(5)
      {101, 10, true, 3, 25, 12},   // 2 x ceil(5.05)
      {100, 10, false, 3, 25, 3},   // the camera grants fewer
      {100, 10, false, -1, 25, 10}, // none given: the extent's
      {100, 10, false, -1, 7, 7},   // the zoom grid caps it
      {0, 10, true, 3, 25, 0},      // an unzoomed image has no room
      {100, 0, true, 3, 25, 0},     // no step size: no steps, never a division by zero
  };
  for (const Row& r : rows)
    EXPECT_EQ(MovablePoints(r.extent, r.offset, r.plain, r.camera, r.grid), r.expected) << r.extent << "/" << r.offset;
}

}  // namespace
}  // namespace liveview_ui
