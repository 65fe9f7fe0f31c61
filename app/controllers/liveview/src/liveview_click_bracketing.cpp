// A click that takes a focus-bracketing end point: the camera focuses manually at the clicked area
// on the wide grid with the bracketing frame size, and the lens position becomes the end point of
// the picker that was on. The camera's focus settings are put back afterwards in a fixed order.
//
// A successful pick ends with 106 through the bracketing controller's recording; a failed or
// aborted pick raises 106 itself, so the controls disabled by the preparation never stay disabled.
#include <optional>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "liveview_camera_access.h"
#include "port/clock.h"

namespace {
constexpr long kPickWriteTimeoutMs = 10000;
constexpr long kAbortSettleMs = 300;
constexpr long kPickFocusRelease = 0xA000, kPickFocusReleaseEnd = 0x10;
constexpr RunningFunction kRunningPickRestart = static_cast<RunningFunction>(7);

std::optional<long> ValidLong(DevicePropValue& value) {
  if (value.m_lStatus != 0 || value.m_nType != kPropLong) return std::nullopt;
  return value.LongValue();
}
}  // namespace

void KVTCtrlLiveview::AbortClickActionInvokeFocusExecutionFocusBKTMode(bool endPoint1, bool endPoint2) {
  port::sleep_ms(kAbortSettleMs);
  auto held = m_pSequentialShooting.Hold();
  if (auto* picker = held.as<KVTLiveviewFocusBracketingLink>()) {
    picker->SetFocusBKTBtnEndPoint1On(endPoint1);
    picker->SetFocusBKTBtnEndPoint2On(endPoint2);
  }
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  camera->StartLiveView(0, 0, kRunningPickRestart);
  camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

void KVTCtrlLiveview::ClickActionInvokeFocusExecutionFocusBKTMode(SDK_FocusArea& area) {
  CKVCamera* camera = CKVCamera::GetInstance();
  auto held = m_pSequentialShooting.Hold();
  KVTLiveviewFocusBracketingLink* picker = held.as<KVTLiveviewFocusBracketingLink>();
  if (camera == nullptr) return;
  const bool e1 = picker != nullptr && picker->GetFocusBKTBtnEndPoint1On();
  const bool e2 = picker != nullptr && picker->GetFocusBKTBtnEndPoint2On();
  if (picker != nullptr) {
    if (e1) picker->SetFocusBKTBtnEndPoint1On(false);
    if (e2) picker->SetFocusBKTBtnEndPoint2On(false);
  }
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (!CheckValidateFocusArea(area, true) || (seamless && !camera->SetTempPCPriorityMode(kRunningPickRestart))) {
    AbortClickActionInvokeFocusExecutionFocusBKTMode(e1, e2);
    return;
  }
  const long wide = camera->GetFocusPoint25X();
  DevicePropMap map;
  DevicePropValue& focusModeValue = map["FocusMode"];
  DevicePropValue& afModeValue = map["AFMode"];
  DevicePropValue& pointsValue = map["NumberFocusPoint"];
  camera->GetDeviceProp(&map, 1, kRunningNone);
  const std::optional<long> afMode = ValidLong(afModeValue);
  const std::optional<long> focusMode = ValidLong(focusModeValue);
  const std::optional<long> points = ValidLong(pointsValue);
  std::optional<SDK_FocusArea> keptArea;
  auto readArea = [&] {
    if (const auto area = liveview::ReadFocusArea(*camera)) keptArea = area;
    return keptArea.has_value();
  };
  bool shot = false;
  // Each step runs only when the ones before it held.
  bool ok = afMode.has_value();
  ok = ok && (*afMode == camera::kAFModeWide || readArea());
  ok = ok && focusMode.has_value();
  ok = ok && (*focusMode == camera::kFocusManual ||
              SetPropValueLong("FocusMode", camera::kFocusManual, kPickWriteTimeoutMs) == 0);
  ok = ok && (*afMode != camera::kAFModeWide || readArea());
  ok = ok && points.has_value();
  if (ok && *points != wide) {
    ok = SetPropValueLong("NumberFocusPoint", wide, kPickWriteTimeoutMs) == 0;
  }
  ok = ok && liveview::WriteFocusArea(*camera, SDK_FocusArea{{area.value[0], area.value[1], FocusBracketingAreaSize()}},
                                      kPickWriteTimeoutMs, 0);
  if (ok) {
    // A pick whose release failed records nothing.
    shot = camera->Shoot(kPickFocusRelease, nullptr, 0, 0, 0) == 0;
    shot = camera->Shoot(kPickFocusReleaseEnd, nullptr, 0, 0, 0) == 0 && shot;
    // The recording enables the controls again.
    if (shot && picker != nullptr) picker->RecordFocusEndPoint(e1 ? 1 : 2);
  }
  if (!shot && picker != nullptr) {
    picker->SetFocusBKTBtnEndPoint1On(e1);
    picker->SetFocusBKTBtnEndPoint2On(e2);
  }

  if (points && *points != wide) SetPropValueLong("NumberFocusPoint", *points, kPickWriteTimeoutMs);
  if (shot && keptArea && *afMode == camera::kAFModeWide)
    liveview::WriteFocusArea(*camera, *keptArea, kPickWriteTimeoutMs, 0);
  if (afMode && *afMode != camera::kAFModeSinglePoint) SetPropValueLong("AFMode", *afMode, kPickWriteTimeoutMs);
  if (focusMode && *focusMode != camera::kFocusManual) SetPropValueLong("FocusMode", *focusMode, kPickWriteTimeoutMs);
  if (shot && keptArea && *afMode != camera::kAFModeWide)
    liveview::WriteFocusArea(*camera, *keptArea, kPickWriteTimeoutMs, 0);

  if (picker != nullptr && picker->IsLiveViewStartFromFocusBKT()) {
    if (IKorvaneLR* services = camera->m_pCameraServices) services->RestoreMFAssistMode();
    UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED, nullptr);
    picker->SetLiveViewStartFromFocusBKT(false);
  } else {
    camera->StartLiveView(0, 0, kRunningNone);
  }
  if (picker != nullptr && picker->IsPCPriorityFromFocusBKT()) {
    picker->SetPCPriorityFromFocusBKT(false);
    camera->SetAppCameraPriorityMode(1, 0, false, kRunningNone);
  } else if (seamless) {
    camera->SetAppCameraPriorityMode(1, 0, false, kRunningNone);
  }
  if (!shot || picker == nullptr) camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}
