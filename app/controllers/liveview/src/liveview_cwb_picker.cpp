// The custom white-balance spot picker on the live view: live view at 100 % (started for the picker
// where it did not run, with equal zoom forced on a seamless camera) and shooting blocked while it
// is on; a failed start turns it off again and leaves live view stopped.
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
constexpr long kCWBLiveViewTimeoutMs = 10000;
constexpr RunningFunction kRunningLiveFunction = static_cast<RunningFunction>(2);
}  // namespace

bool KVTCtrlLiveview::StartLiveViewForCWB(CKVCamera& camera, IKorvaneLR& services) {
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  const bool running = services.IsAppStartLiveView();
  m_bAppLiveviewStarted.store(running);
  if (running && seamless) {
    SetZoomValue(100, false, true, true, kRunningNone);
    SetForceEqualZoom(true, true);
    return true;
  }
  if (running) {
    const auto shown = liveview::ReadFocusArea(camera, {camera.GetDefaultAngle()});
    const SDK_FocusArea user = camera.GetUserFocusArea();
    if (!shown || (shown->value[0] == user.value[0] && shown->value[1] == user.value[1])) {
      SetZoomValue(100, false, true, true, kRunningNone);
      return true;
    }
    // The camera shows another area than the user's (a zoomed live view moved it): live view starts
    // again at 100 % on the user's settings.
    if (camera.m_lThroughImageZoom.load() != 1) {
      ValidateZoneBackupFocusArea();
      camera.RestoreAFSettingsAll(false);
    }
    StopLiveView(0, 0, 1, kCWBLiveViewTimeoutMs, kRunningNone);
    SetZoomValue(100, false, true, true, kRunningNone);
    KVCAMERA_CONDITION condition;
    camera.GetCameraCondition(&condition, 0, 0, kRunningNone);
    if (StartLiveView(kCWBLiveViewTimeoutMs) == 0) return true;
    StopLiveView(1, 0, 1, 0, kRunningNone);
    return false;
  }
  SetZoomValue(100, false, true, true, kRunningNone);
  if (seamless) SetForceEqualZoom(true, true);
  if (camera.GetAppCameraPriorityMode(0, 1) != 1) return StartLiveView(0) == 0;
  const bool integrated = camera.IsPriorityModeIntegrationSupport();
  if (StartLiveView(0) != 0) return false;
  if (integrated) m_bStartedForCWB.store(true);
  return true;
}

void KVTCtrlLiveview::CWBOn() {
  CKVCamera* camera = CKVCamera::GetInstance();
  IKorvaneLR* services = camera != nullptr ? camera->m_pCameraServices : nullptr;
  if (services != nullptr) services->SetCanShoot(false);
  if (services != nullptr && StartLiveViewForCWB(*camera, *services)) {
    m_bCWBOn.store(true);
    UpdateEvent(KVT_EVENTTYPE_CWB_START, nullptr);
    m_bCWBButtonPushed.store(false);
    return;
  }
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport()) SetForceEqualZoom(false, true);
  m_bCWBOn.store(false);
  UpdateEvent(KVT_EVENTTYPE_CWB_END, nullptr);
  m_bCWBButtonPushed.store(false);
  StopLiveView(1, 0, 1, 0, kRunningNone);
}

void KVTCtrlLiveview::CWBOff(bool stopLiveView) {
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool seamless = camera != nullptr && camera->IsLiveviewSeanlessSupport();
  if (seamless) SetForceEqualZoom(false, true);
  // The picker ends here: the live-view stop below must not take it for a cancelled one.
  m_bCWBOn.store(false);
  if (m_bStartedForCWB.exchange(false)) {
    if (stopLiveView) {
      m_bStoppedForLiveFunction.store(true);
      StopLiveView(1, 0, 1, 0, kRunningLiveFunction);
      m_bStoppedForLiveFunction.store(false);
    }
    if (camera != nullptr && !seamless) camera->SetAppCameraPriorityMode(1, 0, false, kRunningNone);
  }
  UpdateEvent(KVT_EVENTTYPE_CWB_END, nullptr);
  if (camera != nullptr && camera->m_pCameraServices != nullptr) camera->m_pCameraServices->SetCanShoot(true);
}
