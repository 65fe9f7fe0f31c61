#pragma once
// The overlay picture's size and turn as the overlay settings, the live view's zoom, view angle
// and black-belt ratio change: each change rescales the current size by new over old, so the
// factors compose and undo exactly.
#include "liveview_interaction/view_geometry.h"

namespace liveview_ui {

class OverlayPictureGeometry {
 public:
  SizeD size;
  double currentAngle = 0;  // degrees, in the view's rotation sense
  long zoomValue = 100;
  double viewAngleRatio = 1;
  double inBlackBeltRatio = 1;
  double scaleValue = 100;

  // A scale in percent; a scale of 0 or less keeps the size (nothing to divide by or by nothing).
  void ChangeScale(int percent);
  // The live view's zoom (the teleconverter already taken out); crop mode compares the zooms it
  // really shows.
  void ChangeZoom(long zoom, bool cropMode);
  // A turn of a degrees shows as -a; false when it already does.
  bool ChangeRotate(long degrees);
  // The angle to turn by now to reach a, from the angle shown.
  double RotationDelta(long degrees) const { return -static_cast<double>(degrees) - currentAngle; }
  // False when the ratio is already the one in the size.
  bool SetViewAngleRatio(double ratio);
  void SetBlackBeltRatio(double ratio);
};

}  // namespace liveview_ui
