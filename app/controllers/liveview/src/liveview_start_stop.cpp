// Starting and stopping the camera's live view with the priority, local live-view and AF settings
// it needs; the camera object's polling section is held throughout and always left.
#include "camera/device_prop_value.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
constexpr long kLocalLiveViewWriteTimeoutMs = 5000;
constexpr long kPriorityTimeoutMs = 500;
}  // namespace

using liveview::PollingSection;

// Returns the camera's own result, or -1 when there is no camera or a local live-view setting is
// not accepted. A failed change of priority returns its code before live view is started.
long KVTCtrlLiveview::StartLiveView(long timeoutMs) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  const bool network = camera->IsWifiConnected();
  PollingSection polling(*camera, true);
  m_tLastHistogram.store(NowMicros());
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  const bool drisk = camera->IsDrisk();

  // StopLiveView keeps the zoom percentage, so a zoom that the camera itself performs is set again
  // here before the start.
  if (!drisk && camera->IsCameraZooming(m_nZoomValue.load())) SetCameraZoom(m_nZoomValue.load(), false, true, kRunningNone);

  // The need is noted here, where the camera menu is hidden, but the priority itself is switched
  // further down and only for a camera that is not seamless.
  bool needPCPriority = false;
  if (camera->GetAppCameraPriorityMode(0, 0) == 1 && camera->IsPriorityModeIntegrationSupport()) {
    camera->HideCameraMenu();
    needPCPriority = true;
  }
  IKorvaneLR* services = camera->m_pCameraServices;
  const bool local = camera->IsLiveviewLocalSupport();
  if (local && services != nullptr) services->SetAppStopLiveView(static_cast<RunningFunction>(2));
  if (!drisk && m_lLiveViewSizeCategory != 0) camera->SetLiveViewImageSize(m_lLiveViewSizeCategory, nullptr);

  if (needPCPriority && !seamless) {
    if (camera->IsReleaseSeamlessSupport() && camera->IsDriveModeSupport()) camera->SaveUserDriveMode(false);
    const long result = camera->SetAppCameraPriorityMode(2, kPriorityTimeoutMs, false, kRunningNone);
    if (result != 0) return result;
  }
  if (local) {
    DevicePropMap map;
    // Mode 2 needs both support for fetching live-view data and a Wi-Fi connection; with either
    // one absent, mode 1 is written.
    map[DevicePropMap::MakeSeqKeyName(0, "LiveViewMode")] = (camera->IsGetLiveviewDataSupport() && network) ? 2L : 1L;
    map[DevicePropMap::MakeSeqKeyName(1, "LiveViewImageRatio")] = 1L;
    camera->SetDeviceProp(&map, 0, kLocalLiveViewWriteTimeoutMs, true);
    if (!map.CheckAllStatusOK()) return -1;
  }
  // Saved after the last early return and before live view starts, so a start refused above takes
  // no backup.
  if (!seamless) camera->BackupAFSettingsAll(false);

  const long result = camera->StartLiveView(timeoutMs, 1, static_cast<RunningFunction>(2));
  if (result == 0) UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED, nullptr);
  return result;
}

// Returns the camera's stop result. The zoom is undone even if the stop fails; restoring the MF
// assist mode and the stopped event need a result of 0.
long KVTCtrlLiveview::StopLiveView(signed char notify, signed char, signed char enterPolling, long timeoutMs,
                                   RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  long result = 0;
  {
    // The inner block ends the polling section before the stopped event and the histogram update
    // below, so their handlers run outside it.
    PollingSection polling(*camera, enterPolling != 0);
    m_tLastHistogram.store(NowMicros());
    m_dAppZoom = -1.0;
    // Ending AF-area editing raises 0x403, which tells the focus settings too.
    if (m_bAFAreaOn.load()) ShowOffAFArea();
    // Test and clear are one atomic step, so overlapping stops send the end messages only once.
    if (m_bCWBOn.exchange(false)) {
      UpdateEvent(KVT_EVENTTYPE_CWB_END, nullptr);
      camera->SendCallbackMessage(static_cast<long>(KVT_EVENTTYPE_VIEW_CWB_CANCELLED));
      camera->SendCallbackMessage(kEventControlsAllowed);
    }
    const bool seamless = camera->IsLiveviewSeanlessSupport();
    if (seamless) camera->HideCameraMenu();
    result = camera->StopLiveView(timeoutMs, function);
    const int zoom = m_nZoomValue.load();
    // At 100 % there is no zoom to undo. Otherwise the camera returns to zoom 1, and a camera that
    // is not seamless first gets the AF settings for 100 %.
    if (zoom != 100) {
      if (!seamless) SetAFSettingsForLiveview(100);
      if (camera->IsCameraZooming(zoom))
        camera->SetThroughImageZoom(1, false, false, liveview::kZoomTimeoutMs, static_cast<RunningFunction>(1));
      m_dAppZoom = -1.0;
      // The percentage stays for the next start.
      SetZoomValue(zoom, false, true, true, kRunningNone);
    }
    if (result == 0 && camera->m_pCameraServices != nullptr) camera->m_pCameraServices->RestoreMFAssistMode();
  }
  if (notify && result == 0) UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED, nullptr);
  // Unlike the stopped event, this update does not depend on the stop's result.
  if (notify && HasCallback())
    m_pHistogram.Call([](KVTBase& histogram) {
      if (histogram.isShowCtrl()) histogram.Update(KVT_EVENTTYPE_IMAGECAPTURED, nullptr);
    });
  return result;
}

// The query also refreshes m_bAppLiveviewStarted. Without a camera or its services it answers
// false and leaves that flag as it was.
bool KVTCtrlLiveview::isLiveviewRunning() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || camera->m_pCameraServices == nullptr) return false;
  const bool running = camera->m_pCameraServices->IsAppStartLiveView();
  m_bAppLiveviewStarted.store(running);
  return running;
}
