#include "controllers/settings/kvt_ctrl_set_up.h"

#include <cstdio>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/settings/settings_liveview.h"

namespace {
constexpr long kWriteTimeoutMs = 5000;
constexpr long kPriorityTimeoutMs = 500;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kCameraPriority = 1;
constexpr long kPCPriority = 2;
constexpr long kResetShootingMenu = 1;
constexpr int kDayFirst = 2;
constexpr int kMonthFirst = 3;
constexpr RunningFunction kLiveViewControls = static_cast<RunningFunction>(2);
// The keys the set-up group polls and its cell reads from the value cache.
constexpr const char* kSetUpKeys[] = {"FormatMemoryCard",    "DateTimeDispFormat",    "ResetSetting",
                                      "FrameGuideGridInfo",  "FrameGuideMode",        "PerformanceSettings",
                                      "DispMMode",           "MediaStatus",           "FoldernameSuffix",
                                      "sRGBFilenamePrefix",  "AdobeRGBFilenamePrefix", "LensZoomSpeed",
                                      "MaskSetting",         "TransparentFrameInfo",  "HardSwitch"};
}  // namespace

KVTCtrlSetUp::KVTCtrlSetUp() : KVTSettingsController(KVTKind_SetUp) {}

void KVTCtrlSetUp::Update(long event, void*) {
  if (static_cast<std::int32_t>(event) < 0) {
    if (event == KVT_EVENTTYPE_VIEW_CONTROL_DISABLE) DisableCtrl();
    if (event == KVT_EVENTTYPE_VIEW_CONTROL_ENABLE) EnableCtrl();
  } else if (event == KVT_EVENTTYPE_PROPERTY_CHANGED && m_pCamera != nullptr) {
    {
      KorvaneLRLockGuard guard(m_csValues);
      // The refill fills the keys the map holds, and the whole default set only into an empty map;
      // once a single read has started it, those are only the keys asked so far. Every key the
      // group's cell reads is held before it, or a map begun by one key never gets the others.
      for (const char* key : kSetUpKeys) m_mapValues.try_emplace(key);
      m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
    }
    KorvaneLRLockGuard guard(m_csCaps);
    m_pCamera->GetSetUpCaps(&m_mapCaps);
  }
  Forward(event);
}

long KVTCtrlSetUp::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  if (NoProductName(info) || m_pCamera == nullptr) return 0;
  if (PriorityMode() == kCameraPriority && m_pCamera->IsDrisk()) return 0;
  if (OpenMode6()) return 0;
  return KVTBase::isActive(appPriorityMode, info);
}

void KVTCtrlSetUp::GetReferenceCameraPropKeys(DeviceKeyMap* schedule) {
  RegisterKeys(schedule, kSetUpKeys);
}

bool KVTCtrlSetUp::isDrisk() { return m_pCamera != nullptr && m_pCamera->IsDrisk(); }

bool KVTCtrlSetUp::IsEnableMemorySlot(long slot) {
  if (m_pCamera == nullptr) return false;
  long status = 3;
  {
    KorvaneLRLockGuard guard(m_csValues);
    auto it = m_mapValues.find("MediaStatus");
    if (it == m_mapValues.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropMediaStatus) return false;
    const _MEDIA_STATUS* media = it->second.MediaStatusValue();
    if (slot == 1 || slot == 2) status = media->slot[slot - 1];
    else if (slot == 3) status = m_pCamera->IsDataRecordingOnUSBMediaSupport() ? media->slot[2] : -1;
  }
  return m_pCamera->IsInsertedMediaStatus(status);
}

std::string KVTCtrlSetUp::GetDateTimeDispFormatStr() {
  return isDrisk() ? CachedText("DateTimeDispFormat") : std::string();
}

long KVTCtrlSetUp::SetDateTimeDispFormat(unsigned long value) {
  return m_pCamera != nullptr ? WriteProp("DateTimeDispFormat", static_cast<long>(value), 1, kWriteTimeoutMs) : -1;
}

void KVTCtrlSetUp::SetFrameGuideMode(unsigned long value) {
  if (m_pCamera != nullptr) WriteProp("FrameGuideMode", static_cast<long>(value), 1, kWriteTimeoutMs);
}

bool KVTCtrlSetUp::GetFrameGuideGridInfo(_FRAME_GUIDE_GRID_INFO* info) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find("FrameGuideGridInfo");
  if (info != nullptr && it != m_mapValues.end() && it->second.m_lStatus == 0 &&
      it->second.m_nType == kPropFrameGuideGridInfo)
    *info = *it->second.FrameGuideGridInfoValue();
  return true;
}

