// What the camera-operation controller asks of live view around a camera change: live view
// suspended and resumed with the camera's zoom and focus area.
#include "camera/device_prop_value.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
constexpr long kSuspendZoomTimeoutMs = 10000;
constexpr long kResumeFocusAreaTimeoutMs = 5000;
}  // namespace

void KVTCtrlLiveview::SuspendLiveview(LiveviewSuspendInfo& info, RunningFunction function) {
  info = LiveviewSuspendInfo{};
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  DevicePropValue area;
  camera->GetDeviceProp("FocusArea", &area, 0);
  if (area.m_lStatus == 0 && area.m_nType == kPropFocusArea) info.area = *area.FocusAreaValue();
  info.zoom = camera->m_lThroughImageZoom.load();
  // A seamless camera leaves its zoom while live view still runs; the others after the stop, with
  // the AF settings the zoom had changed put back.
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (seamless && info.zoom != 1)
    info.zoomResult = camera->SetThroughImageZoom(1, false, false, kSuspendZoomTimeoutMs, function);
  info.result = camera->StopLiveView(0, function);
  if (!seamless && info.zoom != 1) {
    info.zoomResult = camera->SetThroughImageZoom(1, false, false, kSuspendZoomTimeoutMs, function);
    camera->RestoreAFSettingsAll(false);
  }
}

void KVTCtrlLiveview::ResumeLiveview(LiveviewSuspendInfo& info, RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (!seamless && info.zoom != 1 && SetLiveViewMode()) {
    if (camera->UniformAFSettings() != 0) return;
    DevicePropMap map;
    map["FocusArea"] = info.area;
    camera->SetDeviceProp(&map, 1, kResumeFocusAreaTimeoutMs, true);
    info.zoomResult = camera->SetThroughImageZoom(info.zoom, false, false, kSuspendZoomTimeoutMs, function);
  }
  if (info.zoomResult != 0) return;
  info.result = camera->StartLiveView(kSuspendZoomTimeoutMs, 0, function);
  if (seamless && info.zoom != 1)
    info.zoomResult = camera->SetThroughImageZoom(info.zoom, false, false, kSuspendZoomTimeoutMs, function);
  if (info.result != 0) StopLiveView(1, 0, 1, 0, function);
  if (info.result != 0 || info.zoomResult != 0) {
    SetZoomValue(100, false, true, true, function);
    camera->SetThroughImageZoom(1, false, false, kSuspendZoomTimeoutMs, function);
  }
}
