/*
 * Turns pointer drags into moves of the display point and of the preview picture. Each drag is
 * first rotated into the image's axes, then cut to whole steps or stopped at a limit.
 * HandToolDragStep is fed its own steps, origin and last point back while the drag lasts, and
 * HandToolReleaseTarget turns the steps gathered into a final point. The functions hold no state,
 * so the caller carries it between calls.
 */
#include "liveview_interaction/hand_tool_steps.h"

#include <algorithm>
#include <cmath>

namespace liveview_ui {
namespace {

// std::clamp needs its low bound not above its high one, so half must not be negative.
int Clamp(int v, int half) { return std::clamp(v, -half, half); }

}  // namespace

HandDragResult HandToolDragStep(const HandDragInput& in, const std::function<PointD(PointD)>& convert,
                                const std::function<bool(PointD)>& stillOnImage) {
  const int rotation = NormalisedRotation(in.rotation);
  const bool side = IsQuarterTurn(rotation);
  double sx = side ? in.offsetY : in.offsetX, sy = side ? in.offsetX : in.offsetY;
  // The thresholds are fixed before sx and sy are rescaled below, so the rescaling changes how far
  // the origin moves, not when a step is taken.
  const double tx = in.zoom13 ? 2 * sx : sx, ty = in.zoom13 ? 2 * sy : sy;
  const double dX = in.last.x - in.pointer.x, dY = in.last.y - in.pointer.y;
  double h = dX, v = dY;
  switch (rotation) {
    case 1: h = -dY, v = dX; break;
    case 2: h = -dX, v = -dY; break;
    case 3: h = dY, v = -dX; break;
    default: break;
  }
  const PointD display{static_cast<double>(in.displayX), static_cast<double>(in.displayY)};
  const auto converted = [&](PointD steps) { return convert(PointD{steps.x + display.x, steps.y + display.y}); };
  const PointD d0 = converted(in.steps);

  HandDragResult out{in.steps, in.origin, in.last, false};
  bool tookH = false, tookV = false;
  // At most one step per axis is taken in a call, and only beyond the threshold: with tx 10, a
  // travel of 10 does nothing, while 11 or 35 both give one step.
  if (h > tx || h < -tx) {
    out.steps.x += h > tx ? 1 : -1;
    // The step must already be in out.steps, since the origin moves by the converted distance
    // between the old and new step positions.
    if (in.zoom13) sx *= std::fabs(converted(out.steps).x - d0.x);
    out.origin.x += h > tx ? -sx : sx;
    tookH = true;
  }
  if (v > ty || v < -ty) {
    out.steps.y += v > ty ? 1 : -1;
    if (in.zoom13) sy *= std::fabs(converted(out.steps).y - d0.y);
    out.origin.y += v > ty ? -sy : sy;
    tookV = true;
  }
  // A step on h uses up the pointer's travel along the screen axis that feeds it.
  const bool hUsesX = !side;
  if (tookH) (hUsesX ? out.last.x : out.last.y) = hUsesX ? in.pointer.x : in.pointer.y;
  if (tookV) (hUsesX ? out.last.y : out.last.x) = hUsesX ? in.pointer.y : in.pointer.x;

  const int nx = static_cast<int>(std::trunc(display.x + out.steps.x));
  // A step past the range is undone on its own axis only: display 4 plus step 1 with halfX 4 gives
  // 5, so x reverts while y may stand. The pointer travel stays used up in out.last.
  if (nx > in.halfX || nx < -in.halfX) out.origin.x = in.origin.x, out.steps.x = in.steps.x;
  const int ny = static_cast<int>(std::trunc(display.y + out.steps.y));
  if (ny > in.halfY || ny < -in.halfY) out.origin.y = in.origin.y, out.steps.y = in.steps.y;

  if (!(out.steps == in.steps)) {
    // Asked only when a step survived the range check; a refusal takes back both axes together.
    if (stillOnImage(out.origin)) {
      out.stepped = true;
    } else {
      out.steps = in.steps;
      out.origin = in.origin;
    }
  }
  return out;
}

DisplayTarget HandToolReleaseTarget(PointD steps, int displayX, int displayY, int halfX, int halfY) {
  return {Clamp(static_cast<int>(std::trunc(steps.x + displayX)), halfX),
          Clamp(static_cast<int>(std::trunc(steps.y + displayY)), halfY)};
}

PointD PreviewDragMove(int rotation, PointD last, PointD q) {
  const double dx = q.x - last.x, dy = last.y - q.y;
  switch (NormalisedRotation(rotation)) {
    case 1: return {dy, -dx};
    case 2: return {-dx, -dy};
    case 3: return {-dy, dx};
    default: return {dx, dy};
  }
}

DisplayTarget PreviewReleaseTarget(int rotation, PointD start, PointD last, double offsetX, double offsetY,
                                   int displayX, int displayY, PreviewRange range) {
  // Written as a negation so that NaN offsets are turned away along with zero and negative ones,
  // before the divisions below.
  if (!(offsetX > 0) || !(offsetY > 0)) return {displayX, displayY};
  const double mx = last.x - start.x, my = last.y - start.y;
  // The display point moves against the drag: 25 to the right with offsetX 10 gives -2.5,
  // truncated to -2 steps.
  double cx = -mx / offsetX, cy = -my / offsetY;
  switch (NormalisedRotation(rotation)) {
    case 1: cx = my / offsetX, cy = -mx / offsetY; break;
    case 2: cx = mx / offsetX, cy = my / offsetY; break;
    case 3: cx = -my / offsetX, cy = mx / offsetY; break;
    default: break;
  }
  const int x = displayX + static_cast<int>(std::trunc(cx));
  const int y = displayY + static_cast<int>(std::trunc(cy));
  // The std::max keeps the bounds ordered for std::clamp; an inverted range collapses to its
  // minimum.
  return {std::clamp(x, range.minX, std::max(range.minX, range.maxX)),
          std::clamp(y, range.minY, std::max(range.minY, range.maxY))};
}

PointD PreviewPreciseMove(int rotation, double dX, double dY) {
  switch (NormalisedRotation(rotation)) {
    case 1: return {dY, -dX};
    case 2: return {-dX, -dY};
    case 3: return {-dY, dX};
    default: return {dX, dY};
  }
}

PreviewPictureMove MovePreviewPicture(RectD p, SizeD view, double dx, double dy) {
  PreviewPictureMove out;
  // The untouched deltas are kept because a hit on one edge zeroes dx or dy, and the opposite edge
  // must still be tested against the full move. A picture narrower than the view can therefore set
  // both left and right.
  const double inX = dx, inY = dy;
  if (p.x + inX > 0) out.left = true, dx = 0;
  if (view.width > p.x + inX + p.width) out.right = true, dx = 0;
  if (p.y + inY > 0) out.top = true, dy = 0;
  if (view.height > p.y + inY + p.height) out.bottom = true, dy = 0;
  out.origin = {p.x + dx, p.y + dy};
  return out;
}

bool PreviewCanMoveX(RectD p, SizeD view, double dx) { return !(p.x + dx > 0) && p.x + dx + p.width >= view.width; }
bool PreviewCanMoveY(RectD p, SizeD view, double dy) { return !(p.y + dy > 0) && p.y + dy + p.height >= view.height; }

}  // namespace liveview_ui
