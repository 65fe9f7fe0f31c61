// Where reading, writing and polling meet the value names and the capability cache: each call goes
// through one function here.
#include "camera/caps_name_value.h"
#include "camera/kv_camera.h"
#include "camera/value_naming.h"

std::string CKVCamera::ValueText(CapsNameValue* table, long value) { return value2name(table, value); }

CapsNameValue* CKVCamera::PerformanceNames() {
  if (!IsCameraConnect()) return CapNameValue_Performance;
  switch (GetPerformanceStringType()) {
    case 2: return CapNameValue_Performance_AFPriorityNormal;
    case 3: return CapNameValue_Performance_Karso;
    case 4: return CapNameValue_Performance_Miret;
    default: return CapNameValue_Performance;
  }
}

std::string CKVCamera::ApertureText(long aperture) { return ApertureName(aperture); }

std::string CKVCamera::FocusPointText(long /*points*/) { return {}; }

int CKVCamera::RefreshCapabilitiesAfterPass(KVCAMERA_CONDITION& /*record*/, const KVCAMERA_CONDITION& /*cached*/,
                                            bool /*changed*/, bool /*wifi*/, bool /*scheduled*/,
                                            ShootMode /*shootMode*/, RunningFunction /*capsFn*/) {
  return IsSetDevicePropProcessing() ? -2 : 0;
}
