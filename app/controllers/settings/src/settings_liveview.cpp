#include "controllers/settings/settings_liveview.h"

#include <algorithm>

#include "camera/device_prop_value.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace settings_liveview {
namespace {
constexpr long kZoomTimeoutMs = 10000;
constexpr long kAFModeChanged = 0x405;

KVTCtrlLiveview* Liveview() { return KVTCtrlLiveview::GetInstance(); }
}  // namespace

bool IsRunning() { return Liveview()->isLiveviewRunning(); }

int ZoomPercent() { return Liveview()->GetZoomValue(); }

long SetZoomValue(int percent, bool applyToCamera, bool updateControls, bool updateNavigator, RunningFunction fn) {
  return Liveview()->SetZoomValue(percent, applyToCamera, updateControls, updateNavigator, fn);
}

long StartLiveView(long timeoutMs) { return Liveview()->StartLiveView(timeoutMs); }

long StopLiveView(signed char notify, signed char unused, signed char enterPolling, long timeoutMs, RunningFunction fn) {
  return Liveview()->StopLiveView(notify, unused, enterPolling, timeoutMs, fn);
}

void Deliver(long event) { Liveview()->Update(event, nullptr); }

void RegisterFocusSetting(KVTBase* control) { Liveview()->RegisterFocusSettingControl(control); }

void UnregisterFocusSetting(KVTBase* control) { Liveview()->m_pFocusSetting.compare_exchange_strong(control, nullptr); }

void SuspendLiveview(SuspendInfo& info, RunningFunction fn) {
  CKVCamera* camera = CKVCamera::GetInstance();
  info = SuspendInfo{};
  if (camera == nullptr) return;
  DevicePropValue area;
  camera->GetDeviceProp("FocusArea", &area, 0);
  if (area.m_lStatus == 0 && area.m_nType == kPropFocusArea) info.area = *area.FocusAreaValue();
  info.zoom = camera->m_lThroughImageZoom.load();
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (seamless && info.zoom != 1) info.zoomResult = camera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, fn);
  info.result = camera->StopLiveView(0, fn);
  if (!seamless && info.zoom != 1) {
    info.zoomResult = camera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, fn);
    camera->RestoreAFSettingsAll(false);
  }
}

void ResumeLiveview(SuspendInfo& info, RunningFunction fn) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (!seamless && info.zoom != 1 && SetLiveViewMode()) {
    if (camera->UniformAFSettings() != 0) return;
    DevicePropMap map;
    map["FocusArea"] = info.area;
    camera->SetDeviceProp(&map, 1, 5000, true);
    info.zoomResult = camera->SetThroughImageZoom(info.zoom, false, false, kZoomTimeoutMs, fn);
  }
  if (info.zoomResult != 0) return;
  info.result = camera->StartLiveView(kZoomTimeoutMs, 0, fn);
  if (seamless && info.zoom != 1) info.zoomResult = camera->SetThroughImageZoom(info.zoom, false, false, kZoomTimeoutMs, fn);
  if (info.result != 0) StopLiveView(1, 0, 1, 0, fn);
  if (info.result != 0 || info.zoomResult != 0) {
    SetZoomValue(100, false, true, true, fn);
    camera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, fn);
  }
}

void RequestAFArea() { Liveview()->m_bAFAreaRequested.store(true); }

void SetAFMode(long mode) {
  KVTCtrlLiveview* liveview = Liveview();
  if (liveview->m_lAFMode == mode) return;
  liveview->m_lAFMode = mode;
  liveview->Update(kAFModeChanged, nullptr);
}

bool SetLiveViewMode() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->SetLiveViewMode();
}

void ShowOnAFArea() {
  KVTCtrlLiveview* liveview = Liveview();
  liveview->m_bAFAreaRequested.store(false);
  liveview->m_bAFAreaOn.store(true);
  liveview->Update(KVT_EVENTTYPE_AFAREA_SHOW, nullptr);
}

void ShowOffAFArea() {
  KVTCtrlLiveview* liveview = Liveview();
  if (liveview->m_bAFAreaOn.exchange(false)) liveview->Update(KVT_EVENTTYPE_AFAREA_HIDE, nullptr);
}

void ResetAFAreaState() {
  KVTCtrlLiveview* liveview = Liveview();
  liveview->m_bAFAreaOn.store(false);
  liveview->m_bStartedForAFArea.store(false);
  liveview->m_bStoppedForLiveFunction.store(false);
}

void SetForceEqualZoom(bool on, bool disableControls) {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SetForceEqualZoom(on, disableControls);
}

void GetAspectRatio(float& width, float& height) {
  KVTCtrlLiveview* liveview = Liveview();
  width = liveview->m_fAsspectX;
  height = liveview->m_fAsspectY;
}

bool GetAFAreaRange(long, long, long, long, long, AFRange*) { return false; }

bool GetAFAreaRangeForZoneCustom(long, long, long, AFRange*) { return false; }

void FixZoneAreaSize(long& h, long& v, long, const AFRange& range) {
  h = std::clamp(h, std::min(range.minX, range.maxX), std::max(range.minX, range.maxX));
  v = std::clamp(v, std::min(range.minY, range.maxY), std::max(range.minY, range.maxY));
}

bool GetAFAreaZoneSize(long, long*, long*) { return false; }

}  // namespace settings_liveview
