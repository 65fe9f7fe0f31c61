/*
 * Chooses what a mouse press starts, and what a click does, from plain state flags. The first
 * matching test wins, so the order of the tests is the precedence.
 */
#include "liveview_interaction/pointer_routes.h"

namespace liveview_ui {

PressRoute RouteOfPress(const PressState& s) {
  if (s.afEditing || s.focusAreaDisplay || s.cwbPicking) return PressRoute::kNothing;
  if (s.picker || s.spotMode) return PressRoute::kClick;
  if (s.overlayHandTool) return PressRoute::kOverlayMove;
  if (s.guidelineOn && s.onGuideline && !s.afAreaShown) return PressRoute::kGuideline;
  // Without a connection the hand and zoom tools fall back to a plain click.
  if (s.handTool) return s.connected ? PressRoute::kHandTool : PressRoute::kClick;
  if (s.zoomInTool || s.zoomOutTool) return s.connected ? PressRoute::kZoomTool : PressRoute::kClick;
  if (s.commonCameraLiveview) return PressRoute::kClearZoomInProgress;
  return PressRoute::kClick;
}

bool ClickMayAct(bool afAreaShown, bool liveRunning, bool mouseEventEnable, bool cameraTakesClicks) {
  return !afAreaShown && liveRunning && mouseEventEnable && cameraTakesClicks;
}

int ClickActionFor(bool picker, int setting) {
  // The picker overrides the setting; a setting outside 0 to 2, such as 5, becomes 0.
  if (picker) return 3;
  return setting >= 0 && setting <= 2 ? setting : 0;
}

}  // namespace liveview_ui
