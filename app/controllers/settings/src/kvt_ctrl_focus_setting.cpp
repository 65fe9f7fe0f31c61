#include "controllers/settings/kvt_ctrl_focus_setting.h"

#include <algorithm>
#include <memory>

#include "camera/caps_name_value.h"
#include "camera/kv_camera.h"
#include "camera/value_naming.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/settings/settings_liveview.h"

namespace {
constexpr const char* kFocusSizeSingle = "FocusSizeSingle";
constexpr const char* kFocusSizeZone = "FocusSizeZone";
constexpr const char* kFaceEye = "FaceEyeDetectionSetting";
constexpr const char* kFace = "FaceDetectionSetting";
constexpr long kEyeOffBits = 0x1;  // the eye setting "off" in the low four bits
}  // namespace

KVTCtrlFocusSetting::KVTCtrlFocusSetting() : KVTSettingsController(KVTKind_FocusSetting) {
  settings_liveview::RegisterFocusSetting(this);
  m_bFocusAreaEditing = false;
  m_bKeysToFront = false;
  settings_liveview::ResetAFAreaState();
}

KVTCtrlFocusSetting::~KVTCtrlFocusSetting() { settings_liveview::UnregisterFocusSetting(this); }

void KVTCtrlFocusSetting::ShowOnFocusArea() {
  settings_liveview::RequestAFArea();
  m_bFocusAreaEditing = true;
  if (m_pCamera != nullptr) m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  settings_liveview::ShowOnAFArea();
}

void KVTCtrlFocusSetting::ShowOffFocusArea() {
  m_bFocusAreaEditing = false;
  settings_liveview::ShowOffAFArea();
  if (m_pCamera != nullptr) m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

bool KVTCtrlFocusSetting::IsCameraConnect() { return m_pCamera != nullptr && m_pCamera->IsCameraConnect(); }
bool KVTCtrlFocusSetting::IsDrisk() { return m_pCamera != nullptr && m_pCamera->IsDrisk(); }
bool KVTCtrlFocusSetting::IsFocusLimiter() { return m_pCamera != nullptr && m_pCamera->IsFocusLimiterSupport(); }

SDK_FocusArea KVTCtrlFocusSetting::getCurFocusArea() {
  SDK_FocusArea area{};
  if (m_pCamera == nullptr) return area;
  DevicePropValue value;
  m_pCamera->GetDeviceProp("FocusArea", &value, 0);
  if (value.m_lStatus == 0 && value.m_nType == kPropFocusArea) area = *value.FocusAreaValue();
  return area;
}

void KVTCtrlFocusSetting::RefreshCaches() {
  if (m_pCamera == nullptr) return;
  const bool cameraCaps = m_pCamera->IsUseCameraCapInfoSupport();
  {
    KorvaneLRLockGuard guard(m_csCaps);
    if (!cameraCaps) {
      m_mapCaps.clear();
    } else if (!m_mapCaps.empty()) {
      for (const char* key : {kFocusSizeSingle, kFocusSizeZone}) {
        auto it = m_mapCaps.find(key);
        if (it == m_mapCaps.end()) continue;
        delete it->second;
        m_mapCaps.erase(it);
      }
    }
    m_pCamera->GetFocusSettingCaps(&m_mapCaps);
  }
  {
    KorvaneLRLockGuard guard(m_csValues);
    m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
  }
  if (!cameraCaps) return;
  DevicePropMap face;
  face[kFace];
  m_pCamera->GetDeviceProp(&face, 1, kRunningNone);
  if (face[kFace].m_lStatus == 0) UpdateForChangedFaceEyeDetection(face[kFace].LongValue());
}

void KVTCtrlFocusSetting::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_CAMERA_DISCONNECTED) ShowOffFocusArea();
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) RefreshCaches();
  Forward(event);
}

long KVTCtrlFocusSetting::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  return ActiveForPriority(appPriorityMode, info);
}

void KVTCtrlFocusSetting::GetReferenceCameraPropKeys(DeviceKeyMap* schedule) {
  RegisterKeys(schedule, {"FocusArea", "FocusSizeSingle", "FocusSizeZone", "FocusMode", "AFMode", "NumberFocusPoint",
                          "FaceDetectionSetting", "FaceEyeDetectionSetting", "PreAFMode", "FocusLimiterMode",
                          "SubjectDetectionSetting"});
}

void KVTCtrlFocusSetting::SetFocusLimiterMode(unsigned long value) {
  if (SetChecked("FocusLimiterMode", value) != -1) KVTCtrlCamera::GetInstance()->SetFocusLimiterMode(static_cast<long>(value));
}

bool KVTCtrlFocusSetting::LiveViewStarted() {
  IKorvaneLR* services = m_pCamera != nullptr ? m_pCamera->m_pCameraServices : nullptr;
  return services != nullptr && services->IsAppStartLiveView();
}

