#pragma once
// The camera side of the live view's pointer input, each run on a worker (never on the main
// thread): a click on the live image, a wheel or trackpad step of the display point, a pinch's
// zoom change. The view decides; these talk to the live-view controller and the camera object.
#include "liveview_interaction/scroll_maps.h"
#include "liveview_interaction/view_geometry.h"

namespace liveview_ui {

// The AF view's geometry the controller needs for a click, taken on the main thread.
struct ClickGeometry {
  long afViewWidth = 0;
  RectD validAFRect;
  int movableX = 0, movableY = 0;
};

// A click at a point of the image view (model coordinates) with the action 0 to 3: the camera's
// focus area and AF mode are read, the controller prepares, maps the point and acts. True when the
// focus rectangle is to be drawn. Pointer input may be enabled again once it returns.
bool RunClick(PointD imagePoint, int action, const ClickGeometry& geometry);

// The click action the settings record asks for (0 without a record), or 3 for the picker.
int ReadClickAction(bool picker);

// One wheel or trackpad event of the live display: each counting delta moves the display point
// one step where the held position has room (a mouse wheel always counts, a trackpad beyond 5
// points); a precise scroll moves it by the deltas. Returns the held position afterwards.
struct WheelInput {
  int rotation = 0;
  double deltaX = 0, deltaY = 0;
  bool hasPreciseDeltas = false;
  bool preciseScroll = false;  // a trackpad over a preview, handled apart
  PointD position;
  int maxX = 0, maxY = 0;
};
PointD RunWheelStep(const WheelInput& in);

// The zoom a pinch asks for, none when it stays (the slider's end, no zoom now, a command running).
bool PinchZoomTarget(double magnification, int* zoom);
// Sends it, framed by the controls-disabled and -enabled events.
void RunPinchZoom(int zoom);

}  // namespace liveview_ui
