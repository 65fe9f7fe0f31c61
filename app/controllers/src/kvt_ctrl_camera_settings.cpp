// The exposure, white-balance and focus-mode settings of the camera-operation column: values and
// texts from the value cache, allowed names and values from the capability cache, and the writes,
// refreshing from the camera (event 101) whenever a value is refused or not allowed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
// Time-outs are in milliseconds. The 5 s one goes with the property writes, and the 1 s one with
// zoom changes made while live view is stopped.
constexpr long kWriteTimeoutMs = 5000;
constexpr long kPriorityPC = 2;
constexpr long kZoomTimeoutMs = 1000;
// Used where zoom or live view could not be put back and the camera is forced to zoom 1; that last
// attempt gets ten times the usual zoom time-out.
constexpr long kRestoreTimeoutMs = 10000;
constexpr long kAPICommandDialSettings = 0x429B;
constexpr long kAFModeSinglePoint = 0x8001;
constexpr long kAFModeZone = 0x8003;
constexpr const char* kExposureBias = "ExposureBias";
}  // namespace

// ---- the family's helpers ----

long KVTCtrlCamera::CachedLong(const char* key) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue(key);
  return value != nullptr && value->m_nType == kPropLong ? value->LongValue() : -1;
}

// A missing entry gives an empty text. With refreshWhenInvalid the camera is asked first, under
// m_csValues, so other users of the value cache wait for that query.
std::string KVTCtrlCamera::CachedText(const char* key, bool refreshWhenInvalid) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue(key);
  if (value == nullptr && refreshWhenInvalid && m_pCamera != nullptr) {
    m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
    // Looked up again because the query fills m_mapValues itself; the earlier null says nothing
    // about the map's new content.
    value = GetPropValue(key);
  }
  return value != nullptr ? value->m_strValueName : std::string();
}

// Returns a pointer into m_mapCaps, so callers hold m_csCaps from the lookup until they have
// finished with the record. On a miss the camera is queried inside that lock. The status of the
// query is not consulted: what counts is whether the map now holds a record.
DeviceCapInfo* KVTCtrlCamera::CapsLookup(const char* key, signed char flag) {
  auto it = m_mapCaps.find(key);
  // A cached record wins whatever flag says; flag matters only when the record has to be fetched.
  if (it != m_mapCaps.end() && it->second != nullptr) return it->second;
  if (m_pCamera == nullptr) return nullptr;
  long status = 0;
  m_pCamera->GetDeviceCaps(key, &m_mapCaps, &status, 0, flag);
  it = m_mapCaps.find(key);
  return it != m_mapCaps.end() ? it->second : nullptr;
}

// Hands out a copy, so the caller can use the list after the lock is gone. No record and an empty
// list look the same to the caller.
std::vector<std::string> KVTCtrlCamera::CapNames(const char* key, signed char flag) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup(key, flag);
  return caps != nullptr ? caps->m_vecValueName : std::vector<std::string>();
}

std::vector<long> KVTCtrlCamera::CapValues(const char* key, signed char flag) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup(key, flag);
  return caps != nullptr ? caps->m_vecValue : std::vector<long>();
}

// Gives positions in the allowed list, not values: five allowed values yield 0 and 4. Either
// pointer may be null. Callers set their variables beforehand, because without a list they are
// left untouched.
void KVTCtrlCamera::CapRange(const char* key, unsigned long* min, unsigned long* max) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup(key, 0);
  // An empty list has no last position: nothing is written, as without a record.
  if (caps == nullptr || caps->m_vecValue.empty()) return;
  if (min != nullptr) *min = 0;
  if (max != nullptr) *max = caps->m_vecValue.size() - 1;
}

// Without a capability record no value counts as allowed, so StandardSetter then refreshes the
// view instead of writing.
bool KVTCtrlCamera::IsAllowedValue(const char* key, long value) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup(key, 0);
  return caps != nullptr && std::find(caps->m_vecValue.begin(), caps->m_vecValue.end(), value) != caps->m_vecValue.end();
}

