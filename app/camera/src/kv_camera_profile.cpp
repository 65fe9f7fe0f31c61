// The model profile of the connected camera: created on event 100, fed the camera's list of
// available functions, deleted after event 7. Every read of the profile is under m_csDependent.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "camera/kv_camera.h"
#include "models/camera_dependent.h"
#include "models/camera_factory.h"
#include "platform/debuglog.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

// More API codes than any camera has: a larger count is a broken reply, not a list to allocate.
constexpr long kMaxApiCodes = 4096;
// The version call is passed this buffer with no length, so the size here must cover the longest
// text it can write.
constexpr std::size_t kFirmwareTextSize = 256;

}  // namespace

// Connected means the entry point returned 0 and also set the byte to exactly 1. An unset function
// pointer reads as disconnected, so callers can ask at any time.
bool CKVCamera::IsCameraConnect() {
  if (m_pfnIsCameraConnect == nullptr) return false;
  char connected = 0;
  return m_pfnIsCameraConnect(&m_hKorvaneLR, &connected) == 0 && connected == 1;
}

// The services object is asked only once the connection is confirmed; with either missing the
// answer is false.
bool CKVCamera::IsWifiConnected() {
  return m_pfnIsCameraConnect != nullptr && IsCameraConnect() && m_pCameraServices != nullptr &&
         m_pCameraServices->GetWifiConnected();
}

// Creates the profile at most once. The device is queried and the profile built without
// m_csDependent, so readers are not held up by camera calls. The pointer is therefore tested
// twice: first to skip the work, then under the lock before storing, where a thread that finds
// another got there first deletes its own copy. Failed queries leave the name or firmware text
// empty, and the factory is still called.
void CKVCamera::CreateDependentClass() {
  {
    KorvaneLRLockGuard hold(m_csDependent);
    if (m_pDependent != nullptr) return;
  }
  ZSDK_DeviceInformation info;
  std::memset(&info, 0, sizeof info);
  std::string product;
  if (GetDeviceInfo(&info) == 0) {
    // strnlen stops at the end of the field, so a name that fills it without a terminating zero is
    // still read within bounds.
    product.assign(info.strProductName, strnlen(info.strProductName, sizeof info.strProductName));
    std::lock_guard<std::mutex> keep(m_keptDeviceInfoLock);
    // The snapshot is const and shared: whoever has copied the pointer keeps a valid structure
    // even after DeleteDependentClass resets this one.
    m_keptDeviceInfo = std::make_shared<const ZSDK_DeviceInformation>(info);
  }
  char firmware[kFirmwareTextSize] = {};
  std::string firmwareText;
  if (m_pZSDKAPI != nullptr && m_pZSDKAPI->KLR_GetFirmwareVersion(firmware) == 0)
    firmwareText.assign(firmware, strnlen(firmware, sizeof firmware));
  CKVCameraDependent* profile = CKVCameraFactory::Create(product, firmwareText);
  KorvaneLRLockGuard hold(m_csDependent);
  if (m_pDependent == nullptr)
    m_pDependent = profile;
  else
    delete profile;
}

// The kept device info goes first, under its own mutex, which is released before m_csDependent is
// taken, so the two are never nested here. Deleting under m_csDependent waits for a reader inside
// AskProfile or ProfileNumber to finish. A second call is harmless, since the pointer is null by
// then.
void CKVCamera::DeleteDependentClass() {
  {
    std::lock_guard<std::mutex> keep(m_keptDeviceInfoLock);
    m_keptDeviceInfo.reset();
  }
  KorvaneLRLockGuard hold(m_csDependent);
  delete m_pDependent;
  m_pDependent = nullptr;
}

