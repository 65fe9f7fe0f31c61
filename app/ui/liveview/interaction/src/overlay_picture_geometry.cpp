/*
 * Keeps the overlay's size in step with scale, zoom and two ratios by multiplying it by new over
 * old at a change. The size therefore carries the earlier factors, and a new factor is stored even
 * when the resize is skipped.
 */
#include "liveview_interaction/overlay_picture_geometry.h"

#include <cmath>

#include "liveview_interaction/property_geometry.h"

namespace liveview_ui {

void OverlayPictureGeometry::ChangeScale(int percent) {
  const double old = scaleValue;
  scaleValue = percent;
  // From 100 to 150 a width of 400 becomes 600. A value of 0 or less on either side leaves the
  // size alone.
  if (old > 0 && percent > 0) {
    size.width *= percent / old;
    size.height *= percent / old;
  }
}

void OverlayPictureGeometry::ChangeZoom(long zoom, bool cropMode) {
  const long old = zoomValue;
  zoomValue = zoom;
  // Old and new zoom are both corrected with the present crop mode, so an unchanged zoom gives a
  // factor of 1.
  const double from = cropMode ? CropCorrectedZoom(static_cast<double>(old)) : static_cast<double>(old);
  const double to = cropMode ? CropCorrectedZoom(static_cast<double>(zoom)) : static_cast<double>(zoom);
  if (from > 0 && to > 0) {
    size.width *= to / from;
    size.height *= to / from;
  }
}

bool OverlayPictureGeometry::ChangeRotate(long degrees) {
  if (currentAngle == -static_cast<double>(degrees)) return false;
  currentAngle = -static_cast<double>(degrees);
  return true;
}

bool OverlayPictureGeometry::SetViewAngleRatio(double ratio) {
  if (ratio == viewAngleRatio) return false;
  // A stored 0 cannot be divided by, so the new ratio is only recorded.
  if (viewAngleRatio != 0) {
    size.width = size.width / viewAngleRatio * ratio;
    size.height = size.height / viewAngleRatio * ratio;
  }
  viewAngleRatio = ratio;
  return true;
}

void OverlayPictureGeometry::SetBlackBeltRatio(double ratio) {
  if (ratio == inBlackBeltRatio) return;
  if (ratio > 0 && inBlackBeltRatio > 0 && !std::isnan(size.width) && !std::isnan(size.height)) {
    size.width = size.width / inBlackBeltRatio * ratio;
    size.height = size.height / inBlackBeltRatio * ratio;
  }
  inBlackBeltRatio = ratio;
}

}  // namespace liveview_ui
