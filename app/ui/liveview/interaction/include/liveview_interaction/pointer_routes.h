#pragma once
// Which tool a press on the live image belongs to, and what a click does, from the window's state.
namespace liveview_ui {

struct PressState {
  bool afEditing = false, focusAreaDisplay = false, cwbPicking = false;
  bool picker = false;     // the focus-bracketing end-point picker
  bool spotMode = false;   // the image view's spot mode
  bool overlayHandTool = false;
  bool guidelineOn = false, onGuideline = false;
  bool afAreaShown = false;
  bool handTool = false, zoomInTool = false, zoomOutTool = false;
  bool connected = false;
  bool commonCameraLiveview = false;
};

enum class PressRoute {
  kNothing,
  kOverlayMove,
  kGuideline,  // a press that then selects no guideline goes on as a click
  kHandTool,   // live or preview by whether live view runs
  kZoomTool,
  kClearZoomInProgress,
  kClick,
};
PressRoute RouteOfPress(const PressState& state);

// Whether a click may act: the AF-area view hidden, live view running, pointer input enabled and
// the camera taking clicks.
bool ClickMayAct(bool afAreaShown, bool liveRunning, bool mouseEventEnable, bool cameraTakesClicks);

// The click action: the picker forces the focus-bracketing end point (3); otherwise the setting,
// with values outside 0 to 2 acting as 0.
int ClickActionFor(bool picker, int setting);

}  // namespace liveview_ui
