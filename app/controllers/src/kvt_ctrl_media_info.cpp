/*
 * Keeps the camera's media capacity and status in a small property map and answers questions about
 * the card slots from it. Camera events refill or reset the map and then notify the view, whose
 * reads go through Status and Capacity. The same lock covers the refills and those reads.
 */
#include "controllers/kvt_ctrl_media_info.h"

#include <cstdio>

#include "camera/kv_camera.h"

namespace {
constexpr const char* kCapacity = "MediaCapacity";
constexpr const char* kStatus = "MediaStatus";
constexpr long kDriskNoCount = 99999;  // what that model reports for an unknown count
}  // namespace

KVTCtrlMediaInfo::KVTCtrlMediaInfo() : KVTController(KVTKind_MediaInfo) { ResetEntries(); }

void KVTCtrlMediaInfo::ResetEntries() {
  KorvaneLRLockGuard guard(m_csValues);
  m_mapMediaProps.clear();
  // Both keys are put back with default entries, so the map handed to GetDeviceProp names the two
  // properties again after a reset.
  m_mapMediaProps.try_emplace(kCapacity);
  m_mapMediaProps.try_emplace(kStatus);
}

void KVTCtrlMediaInfo::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_CAMERA_CONNECTED || event == KVT_EVENTTYPE_PROPERTY_CHANGED) {
    if (m_pCamera != nullptr) {
      // The lock ends with this block, before CallView, because a view that reads values back
      // takes the same lock.
      KorvaneLRLockGuard guard(m_csValues);
      m_pCamera->GetDeviceProp(&m_mapMediaProps, 1, kRunningNone);
    }
    CallView(event);
    return;
  }
  if (event == KVT_EVENTTYPE_CAMERA_DISCONNECTED && HasCallback()) {
    ResetEntries();
    CallView(event);
    return;
  }
  return;
}

void KVTCtrlMediaInfo::GetReferenceCameraPropKeys(DeviceKeyMap* schedule) {
  if (m_bShowCtrl == 0) return;
  for (const char* key : {kCapacity, kStatus, "MediaRecord"}) schedule->insert(key, false);
}

long KVTCtrlMediaInfo::Status(int slot) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapMediaProps.find(kStatus);
  // The type is checked before the value is read as a media status. A missing entry, a nonzero
  // property status or another type gives -1; slot isn't checked, so it must be a valid index.
  if (it == m_mapMediaProps.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropMediaStatus) return -1;
  return it->second.MediaStatusValue()->slot[slot];
}

long KVTCtrlMediaInfo::Capacity(int slot) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapMediaProps.find(kCapacity);
  if (it == m_mapMediaProps.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropMediaCapacity)
    return -1;
  return it->second.MediaCapacityValue()->slot[slot][0];
}

long KVTCtrlMediaInfo::GetMediaCapacitySD1() {
  const long count = Capacity(0);
  // 99999 turns into -1 just for this model; from other cameras it is returned as a count.
  if (count == kDriskNoCount && m_pCamera != nullptr && m_pCamera->IsDrisk()) return -1;
  return count;
}

// Status 7 gives "0" whatever the count, and status 1 with count 36 gives "36". Status 1 with 0 or
// -1, like any other status, gives an empty string.
std::string KVTCtrlMediaInfo::GetMediaCapacityStr(long status, long count) {
  if (status == 7) return "0";
  if (status == 1 && count > 0) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", count);
    return text;
  }
  return {};
}

bool KVTCtrlMediaInfo::IsInsertedUSBMedia() {
  if (m_pCamera == nullptr || !m_pCamera->IsDataRecordingOnUSBMediaSupport()) return false;
  const long status = GetMediaStatusSD3();
  // -1 means no status could be read, so it is not passed on as a camera status.
  return status != -1 && m_pCamera->IsInsertedMediaStatus(status);
}