long KVTCtrlSetUp::SetFormatMemoryCard(long slot) {
  if (m_pCamera == nullptr) return -1;
  bool took = false;
  if (m_pCamera->IsPriorityModeIntegrationSupport() && PriorityMode() != kPCPriority) {
    m_pCamera->HideCameraMenu();
    if (m_pCamera->SetAppCameraPriorityMode(kPCPriority, kPriorityTimeoutMs, false, kRunningNone) != 0) return -1;
    took = true;
  }
  const long status = WriteProp("FormatMemoryCard", slot, 1, kWriteTimeoutMs);
  if (took) m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
  return status;
}

long KVTCtrlSetUp::SetResetSetting(unsigned long kind) {
  if (m_pCamera == nullptr) return -1;
  const long status = WriteProp("ResetSetting", static_cast<long>(kind), 1, kWriteTimeoutMs);
  if (status == 0) m_pCamera->m_bTemporaryFocusPoint.store(0);
  const bool running = settings_liveview::IsRunning();
  if (kind == kResetShootingMenu && running && status == 0) {
    settings_liveview::SetZoomValue(100, false, true, true, kRunningNone);
    if (!m_pCamera->IsLiveviewSeanlessSupport()) m_pCamera->BackupAFSettingsAll(false);
  }
  return status;
}

std::string KVTCtrlSetUp::GetDateTimeSettingTimeStr(const std::tm* t) {
  if (t == nullptr) return {};
  const int year = t->tm_year + 1900, month = t->tm_mon + 1;
  char text[96];
  switch (GetDateTimeDispFormat()) {
    case kDayFirst:
      std::snprintf(text, sizeof text, "%2d.%2d.%04d %2d:%02d:%02d", t->tm_mday, month, year, t->tm_hour, t->tm_min, t->tm_sec);
      break;
    case kMonthFirst:
      std::snprintf(text, sizeof text, "%2d/%2d/%02d %2d:%02d:%02d", month, t->tm_mday, year, t->tm_hour, t->tm_min, t->tm_sec);
      break;
    default:
      std::snprintf(text, sizeof text, "%04d.%2d.%2d %2d:%02d:%02d", year, month, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
      break;
  }
  return text;
}

void KVTCtrlSetUp::SetForceMode() {
  if (m_pCamera == nullptr || PriorityMode() != kCameraPriority) return;
  WriteProp("ForceMode", 1, 1, kWriteTimeoutMs);
}

long KVTCtrlSetUp::SetCameraDateTime(const std::tm* t) {
  if (m_pCamera == nullptr || t == nullptr) return -1;
  SetForceMode();
  return m_pCamera->SetCameraDateTime(*t);
}

long KVTCtrlSetUp::StopLiveView() {
  m_bLiveviewWasRunning = settings_liveview::IsRunning();
  if (!m_bLiveviewWasRunning || m_pCamera == nullptr) return 0;
  const long result = m_pCamera->StopLiveView(0, kRunningNone);
  m_lSavedZoom = m_pCamera->m_lThroughImageZoom.load();
  if (m_lSavedZoom != 1) m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
  return result;
}

long KVTCtrlSetUp::StartLiveView() {
  if (!m_bLiveviewWasRunning || m_pCamera == nullptr) return 0;
  const bool seamless = m_pCamera->IsLiveviewSeanlessSupport();
  if (!seamless && m_lSavedZoom != 1)
    m_pCamera->SetThroughImageZoom(m_lSavedZoom, false, false, kZoomTimeoutMs, kRunningNone);
  const long result = m_pCamera->StartLiveView(kZoomTimeoutMs, 0, kRunningNone);
  if (result != 0) {
    settings_liveview::StopLiveView(1, 1, 0, 0, kRunningNone);
    return result;
  }
  if (seamless && m_lSavedZoom != 1 &&
      m_pCamera->SetThroughImageZoom(m_lSavedZoom, false, false, kZoomTimeoutMs, kRunningNone) != 0)
    m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_PROPERTY_CHANGED);
  return 0;
}

