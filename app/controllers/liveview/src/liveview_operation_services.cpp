// What the camera-operation controller asks of live view around a camera change: live view
// suspended and resumed with the camera's zoom and focus area, and custom white-balance picking.
#include "camera/device_prop_value.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
constexpr long kSuspendZoomTimeoutMs = 10000;
constexpr long kCWBStartTimeoutMs = 10000;
}  // namespace

void KVTCtrlLiveview::SuspendLiveview(LiveviewSuspendInfo& info, RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  DevicePropValue area;
  camera->GetDeviceProp("FocusArea", &area, 0);
  if (area.m_lStatus == 0 && area.m_nType == kPropFocusArea) info.area = *area.FocusAreaValue();
  info.zoom = camera->m_lThroughImageZoom.load();
  info.result = camera->StopLiveView(0, function);
  info.zoomResult = 0;
  if (info.zoom != 1)
    info.zoomResult = camera->SetThroughImageZoom(1, false, false, kSuspendZoomTimeoutMs, function);
}

void KVTCtrlLiveview::ResumeLiveview(LiveviewSuspendInfo& info, RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  info.zoomResult = 0;
  if (info.zoom != 1) {
    camera->SetFocusAreaToCamera(info.area);
    info.zoomResult = camera->SetThroughImageZoom(info.zoom, false, false, kSuspendZoomTimeoutMs, function);
  }
  if (info.zoomResult == 0) {
    info.result = camera->StartLiveView(kSuspendZoomTimeoutMs, 0, function);
    if (info.result != 0) StopLiveView(1, 0, 1, 0, function);
  }
  if (info.result != 0 || info.zoomResult != 0) {
    SetZoomValue(100, false, true, true, 0);
    camera->SetThroughImageZoom(1, false, false, kSuspendZoomTimeoutMs, function);
  }
}

void KVTCtrlLiveview::CWBOn() {
  SetZoomValue(100, true, true, true, 0);
  if (!isLiveviewRunning()) m_bStartedForCWB = StartLiveView(kCWBStartTimeoutMs) == 0;
  m_bCWBButtonPushed = true;
  m_bCWBOn = true;
  UpdateEvent(KVT_EVENTTYPE_CWB_START, nullptr);
}

void KVTCtrlLiveview::CWBOff(bool stopStartedLiveView) {
  if (!m_bCWBOn.exchange(false)) return;
  m_bCWBButtonPushed = false;
  UpdateEvent(KVT_EVENTTYPE_CWB_END, nullptr);
  if (stopStartedLiveView && m_bStartedForCWB.exchange(false)) StopLiveView(1, 0, 1, 0, kRunningNone);
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->m_pCameraServices != nullptr) camera->m_pCameraServices->SetCanShoot(true);
}
