// Where the shooting, live-view and AF code meets the property reads and writes, the polling
// schedule, the condition and the capability cache: each call goes through one function here.
#include "camera/kv_camera.h"
#include "models/camera_dependent.h"

void CKVCamera::ReadPropMap(DevicePropMap* map, bool fromCache) { GetDeviceProp(map, fromCache ? 1 : 0, kRunningNone); }

void CKVCamera::ReadPropDirect(const char* name, DevicePropValue* value, bool updateCache) {
  GetDeviceProp(name, value, updateCache ? 1 : 0);
}

void CKVCamera::WritePropMap(DevicePropMap* map, signed char notify, long timeoutMs) {
  SetDeviceProp(map, notify, timeoutMs, true);
}

void CKVCamera::WritePropMapCommon(DevicePropMap* map, signed char notify, long timeoutMs) {
  SetDevicePropCommon(map, notify, timeoutMs);
}

void CKVCamera::PromotePollingKey(const char* name) { PromoteKeys({name}); }

void CKVCamera::ReloadCapsAfterPrioritySwitch(RunningFunction function) { GetCameraCaps(function, 0); }

void CKVCamera::RefreshCachedCondition() {
  KVCAMERA_CONDITION scratch;
  GetCameraCondition(&scratch, 0, 0, kRunningNone);
}

long CKVCamera::ProfileAFAngle() {
  if (!IsCameraConnect()) return 1;
  KorvaneLRLockGuard profile(m_csDependent);
  return m_pDependent ? m_pDependent->GetAFSettingsDefaultAngle() : 1;
}

// The AF-mode read without per-orientation AF passes the angle on the models whose module takes it.
bool CKVCamera::AFModeReadTakesAngle() { return IsPelun() || IsVorel(); }