// Reads the list of API codes in two calls, one for the count and one for the codes, both made
// without m_csDependent. The old list is cleared first, so after a failure or an empty reply
// IsAPISupport does not search codes left from an earlier read.
void CKVCamera::SetCameraAvailableAPI() {
  {
    KorvaneLRLockGuard hold(m_csDependent);
    m_AvailableAPI.clear();
  }
  bool readFailed = m_pZSDKAPI == nullptr;
  std::vector<long> codes;
  if (!readFailed) {
    ZSDK_DeviceInformation info;
    std::memset(&info, 0, sizeof info);
    long count = 0;
    if (m_pZSDKAPI->KLR_GetDeviceInfoEx(&info, &count, nullptr) != 0 || count > kMaxApiCodes) {
      readFailed = true;
    } else if (count < 1) {
      return;  // no codes reported: the profile keeps its flags
    } else {
      codes.assign(static_cast<std::size_t>(count), 0);
      long listed = count;
      // Zeroed again so that the second call starts from the same blank structure as the first.
      std::memset(&info, 0, sizeof info);
      // The second count may be smaller than the first: with 300 announced and 280 delivered, the
      // list is cut to 280 so that no padding zeros pass for codes. A larger or negative count
      // leaves the size as allocated.
      if (m_pZSDKAPI->KLR_GetDeviceInfoEx(&info, &listed, codes.data()) != 0)
        readFailed = true;
      else if (listed >= 0 && listed < count)
        codes.resize(static_cast<std::size_t>(listed));
    }
  }
  KorvaneLRLockGuard hold(m_csDependent);
  // A null API object, a failed call and a count above kMaxApiCodes all end here: the profile gets
  // its default functions and m_AvailableAPI stays empty.
  if (readFailed) {
    if (m_pDependent != nullptr) m_pDependent->SetCameraSupportFunctionDefault();
    return;
  }
  m_AvailableAPI = codes;
  if (!codes.empty() && m_pDependent != nullptr) m_pDependent->SetCameraSupportFunction(codes);
}

// Finds out by trying: the mode value itself is thrown away and only the success of KLR_GetMode
// counts. The outcome is kept in m_bModeDialSupport for IsModeDialSupportForCommonCamera, so it is
// only as fresh as the last call of this method. The error number is fetched just for the log.
void CKVCamera::CheckModeDialSupportForCommonCamera() {
  if (!IsCameraConnect() || !IsCommonCamera()) {
    m_bModeDialSupport = 0;
    return;
  }
  long mode = 0;
  const bool read = m_pZSDKAPI != nullptr && m_pZSDKAPI->KLR_GetMode(&mode) == 0;
  if (!read && m_pZSDKAPI != nullptr) {
    long apiCode = 0;
    long error = 0;
    if (m_pZSDKAPI->KLR_GetErrorNumber(&apiCode, &error) == 0)
      debugmsg("CheckModeDialSupportForCommonCamera apicode[0x%08x] error[0x%08x]", static_cast<unsigned>(apiCode),
               static_cast<unsigned>(error));
  }
  debugmsg("CheckModeDialSupportForCommonCamera [%d]", read ? 1 : 0);
  m_bModeDialSupport = read ? 1 : 0;
}

// Runs a yes/no question on the profile while m_csDependent is held, so the profile cannot be
// deleted halfway. The reader must return a plain value and not keep the reference. The connection
// is checked before the lock is taken; no camera or no profile gives false.
template <typename Read>
bool CKVCamera::AskProfile(Read read) {
  if (!IsCameraConnect()) return false;
  KorvaneLRLockGuard hold(m_csDependent);
  return m_pDependent != nullptr && read(*m_pDependent);
}

// As AskProfile, but for numbers, with 1 as the fallback. A caller cannot tell that fallback from
// a profile whose field really is 1.
template <typename Read>
long CKVCamera::ProfileNumber(Read read) {
  if (!IsCameraConnect()) return 1;
  KorvaneLRLockGuard hold(m_csDependent);
  return m_pDependent != nullptr ? static_cast<long>(read(*m_pDependent)) : 1;
}

// One support query per profile flag, all of the same shape.
#define CAPDECK_PROFILE_FLAG(Query, Flag) \
  bool CKVCamera::Query() { return AskProfile([](const CKVCameraDependent& p) { return p.Flag != 0; }); }
#define CAPDECK_PROFILE_NUMBER(Query, Field) \
  long CKVCamera::Query() { return ProfileNumber([](const CKVCameraDependent& p) { return p.Field; }); }