long KVTCtrlSetUp::StartFinderGridDialog() {
  if (m_pCamera == nullptr || m_pCamera->IsCommonCamera() != 0) return 0;
  const bool seamless = m_pCamera->IsLiveviewSeanlessSupport();
  m_bFinderGridPCPriority = false;
  m_bFinderGridLiveview = false;
  if (settings_liveview::IsRunning()) {
    settings_liveview::SetZoomValue(100, false, true, false, kRunningNone);
    if (seamless) settings_liveview::SetForceEqualZoom(true, false);
    return 0;
  }
  m_bFinderGridLiveview = true;
  m_pCamera->HideCameraMenu();
  settings_liveview::SetZoomValue(100, false, true, true, kRunningNone);
  if (seamless) settings_liveview::SetForceEqualZoom(true, false);
  if (PriorityMode() == kCameraPriority && !seamless) {
    m_bFinderGridPCPriority = true;
    if (m_pCamera->IsReleaseSeamlessSupport() && m_pCamera->IsDriveModeSupport()) m_pCamera->SaveUserDriveMode(true);
    if (m_pCamera->SetAppCameraPriorityMode(kPCPriority, kPriorityTimeoutMs, false, kRunningNone) != 0) return -1;
  }
  if (settings_liveview::StartLiveView(0) != 0) {
    if (m_bFinderGridPCPriority) {
      m_pCamera->SetAppCameraPriorityMode(kCameraPriority, kPriorityTimeoutMs, false, kRunningNone);
      m_bFinderGridPCPriority = false;
    }
    return -1;
  }
  m_bFinderGridLiveview = true;
  return 0;
}

void KVTCtrlSetUp::FinishFinderGriddialog() {
  if (m_pCamera == nullptr) return;
  if (m_pCamera->IsLiveviewSeanlessSupport()) settings_liveview::SetForceEqualZoom(false, false);
  if (m_pCamera->IsCommonCamera() != 0) return;
  if (m_bFinderGridLiveview) settings_liveview::StopLiveView(1, 1, 1, 0, kLiveViewControls);
  if (m_bFinderGridPCPriority) {
    m_pCamera->SetAppCameraPriorityMode(kCameraPriority, kPriorityTimeoutMs, false, kRunningNone);
    m_bFinderGridPCPriority = false;
  }
  m_bFinderGridLiveview = false;
}

long KVTCtrlSetUp::GetFoldernameSuffix(char* suffix, std::size_t capacity, long* number) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find("FoldernameSuffix");
  if (it == m_mapValues.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropFolderName) return -1;
  const _FOLDER_NAME* folder = it->second.FolderNameValue();
  if (suffix != nullptr && capacity > 0) {
    const std::size_t length = strnlen(folder->suffix, sizeof folder->suffix);
    const std::size_t copied = length < capacity ? length : capacity - 1;
    std::memcpy(suffix, folder->suffix, copied);
    suffix[copied] = '\0';
  }
  if (number != nullptr) *number = folder->number;
  return 0;
}

long KVTCtrlSetUp::WriteFolder(const char* suffix, long number) {
  if (m_pCamera == nullptr || suffix == nullptr || std::strlen(suffix) > kFolderSuffixMax) return -1;
  _FOLDER_NAME folder{};
  folder.number = number;
  std::memcpy(folder.suffix, suffix, std::strlen(suffix));
  DevicePropMap map;
  DevicePropValue& entry = map["FoldernameSuffix"];
  entry.clearData();
  entry.SetFolderName(&folder);
  m_pCamera->SetDeviceProp(&map, 1, kWriteTimeoutMs, true);
  return static_cast<long>(entry.m_lStatus);
}

long KVTCtrlSetUp::SetNewFoldernameSuffix(const char* suffix) { return WriteFolder(suffix, 0); }

long KVTCtrlSetUp::SetSelectFoldernameSuffix(const char* suffix, long number) { return WriteFolder(suffix, number); }

long KVTCtrlSetUp::GetFoldernameList(long* count, long* current, long max, void* list) {
  return m_pCamera != nullptr ? m_pCamera->GetFoldernameList(count, current, max, list) : -1;
}

long KVTCtrlSetUp::ReadPrefix(const char* key, char* text, std::size_t capacity) {
  if (m_pCamera == nullptr) return -1;
  DevicePropMap map;
  map[key];
  m_pCamera->GetDeviceProp(&map, 1, kRunningNone);
  DevicePropValue& entry = map[key];
  if (entry.m_lStatus != 0 || entry.m_nType != kPropString) return -1;
  if (text != nullptr && capacity > 0) {
    const char* value = entry.StringValue();
    const std::size_t length = value != nullptr ? std::strlen(value) : 0;
    const std::size_t copied = length < capacity ? length : capacity - 1;
    if (copied > 0) std::memcpy(text, value, copied);
    text[copied] = '\0';
  }
  return 0;
}

long KVTCtrlSetUp::WriteText(const char* key, const char* text) {
  if (m_pCamera == nullptr || text == nullptr) return -1;
  DevicePropMap map;
  DevicePropValue& entry = map[key];
  entry.clearData();
  entry.SetStringValue(text);
  m_pCamera->SetDeviceProp(&map, 1, kWriteTimeoutMs, true);
  return static_cast<long>(entry.m_lStatus);
}