// The common write path: check the value, send a one-entry request, then read the outcome from
// that same entry. The refresh makes the view drop a choice that was not taken and show the held
// value again.
void KVTCtrlCamera::StandardSetter(const char* key, long value) {
  if (!IsAllowedValue(key, value) || m_pCamera == nullptr) {
    Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    return;
  }
  DevicePropMap request;
  // A reference into the request, not a copy: the status read after SetDeviceProp is the one
  // stored for this key.
  DevicePropValue& entry = request[key];
  entry.setLogValue(value);
  m_pCamera->SetDeviceProp(&request, 1, kWriteTimeoutMs, true);
  // Only -1 is treated as a refusal here; any other status leaves the view as it is.
  if (entry.m_lStatus == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}

// ---- the family ----

long KVTCtrlCamera::GetShutterSpeed() { return CachedLong("ShutterSpeed"); }
std::string KVTCtrlCamera::GetShutterSpeedStr() { return CachedText("ShutterSpeed", true); }
std::vector<std::string> KVTCtrlCamera::GetShutterSpeedDeviceCapNames(signed char flag) { return CapNames("ShutterSpeed", flag); }
std::vector<long> KVTCtrlCamera::GetShutterSpeedDeviceCapValues(signed char flag) { return CapValues("ShutterSpeed", flag); }
void KVTCtrlCamera::GetShutterSpeedRange(unsigned long* min, unsigned long* max) { CapRange("ShutterSpeed", min, max); }
void KVTCtrlCamera::SetShutterSpeed(long value) { StandardSetter("ShutterSpeed", value); }

long KVTCtrlCamera::GetAperture() { return CachedLong("Aperture"); }
// Aperture text comes from the cache alone. Shutter speed and colour temperature pass true instead
// and may query the camera when the entry is missing.
std::string KVTCtrlCamera::GetApertureStr() { return CachedText("Aperture", false); }
std::vector<std::string> KVTCtrlCamera::GetApertureDeviceCapNames() { return CapNames("Aperture", 0); }
std::vector<long> KVTCtrlCamera::GetApertureDeviceCapValues() { return CapValues("Aperture", 0); }
void KVTCtrlCamera::GetApertureRange(unsigned long* min, unsigned long* max) { CapRange("Aperture", min, max); }
void KVTCtrlCamera::SetAperture(long value) { StandardSetter("Aperture", value); }

long KVTCtrlCamera::GetIsoSensitivity() { return CachedLong("Sensitivity"); }
std::string KVTCtrlCamera::GetIsoSensitivityStr() { return CachedText("Sensitivity", false); }
std::vector<std::string> KVTCtrlCamera::GetIsoSensitivityDeviceCapNames() { return CapNames("Sensitivity", 0); }
std::vector<long> KVTCtrlCamera::GetIsoSensitivityDeviceCapValues() { return CapValues("Sensitivity", 0); }
void KVTCtrlCamera::SetIsoSensitivity(long value) { StandardSetter("Sensitivity", value); }

long KVTCtrlCamera::GetWBMode() { return CachedLong("WBMode"); }
std::string KVTCtrlCamera::GetWBModeStr() { return CachedText("WBMode", false); }
std::vector<std::string> KVTCtrlCamera::GetWBModeDeviceCapNames() { return CapNames("WBMode", 0); }
std::vector<long> KVTCtrlCamera::GetWBModeDeviceCapValues() { return CapValues("WBMode", 0); }
void KVTCtrlCamera::SetWBMode(long value) { StandardSetter("WBMode", value); }

// The text is fetched for its side effect and then dropped, since CachedLong never queries the
// camera itself.
long KVTCtrlCamera::GetWBColorTemp() {
  CachedText("WBColorTemp", true);  // refreshes the cache when the entry is not valid
  return CachedLong("WBColorTemp");
}
std::string KVTCtrlCamera::GetWBColorTempStr() { return CachedText("WBColorTemp", true); }
std::vector<std::string> KVTCtrlCamera::GetWBColorTempDeviceCapNames() { return CapNames("WBColorTemp", 0); }
std::vector<long> KVTCtrlCamera::GetWBColorTempDeviceCapValues() { return CapValues("WBColorTemp", 0); }
void KVTCtrlCamera::SetWBColorTemp(long value) { StandardSetter("WBColorTemp", value); }

long KVTCtrlCamera::GetMode() { return CachedLong("Mode"); }
std::string KVTCtrlCamera::GetModeStr() { return CachedText("Mode", false); }

// Under release-seamless shooting with the computer's priority the menu offers the user's modes.
std::vector<std::string> KVTCtrlCamera::GetModeDeviceCapNames(signed char flag) {
  // This test must stay the same as in GetModeDeviceCapValues. Otherwise names could come from the
  // user modes and values from the capability cache, and a position in one list would not match
  // the other.
  if (m_pCamera != nullptr && m_pCamera->IsReleaseSeamlessSupport() && m_pCamera->GetAppCameraPriorityMode(0, 1) == kPriorityPC) {
    std::vector<std::string> names;
    m_pCamera->GetUserModeCapsNames(names);
    return names;
  }
  return CapNames("Mode", flag);
}

std::vector<long> KVTCtrlCamera::GetModeDeviceCapValues(signed char flag) {
  if (m_pCamera != nullptr && m_pCamera->IsReleaseSeamlessSupport() && m_pCamera->GetAppCameraPriorityMode(0, 1) == kPriorityPC) {
    std::vector<long> values;
    m_pCamera->GetUserModeCapsValue(values);
    return values;
  }
  return CapValues("Mode", flag);
}

long KVTCtrlCamera::GetAEMode() { return CachedLong("AEMode"); }
std::string KVTCtrlCamera::GetAEModeStr() { return CachedText("AEMode", false); }
std::vector<std::string> KVTCtrlCamera::GetAEModeDeviceCapNames(signed char flag) { return CapNames("AEMode", flag); }
std::vector<long> KVTCtrlCamera::GetAEModeDeviceCapValues(signed char flag) { return CapValues("AEMode", flag); }

long KVTCtrlCamera::GetMeteringMode() { return CachedLong("MeteringMode"); }
std::string KVTCtrlCamera::GetMeteringModeStr() { return CachedText("MeteringMode", false); }
std::vector<std::string> KVTCtrlCamera::GetMeteringModeDeviceCapNames() { return CapNames("MeteringMode", 0); }
std::vector<long> KVTCtrlCamera::GetMeteringModeDeviceCapValues() { return CapValues("MeteringMode", 0); }

long KVTCtrlCamera::GetFocusMode() { return CachedLong("FocusMode"); }
std::string KVTCtrlCamera::GetFocusModeStr() { return CachedText("FocusMode", false); }
std::vector<std::string> KVTCtrlCamera::GetFocusModeDeviceCapNames() { return CapNames("FocusMode", 0); }
std::vector<long> KVTCtrlCamera::GetFocusModeDeviceCapValues() { return CapValues("FocusMode", 0); }

long KVTCtrlCamera::GetDynamicRange() { return CachedLong("DynamicRange"); }
std::string KVTCtrlCamera::GetDynamicRangeStr() { return CachedText("DynamicRange", false); }
std::vector<std::string> KVTCtrlCamera::GetDynamicRangeDeviceCapNames() { return CapNames("DynamicRange", 0); }
std::vector<long> KVTCtrlCamera::GetDynamicRangeDeviceCapValues() { return CapValues("DynamicRange", 0); }

// ---- command dial ----

bool KVTCtrlCamera::CommandDialFlag(int index) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue("CommandDialStatus");
  if (value == nullptr || value->m_nType != kPropCommandDialStatus) return false;
  return value->CommandDialStatusValue()->value[index] == 1;
}

