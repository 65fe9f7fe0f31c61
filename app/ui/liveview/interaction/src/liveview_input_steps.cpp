/*
 * Carries out clicks, wheel steps and pinch zooms against the shared camera and live view
 * controller. A click reads the current focus area, passes the view geometry to the controller,
 * resolves the clicked area and then starts the chosen action. Wheel input moves the display point
 * by single steps or by precise deltas, and returns the position the caller should keep. Pinching
 * is split in two: PinchZoomTarget picks a zoom value and RunPinchZoom applies it.
 */
#include "liveview_interaction/liveview_input_steps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "access/korvanelr_property.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_interaction/pointer_routes.h"

namespace liveview_ui {
namespace {

constexpr long kAFModeWide = 0x8003;

// The polling section held for one scope.
class PollingSection {
 public:
  explicit PollingSection(CKVCamera& camera) : camera_(camera) { camera_.EnterCriticalSectionForPolling(); }
  // Leaving in the destructor covers early returns too, such as a refused preprocessing in
  // RunClick.
  ~PollingSection() { camera_.LeaveCriticalSectionForPolling(); }
  PollingSection(const PollingSection&) = delete;
  PollingSection& operator=(const PollingSection&) = delete;

 private:
  CKVCamera& camera_;
};

// The camera's focus area for the click, none when the click is to end.
std::optional<SDK_FocusArea> ReadCurrentArea(CKVCamera& camera) {
  DevicePropMap map;
  // Indexing creates the entries that name the properties to read; their status and type are
  // checked after the call.
  map["FocusArea"];
  map["AFMode"];
  const bool custom = camera.IsGetAFZoneCustomSizeSupport();
  if (custom) map["FocusAreaCustom"];
  camera.GetDeviceProp(&map, 1, kRunningNone);
  DevicePropValue& area = map["FocusArea"];
  DevicePropValue& mode = map["AFMode"];
  const bool areaRead = area.m_lStatus == 0 && area.m_nType == kPropFocusArea;
  const bool wide = mode.m_lStatus == 0 && mode.m_nType == kPropLong && mode.LongValue() == kAFModeWide;
  // A failed area read is tolerated in wide mode, where the user's stored focus area serves
  // instead.
  if (!areaRead && !wide) return std::nullopt;
  if (custom && map["FocusAreaCustom"].m_lStatus != 0) return std::nullopt;
  SDK_FocusArea current = camera.GetUserFocusArea();
  if (areaRead) current = *area.FocusAreaValue();
  return current;
}

}  // namespace

// A picker click skips the property read, and setting stays 0 when there is no camera or property
// interface.
int ReadClickAction(bool picker) {
  int setting = 0;
  if (!picker)
    if (CKVCamera* camera = CKVCamera::GetInstance(); camera != nullptr && camera->m_pPropertyIF != nullptr) {
      auto record = std::make_unique<_KORVANELR_PROPERTY>();
      *record = {};
      camera->m_pPropertyIF->ReadProperty(record.get());
      setting = record->lvDispClickOpeMode;
    }
  return ClickActionFor(picker, setting);
}

// Returns what the chosen action reports; a missing camera, an unreadable area or a refused
// preprocessing ends the click with false.
bool RunClick(PointD p, int action, const ClickGeometry& geometry) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const auto current = ReadCurrentArea(*camera);
  if (!current) return false;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  // The geometry goes in before the click is preprocessed and resolved, so both run with this
  // click's view sizes.
  liveview->m_lAFAreaViewWidth = geometry.afViewWidth;
  liveview->SetValidateImageRect(static_cast<float>(geometry.validAFRect.x), static_cast<float>(geometry.validAFRect.y),
                                 static_cast<float>(geometry.validAFRect.width),
                                 static_cast<float>(geometry.validAFRect.height));
  liveview->SetMovablePoint(geometry.movableX, geometry.movableY);
  const auto mode = static_cast<LiveViewDispClickOpeMode>(action);
  SDK_FocusArea clicked{{INT64_MIN, INT64_MIN, INT64_MIN}};
  {
    // The section covers only preprocessing and resolving the area; it is left before any action
    // is invoked.
    PollingSection polling(*camera);
    if (!liveview->PreProcessingClickOperation(mode, current->value[2])) return false;
    // The controller takes y before x here.
    liveview->GetClickedFocusArea(static_cast<float>(p.y), static_cast<float>(p.x), clicked, false, false,
                                  mode == kClickFocusBracketing);
  }
  if (mode == kClickMoveFocusArea &&
      (liveview->IsSameUserSettingAFMode(kAFModeWide) || liveview->IsSameUserSettingFocusArea(clicked))) {
    // Nothing would move, so no action is invoked and the postprocessing is called directly.
    liveview->PostProcessingClickOperation(kClickMoveFocusArea, true);
    return false;
  }
  switch (mode) {
    case kClickFocus: return liveview->ClickActionInvokeFocusExecution(clicked);
    case kClickShoot: return liveview->ClickActionInvokeShooting(clicked);
    // Bracketing reports false whatever the call does.
    case kClickFocusBracketing: liveview->ClickActionInvokeFocusExecutionFocusBKTMode(clicked); return false;
    default: return liveview->ClickActionMoveFocusArea(clicked);
  }
}

