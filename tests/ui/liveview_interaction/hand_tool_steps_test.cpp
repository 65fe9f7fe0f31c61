// The live and preview hand tools.
#include "liveview_interaction/hand_tool_steps.h"

#include <gtest/gtest.h>

namespace liveview_ui {
namespace {

PointD Plain(PointD p) { return p; }
bool OnImage(PointD) { return true; }

// Gives 10 points of travel per step on both axes and a display range of -3 to 3. Rotation, zoom13
// and the display position keep the struct's defaults unless a test sets them.
HandDragInput Drag(PointD last, PointD pointer) {
  HandDragInput in;
  in.last = last;
  in.pointer = pointer;
  in.offsetX = 10, in.offsetY = 10;
  in.halfX = 3, in.halfY = 3;
  return in;
}

TEST(HandToolSteps, ADragShorterThanOneStepAccumulatesUntilItTakesOne) {
  HandDragInput in = Drag({100, 100}, {94, 100});
  HandDragResult r = HandToolDragStep(in, Plain, OnImage);
  // Six points are short of the 10 a step takes. The snapshot has to stay at 100: if it followed
  // the pointer, a slow drag would be measured event by event and never add up to a step.
  EXPECT_FALSE(r.stepped);
  EXPECT_EQ(r.last, (PointD{100, 100}));
  EXPECT_EQ(r.steps, (PointD{0, 0}));
  in.pointer = {89, 100};  // 11 points in all: one step, the snapshot follows the pointer
  r = HandToolDragStep(in, Plain, OnImage);
  EXPECT_TRUE(r.stepped);
  EXPECT_EQ(r.steps, (PointD{1, 0}));
  // The origin moves by whole steps, -1 * 10, not by the 11 points travelled; the odd point is
  // dropped as the snapshot jumps to the pointer.
  EXPECT_EQ(r.origin, (PointD{-10, 0}));
  EXPECT_EQ(r.last, (PointD{89, 100}));
}

TEST(HandToolSteps, TheNarrowGridNeedsTwiceTheTravel) {
  HandDragInput in = Drag({100, 100}, {85, 100});
  EXPECT_TRUE(HandToolDragStep(in, Plain, OnImage).stepped);
  // The threshold rises from 10 points to 20, so the same 15 points no longer step and 21 do.
  in.zoom13 = true;
  EXPECT_FALSE(HandToolDragStep(in, Plain, OnImage).stepped);
  in.pointer = {79, 100};
  const HandDragResult r = HandToolDragStep(in, [](PointD p) { return PointD{p.x * 2, p.y * 2}; }, OnImage);
  EXPECT_TRUE(r.stepped);
  // The snapshot moves by the converted change of one step (2) times the step size.
  EXPECT_EQ(r.origin, (PointD{-20, 0}));
}

TEST(HandToolSteps, RotationPicksTheAxisAndTheRangeAndImageBoundStopIt) {
  HandDragInput in = Drag({100, 100}, {100, 85});  // the pointer moves down 15 points
  in.rotation = 1;                                  // h = -dY = -15: X goes back one step
  HandDragResult r = HandToolDragStep(in, Plain, OnImage);
  EXPECT_EQ(r.steps, (PointD{-1, 0}));
  EXPECT_EQ(r.last, (PointD{100, 85}));
  // One more step would reach -4, below the -3 that halfX allows.
  in.displayX = -3;  // already at the left end of the range
  r = HandToolDragStep(in, Plain, OnImage);
  EXPECT_FALSE(r.stepped);
  EXPECT_EQ(r.steps, (PointD{0, 0}));
  in.displayX = 0;
  // Back in range, so the refusal now comes from the image predicate alone.
  r = HandToolDragStep(in, Plain, [](PointD) { return false; });
  EXPECT_FALSE(r.stepped);
  EXPECT_EQ(r.origin, (PointD{0, 0}));
}

TEST(HandToolSteps, ReleaseSendsOnePointClampedToTheRange) {
  EXPECT_EQ(HandToolReleaseTarget({2, -1}, 1, 1, 3, 3).x, 3);
  EXPECT_EQ(HandToolReleaseTarget({2, -1}, 1, 1, 3, 3).y, 0);
  EXPECT_EQ(HandToolReleaseTarget({-9, 9}, 0, 0, 3, 2).x, -3);
  EXPECT_EQ(HandToolReleaseTarget({-9, 9}, 0, 0, 3, 2).y, 2);
}

TEST(HandToolSteps, PreviewDragAndReleaseByRotation) {
  // With dx = 3 and dy = -4 the four rotations give (dx, -dy), (-dy, -dx), (-dx, dy) and (dy, dx).
  EXPECT_EQ(PreviewDragMove(0, {10, 10}, {13, 6}), (PointD{3, 4}));
  EXPECT_EQ(PreviewDragMove(1, {10, 10}, {13, 6}), (PointD{4, -3}));
  EXPECT_EQ(PreviewDragMove(2, {10, 10}, {13, 6}), (PointD{-3, -4}));
  EXPECT_EQ(PreviewDragMove(3, {10, 10}, {13, 6}), (PointD{-4, 3}));
  const PreviewRange range{-5, 5, -5, 5};
  // 25 points right and 12 up with 10 points a step: the point moves back 2 and 1.
  DisplayTarget t = PreviewReleaseTarget(0, {0, 0}, {25, 12}, 10, 10, 1, 1, range);
  EXPECT_EQ(t.x, -1);
  EXPECT_EQ(t.y, 0);
  // Rotation 3 swaps the axes: the 12 points take x to -1 and the 25 take y to 2.
  t = PreviewReleaseTarget(3, {0, 0}, {25, 12}, 10, 10, 0, 0, range);
  EXPECT_EQ(t.x, -1);
  EXPECT_EQ(t.y, 2);
  t = PreviewReleaseTarget(2, {0, 0}, {250, 0}, 10, 10, 0, 0, range);
  EXPECT_EQ(t.x, 5);
  // A step size of 0 leaves x at its current 1 instead of dividing by it.
  t = PreviewReleaseTarget(0, {0, 0}, {250, 0}, 0, 10, 1, 1, range);
  EXPECT_EQ(t.x, 1);
}

TEST(HandToolSteps, PreviewPictureStopsAtItsEdges) {
  const RectD picture{-20, -20, 400, 300};
  const SizeD view{200, 150};
  // The left edge would land at 30, inside the view, so the move is refused whole, not trimmed to
  // 0.
  PreviewPictureMove m = MovePreviewPicture(picture, view, 50, 0);
  EXPECT_TRUE(m.left);
  EXPECT_EQ(m.origin, (PointD{-20, -20}));
  m = MovePreviewPicture(picture, view, -10, -10);
  EXPECT_FALSE(m.left || m.right || m.top || m.bottom);
  EXPECT_EQ(m.origin, (PointD{-30, -30}));
  m = MovePreviewPicture(picture, view, -190, -140);
  EXPECT_TRUE(m.right);
  EXPECT_TRUE(m.bottom);
  EXPECT_FALSE(PreviewCanMoveX(picture, view, 50));
  // The right edge stands at 380: -180 puts it exactly on the view's 200, which is allowed, and
  // -181 would open a gap.
  EXPECT_TRUE(PreviewCanMoveX(picture, view, -180));
  EXPECT_FALSE(PreviewCanMoveX(picture, view, -181));
  EXPECT_TRUE(PreviewCanMoveY(picture, view, 20));
  EXPECT_EQ(PreviewPreciseMove(1, 2, 3), (PointD{3, -2}));
}

}  // namespace
}  // namespace liveview_ui