bool KVTCtrlCamera::IsShutterSpeedCommandStatus() {
  return CommandDialFlag(0) || (m_pCamera != nullptr && m_pCamera->IsAPISupport(kAPICommandDialSettings));
}
bool KVTCtrlCamera::IsEVCommandStatus() {
  return CommandDialFlag(1) || (m_pCamera != nullptr && m_pCamera->IsAPISupport(kAPICommandDialSettings));
}
bool KVTCtrlCamera::IsIsoSensitivityCommandStatus() {
  return CommandDialFlag(2) || (m_pCamera != nullptr && m_pCamera->IsAPISupport(kAPICommandDialSettings));
}
// Depends on the flag alone; support for the command-dial API does not make this true as it does
// for the other three.
bool KVTCtrlCamera::IsApertureCommandStatus() { return CommandDialFlag(3); }

// ---- exposure compensation, by list position ----

void KVTCtrlCamera::GetEVRange(unsigned long* min, unsigned long* max, signed char flag) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup(kExposureBias, flag);
  if (caps == nullptr || caps->m_vecValue.empty()) return;
  if (min != nullptr) *min = 0;
  if (max != nullptr) *max = caps->m_vecValue.size() - 1;
}

// Returns 0 both for a missing or empty list and for a list with a single entry, so 0 does not
// prove that a position exists.
unsigned long KVTCtrlCamera::GetEVRangeMax(signed char flag) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsLookup(kExposureBias, flag);
  return caps != nullptr && !caps->m_vecValue.empty() ? caps->m_vecValue.size() - 1 : 0;
}