// Each query goes through IsCameraConnect, so a flag reads false while the camera is disconnected
// even if the profile still exists.
CAPDECK_PROFILE_FLAG(IsValidByCameraFunctionSupport, m_Flags1.IsValidByCameraFunctionSupport)
CAPDECK_PROFILE_FLAG(IsPriorityModeIntegrationSupport, m_Flags1.IsPriorityModeIntegrationSupport)
CAPDECK_PROFILE_FLAG(IsLiveviewSeanlessSupport, m_Flags2.IsLiveviewSeanlessSupport)
CAPDECK_PROFILE_FLAG(IsBulkGettingPropertiesSupport, m_Flags2.IsBulkGettingPropertiesSupport)
CAPDECK_PROFILE_FLAG(IsLiveviewLocalSupport, m_Flags2.IsLiveviewLocalSupport)
CAPDECK_PROFILE_FLAG(IsGetLiveviewDataSupport, m_Flags2.IsGetLiveviewDataSupport)
CAPDECK_PROFILE_FLAG(IsErrorAnalyseAddictionSupport, m_Flags2.IsErrorAnalyseAddictionSupport)
CAPDECK_PROFILE_FLAG(IsFocusLimiterSupport, m_Flags1.IsFocusLimiterSupport)
CAPDECK_PROFILE_FLAG(IsCurrentAngleSupport, m_Flags1.IsCurrentAngleSupport)
CAPDECK_PROFILE_FLAG(IsSaveRestoreSupport, m_Flags1.IsSaveRestoreSupport)
CAPDECK_PROFILE_FLAG(IsCropModeSupport, m_Flags1.IsCropModeSupport)
CAPDECK_PROFILE_FLAG(IsSelectMediaFolder, m_Flags1.IsSelectMediaFolder)
CAPDECK_PROFILE_FLAG(IsWideDynamicRange, m_Flags1.IsWideDynamicRange)
CAPDECK_PROFILE_FLAG(IsShadowing, m_Flags1.IsShadowing)
CAPDECK_PROFILE_FLAG(IsBlackImageTone, m_Flags1.IsBlackImageTone)
CAPDECK_PROFILE_FLAG(IsSportsFinder, m_Flags1.IsSportsFinder)
CAPDECK_PROFILE_FLAG(IsWBL, m_Flags1.IsWBL)
CAPDECK_PROFILE_FLAG(IsFocusAreaSizeLimit, m_Flags1.IsFocusAreaSizeLimit)
CAPDECK_PROFILE_FLAG(IsFocusPoints13X9, m_Flags1.IsFocusPoints13X9)
CAPDECK_PROFILE_FLAG(IsFocusPoints25X17, m_Flags1.IsFocusPoints25X17)
CAPDECK_PROFILE_FLAG(IsCantSetFocusAreaInLiveview, m_Flags1.IsCantSetFocusAreaInLiveview)
CAPDECK_PROFILE_FLAG(IsSmoothSkinEffect, m_Flags1.IsSmoothSkinEffect)
CAPDECK_PROFILE_FLAG(IsCustomWB, m_Flags1.IsCustomWB)
CAPDECK_PROFILE_FLAG(IsBlueEffectSupport, m_Flags1.IsBlueEffectSupport)
CAPDECK_PROFILE_FLAG(IsColorMonochromeSupport, m_Flags1.IsColorMonochromeSupport)
CAPDECK_PROFILE_FLAG(IsWBColorTempStepSupport, m_Flags1.IsWBColorTempStepSupport)
CAPDECK_PROFILE_FLAG(IsClaritySupport, m_Flags1.IsClaritySupport)
CAPDECK_PROFILE_FLAG(IsGrainEffectSizeSupport, m_Flags1.IsGrainEffectSizeSupport)
CAPDECK_PROFILE_FLAG(IsRAWCompressionSupport, m_Flags1.IsRAWCompressionSupport)
CAPDECK_PROFILE_FLAG(IsPerformanceSupport, m_Flags1.IsPerformanceSupport)
CAPDECK_PROFILE_FLAG(IsHighNoiseReductionSupport, m_Flags1.IsHighNoiseReductionSupport)
CAPDECK_PROFILE_FLAG(IsMovableFocusAELSupport, m_Flags1.IsMovableFocusAELSupport)
CAPDECK_PROFILE_FLAG(IsUseCameraCapInfoSupport, m_Flags1.IsUseCameraCapInfoSupport)
CAPDECK_PROFILE_FLAG(IsModeDialSupport, m_Flags1.IsModeDialSupport)
CAPDECK_PROFILE_FLAG(IsDriveModeSupport, m_Flags1.IsDriveModeSupport)
CAPDECK_PROFILE_FLAG(IsReleaseSeamlessSupport, m_Flags1.IsReleaseSeamlessSupport)
CAPDECK_PROFILE_FLAG(IsAiAfDetectSubjectSupport, m_Flags2.IsAiAfDetectSubjectSupport)
CAPDECK_PROFILE_FLAG(IsElectricLensZoomSupport, m_Flags2.IsElectricLensZoomSupport)
CAPDECK_PROFILE_FLAG(IsElectricLensZoomSpeedSupport, m_Flags2.IsElectricLensZoomSpeedSupport)
CAPDECK_PROFILE_FLAG(IsImageFormatSupport, m_Flags2.IsImageFormatSupport)
CAPDECK_PROFILE_FLAG(IsDigitalTeleconverterSupport, m_Flags2.IsDigitalTeleconverterSupport)
CAPDECK_PROFILE_FLAG(IsGetAFZoneCustomSizeSupport, m_Flags2.IsGetAFZoneCustomSizeSupport)
CAPDECK_PROFILE_FLAG(IsDataRecordingOnUSBMediaSupport, m_Flags2.IsDataRecordingOnUSBMediaSupport)
CAPDECK_PROFILE_FLAG(IsPortraitEnhancerSpeedSupport, m_Flags2.IsPortraitEnhancerSpeedSupport)
CAPDECK_PROFILE_FLAG(IsMaskSettingSupport, m_Flags2.IsMaskSettingSupport)
CAPDECK_PROFILE_FLAG(IsMinimumGetMonochromeTone, m_bMinimumMonochromeTone)
CAPDECK_PROFILE_NUMBER(CheckBatteryInfoArgument, m_nBatteryInfoType)
CAPDECK_PROFILE_NUMBER(GetTVWBIconType, m_nAWBIconType)
CAPDECK_PROFILE_NUMBER(GetLcdAsspectType, m_nLcdAspectType)
CAPDECK_PROFILE_NUMBER(GetPerformanceStringType, m_nPerformanceStringType)
#undef CAPDECK_PROFILE_FLAG
#undef CAPDECK_PROFILE_NUMBER

