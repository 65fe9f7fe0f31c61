/*
 * Stateless calculations for picture sizes, mask bands, overlay placement and readouts. For the
 * overlay, OverlayAnchor gives the point that offsets count from, OverlayOriginForOffsets turns
 * percentages into a corner, and ClampDraggedOverlay goes the other way, from a dragged centre to
 * percentages. Rotations are quarter turns numbered 0 to 3.
 */
#include "liveview_interaction/property_geometry.h"

#include <cfloat>
#include <cmath>

namespace liveview_ui {

// Out-of-range values are not wrapped: both 4 and -1 become 0.
int NormalisedRotation(int rotation) { return rotation >= 0 && rotation <= 3 ? rotation : 0; }

// Three size codes share each aspect: 10, 14 and 18 all give 4:3. An unknown code gives 16:9.
SizeD AspectForImageSize(long imageSize) {
  struct Row {
    long a, b, c;
    SizeD aspect;
  };
  static constexpr Row kRows[] = {
      {1, 4, 7, {3, 2}},       {2, 5, 8, {16, 9}},     {3, 6, 9, {1, 1}},
      {10, 14, 18, {4, 3}},    {11, 15, 19, {65, 24}}, {12, 16, 20, {5, 4}},
      {13, 17, 21, {7, 6}},    {22, 24, 26, {3, 4}},   {23, 25, 27, {17, 6}},
  };
  for (const Row& row : kRows)
    if (imageSize == row.a || imageSize == row.b || imageSize == row.c) return row.aspect;
  return {16, 9};
}

// Corrects only exact table values: 200 gives about 204.94, while 201 comes back unchanged.
// Comparing doubles for equality works here because whole percentages are held exactly.
double CropCorrectedZoom(double zoomPercent) {
  struct Row {
    double zoom, shown;
  };
  static constexpr Row kRows[] = {
      {130, 131.16278924317928}, {200, 204.9418581924676},  {330, 327.90697310794815},
      {490, 491.8604596619222},  {660, 655.8139462158963},  {680, 680.4069691989924},
      {820, 819.7674327698704},  {1310, 1311.6278924317926}, {1400, 1393.6046357087796},
      {1970, 1967.4418386476889},
  };
  for (const Row& row : kRows)
    if (zoomPercent == row.zoom) return row.shown;
  return zoomPercent;
}

// Only these three zoom steps are shifted, and CropModeNudgeY covers the same three; a step added
// to one belongs in the other too.
double CropModeNudgeX(long zoomPercent) {
  switch (zoomPercent) {
    case 200: return 4;
    case 330: return 6;
    case 490: return 8;
    default: return 0;
  }
}

double CropModeNudgeY(long zoomPercent) {
  switch (zoomPercent) {
    case 200: return -3;
    case 330: return -5;
    case 490: return -7;
    default: return 0;
  }
}

const char* CustomWBResultKey(long result) {
  switch (result) {
    case 1: return "KVCamera_CustomWB_Result_Good";
    case 2: return "KVCamera_CustomWB_Result_Over";
    case 3: return "KVCamera_CustomWB_Result_Under";
    default: return "KVCamera_CustomWB_Result_Error";
  }
}

double FitScale(SizeD image, RectD bounds) {
  const double a = bounds.width / image.width, b = bounds.height / image.height;
  // 0 / 0 gives NaN, and a comparison with NaN is false, so without this test a NaN in a would be
  // passed over and b returned.
  if (std::isnan(a) || std::isnan(b)) return std::nan("");
  return a < b ? a : b;
}

// Centres the image in the bounds at the largest scale that fits: 300 x 200 in 600 x 600 gives 600
// x 400 at y 100. A zero, vanishing or non-finite scale returns the bounds themselves.
RectD FitImageRect(SizeD image, RectD bounds) {
  const double s = FitScale(image, bounds);
  if (!std::isfinite(s) || std::fabs(s) < DBL_MIN) return bounds;
  const double w = image.width * s, h = image.height * s;
  return {bounds.x + (bounds.width - w) / 2, bounds.y + (bounds.height - h) / 2, w, h};
}

// Returns up to four bands that cover the image outside the frame, and none when the frame fills
// it. With W 100, x 20 and w 60 the side bands run from 0 to 20 and from 80 to 104; the 4 extra
// reach past the image's edge.
std::vector<RectD> MaskBands(SizeD image, RectD frame) {
  const double W = image.width, H = image.height;
  const double x = frame.x, y = frame.y, w = frame.width, h = frame.height;
  std::vector<RectD> bands;
  if (x > 0) bands.push_back({0, 0, W > 2 * x + w ? x + (W - 2 * x - w) / 2 : x, H});
  if (W > x + w) {
    RectD right{x + w, 0, W - (x + w) + 4, H};
    // Applies only when the far margin is wider than the near one: margins of 10 and 30 give e =
    // 20.
    if (W > 2 * x + w) {
      const double e = W - 2 * x - w;
      right.x -= 0.25 * e;
      right.width += 0.5 * e;
    }
    bands.push_back(right);
  }
  // These bands start at x 0 and span the full width, so they overlap the side bands at the
  // corners.
  if (y > 0) bands.push_back({0, 0, W + 4, H > 2 * y + h ? y + (H - 2 * y - h) / 2 : y});
  if (H > y + h) {
    RectD top{0, y + h, W + 4, H - (y + h) + 4};
    if (H > 2 * y + h) {
      const double e = H - 2 * y - h;
      top.y -= 0.25 * e;
      top.height += 0.5 * e;
    }
    bands.push_back(top);
  }
  return bands;
}

PointD OverlayAnchor(const OverlayAnchorInput& in) {
  // The display point is scaled to view units and held within half the movable size on either
  // side.
  const double px = std::fmax(-in.movableWidth / 2, std::fmin(in.movableWidth / 2, in.offsetX * in.displayPoint.x));
  const double py =
      std::fmax(-in.movableHeight / 2, std::fmin(in.movableHeight / 2, in.offsetY * in.displayPoint.y));
  const double cx = in.base.x + in.base.width / 2, cy = in.base.y + in.base.height / 2;
  // With the centre at (300, 200), px 50, py 20 and no rotateOffset, rotation 0 gives (250, 180)
  // and rotation 1 gives (280, 250).
  switch (NormalisedRotation(in.rotation)) {
    case 1: return {cx - py - in.rotateOffset, cy + px};
    case 2: return {cx + px, cy + py};
    case 3: return {cx + py - in.rotateOffset, cy - px};
    default: return {cx - px, cy - py};
  }
}

SizeD ScreenExtents(int rotation, SizeD area) {
  return IsQuarterTurn(rotation) ? SizeD{area.height, area.width} : area;
}

// Offsets are percentages of the extents: anchor 300, width 600 and horizontal 10 put the centre
// at 360, so a 200 wide picture starts at 260.
PointD OverlayOriginForOffsets(PointD anchor, SizeD extents, SizeD picture, long horizontal, long vertical) {
  return {anchor.x + horizontal * extents.width / 100 - picture.width / 2,
          anchor.y + vertical * extents.height / 100 - picture.height / 2};
}

// Holds the centre within half the extents of the anchor, which keeps the offsets between -50 and
// 50. With anchor 300 and width 600, a centre of 360 gives 10, and one of 700 is pulled back to
// 600 and gives 50.
DraggedOverlay ClampDraggedOverlay(PointD centre, PointD anchor, SizeD extents) {
  const double W = extents.width, H = extents.height;
  PointD c = centre;
  if (c.x > anchor.x + W / 2) c.x = anchor.x + W / 2;
  if (c.x < anchor.x - W / 2) c.x = anchor.x - W / 2;
  if (c.y > anchor.y + H / 2) c.y = anchor.y + H / 2;
  if (c.y < anchor.y - H / 2) c.y = anchor.y - H / 2;
  DraggedOverlay out{c, 0, 0};
  // An empty image area has no offsets to speak of: the picture stays centred.
  if (W > 0) out.horizontal = static_cast<long>(std::trunc(static_cast<float>(((c.x - anchor.x) + W / 2) / W * 100 - 50)));
  // Narrowing to float before the truncation lets a value like 9.9999999999 become 10 and not drop
  // to 9.
  if (H > 0) out.vertical = static_cast<long>(std::trunc(static_cast<float>(((c.y - anchor.y) + H / 2) / H * 100 - 50)));
  return out;
}

int ReadoutPixelLayout(int bitmapFormat) { return bitmapFormat == 0 ? 3 : 5; }

double ReadoutScale(SizeD image, RectD bounds) {
  // A landscape image is scaled by width alone, so its height may pass the bounds: 1600 x 1200 in
  // 800 x 300 gives 0.5 and a height of 600. Other shapes fit both ways, with 1 when no usable
  // scale exists.
  if (image.width > image.height) return bounds.width / image.width;
  const double s = FitScale(image, bounds);
  return std::isfinite(s) && s > 0 ? s : 1;
}

}  // namespace liveview_ui