// Turns the cached value into a slider position. The value lock is taken before the capability
// lock, as in GetEVName; code that needs both has to keep this order, or two threads could block
// each other.
unsigned long KVTCtrlCamera::GetEV(signed char flag) {
  KorvaneLRLockGuard values(m_csValues);
  KorvaneLRLockGuard caps(m_csCaps);
  DevicePropValue* value = GetPropValue(kExposureBias);
  DeviceCapInfo* record = value != nullptr ? CapsLookup(kExposureBias, flag) : nullptr;
  // With nothing to look up the slider goes to the middle: a list of 31 entries has last position
  // 30 and gives 15, and no list gives 0. GetEVRangeMax takes m_csCaps again on this thread, so
  // the lock must allow re-entry.
  if (record == nullptr || record->m_vecValue.empty()) return GetEVRangeMax(flag) / 2;
  const unsigned long index = static_cast<unsigned long>(GetPropValueToIndex(value, record));
  // Keeps the position inside the list: index 40 in a list of 31 entries becomes 30. A negative
  // index would turn into a huge unsigned number and end at the last position too.
  return std::min<unsigned long>(index, record->m_vecValue.size() - 1);
}

// Computes the position on a fixed scale without the camera's list. The scale runs from -150 to
// 150 over positions 0 to 30, or from -90 to 90 over 0 to 18 when IsDrisk is true, so one position
// is 10 units.
unsigned long KVTCtrlCamera::GetEVForDefaultCaps() {
  long v = CachedLong(kExposureBias);
  // CachedLong's -1 may also be a real value, hence the second look at the cache: only a missing
  // entry is taken as 0, the middle of the scale.
  if (v == -1 && GetPropValue(kExposureBias) == nullptr) v = 0;
  const bool drisk = m_pCamera != nullptr && m_pCamera->IsDrisk();
  // Adding 0.5 makes the later truncation round to the nearest position. On the wide scale 0 gives
  // 15.5 and so 15, and 33 gives 18.8 and so 18; on the narrow one 0 gives 9.5 and so 9.
  const double position = drisk ? (v + 90) / 180.0 * 18 + 0.5 : (v + 150) / 300.0 * 30 + 0.5;
  // Below the scale's start the slider stays at its first position (a negative double has no
  // unsigned value).
  return position > 0 ? static_cast<unsigned long>(position) : 0;
}

// Reports presence separately from the number, so a stored -1 stays distinguishable from no value.
// The pointer must not be null, and its target is untouched when the result is false.
bool KVTCtrlCamera::GetEVValue(long* value) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* held = GetPropValue(kExposureBias);
  if (held == nullptr || held->m_nType != kPropLong) return false;
  *value = held->LongValue();
  return true;
}

