// AF-area editing on the live view: its start (with live view at 100 % and, on a seamless camera,
// equal zoom forced), its end, and the AF mode the live view knows.
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
// Starts and ends AF-area editing on the live view. Starting bars shooting, sets the zoom to 100,
// starts or restarts live view where needed, then raises m_bAFAreaOn and sends the show event.
// Ending undoes the forced zoom, stops live view only if editing had started it under camera
// priority, sends the hide event and allows shooting again. The atomic flags carry this state from
// one call to the other.
constexpr long kAFAreaLiveViewTimeoutMs = 10000;

void SetCanShoot(CKVCamera& camera, bool on) {
  if (IKorvaneLR* services = camera.m_pCameraServices) services->SetCanShoot(on);
}
}  // namespace

void KVTCtrlLiveview::ResetAFAreaState() {
  m_bAFAreaOn.store(false);
  m_bStartedForAFArea.store(false);
  m_bStoppedForLiveFunction.store(false);
}

void KVTCtrlLiveview::FinishSetFocusArea() {
  // The flags are cleared before the hide event, so its handlers see editing as already over.
  ResetAFAreaState();
  UpdateEvent(KVT_EVENTTYPE_AFAREA_HIDE, nullptr);
}

void KVTCtrlLiveview::SetAFMode(long mode) {
  if (m_lAFMode == mode) return;
  m_lAFMode = mode;
  UpdateEvent(KVT_EVENTTYPE_AFAREA_AFMODE, nullptr);
}

// Returns -1 only without a camera object. A failed start of live view also returns 0, so the
// result does not say whether the area is shown; m_bAFAreaOn and the events do.
long KVTCtrlLiveview::ShowOnAFArea() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  SetCanShoot(*camera, false);
  IKorvaneLR* services = camera->m_pCameraServices;
  if (services != nullptr && services->IsAppReStartLiveView()) {
    FinishSetFocusArea();
    return 0;
  }
  long started = 0;
  if (isLiveviewRunning()) {
    if (seamless) {
      // A seamless camera with live view running needs no restart and no comparison of areas, so
      // this branch finishes by itself.
      SetZoomValue(100, false, true, true, kRunningNone);
      SetForceEqualZoom(true, true);
      m_bAFAreaOn.store(true);
      UpdateEvent(KVT_EVENTTYPE_AFAREA_SHOW, nullptr);
      return 0;
    }
    const auto shown = liveview::ReadFocusArea(*camera, {camera->GetDefaultAngle()});
    const SDK_FocusArea user = camera->GetUserFocusArea();
    // Only the first two values are compared: (100, 200) against (100, 240) restarts live view,
    // while an area that cannot be read just gets the zoom.
    if (shown && (shown->value[0] != user.value[0] || shown->value[1] != user.value[1])) {
      // The camera shows another area than the user's: live view starts again on the user's.
      StopLiveView(0, 0, 1, kAFAreaLiveViewTimeoutMs, kRunningNone);
      SetZoomValue(100, false, true, true, kRunningNone);
      KVCAMERA_CONDITION condition;
      camera->GetCameraCondition(&condition, 0, 0, kRunningNone);
      started = StartLiveView(kAFAreaLiveViewTimeoutMs);
      if (started != 0) StopLiveView(1, 0, 1, 0, kRunningNone);
    } else {
      SetZoomValue(100, false, true, true, kRunningNone);
    }
  } else {
    SetZoomValue(100, false, true, true, kRunningNone);
    if (seamless) SetForceEqualZoom(true, true);
    const bool cameraPriority =
        camera->GetAppCameraPriorityMode(0, 0) == 1 && camera->IsPriorityModeIntegrationSupport();
    started = StartLiveView(0);
    // Marks a start that ShowOffAFArea has to undo. Live view that was already running, or was
    // started without camera priority, is left running there.
    if (started == 0 && cameraPriority) m_bStartedForAFArea.store(true);
  }
  if (started != 0) {
    if (seamless) SetForceEqualZoom(false, true);
    ResetAFAreaState();
    UpdateEvent(KVT_EVENTTYPE_AFAREA_HIDE, nullptr);
    StopLiveView(1, 0, 1, 0, kRunningNone);
    return 0;
  }
  m_bAFAreaOn.store(true);
  UpdateEvent(KVT_EVENTTYPE_AFAREA_SHOW, nullptr);
  return 0;
}

void KVTCtrlLiveview::ShowOffAFArea() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  if (camera->IsLiveviewSeanlessSupport()) SetForceEqualZoom(false, true);
  // The exchange reads and clears in one step, so a second call does not stop live view again.
  if (m_bStartedForAFArea.exchange(false)) {
    // Raised only around the stop, so code running during it can tell this stop from an ordinary
    // one.
    m_bStoppedForLiveFunction.store(true);
    StopLiveView(1, 0, 1, 0, static_cast<RunningFunction>(2));
    m_bStoppedForLiveFunction.store(false);
    if (!camera->IsLiveviewSeanlessSupport()) camera->SetAppCameraPriorityMode(1, 0, false, kRunningNone);
  }
  if (m_bAFAreaOn.exchange(false)) UpdateEvent(KVT_EVENTTYPE_AFAREA_HIDE, nullptr);
  SetCanShoot(*camera, true);
}
