#pragma once
// The hand tools: the live image is panned by whole display-point steps (the camera hears the
// result on release); a captured preview is panned in its own zoomed copy, clamped at its edges.
#include <functional>

#include "liveview_interaction/view_geometry.h"

namespace liveview_ui {

// One drag event of the live hand tool.
struct HandDragInput {
  int rotation = 0;
  PointD last;     // pointer where the last step was taken on each axis
  PointD pointer;  // now
  double offsetX = 0, offsetY = 0;  // points per step
  bool zoom13 = false;              // the narrow focus-point grid: a step needs twice the travel
  PointD steps;                     // steps taken so far in this drag
  int displayX = 0, displayY = 0;   // the controller's display point
  int halfX = 0, halfY = 0;         // half the movable range in steps
  PointD origin;                    // the snapshot's origin
};
struct HandDragResult {
  PointD steps;
  PointD origin;
  PointD last;
  bool stepped = false;  // the snapshot moved
};
// convert maps steps + display point to the converted display point (the narrow grid scales the
// snapshot's travel by it); stillOnImage says whether the snapshot at an origin still overlaps
// the image.
HandDragResult HandToolDragStep(const HandDragInput& in, const std::function<PointD(PointD)>& convert,
                                const std::function<bool(PointD)>& stillOnImage);
// The display point a release sends: the steps taken added to the point, clamped to the range.
struct DisplayTarget {
  int x, y;
};
DisplayTarget HandToolReleaseTarget(PointD steps, int displayX, int displayY, int halfX, int halfY);

// The preview hand tool: the move its view gets for a pointer drag (q - last, y grows upwards), and
// the display point the release sends, clamped to the preview view's range.
PointD PreviewDragMove(int rotation, PointD last, PointD pointer);
struct PreviewRange {
  int minX, maxX, minY, maxY;
};
DisplayTarget PreviewReleaseTarget(int rotation, PointD start, PointD last, double offsetX, double offsetY,
                                   int displayX, int displayY, PreviewRange range);
// A trackpad delta over the preview as a move of its view.
PointD PreviewPreciseMove(int rotation, double deltaX, double deltaY);

// The zoomed preview picture in its flipped view (y downwards): how far it may move, and where a
// move leaves it. A move that would uncover an edge does not happen on that axis and marks it.
struct PreviewPictureMove {
  PointD origin;
  bool left = false, right = false, top = false, bottom = false;
};
PreviewPictureMove MovePreviewPicture(RectD picture, SizeD view, double dx, double dy);
bool PreviewCanMoveX(RectD picture, SizeD view, double dx);
bool PreviewCanMoveY(RectD picture, SizeD view, double dy);

}  // namespace liveview_ui