std::string KVTCtrlCamera::GetEVName() {
  KorvaneLRLockGuard values(m_csValues);
  KorvaneLRLockGuard caps(m_csCaps);
  DevicePropValue* value = GetPropValue(kExposureBias);
  if (value == nullptr) return {};
  if (!value->m_strValueName.empty()) return value->m_strValueName;
  // The value's own name is not kept: the list's name at its place.
  DeviceCapInfo* record = CapsLookup(kExposureBias, 0);
  if (record == nullptr) return {};
  const long index = GetPropValueToIndex(value, record);
  // The position was found for the value, so it is checked against the name list separately before
  // use.
  if (index < 0 || static_cast<std::size_t>(index) >= record->m_vecValueName.size()) return {};
  return record->m_vecValueName[static_cast<std::size_t>(index)];
}

void KVTCtrlCamera::SetEV(long value) { StandardSetter(kExposureBias, value); }

// Writes by list position instead of by value. After the camera check every path sends both the
// blocked and the allowed message, so the controls are not left blocked; a position beyond the
// list only refreshes the view.
void KVTCtrlCamera::SetEVPos(unsigned long index) {
  if (m_pCamera == nullptr) return;
  m_pCamera->SendCallbackMessage(kEventControlsBlocked);
  bool found = false;
  long value = 0;
  {
    // The lock covers just the lookup and the copy of the value. The write runs after it is
    // released, so readers of the capability cache do not wait for the camera's answer.
    KorvaneLRLockGuard guard(m_csCaps);
    DeviceCapInfo* caps = CapsLookup(kExposureBias, 0);
    if (caps != nullptr && index < caps->m_vecValue.size()) {
      found = true;
      value = caps->m_vecValue[index];
    }
  }
  if (found) {
    DevicePropMap request;
    DevicePropValue& entry = request[kExposureBias];
    entry.setLogValue(value);
    m_pCamera->SetDeviceProp(&request, 0, kWriteTimeoutMs, true);
    if (entry.m_lStatus == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  } else {
    Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  }
  m_pCamera->SendCallbackMessage(kEventControlsAllowed);
}

// ---- shooting and exposure modes ----

long KVTCtrlCamera::CombineModeAndAEModeValue(long mode, long aeMode) {
  return static_cast<long>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(mode)) << 16) |
                           static_cast<std::uint64_t>(aeMode));
}
long KVTCtrlCamera::SeparateModeValue(long value) { return (value >> 16) & 0xFFFF; }
long KVTCtrlCamera::SeparateAEModeValue(long value) { return value & 0xFFFF; }

// Changes the shooting mode first and the exposure mode second, within one blocked-controls period
// and one polling section. Both are ended at the bottom, also when a write is refused, so an early
// return after this point would leave the controls blocked and the section held.
void KVTCtrlCamera::SetModeAndAEMode(long mode, long aeMode) {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  camera.SendCallbackMessage(kEventControlsBlocked);
  camera.EnterCriticalSectionForPolling();
  bool changed = false;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  // Both answers are taken once, before anything changes. Suspend and resume are decided by the
  // same pair, so live view is resumed exactly when it was suspended here.
  const bool live = liveview->isLiveviewRunning();
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  LiveviewSuspendInfo info;
  info.zoom = 1;
  if (live && !seamless) liveview->SuspendLiveview(info, kRunningNone);
  // If the AF/AE lock cannot be released neither mode is written, but live view is still resumed
  // and the controls are freed.
  if (UnlockAFAELock()) {
    if (GetMode() == mode) {
      // Passes 0 because the controls are already blocked and the polling section is held. With 1
      // SetAEMode would allow the controls again before live view has resumed.
      SetAEMode(aeMode, 0);
    } else {
      if (!IsAllowedValue("Mode", mode)) {
        Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
      } else {
        DevicePropMap request;
        DevicePropValue& entry = request["Mode"];
        entry.setLogValue(mode);
        camera.SetDeviceProp(&request, 0, kWriteTimeoutMs, false);
        if (entry.m_lStatus == -1) {
          Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
        } else {
          changed = true;
          // These are the four values the quick buttons write. SetAEMode checks the camera's
          // condition itself after a successful write; for other AE modes nothing more is written,
          // so the check is made directly.
          if (aeMode == 1 || aeMode == 3 || aeMode == 4 || aeMode == 6) {
            SetAEMode(aeMode, 0);
          } else {
            camera.chkCameraCondition();
          }
        }
      }
    }
  }
  if (live && !seamless) {
    // After a real mode change the view goes back to 100 and the resume is given zoom 1, so live
    // view does not return with the magnification of the previous mode.
    if (changed && liveview->GetZoomValue() != 100) {
      liveview->SetZoomValue(100, false, true, true, 0);
      info.zoom = 1;
    }
    liveview->ResumeLiveview(info, kRunningNone);
  }
  camera.SendCallbackMessage(kEventControlsAllowed);
  camera.LeaveCriticalSectionForPolling();
}

