#pragma once
// The live view's geometry in points, origin bottom-left as the rest of the window's geometry:
// the image size for the pane, the rotation codes, where an image lies in its view, the document
// extent and the scroll point of the zoomed display. Toolkit-free.
#include <cmath>

namespace liveview {

struct SizeD {
  double width = 0, height = 0;
  bool operator==(const SizeD&) const = default;
};
struct PointD {
  double x = 0, y = 0;
  bool operator==(const PointD&) const = default;
};
struct RectD {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectD&) const = default;
  bool IsZero() const { return x == 0 && y == 0 && width == 0 && height == 0; }
};

// The pane keeps 20 points each side and 30 above and below; the image is 4:3 within that and never
// lower than 155 points. A pane narrower than its margins gives width 0, never a negative one.
inline constexpr double kPaneSideMargins = 40;
inline constexpr double kPaneTopBottomMargins = 60;
inline constexpr double kMinImageHeight = 155;
SizeD ImageSizeForPane(double frameWidth, double frameHeight);

// Rotation codes 0 to 3: 0, -90, -180, -270 degrees about the frame's centre; any other code is
// upright. Codes 1 and 3 turn the image sideways.
struct Rotation {
  double degrees;
  bool sideways;
};
Rotation RotationForCode(int code);

// Scale of an image shown proportionally in bounds.
double ImageScale(SizeD bounds, SizeD image);
// Where the image lies in a view of the given bounds: centred, rounded to whole points; the zero
// rectangle when the scale is not a normal number.
RectD ImageRectInView(SizeD bounds, SizeD image);
// A size centred in r; the zero rectangle when either side is NaN.
RectD CentredIn(const RectD& r, SizeD size);

// The zoomed display's document: the scrollable extent granted (whole steps) plus the image view,
// sides exchanged for a sideways image.
SizeD DocumentSize(SizeD movable, SizeD imageView, int rotationCode);
// The scroll point for the display point (x, y) in steps of (ox, oy), by rotation code.
PointD ScrollPoint(SizeD movable, double ox, double oy, double x, double y, int rotationCode);
// Step counts covering an excess extent on both sides of the centre, in whole steps.
int StepsFor(double excess, double step);

// A drag delta turned with the live image: the rotation in degrees as the view applies it.
PointD TransformedDelta(double rotateDegrees, double dx, double dy);

}  // namespace liveview