std::uint8_t CKVCamera::IsCommonCamera() {
  return AskProfile([](const CKVCameraDependent& p) { return p.m_bCommonModel != 0; }) ? 1 : 0;
}

// The list is consulted only if the profile says capability info is in use. Otherwise, and also
// when no camera is connected, since the flag then reads false, each code counts as supported.
bool CKVCamera::IsAPISupport(long code) {
  if (!IsUseCameraCapInfoSupport()) return true;
  KorvaneLRLockGuard hold(m_csDependent);
  return std::find(m_AvailableAPI.begin(), m_AvailableAPI.end(), code) != m_AvailableAPI.end();
}

// The connection is asked again because m_bModeDialSupport may still hold the result for a camera
// that has since gone.
bool CKVCamera::IsModeDialSupportForCommonCamera() { return IsCameraConnect() && m_bModeDialSupport != 0; }

// Asks the profile twice, for the count and then for the values, and judges by the first value
// alone. The lock stays held across both calls so that they reach the same profile. The first
// count is at least 1, so values[0] exists.
bool CKVCamera::IsTargetHardSwitch(std::string name) {
  if (!IsCameraConnect()) return false;
  KorvaneLRLockGuard hold(m_csDependent);
  if (m_pDependent == nullptr || !m_pDependent->m_Flags2.IsHardSwitchTableSupport) return false;
  long count = 0;
  if (m_pDependent->GetCameraCapsInfo("HardSwitch", name.c_str(), &count, nullptr) != 0 || count < 1) return false;
  std::vector<long> values(static_cast<std::size_t>(count), 0);
  if (m_pDependent->GetCameraCapsInfo("HardSwitch", name.c_str(), &count, values.data()) != 0) return false;
  return values[0] != 0;
}
