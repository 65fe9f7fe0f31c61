#pragma once
// How the live view's scrollers, wheel, trackpad and pinch move the display point, by rotation.
// The display point counts steps around the image centre; X runs from -hx to hx, Y from -hy to hy.
#include <optional>

#include "liveview_interaction/view_geometry.h"

namespace liveview_ui {

enum class DisplayAxis { kX, kY };

// One step of the display point on an axis, +1 or -1.
struct DisplayStep {
  DisplayAxis axis;
  int direction;
};

// A change of the converted display point as the visible area moves on screen.
PointD VisibleAreaMove(int rotation, PointD delta);

// What a change of the display point sends to the scroll handling.
struct ScrollReflection {
  PointD point;
  int diffX, diffY;
};
ScrollReflection ReflectScroller(int rotation, PointD point, double dx, double dy);

// Wheel and trackpad: whether a delta counts (a mouse wheel always does, a trackpad beyond 5
// points), and the step a counting delta asks for. Rotations outside 0 to 3 act as 0.
bool IsOverThreshold(double delta, bool hasPreciseDeltas);
DisplayStep WheelStep(int rotation, bool horizontalDelta, double delta);
// Whether the held position has room for the step within [-max, max] on each axis.
bool HasRoom(PointD position, DisplayStep step, int maxX, int maxY);

// Display-point steps over a movable extent: 2 x ceil(extent / 2 / offset). Unless plain (a camera
// without its own grid, or a captured preview), no more than the camera's movable focus points
// (negative: none given) and its zoom grid. No steps without a step size.
int MovablePoints(double extent, double offset, bool plain, int cameraMovable, int zoomFocusPoints);

// Scrollers: the coordinate and sign each scroller drives.
struct ScrollerDrive {
  DisplayAxis axis;
  int sign;
};
ScrollerDrive DriveOfScroller(int rotation, bool horizontalScroller);
// A page click (decrement or increment) on a coordinate with half range h: the new coordinate, or
// none when it is already at the edge it moves towards. step 1 on the live image, a share of the
// preview's size otherwise (then clamped to the range).
std::optional<double> PageClick(double coordinate, int sign, bool increment, int half, int step);
// The preview's page step: 5 % of its size in pixels.
int PreviewPageStep(int previewPixels);
// The knob at floatValue f with r points-per-step over the extent and half range h.
int KnobPosition(double floatValue, double stepRatio, int half);

// Precise scrolling of the live display: the display point the deltas move to (before clamping).
PointD PreciseScrollTarget(int rotation, PointD display, double deltaX, double deltaY);

// Pinch and the zoom tools on the zoom slider (positions 1 to count).
int PinchIndex(int index, int count, double magnification);
int ZoomToolIndex(int index, int count, bool zoomIn);

}  // namespace liveview_ui
