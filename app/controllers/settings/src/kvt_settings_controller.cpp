/*
 * Gives the settings controllers their shared steps: registering property keys, reading the cached
 * maps, writing a property and testing the camera's state. The cache getters copy their result out
 * under the matching lock, so a caller holds no pointer into a map. Writes end in WriteLong;
 * SetChecked and SetUnchecked let it bring the cache up to date, while WriteProp leaves that to
 * its caller.
 */
#include "controllers/settings/kvt_settings_controller.h"

#include "camera/kv_camera.h"
#include "zsdk/zsdk_entry_points.h"

void KVTSettingsController::EnableCtrl() {
  KVTController::EnableCtrl();
  Forward(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
}

void KVTSettingsController::DisableCtrl() {
  KVTController::DisableCtrl();
  Forward(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
}

void KVTSettingsController::setShowCtrl(signed char show) {
  KVTController::setShowCtrl(show);
  // Showing the group asks for its keys to go in front at the next RegisterKeys call, once.
  if (show != 0) m_bKeysToFront = true;
}

void KVTSettingsController::RegisterKeys(DeviceKeyMap* schedule, std::initializer_list<const char*> keys) {
  RegisterKeys(schedule, std::span<const char* const>(keys.begin(), keys.size()));
}

void KVTSettingsController::RegisterKeys(DeviceKeyMap* schedule, std::span<const char* const> keys) {
  if (m_bShowCtrl != 0 && schedule != nullptr) {
    std::vector<std::string> list(keys.begin(), keys.end());
    schedule->insertList(list, m_bKeysToFront);
  }
  // Cleared even when the group is hidden or there is no schedule, so the request does not outlive
  // one call.
  m_bKeysToFront = false;
}

long KVTSettingsController::CachedLong(const char* key) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find(key);
  // -1 stands for a missing entry and for one with a failed status, so a real value of -1 looks
  // the same.
  return it != m_mapValues.end() && it->second.m_lStatus == 0 ? it->second.LongValue() : -1;
}

std::string KVTSettingsController::CachedText(const char* key) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find(key);
  return it != m_mapValues.end() && it->second.m_lStatus == 0 ? it->second.m_strValueName : std::string();
}

std::vector<long> KVTSettingsController::CapValues(const char* key) {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(key);
  return it != m_mapCaps.end() && it->second != nullptr ? it->second->m_vecValue : std::vector<long>();
}

std::vector<std::string> KVTSettingsController::CapNames(const char* key) {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(key);
  return it != m_mapCaps.end() && it->second != nullptr ? it->second->m_vecValueName : std::vector<std::string>();
}

// A null record counts as missing, just as in CapValues and CapNames.
bool KVTSettingsController::HasCapsRecord(const char* key) {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(key);
  return it != m_mapCaps.end() && it->second != nullptr;
}

long KVTSettingsController::WriteProp(const char* key, long value, signed char notify, long timeoutMs) {
  return WriteLong(key, value, notify, timeoutMs, false);
}

long KVTSettingsController::SetChecked(const char* key, unsigned long value) {
  // Without a record nothing is written: the state is refreshed and the caller gets -1.
  if (!HasCapsRecord(key)) {
    Refresh();
    return -1;
  }
  return SetUnchecked(key, value);
}

long KVTSettingsController::SetUnchecked(const char* key, unsigned long value) {
  if (m_pCamera == nullptr) {
    Refresh();
    return -1;
  }
  return WriteLong(key, static_cast<long>(value), 1, 5000, true);
}

long KVTSettingsController::UpdateCapsInfo(const char* key) {
  if (m_pCamera == nullptr) return -1;
  KorvaneLRLockGuard guard(m_csCaps);
  return m_pCamera->UpdateCameraCapsInfo(key, &m_mapCaps);
}

bool KVTSettingsController::OpenMode6() {
  IKorvaneLR* services = m_pCamera != nullptr ? m_pCamera->m_pCameraServices : nullptr;
  return services != nullptr && services->GetOpenExCameraMode() == 6;
}

bool KVTSettingsController::UseCameraCaps() { return m_pCamera != nullptr && m_pCamera->IsUseCameraCapInfoSupport(); }

bool KVTSettingsController::Seamless() { return m_pCamera != nullptr && m_pCamera->IsLiveviewSeanlessSupport(); }

long KVTSettingsController::PriorityMode() {
  // -1 without a camera matches neither priority 1 nor 2, so comparisons with either fail.
  return m_pCamera != nullptr ? m_pCamera->GetAppCameraPriorityMode(0, 0) : -1;
}

bool KVTSettingsController::NoProductName(const ZSDK_DeviceInformation* info) {
  return info == nullptr || info->strProductName[0] == '\0';
}

long KVTSettingsController::ActiveForPriority(long appPriorityMode, ZSDK_DeviceInformation* info) {
  if (NoProductName(info) || m_pCamera == nullptr) return 0;
  if (m_pCamera->IsCommonCamera() != 0 || OpenMode6()) return 0;
  // Priority 2 passes here without a further test; with another value, such as 1, the camera must
  // support priority mode integration.
  if (appPriorityMode != 2 && !m_pCamera->IsPriorityModeIntegrationSupport()) return 0;
  return KVTBase::isActive(appPriorityMode, info);
}
