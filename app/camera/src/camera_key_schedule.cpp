// The camera object's side of the polling schedule: the keys the shown controllers need, replaced
// by the main window, and each read key moved behind the others.
#include <typeinfo>

#include "camera/kv_camera.h"
#include "models/profiles.h"

bool KeyMapNetworkConnected() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera && camera->IsWifiConnected();
}

bool CKVCamera::IsCommonFallbackProfile() {
  if (!IsCameraConnect()) return false;
  KorvaneLRLockGuard profile(m_csDependent);
  return m_pDependent && typeid(*m_pDependent) == typeid(CKVCameraDependentCommon);
}

void CKVCamera::SetCmaerakeyMap(DeviceKeyMap& keys) {
  KorvaneLRLockGuard lock(m_csCamera);
  if (&keys != &m_KeyMap) m_KeyMap = keys;
  // The common fallback profile has no crop mode to poll; every other camera needs it polled.
  const bool common = IsCommonFallbackProfile();
  if (!m_KeyMap.contains("CropMode")) {
    if (!common) m_KeyMap.insert("CropMode", false);
  } else if (common) {
    m_KeyMap.erase("CropMode");
  }
  bool polled = m_KeyMap.contains("AEMode");
  if (!polled && IsUseCameraCapInfoSupport()) polled = m_KeyMap.contains("Mode");
  m_bModeKeyPolled = polled ? 1 : 0;
}

DeviceKeyMap CKVCamera::GetCmaerakeyMap() {
  KorvaneLRLockGuard lock(m_csCamera);
  return m_KeyMap;
}

bool CKVCamera::IsHighestPriorityBySupport(const DeviceKeyItem& item) {
  if (!IsLiveviewSeanlessSupport()) return false;
  return item.hash == to_int("NumberFocusPoint") || item.hash == to_int("FocusArea") ||
         item.hash == to_int("CropAreaFrameInfo");
}

void CKVCamera::ResetExecWaitCount(DeviceKeyItem item) {
  const bool top = IsHighestPriorityBySupport(item);
  KorvaneLRLockGuard lock(m_csCamera);
  item.count = top ? 0 : item.limit;
  m_KeyMap.rotate(item);
}

void CKVCamera::PromoteKeys(std::initializer_list<const char*> names) {
  KorvaneLRLockGuard lock(m_csCamera);
  for (const char* name : names) m_KeyMap.UpgradeExecWaitCount(to_int(name), 0);
}

void CKVCamera::SetPriorityModeChangeRequiredOnSlider(bool flag) { m_bPriorityModeChangeRequiredOnSlider = flag; }

bool CKVCamera::GetPriorityModeChangeRequiredOnSlider() { return m_bPriorityModeChangeRequiredOnSlider != 0; }