bool KVTCtrlFocusSetting::ShowsUserSettings() {
  return LiveViewStarted() && !m_bFocusAreaEditing && m_pCamera->IsCameraZooming(settings_liveview::ZoomPercent()) &&
         !m_pCamera->IsLiveviewSeanlessSupport();
}

long KVTCtrlFocusSetting::GetAFMode() {
  long mode = -1;
  if (ShowsUserSettings()) {
    mode = GetFocusMode() == kFocusManual ? kAFSingle : m_pCamera->m_lUserAFMode.load();
  } else {
    mode = CachedLong("AFMode");
  }
  if (mode != -1) settings_liveview::SetAFMode(mode);
  return mode;
}

std::string KVTCtrlFocusSetting::CapNameOf(const char* key, long value, CapsNameValue* names) {
  {
    KorvaneLRLockGuard guard(m_csCaps);
    auto it = m_mapCaps.find(key);
    if (it != m_mapCaps.end() && it->second != nullptr && !it->second->m_vecValue.empty()) {
      const std::vector<long>& values = it->second->m_vecValue;
      const auto at = std::find(values.begin(), values.end(), value);
      const std::size_t index = static_cast<std::size_t>(at - values.begin());
      return at != values.end() && index < it->second->m_vecValueName.size() ? it->second->m_vecValueName[index]
                                                                            : std::string();
    }
  }
  // Otherwise the pop-up would stay empty, and an empty pop-up cannot open to read the list.
  return value == -1 ? std::string() : value2name(names, value);
}

std::string KVTCtrlFocusSetting::GetAfModeStr() {
  if (Seamless()) return CachedText("AFMode");
  return CapNameOf("AFMode", GetAFMode(), CapNameValue_AFMode);
}

long KVTCtrlFocusSetting::GetNumberFocusPoint() {
  if (ShowsUserSettings())
    return m_pCamera->m_lUserAFMode.load() == kAFSingle ? m_pCamera->m_lUserNumberFocusPoint.load()
                                                          : m_pCamera->GetFocusPoint13X();
  const long mode = GetAFMode();
  if (mode == -1 || mode == kAFSingle || Seamless()) return CachedLong("NumberFocusPoint");
  return m_pCamera->GetFocusPoint13X();
}

std::string KVTCtrlFocusSetting::GetNumberFocusPointStr() {
  if (Seamless()) return CachedText("NumberFocusPoint");
  return CapNameOf("NumberFocusPoint", GetNumberFocusPoint(), CapNameValue_NumberFocusPoint);
}

void KVTCtrlFocusSetting::UpdateForChangedFaceEyeDetection(long faceSetting) {
  if (m_pCamera == nullptr) return;
  CapsNameValue* descriptor = CKVCamera::GetCapNameValue_FaceEyeDetectionDescriptor();
  int rows = 0;
  while (descriptor[rows].nameKey != nullptr) ++rows;
  // The rows kept, as a table of their own (the face detection off keeps only the eye "off" rows).
  std::unique_ptr<CapsNameValue[]> kept(new CapsNameValue[rows + 1]);
  int n = 0;
  for (int i = 0; i < rows; ++i)
    if (faceSetting != kFaceDetectionOff || (descriptor[i].value & 0xF) == kEyeOffBits)
      kept[n++] = CapsNameValue(descriptor[i].nameKey, descriptor[i].value);
  kept[n] = CapsNameValue();
  auto* faceEye = new DeviceCapInfo;
  faceEye->m_nForm = 1;
  m_pCamera->SetCapsValue(kept.get(), faceEye);
  auto* face = new DeviceCapInfo;
  face->m_nForm = 1;
  face->m_vecValue.push_back(faceSetting);
  m_pCamera->SetValue2Name(CKVCamera::GetCapNameValue_FaceDetectionSetting(), face, false);
  KorvaneLRLockGuard guard(m_csCaps);
  for (auto [key, record] : {std::pair<const char*, DeviceCapInfo*>{kFaceEye, faceEye}, {kFace, face}}) {
    auto it = m_mapCaps.find(key);
    if (it != m_mapCaps.end()) {
      delete it->second;
      it->second = record;
    } else {
      m_mapCaps[key] = record;
    }
  }
}

std::vector<long> KVTCtrlFocusSetting::MergeFaceEyeValues(const std::vector<long>& eyes, const std::vector<long>& faces) {
  std::vector<long> merged;
  for (long e : eyes)
    for (long f : faces)
      if (!(f == kFaceDetectionOff && e != kEyeOffBits)) merged.push_back(e + 16 * f);
  return merged;
}

