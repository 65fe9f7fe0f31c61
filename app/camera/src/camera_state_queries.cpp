// The views' questions about the camera's state, answered from the cached condition, and the reads
// passed straight through to the camera.
#include <cstdio>
#include <cstring>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "camera/live_view_geometry.h"
#include "camera/zsdk_call.h"
#include "models/camera_dependent.h"
#include "zsdk/zsdk_records.h"

namespace {

constexpr long kSdkGetThroughImageZoom = 0x3328;
constexpr long kSdkGetFoldernameList = 0x4076;
constexpr long kSdkGetCropAreaFrameInfo = 0x2269;
constexpr long kSdkGetTransparentFrameInfo = 0x424A;
constexpr std::size_t kLensVersionSize = 264;
constexpr std::size_t kImageInformationSize = 256;

}  // namespace

bool CKVCamera::IsPreAFMode() { return CachedLong("PreAFMode") == 1L; }

bool CKVCamera::IsCropModeOn() {
  if (!IsCropModeSupport()) return false;
  const auto crop = CachedLong("CropMode");
  return crop && (*crop & 1);
}

bool CKVCamera::IsSportsFinderOn() { return IsSportsFinder() && CachedLong("SportsFinderMode") == 2L; }

bool CKVCamera::IsTransparentBrightframeOn() {
  if (!IsMaskSettingSupport()) return false;
  const auto mask = CachedLong("MaskSetting");
  return mask && *mask != 1;
}

bool CKVCamera::IsDigitalTeleconverterOn() {
  if (!IsDigitalTeleconverterSupport()) return false;
  const long value = m_lUserDigitalTeleconverter.load(std::memory_order_relaxed);
  // The mask setting only matters for the focal-length equivalents.
  const bool equivalent = value == 1 || value == 2 || value == 3;
  return camera::DigitalTeleconverterMagnifies(value, equivalent ? CachedLong("MaskSetting") : std::nullopt);
}

bool CKVCamera::IsExistCacheDriveMode() { return CachedLong("DriveMode").has_value(); }

bool CKVCamera::IsThroughZooming(int zoom) { return camera::IsThroughZoomingValue(IsCropModeOn(), zoom); }

bool CKVCamera::IsCameraZooming(int zoom) { return camera::IsCameraZoomingValue(IsCropModeOn(), zoom); }

bool CKVCamera::IsEnableCameraZoom() { return camera::EnableCameraZoom(CachedLong("FocusMode"), CachedLong("AFMode")); }

bool CKVCamera::IsInsertedMediaStatus(long status) { return camera::IsInsertedMedia(status); }

long CKVCamera::CachedConditionDriveMode() {
  KVCAMERA_CONDITION condition;
  CopyCondition(&condition);
  return condition.DriveMode;
}

bool CKVCamera::isExposureDriveMode() { return CachedConditionDriveMode() == 5; }

bool CKVCamera::CheckDriveMode() {
  const long mode = CachedConditionDriveMode();
  return mode == -1 || mode == 0;
}

double CKVCamera::GetDigitalTeleconverterValue() {
  if (!IsDigitalTeleconverterSupport()) return 1.0;
  return camera::DigitalTeleconverterFactor(m_lUserDigitalTeleconverter.load(std::memory_order_relaxed));
}

void CKVCamera::GetBufferCapacity(long* first, long* second) {
  if (!first && !second) return;
  long left = 0, total = 0;
  if (IKorvaneLR* services = m_pCameraServices) services->GetBufferCapacity(&left, &total);
  if (first) *first = left;
  if (second) *second = total;
}

bool CKVCamera::GetCameraReleaseStatus(long* status) {
  long value = 0;
  if (!ReadCachedLong("ReleaseStatus", &value)) return false;
  if (status) *status = value;
  return true;
}

long CKVCamera::GetThroughImageZoom(long* zoom) { return camera::KlrGetProp(m_pZSDKAPI, kSdkGetThroughImageZoom, zoom); }

long CKVCamera::GetFoldernameList(long* a, long* b, long c, void* info) {
  return camera::KlrGetProp(m_pZSDKAPI, kSdkGetFoldernameList, a, b, c, info);
}

long CKVCamera::GetCropAreaFrameInfo(SDK_CropAreaFrameInfo* info) {
  return camera::KlrGetProp(m_pZSDKAPI, kSdkGetCropAreaFrameInfo, info);
}

long CKVCamera::GetTransparentFrameInfo(SDK_TransparentFrameInfo* info) {
  return camera::KlrGetProp(m_pZSDKAPI, kSdkGetTransparentFrameInfo, info);
}

long CKVCamera::GetLensInfo(ZSDK_LensInformation* info) {
  if (!info) return -1;
  bool dummyLens = false;
  if (IsCameraConnect()) {
    KorvaneLRLockGuard profile(m_csDependent);
    dummyLens = m_pDependent && m_pDependent->m_bPlaceholderLens != 0;
  }
  if (dummyLens) {
    // A body that reports no lens gets a named placeholder instead of an error.
    std::memset(info, 0, sizeof *info);
    std::snprintf(info->strModel, sizeof info->strModel, "%s", "dummyLens");
    std::snprintf(info->strProductName, sizeof info->strProductName, "%s", "dummyLens");
    return 0;
  }
  return m_pZSDKAPI ? m_pZSDKAPI->KLR_GetLensInfo(info) : -1;
}

std::string CKVCamera::GetLensVersion() {
  char buffer[kLensVersionSize] = {};
  if (!m_pZSDKAPI || m_pZSDKAPI->KLR_GetLensVersion(buffer) != 0) return {};
  buffer[kLensVersionSize - 1] = 0;
  return buffer;
}

void CKVCamera::SetImageInfomation(std::string a, std::string b, std::string c) {
  char texts[3][kImageInformationSize] = {};
  const std::string* sources[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) sources[i]->copy(texts[i], kImageInformationSize - 1);
  if (IKorvaneLR* services = m_pCameraServices) services->SetImageInfomation(texts[0], texts[1], texts[2]);
}

void CKVCamera::GetImageInfomation(char*, char*, char*) {}

void CKVCamera::SendEventThroughZoom(long zoom) {
  if (!IsLiveviewSeanlessSupport() || zoom != 1 || !IsAppLiveViewRunning()) return;
  RaiseEvent(kEventLiveViewZoomChanged);
}

void CKVCamera::ClearAllcache() {
  KVCAMERA_CONDITION cleared;
  std::memset(&cleared, 0, sizeof cleared);
  StoreCondition(cleared);
  KorvaneLRLockGuard caps(m_csCapsCache);
  m_CapsCache.clear();
}
