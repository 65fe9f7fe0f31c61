// Custom white balance (the picked area of each custom slot, its size, and the shot that measures
// it) and the capability refreshes of single keys.
#include <algorithm>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
// The custom modes are consecutive values, so the distance from the first one is the index into
// kCustomWBKeys. A mode added at either end needs a key at the matching place in that array.
constexpr long kCustomWBFirst = 0x8008;
constexpr long kCustomWBLast = 0x800C;
constexpr long kCustomWBWriteTimeoutMs = 10000;
constexpr long kCapsLiveViewTimeoutMs = 10000;
constexpr long kReleaseCustomWB = 0x8000;
constexpr long kReleaseRetryMs = 1000;
constexpr RunningFunction kRunningCustomWB = static_cast<RunningFunction>(5);
constexpr const char* kCustomWBKeys[] = {"CustomWBMode1", "CustomWBMode2", "CustomWBMode3", "CustomWBMode4",
                                         "CustomWBMode5"};

// The key of a custom white-balance mode, null for any other mode.
const char* CustomWBKey(long wbMode) {
  // 0x800A gives index 2, so "CustomWBMode3"; 0x8007 and 0x800D fall outside the range and give
  // null before the array is touched.
  return wbMode >= kCustomWBFirst && wbMode <= kCustomWBLast ? kCustomWBKeys[wbMode - kCustomWBFirst] : nullptr;
}
}  // namespace

// The controls are blocked before CWBOn, because the live-view controller may start picking in
// that call. If m_bCWBOn is not set afterwards, no picking is under way to end the block, so it is
// lifted here.
void KVTCtrlCamera::CustomWB(long, bool on) {
  if (m_pCamera == nullptr) return;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  if (on) {
    m_pCamera->SendCallbackMessage(kEventControlsBlocked);
    liveview->CWBOn();
    // While picking, 106 comes when picking ends.
    if (!liveview->m_bCWBOn.load()) m_pCamera->SendCallbackMessage(kEventControlsAllowed);
    return;
  }
  liveview->CWBOff(true);
  m_pCamera->SendCallbackMessage(kEventControlsAllowed);
}

// Reads the area from the camera, not from the cached values, and returns 0 or -1. A null area is
// allowed and turns the call into a check that the mode can be read.
long KVTCtrlCamera::GetCustomWBMode(long wbMode, SDK_CustomWBArea* area) {
  const char* key = CustomWBKey(wbMode);
  if (key == nullptr || m_pCamera == nullptr) return -1;
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue value;
  m_pCamera->GetDeviceProp(key, &value, 0);
  // The kind is checked along with the status because CustomWBModeValue() is dereferenced next and
  // must point at a custom white-balance record.
  if (value.m_lStatus != 0 || value.m_nType != kPropCustomWBMode) return -1;
  if (area != nullptr) *area = *value.CustomWBModeValue();
  return 0;
}

// Returns -1 for a mode outside the custom range, a null area or no camera, and otherwise the
// status left in the entry. The entry is a reference into the map, so it shows what SetDeviceProp
// stored there.
long KVTCtrlCamera::SetCustomWBMode(long wbMode, SDK_CustomWBArea* area) {
  const char* key = CustomWBKey(wbMode);
  if (key == nullptr || area == nullptr || m_pCamera == nullptr) return -1;
  DevicePropMap request;
  DevicePropValue& entry = request[key];
  entry.SetCustomWBMode(area);
  m_pCamera->SetDeviceProp(&request, 0, kCustomWBWriteTimeoutMs, true);
  return static_cast<long>(entry.m_lStatus);
}

// The area has to be on the camera before the measuring shot, so a write that fails ends the call
// with its status and live view is not disturbed.
long KVTCtrlCamera::SetCustomWBModeAndShoot(long wbMode, SDK_CustomWBArea* area) {
  long result = SetCustomWBMode(wbMode, area);
  if (result != 0) return result;
  // A missing camera has already left through the status check, since SetCustomWBMode gives -1 for
  // it.
  CKVCamera& camera = *m_pCamera;
  camera.StopLiveView(0, kRunningCustomWB);
  result = 0;
  camera.Shoot(kReleaseCustomWB, &result, 0, 0, kReleaseRetryMs);
  // Live view is started again whatever the shot gave. If that fails, the live-view controller is
  // stopped too, so that it does not go on without pictures; the shot's result is still what the
  // caller gets.
  if (camera.StartLiveView(kCapsLiveViewTimeoutMs, 0, kRunningCustomWB) != 0)
    KVTCtrlLiveview::GetInstance()->StopLiveView(1, 1, 1, 0, kRunningNone);
  return result;
}

