/*
 * Translates wheel, scroll bar, knob and pinch input into display point moves and zoom indexes,
 * without keeping state. At rotations 1 and 3 a horizontal input drives the vertical axis and the
 * other way round, and the signs differ per rotation, so the tables have to be read case by case.
 * Unknown rotations count as 0.
 */
#include "liveview_interaction/scroll_maps.h"

#include <algorithm>
#include <cmath>

namespace liveview_ui {

// A move of (10, 0) becomes (0, -10) at rotation 1 and (0, 10) at rotation 3.
PointD VisibleAreaMove(int rotation, PointD d) {
  switch (NormalisedRotation(rotation)) {
    case 1: return {d.y, -d.x};
    case 2: return {-d.x, -d.y};
    case 3: return {-d.y, d.x};
    default: return d;
  }
}

// The point turns as in VisibleAreaMove, but the whole-number steps have signs of their own: at
// rotation 2 the point is negated while dx and dy are kept. Fractions are cut towards zero.
ScrollReflection ReflectScroller(int rotation, PointD p, double dx, double dy) {
  const auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
  switch (NormalisedRotation(rotation)) {
    case 1: return {{p.y, -p.x}, t(-dy), t(dx)};
    case 2: return {{-p.x, -p.y}, t(dx), t(dy)};
    case 3: return {{-p.y, p.x}, t(dy), t(dx)};
    default: return {p, t(dx), t(dy)};
  }
}

// Precise devices must pass 5, and exactly 5 does not count; a plain wheel notch always does.
bool IsOverThreshold(double delta, bool hasPreciseDeltas) { return std::fabs(delta) > 5 || !hasPreciseDeltas; }

DisplayStep WheelStep(int rotation, bool horizontalDelta, double delta) {
  // A delta of 0 counts as positive, so a step always comes back; callers have to filter out empty
  // deltas first.
  const bool negative = delta < 0;
  using A = DisplayAxis;
  switch (NormalisedRotation(rotation)) {
    case 1: return horizontalDelta ? DisplayStep{A::kY, negative ? 1 : -1} : DisplayStep{A::kX, negative ? 1 : -1};
    case 2: return horizontalDelta ? DisplayStep{A::kX, negative ? -1 : 1} : DisplayStep{A::kY, negative ? 1 : -1};
    case 3: return horizontalDelta ? DisplayStep{A::kY, negative ? -1 : 1} : DisplayStep{A::kX, negative ? -1 : 1};
    default: return horizontalDelta ? DisplayStep{A::kX, negative ? 1 : -1} : DisplayStep{A::kY, negative ? -1 : 1};
  }
}

// The limits are symmetric and strict: with a maximum of 10, position 10 has no room upwards but
// can still go down.
bool HasRoom(PointD position, DisplayStep step, int maxX, int maxY) {
  const double c = step.axis == DisplayAxis::kX ? position.x : position.y;
  const int max = step.axis == DisplayAxis::kX ? maxX : maxY;
  return step.direction > 0 ? c < max : c > -max;
}

// Counts the steps across the movable extent: 100 with an offset of 30 gives ceil(50 / 30) = 2 per
// side, so 4. Unless plain, the camera's count replaces this when it is not negative, and
// zoomFocusPoints caps the result.
int MovablePoints(double extent, double offset, bool plain, int cameraMovable, int zoomFocusPoints) {
  // Written as a negation so that a NaN offset also gives 0.
  if (!(offset > 0) || !std::isfinite(extent / offset)) return 0;
  const int n = 2 * static_cast<int>(std::ceil(extent * 0.5 / offset));
  if (plain) return n;
  return std::min(cameraMovable < 0 ? n : cameraMovable, zoomFocusPoints);
}

// The vertical scroller drives kY with -1 at rotation 0 but kX with 1 at rotation 1.
ScrollerDrive DriveOfScroller(int rotation, bool horizontalScroller) {
  using A = DisplayAxis;
  switch (NormalisedRotation(rotation)) {
    case 1: return horizontalScroller ? ScrollerDrive{A::kY, 1} : ScrollerDrive{A::kX, 1};
    case 2: return horizontalScroller ? ScrollerDrive{A::kX, -1} : ScrollerDrive{A::kY, 1};
    case 3: return horizontalScroller ? ScrollerDrive{A::kY, -1} : ScrollerDrive{A::kX, -1};
    default: return horizontalScroller ? ScrollerDrive{A::kX, 1} : ScrollerDrive{A::kY, -1};
  }
}

// Returns nothing when the coordinate is already at the limit in that direction, and otherwise a
// full step cut off at the limit. With half 100 and step 20, 95 goes up to 100, and a further
// click gives no value.
std::optional<double> PageClick(double coordinate, int sign, bool increment, int half, int step) {
  const int direction = sign * (increment ? 1 : -1);
  if (direction > 0 ? !(coordinate < half) : !(coordinate > -half)) return std::nullopt;
  return std::clamp(coordinate + direction * step, static_cast<double>(-half), static_cast<double>(half));
}

// Five per cent, cut to whole pixels: 1290 gives 64, and anything below 20 gives 0.
int PreviewPageStep(int previewPixels) { return static_cast<int>(std::trunc(0.05 * previewPixels)); }

// Turns a knob value into a position around 0: 0.75 with ratio 0.25 and half 2 gives 3 - 2 = 1. A
// ratio that is not positive gives the middle, 0.
int KnobPosition(double floatValue, double stepRatio, int half) {
  if (!(stepRatio > 0)) return 0;
  return static_cast<int>(std::trunc(floatValue / stepRatio - half));
}

// Adds the deltas before cutting to whole points, so 10 less 2.5 becomes 7. No limit is applied
// here.
PointD PreciseScrollTarget(int rotation, PointD p, double dX, double dY) {
  switch (NormalisedRotation(rotation)) {
    case 1: return {std::trunc(p.x - dY), std::trunc(p.y - dX)};
    case 2: return {std::trunc(p.x + dX), std::trunc(p.y - dY)};
    case 3: return {std::trunc(p.x + dY), std::trunc(p.y + dX)};
    default: return {std::trunc(p.x - dX), std::trunc(p.y + dY)};
  }
}

// Indexes run from 1 to count; at either end, or with a magnification of 0, the index stays.
int PinchIndex(int index, int count, double magnification) {
  if (magnification > 0 && index < count) return index + 1;
  if (magnification < 0 && index > 1) return index - 1;
  return index;
}

int ZoomToolIndex(int index, int count, bool zoomIn) {
  if (zoomIn) return index < count ? index + 1 : index;
  return index > 1 ? index - 1 : index;
}

}  // namespace liveview_ui
