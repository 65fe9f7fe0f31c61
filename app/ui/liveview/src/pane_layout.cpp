/*
 * Computes the live-view pane's sizes, centring, scroll positions and rotated movements as plain
 * functions without shared state. Rotation codes 1 to 3 stand for quarter turns and any other code
 * for none; sideways codes swap width and height. Degenerate sizes are mostly answered with zero
 * or an empty rectangle.
 */
#include "liveview/pane_layout.h"

#include <algorithm>
#include <cfloat>

namespace liveview {

SizeD ImageSizeForPane(double frameWidth, double frameHeight) {
  const double h = frameHeight - kPaneTopBottomMargins;
  const double w = std::max(0.0, frameWidth - kPaneSideMargins);
  // Fits a 4:3 box: 400 x 240 of room is limited by height and gives 320 x 240, while 400 x 400
  // gives 400 x 300. The minimum height is applied without widening the box, so a very low pane
  // loses the ratio.
  const double width = h < 0.75 * w ? 4.0 / 3.0 * h : w;
  const double height = std::max(std::min(h, 0.75 * w), kMinImageHeight);
  return {std::max(0.0, width), height};
}

Rotation RotationForCode(int code) {
  switch (code) {
    case 1: return {-90, true};
    case 2: return {-180, false};
    case 3: return {-270, true};
    default: return {0, false};
  }
}

double ImageScale(SizeD bounds, SizeD image) {
  return std::min(bounds.width / image.width, bounds.height / image.height);
}

RectD ImageRectInView(SizeD bounds, SizeD image) {
  const double s = ImageScale(bounds, image);
  // Stops a scale of 0 from an empty view, and an infinite or NaN one, before it reaches the
  // rounding.
  if (!std::isnormal(static_cast<float>(s))) return {};
  const double w = std::floor(s * image.width + 0.5), h = std::floor(s * image.height + 0.5);
  // Adding 0.5 before floor rounds to whole pixels. A 400 x 300 image in 300 x 200 gives 267 x 200
  // at (17, 0).
  return {std::floor((bounds.width - w) / 2 + 0.5), std::floor((bounds.height - h) / 2 + 0.5), w, h};
}

RectD CentredIn(const RectD& r, SizeD size) {
  if (std::isnan(size.width) || std::isnan(size.height)) return {};
  // A size larger than the rectangle overhangs it equally on both sides.
  return {r.x + (r.width - size.width) / 2, r.y + (r.height - size.height) / 2, size.width, size.height};
}

SizeD DocumentSize(SizeD movable, SizeD imageView, int rotationCode) {
  const SizeD d{movable.width + imageView.width, movable.height + imageView.height};
  return RotationForCode(rotationCode).sideways ? SizeD{d.height, d.width} : d;
}

PointD ScrollPoint(SizeD movable, double ox, double oy, double x, double y, int rotationCode) {
  // Step (0, 0) is the middle of the movable range. With a range of 100 x 60, ox 5 and x 2, code 0
  // gives (60, 30) and code 1 gives (30, 40).
  const double cx = movable.width / 2, cy = movable.height / 2;
  switch (rotationCode) {
    case 1: return {cy + oy * y, cx - ox * x};
    case 2: return {cx - ox * x, cy - oy * y};
    case 3: return {cy - oy * y, cx + ox * x};
    default: return {cx + ox * x, cy + oy * y};
  }
}

int StepsFor(double excess, double step) {
  // Written as negated comparisons so that NaN also gives 0.
  if (!(step > 0) || !(excess > 0)) return 0;
  const double steps = std::ceil(excess / 2 / step);
  // An extent from outside is bounded before it becomes a count.
  return steps > 1e6 ? 2000000 : 2 * static_cast<int>(steps);
}

PointD TransformedDelta(double rotateDegrees, double dx, double dy) {
  // Brings negative angles into 0..359, so -90 becomes 270. Angles other than quarter turns leave
  // the delta unchanged.
  const int r = (static_cast<int>(rotateDegrees) % 360 + 360) % 360;
  switch (r) {
    case 90: return {-dy, dx};
    case 180: return {-dx, -dy};
    case 270: return {dy, -dx};
    default: return {dx, dy};
  }
}

}  // namespace liveview
