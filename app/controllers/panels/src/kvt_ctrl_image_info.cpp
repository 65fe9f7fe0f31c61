#include "controllers/kvt_ctrl_image_info.h"

#include <cstring>

#include "camera/kv_camera.h"
#include "port/clock.h"
#include "zsdk/zsdk_entry_points.h"

namespace {
constexpr long kTextWriteTimeoutMs = 10000;
constexpr long kForceModeTimeoutMs = 5000;
constexpr long kRefusedPauseMs = 300;
constexpr std::size_t kInfoBufferSize = 260;
constexpr long kOpenModeWithoutInfo = 6;  // the bundle's open mode that has no image information
}  // namespace

KVTCtrlImageInfomation::KVTCtrlImageInfomation() : KVTController(KVTKind_ImageInfomation) {}

KVTCtrlImageInfomation::~KVTCtrlImageInfomation() { PropertyRegisterSave(); }

void KVTCtrlImageInfomation::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_CAMERA_CONNECTED) GetImageInfomation();
  CallView(event);
}

void KVTCtrlImageInfomation::EnableCtrl() {
  KVTController::EnableCtrl();
  CallView(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
}

void KVTCtrlImageInfomation::DisableCtrl() {
  KVTController::DisableCtrl();
  CallView(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
}

long KVTCtrlImageInfomation::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  // strnlen is bounded by the field, since a product name may fill it without a terminator.
  if (info == nullptr || strnlen(info->strProductName, sizeof info->strProductName) == 0) return 0;
  if (m_pCamera != nullptr) {
    if (m_pCamera->IsDrisk() && m_pCamera->GetAppCameraPriorityMode(false, true) == 1) return 0;
    if (m_pCamera->m_pCameraServices != nullptr &&
        m_pCamera->m_pCameraServices->GetOpenExCameraMode() == kOpenModeWithoutInfo)
      return 0;
  }
  return KVTController::isActive(appPriorityMode, info);
}

void KVTCtrlImageInfomation::PropertyRegisterRestore() {
  KVTController::PropertyRegisterRestore();
  GetImageInfomation();
}

void KVTCtrlImageInfomation::GetImageInfomation() {
  // Zeroed, so without a camera all three strings become empty instead of keeping old text.
  char texts[3][kInfoBufferSize] = {};
  if (m_pCamera != nullptr) m_pCamera->GetImageInfomation(texts[0], texts[1], texts[2]);
  m_strInfo1.assign(texts[0], strnlen(texts[0], kInfoBufferSize));
  m_strInfo2.assign(texts[1], strnlen(texts[1], kInfoBufferSize));
  m_strInfo3.assign(texts[2], strnlen(texts[2], kInfoBufferSize));
}

void KVTCtrlImageInfomation::SetImageInfomation() {
  if (m_pCamera == nullptr) return;
  if (m_pCamera->GetAppCameraPriorityMode(0, 1) == 1) {
    DevicePropMap map;
    map.try_emplace("ForceMode").first->second.setLogValue(1);
    m_pCamera->SetDeviceProp(&map, true, kForceModeTimeoutMs, true);
  }
  m_pCamera->SetImageInfomation(m_strInfo1, m_strInfo2, m_strInfo3);
}

std::string KVTCtrlImageInfomation::CopyrightText(int which) {
  if (m_pCamera == nullptr) return {};
  DevicePropMap map;
  DevicePropValue& value = map.try_emplace("Copyright").first->second;
  m_pCamera->GetDeviceProp(&map, 1, kRunningNone);
  // value refers into the map that GetDeviceProp was given, so the answer is read through it. A
  // failed read or another type gives an empty text.
  if (value.m_lStatus != 0 || value.m_nType != kPropCopyright) return {};
  const _COPY_RIGHT* record = value.CopyrightValue();
  const char* field = which == 0 ? record->first : record->second;
  return std::string(field, strnlen(field, sizeof record->first));
}

std::string KVTCtrlImageInfomation::GetUserComment() {
  if (m_pCamera == nullptr) return {};
  DevicePropMap map;
  DevicePropValue& value = map.try_emplace("UserComment").first->second;
  m_pCamera->GetDeviceProp(&map, 1, kRunningNone);
  if (value.m_lStatus != 0 || value.m_nType != kPropString) return {};
  return value.StringValue();
}

long KVTCtrlImageInfomation::WriteCopyright(const std::string& first, const std::string& second) {
  _COPY_RIGHT record;
  // std::string::copy writes no terminator; the zeroes laid down here end both texts.
  std::memset(&record, 0, sizeof record);
  // Each text must fit its field with its terminator; a longer one is not cut but refused.
  const bool fits = first.size() < sizeof record.first && second.size() < sizeof record.second;
  // By the header's limit a text of 255 bytes is written and one of 256 is refused. One text that
  // is too long stops both.
  if (fits) {
    first.copy(record.first, sizeof record.first - 1);
    second.copy(record.second, sizeof record.second - 1);
  }
  DevicePropMap map;
  map.try_emplace("Copyright").first->second.SetCopyright(&record);
  return WriteFramed(map, !fits);
}

long KVTCtrlImageInfomation::SetUserComment(std::string text) {
  DevicePropMap map;
  map.try_emplace("UserComment").first->second.SetStringValue(text.c_str());
  return WriteFramed(map, false);
}

// The status is taken from the map's first entry, so the map must hold the one property being
// written. Every path past the camera test sends the enabling event that matches the disabling
// one. A refused text skips the write and keeps -1.
long KVTCtrlImageInfomation::WriteFramed(DevicePropMap& map, bool refused) {
  if (m_pCamera == nullptr) return -1;
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  long status = -1;
  if (!refused) {
    m_pCamera->SetDeviceProp(&map, false, kTextWriteTimeoutMs, true);
    status = static_cast<long>(map.begin()->second.m_lStatus);
  }
  if (status != 0) {
    // The view hears of a failed write while the controls are still disabled, and the calling
    // thread then waits 300 ms before they come back.
    Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    port::sleep_ms(kRefusedPauseMs);
  } else {
    KVCAMERA_CONDITION condition;
    m_pCamera->GetCameraCondition(&condition, false, false, kRunningNone);
  }
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
  return status;
}