long KVTCtrlFocusSetting::UpdateCameraCapsInfoIslFaceEyeDetection() {
  if (m_pCamera == nullptr) return -1;
  KorvaneLRLockGuard guard(m_csCaps);
  for (const char* key : {kFaceEye, kFace}) {
    const long result = m_pCamera->UpdateCameraCapsInfo(key, &m_mapCaps);
    if (result != 0) return result;
  }
  auto eyes = m_mapCaps.find(kFaceEye);
  auto faces = m_mapCaps.find(kFace);
  if (eyes == m_mapCaps.end() || eyes->second == nullptr || faces == m_mapCaps.end() || faces->second == nullptr)
    return -1;
  auto* merged = new DeviceCapInfo;
  merged->m_nForm = 1;
  merged->m_vecValue = MergeFaceEyeValues(eyes->second->m_vecValue, faces->second->m_vecValue);
  m_pCamera->SetValue2Name(CKVCamera::GetCapNameValue_FaceEyeDetectionDescriptor(), merged, false);
  delete eyes->second;
  eyes->second = merged;
  return 0;
}

std::vector<long> KVTCtrlFocusSetting::SizeList(long afMode, bool* present) {
  *present = false;
  const char* key = afMode == kAFZone ? kFocusSizeZone : afMode == kAFSingle ? kFocusSizeSingle : nullptr;
  if (key == nullptr) return {};
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(key);
  if (it == m_mapCaps.end() || it->second == nullptr) return {};
  *present = true;
  return it->second->m_vecValue;
}

long KVTCtrlFocusSetting::GetFocusAreaSize() {
  if (m_pCamera == nullptr) return -1;
  if (LiveViewStarted()) return m_pCamera->GetUserFocusArea().value[2];
  DevicePropValue value;
  m_pCamera->GetDeviceProp("FocusArea", &value, 0);
  return value.m_lStatus == 0 && value.m_nType == kPropFocusArea ? value.FocusAreaValue()->value[2] : -1;
}

long KVTCtrlFocusSetting::GetFocusAreaSizeNum(long afMode) {
  bool present = false;
  return static_cast<long>(SizeList(afMode, &present).size());
}

long KVTCtrlFocusSetting::GetFocusAreaSizeIndex(long afMode, long size) {
  bool present = false;
  const std::vector<long> list = SizeList(afMode, &present);
  const auto at = std::find(list.begin(), list.end(), size);
  return at != list.end() ? static_cast<long>(at - list.begin()) + 1 : 1;
}

long KVTCtrlFocusSetting::GetFocusAreaSize(long afMode, long position) {
  bool present = false;
  const std::vector<long> list = SizeList(afMode, &present);
  if (position < 1 || position > static_cast<long>(list.size())) return 1;
  return list[static_cast<std::size_t>(position - 1)];
}

long KVTCtrlFocusSetting::GetFocusAreaSizeMax() {
  const long mode = GetAFMode();
  return mode == -1 ? -1 : GetFocusAreaSize(mode, GetFocusAreaSizeNum(mode));
}

long KVTCtrlFocusSetting::GetFocusAreaSizeMin() {
  const long mode = GetAFMode();
  return mode == -1 ? -1 : GetFocusAreaSize(mode, 1);
}

long KVTCtrlFocusSetting::GetNextFocusAreaSize(long afMode, long size, bool larger, long* next) {
  const long i = GetFocusAreaSizeIndex(afMode, size);
  if (i == 1) {
    if (size != GetFocusAreaSizeMin()) return -1;
    if (!larger) {
      if (next != nullptr) *next = -1;
      return -1;
    }
  } else if (!larger) {
    if (next != nullptr) *next = GetFocusAreaSize(afMode, i - 1);
    return 0;
  }
  if (GetFocusAreaSizeNum(afMode) < i + 1) {
    if (next != nullptr) *next = -1;
    return -1;
  }
  if (next != nullptr) *next = GetFocusAreaSize(afMode, i + 1);
  return 0;
}

bool KVTCtrlFocusSetting::GetAFAreaZoneSize(long zone, long* width, long* height) {
  return settings_liveview::GetAFAreaZoneSize(zone, width, height);
}

bool KVTCtrlFocusSetting::CheckFocusAreaCapInfo() {
  const long mode = GetAFMode();
  if (mode == -1) return false;
  if (mode != kAFSingle && mode != kAFZone) return true;
  bool present = false;
  const std::vector<long> list = SizeList(mode, &present);
  DeviceCapInfo range;
  if (m_pCamera == nullptr || !m_pCamera->GetFocusAreaCameraCapInfo(&range)) return false;
  const long first = list.empty() ? 0 : list.front();
  const long last = list.empty() ? 0 : list.back();
  return first == range.m_lRange[2] && last == range.m_lRange[5];
}