// When the area cannot be read, 1 stands in for the size.
long KVTCtrlCamera::GetCustomWBSize(long wbMode) {
  SDK_CustomWBArea area{};
  return GetCustomWBMode(wbMode, &area) == 0 ? area.lSize : 1;
}

long KVTCtrlCamera::GetCustomWBSizeNum() {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup("CustomWBSize", 0);
  return caps != nullptr ? static_cast<long>(caps->m_vecValue.size()) : 0;
}

// The index counts from 1. With sizes {2, 4, 8}, size 8 is found at offset 2 and gives 3; a size
// that is not listed, or no capability at all, gives 1, the same as the first entry.
long KVTCtrlCamera::GetCustomWBSizeIndex(long size) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup("CustomWBSize", 0);
  if (caps == nullptr) return 1;
  const auto found = std::find(caps->m_vecValue.begin(), caps->m_vecValue.end(), size);
  return found != caps->m_vecValue.end() ? static_cast<long>(found - caps->m_vecValue.begin()) + 1 : 1;
}

// The area is read first and written back with just the size changed, so the picked position is
// kept. The closing Update runs after a failure as well.
void KVTCtrlCamera::SetCustomWBSize(long wbMode, long size) {
  SDK_CustomWBArea area{};
  long outcome = -1;
  if (GetCustomWBMode(wbMode, &area) == 0) {
    area.lSize = size;
    outcome = SetCustomWBMode(wbMode, &area);
  }
  // The AF-area controller draws the picked area.
  if (outcome != -1) KVTCtrlAFArea::GetInstance()->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}

long KVTCtrlCamera::UpdateCameraCapsInfoIsControlCamera(const char* key) {
  if (m_pCamera == nullptr) return -1;
  KorvaneLRLockGuard guard(m_csCaps);
  return m_pCamera->UpdateCameraCapsInfo(key, &m_mapCaps);
}

// Reads one capability with the camera unzoomed, then puts zoom and live view back. A camera with
// seamless live view needs none of this and is read directly. m_csCaps is held for the whole
// sequence because m_mapCaps is filled in the middle of it.
void KVTCtrlCamera::updeteCameraCapsInfo(const char* key) {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  KorvaneLRLockGuard guard(m_csCaps);
  IKorvaneLR* services = Services();
  const bool live = services != nullptr && services->IsAppStartLiveView();
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  bool failed = false;
  if (live && !seamless) failed = camera.StopLiveView(kCapsLiveViewTimeoutMs, kRunningNone) != 0;
  // Kept before the zoom is changed, as the value to return to.
  const long zoom = camera.m_lThroughImageZoom.load();
  long status = 0;
  if (zoom == 1 || seamless) {
    camera.GetDeviceCaps(key, &m_mapCaps, &status, 0, 0);
  } else {
    // The call stands to the left of the ||, so it is made even when an earlier step failed; the
    // other way round, a failed stop would skip the zoom change.
    failed = camera.SetThroughImageZoom(1, false, false, kCapsLiveViewTimeoutMs, kRunningNone) != 0 || failed;
    camera.GetDeviceCaps(key, &m_mapCaps, &status, 0, 0);
    failed = camera.SetThroughImageZoom(zoom, false, false, kCapsLiveViewTimeoutMs, kRunningNone) != 0 || failed;
  }
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  if (live && !seamless && camera.StartLiveView(kCapsLiveViewTimeoutMs, 0, kRunningNone) != 0) {
    liveview->StopLiveView(1, 1, 1, 0, kRunningNone);
    failed = true;
  }
  // After any failed step the real zoom is uncertain, so the controller (100) and the camera (1)
  // are both set to unzoomed and agree again.
  if (failed) {
    liveview->SetZoomValue(100, true, true, true, 0);
    camera.SetThroughImageZoom(1, false, false, kCapsLiveViewTimeoutMs, kRunningNone);
  }
}

// Marks a cached value for refilling instead of storing the new one. A key that is not in
// m_mapValues is not added, and a failed read leaves the cached value as it was.
void KVTCtrlCamera::updateDeviceProp(const char* key) {
  if (m_pCamera == nullptr) return;
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find(key);
  if (it == m_mapValues.end()) return;
  DevicePropValue value;
  m_pCamera->GetDeviceProp(key, &value, 0);
  // Left not valid, so that the next refresh fills it.
  if (value.m_lStatus == 0) {
    it->second.clearData();
    it->second.m_lStatus = -1;
  }
}