PointD RunWheelStep(const WheelInput& in) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  PointD pos = in.position;
  if (!in.preciseScroll) {
    // Horizontal goes first and may change pos, so the room check for the vertical delta sees the
    // updated position.
    for (const bool horizontal : {true, false}) {
      const double delta = horizontal ? in.deltaX : in.deltaY;
      if (delta == 0 || !IsOverThreshold(delta, in.hasPreciseDeltas)) continue;
      const DisplayStep step = WheelStep(in.rotation, horizontal, delta);
      if (!HasRoom(pos, step, in.maxX, in.maxY)) continue;
      const bool x = step.axis == DisplayAxis::kX;
      const bool moved = step.direction > 0 ? (x ? liveview->IncrementDispX(true) : liveview->IncrementDispY(true))
                                            : (x ? liveview->DecrementDispX(true) : liveview->DecrementDispY(true));
      // pos follows only when the controller reports a move, which keeps the two in step.
      if (moved) (x ? pos.x : pos.y) += step.direction;
    }
    return pos;
  }
  // Precise: the display point moves by the deltas, within the movable range, when a step has room.
  bool room = false;
  // Tries all four directions; room in any one of them lets the whole precise move go on, and the
  // clamps below hold back the axes without room.
  for (const bool horizontal : {true, false})
    for (const double sign : {-1.0, 1.0}) room = room || HasRoom(pos, WheelStep(in.rotation, horizontal, sign), in.maxX, in.maxY);
  if (!room) return pos;
  const auto display = liveview->DisplayPointNow();
  PointD target = PreciseScrollTarget(in.rotation, {static_cast<double>(display.x), static_cast<double>(display.y)},
                                      in.deltaX, in.deltaY);
  int w = 0, h = 0;
  liveview->GetMovableFocusPoint(&w, &h);
  // Integer halving rounds down, so a width of 9 allows -4 to 4.
  target.x = std::clamp(target.x, static_cast<double>(-(w / 2)), static_cast<double>(w / 2));
  target.y = std::clamp(target.y, static_cast<double>(-(h / 2)), static_cast<double>(h / 2));
  // The casts drop the fraction, while pos below keeps it: from display x 3 to target 4.6, the
  // display gets 4 and pos gains 1.6 before clamping.
  liveview->SetDisplayPoint(static_cast<int>(target.x), static_cast<int>(target.y), true, false);
  pos.x = std::clamp(pos.x + (target.x - display.x), static_cast<double>(-in.maxX), static_cast<double>(in.maxX));
  pos.y = std::clamp(pos.y + (target.y - display.y), static_cast<double>(-in.maxY), static_cast<double>(in.maxY));
  return pos;
}

// Writes zoom only when returning true, so callers must check the result first.
bool PinchZoomTarget(double magnification, int* zoom) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || liveview->GetIsProcessing() || !camera->CanZoom()) return false;
  const int index = liveview->GetZoomSliderIndex();
  const int next = PinchIndex(index, static_cast<int>(liveview->GetSliderIndexNum()), magnification);
  const int target = liveview->GetSliderIndexZoom(next);
  // Different slider positions may still give the current zoom value, and then there is nothing to
  // apply.
  if (target == liveview->GetZoomValue()) return false;
  *zoom = target;
  return true;
}

void RunPinchZoom(int zoom) {
  CKVCamera* camera = CKVCamera::GetInstance();
  // Returning before the first message keeps blocked and allowed paired: neither is sent without a
  // camera.
  if (camera == nullptr) return;
  camera->SendCallbackMessage(kEventControlsBlocked);
  KVTCtrlLiveview::GetInstance()->SetZoomValue(zoom, false, true, true, kRunningNone);
  camera->SendCallbackMessage(kEventControlsAllowed);
}

}  // namespace liveview_ui
