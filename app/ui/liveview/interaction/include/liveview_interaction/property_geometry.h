#pragma once
// The live view's answers to changed camera properties and its overlay placement: the image aspect
// by "ImageSize", the crop-mode zoom correction, the fitted image rectangle, the black-belt bands of
// the mask, where the overlay picture sits and the offsets a dragged one is stored with.
#include <vector>

#include "liveview_interaction/view_geometry.h"

namespace liveview_ui {

// Width : height of the recorded image for an "ImageSize" value; 16 : 9 for values outside the list.
SizeD AspectForImageSize(long imageSize);

// The zoom percentage the crop mode really shows; other percentages as they are.
double CropCorrectedZoom(double zoomPercent);

// Points the overlay picture is moved by in crop mode at the zooms that need it (0 elsewhere).
double CropModeNudgeX(long zoomPercent);
double CropModeNudgeY(long zoomPercent);

// Text key of a custom white-balance result.
const char* CustomWBResultKey(long result);

// The image of the given size fitted into the bounds, centred; the bounds themselves when the scale
// is zero, not a number or infinite.
RectD FitImageRect(SizeD image, RectD bounds);
double FitScale(SizeD image, RectD bounds);

// The bands painted around the camera's frame area (x, y, w, h) inside an image of size W x H:
// left, right, bottom and top, each only where it has room.
std::vector<RectD> MaskBands(SizeD image, RectD frame);

// The overlay picture's anchor: the base view's centre moved by the converted display point, scaled
// by the step sizes and clamped to half the movable extent.
struct OverlayAnchorInput {
  int rotation = 0;
  RectD base;
  PointD displayPoint;  // converted
  double offsetX = 0, offsetY = 0;
  double movableWidth = 0, movableHeight = 0;
  double rotateOffset = 0;
};
PointD OverlayAnchor(const OverlayAnchorInput& in);

// Image-area extents seen on screen: the horizontal one is the width unless the image is turned on
// its side.
SizeD ScreenExtents(int rotation, SizeD area);

// Where stored offsets place the overlay picture: each offset is a percentage of the image area's
// extent on screen along its own axis, counted from the anchor, less half the picture.
PointD OverlayOriginForOffsets(PointD anchor, SizeD extents, SizeD picture, long horizontal, long vertical);

// A dragged overlay: its centre pulled back onto the image area when it left it, and the offsets
// stored for it (percent of the extents, centred 0, truncated).
struct DraggedOverlay {
  PointD centre;
  long horizontal = 0, vertical = 0;
};
DraggedOverlay ClampDraggedOverlay(PointD centre, PointD anchor, SizeD extents);

// Pointer readout: pixel layout code by the bitmap format (0 R,G,B,A; otherwise B,G,R,A), and the
// factor from image pixels to view points.
int ReadoutPixelLayout(int bitmapFormat);
double ReadoutScale(SizeD image, RectD bounds);

}  // namespace liveview_ui
