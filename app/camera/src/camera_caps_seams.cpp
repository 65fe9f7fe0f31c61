// What the capability, function-lock and user-mode work asks of the property and shooting work of
// the camera object, gathered here so each question has one answer.
#include "camera/kv_camera.h"

// Called with m_csCamera held, which guards the schedule.
bool CKVCamera::CapsKeyScheduled(const char* key) { return m_KeyMap.contains(key); }

bool CKVCamera::CapsCropModeOn() { return IsCropModeOn(); }

long CKVCamera::CapsAFAngle() { return GetDefaultAngle(); }

bool CKVCamera::CapsAFAELocked() { return IsAFAELock(false); }

long CKVCamera::CapsLastZoom() { return m_lThroughImageZoom; }

long CKVCamera::CapsZoomWithRetry(long zoom, long timeoutMs, signed char noForceModeRetry) {
  return SetThroughImageZoomWithRetry(zoom, timeoutMs, kRunningNone, noForceModeRetry);
}

long CKVCamera::CapsStartLiveView(long timeoutMs) { return StartLiveView(timeoutMs, false, kRunningNone); }

long CKVCamera::CapsStopLiveView(long timeoutMs) { return StopLiveView(timeoutMs, kRunningNone); }

long CKVCamera::CapsReadProperty(const char* name, long* value) {
  DevicePropValue read;
  GetDeviceProp(name, &read, false);
  if (read.m_lStatus != 0) return read.m_lStatus;
  if (read.m_nType != kPropLong) return -1;
  *value = read.LongValue();
  return 0;
}

long CKVCamera::CapsWriteProperty(const char* name, long value, long timeoutMs) {
  DevicePropMap map;
  map[name] = value;
  SetDeviceProp(&map, false, timeoutMs, true);
  return map.begin()->second.m_lStatus;
}

void CKVCamera::ReadLockProperties(DevicePropMap& reads, std::initializer_list<const char*> names) {
  for (const char* name : names) reads[name];
  GetDeviceProp(&reads, true, kRunningNone);
}