// A non-zero block makes the call complete in itself: it blocks the controls and holds the polling
// section. Pass 0 only when the caller has done both, as SetModeAndAEMode does.
void KVTCtrlCamera::SetAEMode(long aeMode, signed char block) {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  if (block) {
    camera.SendCallbackMessage(kEventControlsBlocked);
    camera.EnterCriticalSectionForPolling();
  }
  if (!IsAllowedValue("AEMode", aeMode)) {
    Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  } else {
    DevicePropMap request;
    DevicePropValue& entry = request["AEMode"];
    entry.setLogValue(aeMode);
    camera.SetDeviceProp(&request, 0, kWriteTimeoutMs, false);
    const long status = static_cast<long>(entry.m_lStatus);
    if (status == -1) {
      Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    } else {
      // The focus point is adjusted only after status 0 and without seamless live view. A status
      // that is neither 0 nor -1 still leads to the condition check, but not to this step.
      if (status == 0 && !camera.IsLiveviewSeanlessSupport())
        SetTemporaryFocusPoint25X(false, camera.IsCameraZooming(KVTCtrlLiveview::GetInstance()->GetZoomValue()));
      camera.chkCameraCondition();
    }
  }
  if (block) {
    camera.SendCallbackMessage(kEventControlsAllowed);
    camera.LeaveCriticalSectionForPolling();
  }
}

namespace {
// The quick exposure-mode buttons write without consulting the allowed values.
long WriteAEMode(CKVCamera* camera, long aeMode) {
  // A missing camera is reported like a refused write, so the buttons need only one test to
  // refresh the view.
  if (camera == nullptr) return -1;
  DevicePropMap request;
  DevicePropValue& entry = request["AEMode"];
  entry.setLogValue(aeMode);
  camera->SetDeviceProp(&request, 1, kWriteTimeoutMs, true);
  return static_cast<long>(entry.m_lStatus);
}
}  // namespace

