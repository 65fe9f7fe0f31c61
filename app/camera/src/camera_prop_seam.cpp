// The property reads and writes of the camera object as the shooting, live-view and AF code calls
// them. Not wired yet: every entry keeps its "not sent" status.
#include "camera/kv_camera.h"
#include "models/camera_dependent.h"

void CKVCamera::ReadPropMap(DevicePropMap*, bool) {}
void CKVCamera::ReadPropDirect(const char*, DevicePropValue*, bool) {}
void CKVCamera::WritePropMap(DevicePropMap*, signed char, long) {}
void CKVCamera::WritePropMapCommon(DevicePropMap*, signed char, long) {}
void CKVCamera::PromotePollingKey(const char*) {}
void CKVCamera::ReloadCapsAfterPrioritySwitch(RunningFunction function) { GetCameraCaps(function, 0); }
void CKVCamera::RefreshCachedCondition() {}

long CKVCamera::ProfileAFAngle() {
  if (!IsCameraConnect()) return 1;
  KorvaneLRLockGuard profile(m_csDependent);
  return m_pDependent ? m_pDependent->GetAFSettingsDefaultAngle() : 1;
}

bool CKVCamera::AFModeReadTakesAngle() { return IsPelun() || IsVorel(); }
