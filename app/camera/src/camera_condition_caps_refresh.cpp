// After a condition pass: the capability cache rebuilt when the exposure mode or the mode dial
// changed, else single entries refreshed where the new values call for it.
#include <memory>

#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "platform/debuglog.h"

namespace {

constexpr long kApiGetThroughImageZoom = 0x3328;
constexpr long kZoomResetTimeoutMs = 5000;

bool IsEmptyCaps(const DeviceCapInfo* caps) {
  return caps == nullptr || (caps->m_nForm == 0 && caps->m_vecValue.empty() && caps->m_vecValueName.empty());
}

bool SameValues(const DeviceCapInfo& a, const DeviceCapInfo& b) { return a.m_vecValue == b.m_vecValue; }

}  // namespace

bool CKVCamera::CapsEntryMissing(const char* key) {
  KorvaneLRLockGuard caps(m_csCapsCache);
  auto it = m_CapsCache.find(key);
  return it == m_CapsCache.end() || IsEmptyCaps(it->second);
}

void CKVCamera::RefreshCapsEntry(const char* key) {
  long error = 0;
  // Read outside the cache lock, so the cache's readers do not wait for the camera.
  DeviceCapInfo* fresh = GetCameraCapsInfo(key, &error, 0, 1);
  KorvaneLRLockGuard caps(m_csCapsCache);
  DeviceCapInfo*& slot = m_CapsCache[key];
  delete slot;
  slot = fresh;
}

void CKVCamera::StoreCapsCopy(const char* key, DeviceCapMap& from, bool onlyWhenDifferent) {
  auto source = from.find(key);
  KorvaneLRLockGuard caps(m_csCapsCache);
  auto cached = m_CapsCache.find(key);
  const bool have = cached != m_CapsCache.end() && cached->second != nullptr;
  if (source == from.end() || source->second == nullptr) return;
  if (have && onlyWhenDifferent && SameValues(*cached->second, *source->second)) return;
  DeviceCapInfo*& slot = m_CapsCache[key];
  delete slot;
  slot = new DeviceCapInfo(source->second);
}

int CKVCamera::RefreshCapabilitiesAfterPass(KVCAMERA_CONDITION& record, const KVCAMERA_CONDITION& cached, bool changed,
                                            bool wifi, bool scheduled, ShootMode shootMode, RunningFunction capsFn) {
  const bool camInfo = IsUseCameraCapInfoSupport();
  if (changed || m_bCapsRebuildPending.load()) {
    const bool disableUI = camInfo && wifi && scheduled && shootMode != kShootSequential;
    if (disableUI) {
      debugmsg("DisableUIForGetCameraCaps start.");
      m_bDisableUIForCaps = 1;
      SendCallbackMessage(kEventControlsBlocked);
    }
    GetCameraCaps(capsFn, 1);
    if (disableUI) {
      debugmsg("DisableUIForGetCameraCaps end.");
      m_bDisableUIForCaps = 0;
      if (m_nForceEqualZoom != 1) SendCallbackMessage(kEventControlsAllowed);
    }
    return 0;
  }

  const long aperture = record.base.aperture, cachedAperture = cached.base.aperture;
  if (aperture != cachedAperture && (aperture == 0 || cachedAperture == 0)) RefreshCapsEntry("Aperture");

  bool scheduleEmpty;
  {
    KorvaneLRLockGuard schedule(m_csCamera);
    scheduleEmpty = m_KeyMap.empty();
  }
  struct Watched {
    const char* key;
    long status, value;
    bool valueMustBeSet;
  };
  const Watched watched[] = {
      {"AEMode", record.AEModeStatus, record.AEMode, true},
      {"Aperture", record.base.apertureResult, record.base.aperture, true},
      {"Sensitivity", record.base.sensitivityResult, record.base.sensitivity, true},
      {"WBMode", record.base.whiteBalanceModeResult, record.base.whiteBalanceMode, true},
      {"WBColorTemp", record.base.colorTemperatureResult, record.base.colorTemperature, true},
      {"ExposureBias", record.base.exposureBiasResult, record.base.exposureBias, false},
  };
  for (const Watched& w : watched) {
    if (IsSetDevicePropProcessing()) return -2;
    const bool holds = w.status == 0 && (!w.valueMustBeSet || w.value != 0);
    if (!scheduleEmpty && holds && CapsEntryMissing(w.key)) RefreshCapsEntry(w.key);
  }

  if (IsSetDevicePropProcessing()) return -2;
  if (CapsEntryMissing("CapRelease")) {
    DeviceCapMap device;
    GetDeviceCaps(&device, 0, capsFn, 1);
    StoreCapsCopy("CapRelease", device, false);
  }

  if (IsSetDevicePropProcessing()) return -2;
  {
    // Not while a zoom on another thread stops and restarts live view: its stop would read as live
    // view off and its zoom be reset under it. The next pass reads again.
    const LiveViewRestartHold bracket(*this);
    if (bracket.held() && (camInfo || !(m_pCameraServices && m_pCameraServices->IsAppStartLiveView()))) {
      long zoom = 1;
      if (!IsDrisk() && !IsLiveviewSeanlessSupport() &&
          camera::KlrGetProp(m_pZSDKAPI, kApiGetThroughImageZoom, &zoom) != 0)
        zoom = 1;
      // Looked at after the zoom's read, which may have waited for a shot of ours: a shot stops live
      // view, zooms out for its picture and puts both back, and goes ahead without the hold when this
      // pass has it. While one is under way, or once it has put live view back, the zoom is left.
      const bool liveView = m_pCameraServices && m_pCameraServices->IsAppStartLiveView();
      const bool shotUnderWay = m_pCameraServices && m_pCameraServices->GetShootMode() != kShootNone;
      // The zoom of a running live view is the photographer's: nothing here would put it back, and
      // the camera's report of the drop would take the window back to x1.0. The shutter speeds are
      // read on a pass without it.
      if (!shotUnderWay && !(liveView && zoom != 1)) {
        if (zoom != 1) SetThroughImageZoomWithRetry(1, kZoomResetTimeoutMs, kRunningNone, 0);
        DeviceCapMap device;
        GetDeviceCaps(&device, 0, capsFn, 1);
        if (IsSetDevicePropProcessing()) return -2;
        StoreCapsCopy("ShutterSpeed", device, true);
      }
    }
  }

  if (IsSetDevicePropProcessing()) return -2;
  if (IsElectricLensZoomSupport() && !scheduleEmpty) {
    const bool moved =
        record.LensZoomPosCapabilityStatus == 0 && record.LensZoomPosCapability != cached.LensZoomPosCapability;
    if (moved || CapsEntryMissing("LensZoomPos")) {
      RefreshCapsEntry("LensZoomPos");
      if (IsElectricLensZoomSpeedSupport()) RefreshCapsEntry("CapLensZoomOperation");
    }
  }
  return 0;
}