// The four buttons write 6, 4, 3 and 1 for P, S, A and M. Unlike SetAEMode they take no polling
// section and do not check the camera's condition afterwards.
void KVTCtrlCamera::SetAEModeP() {
  if (WriteAEMode(m_pCamera, 6) == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}
void KVTCtrlCamera::SetAEModeS() {
  if (WriteAEMode(m_pCamera, 4) == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}
void KVTCtrlCamera::SetAEModeA() {
  if (WriteAEMode(m_pCamera, 3) == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}
void KVTCtrlCamera::SetAEModeM() {
  if (WriteAEMode(m_pCamera, 1) == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}

// ---- focus mode ----

void KVTCtrlCamera::RestoreLiveViewAfterFocusMode(long zoom, long uniformError) {
  CKVCamera& camera = *m_pCamera;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  const long zoomError = camera.SetThroughImageZoom(zoom, false, false, kZoomTimeoutMs, kRunningNone);
  const long startError = camera.StartLiveView(0, 0, kRunningNone);
  if (startError != 0) liveview->StopLiveView(1, 1, 1, 0, kRunningNone);
  if (startError != 0 || zoomError != 0 || uniformError != 0) {
    liveview->SetZoomValue(100, true, true, true, 0);
    camera.SetThroughImageZoom(1, false, false, kRestoreTimeoutMs, kRunningNone);
  }
}

// When live view is running zoomed and is not seamless, the write is wrapped: stop, unzoom, write,
// settle the AF settings, then zoom and start again. In all other cases it is a plain write. Once
// restoring is set, every way out must go through RestoreLiveViewAfterFocusMode, or live view
// stays stopped.
void KVTCtrlCamera::SetFocusMode(long focusMode) {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  // Read before the camera is unzoomed below; it is the only record of the zoom to return to.
  const long zoom = camera.m_lThroughImageZoom.load();
  const bool live = KVTCtrlLiveview::GetInstance()->isLiveviewRunning();
  bool restoring = false;
  long result = 0;
  SDK_FocusArea area{};
  bool wrote = false;
  long uniformError = 0;
  if (live && zoom != 1 && !camera.IsLiveviewSeanlessSupport()) {
    camera.StopLiveView(0, kRunningNone);
    camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
    if (!camera.SetUserFocusArea(area, wrote)) {
      RestoreLiveViewAfterFocusMode(zoom, 0);
      Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
      return;
    }
    camera.RestoreAFSettingsAll(false);
    restoring = true;
  }
  bool hasRecord = false;
  {
    // The lock is held only to learn whether a record exists. No pointer is kept, so the write
    // below can run without it.
    KorvaneLRLockGuard guard(m_csCaps);
    hasRecord = CapsLookup("FocusMode", 0) != nullptr;
  }
  if (!hasRecord) {
    if (restoring) {
      RestoreLiveViewAfterFocusMode(zoom, 0);
      Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    } else {
      Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    }
    return;
  }
  // Written without checking the allowed values: the camera decides.
  DevicePropMap request;
  DevicePropValue& entry = request["FocusMode"];
  entry.setLogValue(focusMode);
  camera.SetDeviceProp(&request, 1, kWriteTimeoutMs, true);
  result = static_cast<long>(entry.m_lStatus);
  // The AF settings are touched only after a successful write, whereas live view comes back
  // whatever the result was.
  if (result == 0) {
    if (!camera.IsLiveviewSeanlessSupport()) SetTemporaryFocusPoint25X(false, false);
    if (restoring) {
      // For zone AF the user's area has to be on the camera before updateUserSettings, which reads
      // the area back from there. Setting wrote then makes sure the area held since the start is
      // written again afterwards.
      if (camera.m_lUserAFMode.load() == kAFModeZone) {
        camera.SetFocusAreaToCamera(camera.GetUserFocusArea());
        wrote = true;
      }
      camera.CheckLiveviewAFSettings();
      updateUserSettings();
      if (wrote) camera.SetFocusAreaToCamera(area);
      uniformError = camera.UniformAFSettings();
    }
  }
  if (restoring) RestoreLiveViewAfterFocusMode(zoom, uniformError);
  if (result == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
}

// Reads the AF mode, focus area and point count from the camera and keeps them as the user's, then
// moves the camera to single point and the count from GetFocusPoint25X. The reading must come
// first, otherwise the forced values would be stored as the user's choice. Live view is stopped
// and unzoomed around all this.
void KVTCtrlCamera::updateUserSettings() {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR* services = Services();
  const bool live = services != nullptr && services->IsAppStartLiveView();
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  // Stays 1 if the zoom query fails or brings no THROUGH_ZOOM column; the camera is then neither
  // unzoomed nor zoomed back.
  long savedZoom = 1;
  if (live) {
    camera.StopLiveView(0, kRunningNone);
    DevicePropMap zoomRequest;
    DevicePropValue& zoomEntry = zoomRequest["Zoom"];
    zoomEntry.m_vecParam = {static_cast<long>(liveview->GetZoomValue())};
    camera.GetDeviceProp(&zoomRequest, 1, kRunningNone);
    if (zoomEntry.m_lStatus == 0 && zoomEntry.m_nType == kPropMapLong) {
      const auto& columns = *zoomEntry.MapLongValue();
      auto it = columns.find("THROUGH_ZOOM");
      if (it != columns.end()) savedZoom = it->second;
    }
    if (savedZoom != 1) camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
  }
  KVCAMERA_CONDITION condition;
  std::memset(&condition, 0, 1148);
  camera.GetCameraCondition(&condition, 0, 0, kRunningNone);
  const int wide = camera.GetFocusPoint25X();
  // The condition keeps the AF values per orientation; the camera's default one is in force.
  const long angle = std::clamp(camera.GetDefaultAngle(), 0L, 4L);
  const bool afModeValid = condition.AFModeStatus[angle] == 0;
  if (condition.FocusAreaStatus[angle] == 0) {
    SDK_FocusArea area = condition.FocusArea[angle];
    // Only for this AF mode with the point count already equal to wide are both coordinates halved
    // before storing: 400 and 300 become 200 and 150. Both statuses are tested first, because the
    // comparison means nothing on values that were not read.
    if (afModeValid && condition.NumberFocusPointStatus == 0 && condition.AFMode[angle] == 0x8002 &&
        condition.NumberFocusPoint == wide) {
      area.value[0] /= 2;
      area.value[1] /= 2;
    }
    camera.SetUserFocusAreaValue(area);
  }
  // A value with a non-zero status is skipped, and the one kept earlier stays in force for the
  // comparisons below.
  if (afModeValid) camera.m_lUserAFMode = condition.AFMode[angle];
  if (condition.NumberFocusPointStatus == 0) camera.m_lUserNumberFocusPoint = condition.NumberFocusPoint;
  DevicePropMap request;
  // Only settings that differ go into the request; if both already match it stays empty and
  // nothing is sent.
  if (camera.m_lUserAFMode.load() != kAFModeSinglePoint) request["AFMode"].setLogValue(kAFModeSinglePoint);
  if (camera.m_lUserNumberFocusPoint.load() != wide) request["NumberFocusPoint"].setLogValue(wide);
  if (!request.empty()) camera.SetDeviceProp(&request, 0, kWriteTimeoutMs, true);
  if (live) {
    long zoomError = 0;
    if (savedZoom != 1) zoomError = camera.SetThroughImageZoom(savedZoom, false, false, kZoomTimeoutMs, kRunningNone);
    const long startError = camera.StartLiveView(0, 0, kRunningNone);
    if (startError != 0) liveview->StopLiveView(1, 1, 1, 0, kRunningNone);
    // The same fallback as in RestoreLiveViewAfterFocusMode: a failed zoom or start leaves view
    // and camera unzoomed, so the two agree.
    if (startError != 0 || zoomError != 0) {
      liveview->SetZoomValue(100, true, true, true, 0);
      camera.SetThroughImageZoom(1, false, false, kRestoreTimeoutMs, kRunningNone);
    }
  }
}

// ---- white-balance shift value ----

void KVTCtrlCamera::GetWBTune(long* red, long* blue) {
  if (red != nullptr) *red = 0;
  if (blue != nullptr) *blue = 0;
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue("WBTune");
  if (value == nullptr || value->m_nType != kPropWhiteBalanceTune) return;
  const _WB_TUNE* tune = value->WhiteBalanceTuneValue();
  if (red != nullptr) *red = tune->red;
  if (blue != nullptr) *blue = tune->blue;
}

std::string KVTCtrlCamera::GetWBTuneStr() {
  {
    KorvaneLRLockGuard guard(m_csValues);
    DevicePropValue* value = GetPropValue("WBTune");
    if (value == nullptr || value->m_nType != kPropWhiteBalanceTune) return {};
  }
  long red = 0, blue = 0;
  GetWBTune(&red, &blue);
  char text[64];
  // A red of 2 and a blue of -3 give "R:2 B:-3". Even two 64-bit numbers of 20 characters each,
  // with the 5 fixed ones and the terminator, fit in the 64 bytes.
  std::snprintf(text, sizeof text, "R:%ld B:%ld", red, blue);
  return text;
}

// Sends both shifts as one value, without consulting the allowed values. The status goes back to
// the caller; -1 stands for a refused write, which also refreshes the view, or for no camera,
// which does not.
long KVTCtrlCamera::SetWBTune(long red, long blue) {
  if (m_pCamera == nullptr) return -1;
  DevicePropMap request;
  DevicePropValue& entry = request["WBTune"];
  _WB_TUNE tune{red, blue};
  entry.SetWhiteBalanceTune(&tune);
  m_pCamera->SetDeviceProp(&request, 1, kWriteTimeoutMs, true);
  const long status = static_cast<long>(entry.m_lStatus);
  if (status == -1) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  return status;
}
