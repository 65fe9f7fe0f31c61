// The capability record of one key: from a capability call of the camera, or from the model
// profile where the camera does not report the list, then named through the value-name tables.
// The whole call holds m_csCamera; profile reads add m_csDependent after it.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>

#include "camera/camera_retry.h"
#include "camera/caps_prop_call.h"
#include "camera/kv_camera.h"
#include "camera/shutter_speed_names.h"
#include "camera/value_naming.h"
#include "models/camera_dependent.h"
#include "platform/debuglog.h"
#include "port/clock.h"

namespace {

// More values than any camera list holds (the shutter-speed table has 1573 rows): a larger count is
// a broken reply, not a list to allocate.
constexpr long kMaxCapsValues = 4096;
// The wait between two attempts. With a timeoutMs of 100, the timed road in GetCameraCapsInfo
// therefore makes about ten pauses at most.
constexpr long kCapsRetryPauseMs = 10;
constexpr long kForceModeRefused = 0x1016;
constexpr long kFocusModeManual = 1;
constexpr long kFocusRestoreTimeoutMs = 5000;

enum CapsApiCode : long {
  kCapImageSize = 0x2180,
  kCapSharpness = 0x2181,
  kCapColorMode = 0x2182,
  kCapFilmSimulationMode = 0x2183,
  kCapColorSpace = 0x2184,
  kCapImageQuality = 0x2185,
  kCapNoiseReduction = 0x2186,
  kCapFaceDetectionMode = 0x2187,
  kCapHighLightTone = 0x2188,
  kCapShadowTone = 0x2189,
  kCapLongExposureNR = 0x218A,
  kCapRAWCompression = 0x218F,
  kCapGrainEffect = 0x2190,
  kCapShadowing = 0x2191,
  kCapWideDynamicRange = 0x2192,
  kCapSmoothSkinEffect = 0x2194,
  kCapColorChromeBlue = 0x2195,
  kCapMonochromaticColor = 0x2196,
  kCapClarityMode = 0x2197,
  kCapImageFormat = 0x219D,
  kCapPortraitEnhancer = 0x21A0,
  kCapAiNr = 0x21A3,
  kCapLocalToneMapping = 0x21A6,
  kCapDRangePriorityEx = 0x21AC,
  kSetFocusMode = 0x2201,
  kGetFocusMode = 0x2202,
  kCapFocusMode = 0x2209,
  kCapAFMode = 0x2234,
  kCapISMode = 0x223B,
  kCapEyeAFMode = 0x223D,
  kCapFocusPoints = 0x223E,
  kCapCropMode = 0x2242,
  kCapFocusLimiterMode = 0x2244,
  kCapSubjectDetectionMode = 0x2245,
  kCapFocusPos = 0x2259,
  kCapCropZoom = 0x226F,
  kCapZoomOperation = 0x2272,
  kCapZoomSpeed = 0x2279,
  kCapWhiteBalanceTune = 0x2324,
  kCapExposurePreview = 0x4233,
  kCapMaskSetting = 0x423B,
  kCapPerformanceSettings = 0x4266,
  kCapRemoteCtrlDialSetting = 0x4299,
  kGetRemoteCtrlDialSetting = 0x429B,
};

// Keys read from the camera in camera-capability mode and from the profile otherwise.
struct CameraOrProfileRow {
  const char* key;
  long apiCode;
  const char* profileKey;
  CapsNameValue* table;
};
// SportsFinderMode and CropMode ask the camera with the same code; they differ in the profile key
// and in the table that names the values.
constexpr CameraOrProfileRow kCameraOrProfileRows[] = {
    {"ImageQuality", kCapImageQuality, "ImageQuality", CapNameValue_ImageQuality},
    {"FilmSimulation", kCapFilmSimulationMode, "FilmSimulation", CapNameValue_FilmSimulation},
    {"ClarityMode", kCapClarityMode, "ClarityMode", CapNameValue_Clarity},
    {"Color", kCapColorMode, "Color", CapNameValue_Color},
    {"Sharpness", kCapSharpness, "Sharpness", CapNameValue_Sharpness},
    {"HighLightTone", kCapHighLightTone, "HighLightTone", CapNameValue_HighLightTone},
    {"ShadowTone", kCapShadowTone, "ShadowTone", CapNameValue_ShadowTone},
    {"NoiseReducation", kCapNoiseReduction, "NoiseReducation", CapNameValue_NoiseReducation},
    {"LongExposureNR", kCapLongExposureNR, "LongExposureNR", CapNameValue_LongExposureNR},
    {"ColorSpace", kCapColorSpace, "ColorSpace", CapNameValue_ColorSpace},
    {"RAWCompression", kCapRAWCompression, "RAWCompression", CapNameValue_RAWCompression},
    {"GrainEffect", kCapGrainEffect, "GrainEffect", CapNameValue_GrainEffect},
    {"Shadowing", kCapShadowing, "Shadowing", CapNameValue_Shadowing},
    {"WideDynamicRange", kCapWideDynamicRange, "WideDynamicRange", CapNameValue_WideDynamicRange},
    {"SmoothSkinEffect", kCapSmoothSkinEffect, "SmoothSkinEffect", CapNameValue_SmoothSkinEffect},
    {"BlueEffect", kCapColorChromeBlue, "BlueEffect", CapNameValue_ColorChromeBlue},
    {"AIAssist", kCapAiNr, "AIAssist", CapNameValue_AIAssist},
    {"LocalToneMapping", kCapLocalToneMapping, "LocalToneMapping", CapNameValue_LocalToneMapping},
    {"DRangePriorityEx", kCapDRangePriorityEx, "DRangePriorityEx", CapNameValue_DRangePriorityEx},
    {"ISMode", kCapISMode, "ISMode", CapNameValue_ISMode},
    {"CropMode", kCapCropMode, "CropMode", CapNameValue_CropMode},
    {"SportsFinderMode", kCapCropMode, "SportsFinderMode", CapNameValue_SportsFinderMode},
    {"FocusLimiterMode", kCapFocusLimiterMode, "FocusLimiterMode", CapNameValue_FocusLimiterMode},
};

// Keys only the profile lists; a null table names by the hundredths rule.
struct ProfileRow {
  const char* key;
  const char* profileKey;
  // Equal to profileKey unless the profile has a second list for crop mode. CapsAttempt asks for
  // the crop state only when the two differ, which here is the case for Zoom alone.
  const char* profileKeyCropOn;
  CapsNameValue* table;
};
constexpr ProfileRow kProfileRows[] = {
    {"BlackImageTone", "BlackImageTone", "BlackImageTone", CapNameValue_BlackImageTone},
    {"Zoom", "Zoom", "ZoomCropOn", nullptr},
    {"BatteryDisplayType", "BatteryDisplayType", "BatteryDisplayType", nullptr},
    {"FocusSizeSingle", "FocusSizeSingle", "FocusSizeSingle", nullptr},
    {"FocusSizeZone", "FocusSizeZone", "FocusSizeZone", nullptr},
    {"CustomWBSize", "CustomWBSize", "CustomWBSize", nullptr},
    {"ViveAngleRatio", "ViveAngleRatio", "ViveAngleRatio", nullptr},
};

// Keys the camera lists only in camera-capability mode.
struct CameraOnlyRow {
  const char* key;
  long apiCode;
  CapsNameValue* table;
  // Handed to SetValue2Name as its last argument; the rows without it pass false.
  bool cameraOrder;
};
constexpr CameraOnlyRow kCameraOnlyRows[] = {
    {"ImageFormat", kCapImageFormat, CapNameValue_ImageFormat, false},
    {"DigitalTeleconverter", kCapCropZoom, CapNameValue_DigitalTeleconverter, false},
    {"NumberFocusPoint", kCapFocusPoints, CapNameValue_NumberFocusPoint, false},
    {"SubjectDetectionSetting", kCapSubjectDetectionMode, CapNameValue_SubjectDetectionSettings, false},
    {"FaceDetectionSetting", kCapFaceDetectionMode, CapNameValue_FaceDetectionSetting, true},
    {"FaceEyeDetectionSetting", kCapEyeAFMode, CapNameValue_FaceEyeDetectionSetting, true},
    {"LensZoomSpeed", kCapZoomSpeed, CapNameValue_LensZoomSpeed, false},
    {"DispMMode", kCapExposurePreview, CapNameValue_DispMMode, false},
};

// A linear search that compares the text of the keys and gives null when no row matches.
// CapsAttempt relies on that null to move on to the next table.
template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], std::string_view key) {
  for (const Row& r : rows)
    if (key == r.key) return &r;
  return nullptr;
}

using ListCall = std::function<long(long* count, long* values)>;

// Asks for the count, then for the values into a record of form 1; null for a failed call, a
// count below 1 or one no camera list reaches.
std::unique_ptr<DeviceCapInfo> ListRead(const ListCall& call) {
  long count = 0;
  if (call(&count, nullptr) != 0 || count < 1 || count > kMaxCapsValues) return nullptr;
  auto caps = std::make_unique<DeviceCapInfo>();
  caps->m_nForm = 1;
  caps->m_vecValue.assign(static_cast<std::size_t>(count), 0);
  // The second call gets a copy of the count, so the size of the record stays the one that was
  // allocated, whatever the call writes back.
  long asked = count;
  if (call(&asked, caps->m_vecValue.data()) != 0) return nullptr;
  return caps;
}

void SortValues(DeviceCapInfo& caps, bool (*compare)(long, long)) {
  std::sort(caps.m_vecValue.begin(), caps.m_vecValue.end(), compare);
}

}  // namespace

// Three outcomes: a record means success whatever askedCamera says, no record with askedCamera
// true sends the retry loop to the camera's error number, and no record with it false ends the
// loop at once.
struct CKVCamera::CapsAttemptResult {
  std::unique_ptr<DeviceCapInfo> caps;
  // False when the attempt failed before any camera call: the camera's error number belongs to some
  // earlier call, and trying again cannot change the answer.
  bool askedCamera = true;
};

// Repeats CapsAttempt until it gives a record or the error forbids another try. The caller owns
// the result and gets null on failure. In the cases that do not force a mode, a timeoutMs of 0
// means one attempt outside camera-capability mode, since the time passed is already at least 0.
DeviceCapInfo* CKVCamera::GetCameraCapsInfo(const char* key, long* errorNumber, long timeoutMs,
                                            signed char avoidForceMode) {
  if (m_bExiting || key == nullptr) return nullptr;
  KorvaneLRLockGuard hold(m_csCamera);
  if (!CapsKeyScheduled(key)) return nullptr;
  const long long startMs = port::now_ms();
  bool forced = false;
  bool retriedOnce = false;
  for (;;) {
    CapsAttemptResult attempt = CapsAttempt(key);
    if (attempt.caps) return attempt.caps.release();
    if (!attempt.askedCamera || m_pZSDKAPI == nullptr || m_pCameraServices == nullptr) return nullptr;
    long apiCode = 0;
    long error = 0;
    // Without an error number there is nothing to judge a retry by, so the read ends here.
    if (m_pZSDKAPI->KLR_GetErrorNumber(&apiCode, &error) != 0) return nullptr;
    // Written only after a failed attempt that reached the camera. The other ways out leave the
    // caller's variable alone, which is why the callers here start it at 0.
    if (errorNumber != nullptr) *errorNumber = error;
    if (!m_pCameraServices->IsRetryWithErrorCode(error, forced)) return nullptr;
    if (IsErrorAnalyseAddictionSupport() && avoidForceMode && error == kForceModeRefused) return nullptr;
    if (m_pCameraServices->IsRetryBySetForceModeShoot(error)) {
      // This road checks neither time nor count. It relies on the flag, which goes to
      // IsRetryWithErrorCode on the next failure, so that the answer there can take the forced try
      // into account.
      forced = true;
    } else if (IsUseCameraCapInfoSupport()) {
      // In camera-capability mode the limit is one extra attempt, and timeoutMs plays no part.
      if (retriedOnce) return nullptr;
      retriedOnce = true;
    } else if (port::now_ms() - startMs >= timeoutMs) {
      return nullptr;
    }
    port::sleep_ms(kCapsRetryPauseMs);  // with m_csCamera held: pollers wait for the whole retry
  }
}

// Gives null for a closed connection, a missing profile, a failed call and an empty list alike;
// the caller cannot tell them apart.
std::unique_ptr<DeviceCapInfo> CKVCamera::CapsProfileList(const char* profileKey) {
  // The bundle's open lock is taken, inside IsCameraConnect, before the profile lock, never under it.
  if (!IsCameraConnect()) return nullptr;
  KorvaneLRLockGuard hold(m_csDependent);
  if (m_pDependent == nullptr) return nullptr;
  CKVCameraDependent* profile = m_pDependent;
  // The captured profile pointer is used only while ListRead runs, thus under the profile lock.
  // The function must not be kept for later.
  return ListRead([profile, profileKey](long* count, long* values) {
    return profile->GetCameraCapsInfo(profileKey, nullptr, count, values);
  });
}

// Reads the whole list and throws it away, so each call costs a connection check, the profile lock
// and both profile calls.
bool CKVCamera::IsProfileListed(const char* profileKey) { return CapsProfileList(profileKey) != nullptr; }

// Makes one try for one key. Keys with an SDK call of their own come first, then the three row
// tables, then CapsSpecialRow. GetCameraCapsInfo holds m_csCamera around it.
CKVCamera::CapsAttemptResult CKVCamera::CapsAttempt(const char* key) {
  CapsAttemptResult none{nullptr, false};
  // Tested again on every attempt, so a retry ends when the key is no longer scheduled after the
  // pause.
  if (!CapsKeyScheduled(key) || m_pZSDKAPI == nullptr) return none;
  IKorvaneLR_ZSDKAPI* sdk = m_pZSDKAPI;
  const std::string_view k(key);
  const bool cc = IsUseCameraCapInfoSupport();
  const auto capProp = [sdk](long code) {
    return ListCall([sdk, code](long* count, long* values) { return camera::KlrCapProp(sdk, code, count, values); });
  };
  // A failed list passes through as null with askedCamera true, so the retry loop goes on to ask
  // for the error number.
  const auto named = [this](std::unique_ptr<DeviceCapInfo> caps, CapsNameValue* table, bool cameraOrder = false) {
    if (caps) SetValue2Name(table, caps.get(), cameraOrder);
    return CapsAttemptResult{std::move(caps), true};
  };
  // A profile that cannot answer fails the attempt without a camera call. A null table names by
  // the hundredths rule.
  const auto fromProfile = [this](const char* profileKey, CapsNameValue* table) {
    auto caps = CapsProfileList(profileKey);
    if (!caps) return CapsAttemptResult{nullptr, false};
    if (table != nullptr)
      SetValue2Name(table, caps.get(), false);
    else
      Aperture_SetValue2Name(caps.get());
    return CapsAttemptResult{std::move(caps), true};
  };

  if (k == "AEMode") {
    auto caps = ListRead([sdk](long* c, long* v) { return sdk->KLR_CapAEMode(c, v); });
    if (caps) SortValues(*caps, compare_AEMode);
    return named(std::move(caps), CapNameValue_AEMode);
  }
  if (k == "ShutterSpeed") {
    auto caps = ListRead([sdk](long* c, long* v) {
      // The SDK call wants a place for the bulb answer, but the record has no use for it, so it
      // ends with the lambda.
      long bulb = 0;
      return sdk->KLR_CapShutterSpeed(c, v, &bulb);
    });
    return named(std::move(caps), cc ? CapNameValue_ShutterSpeedCameraCaps() : CapNameValue_ShutterSpeed());
  }
  if (k == "Sensitivity" || k == "WBMode") {
    const bool iso = k == "Sensitivity";
    auto caps = ListRead([sdk, iso](long* c, long* v) {
      return iso ? sdk->KLR_CapSensitivity(c, v) : sdk->KLR_CapWBMode(c, v);
    });
    // Sorted only outside camera-capability mode; within it the values go to the naming step in
    // the order the camera gave them.
    if (caps && !cc) SortValues(*caps, iso ? compare_Sensitivity : compare_wbmode);
    return named(std::move(caps), iso ? CapNameValue_Sensitivity : CapNameValue_WBMode);
  }
  if (k == "WBColorTemp") {
    auto caps = ListRead([sdk](long* c, long* v) { return sdk->KLR_CapWBColorTemp(c, v); });
    // Must return before the sort, which would otherwise go through a null record.
    if (!caps) return {nullptr, true};
    std::sort(caps->m_vecValue.begin(), caps->m_vecValue.end());
    // Models with a step setting get their names from the number itself, so 5600 reads 5600K. The
    // others use the fixed table.
    if (IsWBColorTempStepSupport()) {
      SetValue2NameFormat("%dK", caps.get());
      return {std::move(caps), true};
    }
    return named(std::move(caps), CapNameValue_WBColorTemp);
  }
  if (k == "ExposureBias")
    return named(ListRead([sdk](long* c, long* v) { return sdk->KLR_CapExposureBias(c, v); }),
                 CapNameValue_ExposureBias);
  if (k == "DynamicRange")
    return named(ListRead([sdk](long* c, long* v) { return sdk->KLR_CapDynamicRange(c, v); }),
                 CapNameValue_DynamicRange);
  if (k == "DriveMode")
    return named(ListRead([sdk](long* c, long* v) { return sdk->KLR_CapDriveMode(c, v); }), CapNameValue_DriveMode);
  if (k == "MeteringMode") {
    auto caps = ListRead([sdk](long* c, long* v) { return sdk->KLR_CapMeteringMode(c, v); });
    // Drisk decides both the table and the sorting. Other models share the second table and are
    // sorted only outside camera-capability mode.
    const bool drisk = IsDrisk();
    if (caps && drisk) SortValues(*caps, compare_MeteringMode);
    if (caps && !drisk && !cc) SortValues(*caps, compare_MeteringMode_Pelun);
    return named(std::move(caps), drisk ? CapNameValue_MeteringMode : CapNameValue_MeteringMode_Pelun);
  }
  if (k == "Aperture") {
    // The aperture list depends on the lens zoom position. It is read once and used for both the
    // count and the values, so the two calls ask about the same position.
    long position = 0;
    if (sdk->KLR_GetLensZoomPos(&position) != 0) return {nullptr, true};
    auto caps = ListRead([sdk, position](long* c, long* v) { return sdk->KLR_CapAperture(position, c, v); });
    if (caps) Aperture_SetValue2Name(caps.get());
    return {std::move(caps), true};
  }
  if (k == "CapRelease") {
    const bool seamless = IsReleaseSeamlessSupport();
    // The values are returned without names, whichever of the two calls supplied them.
    return {ListRead([sdk, seamless](long* c, long* v) {
              return seamless ? sdk->KLR_CapReleaseEx(c, v) : sdk->KLR_CapRelease(c, v);
            }),
            true};
  }
  if (k == "Mode") {
    if (!cc) return fromProfile("Mode", CapNameValue_Mode);
    return named(ListRead([sdk](long* c, long* v) { return sdk->KLR_CapMode(c, v); }), CapNameValue_Mode);
  }
  if (k == "ImageSize") {
    if (cc) return named(ListRead(capProp(kCapImageSize)), CapNameValue_ImageSize);
    // The profile keeps a separate size list for crop mode. In camera-capability mode the crop
    // state is not asked for here.
    return fromProfile(CapsCropModeOn() ? "ImageSizeCropOn" : "ImageSize", CapNameValue_ImageSize);
  }
  if (k == "PerformanceSettings") {
    // Types 2, 3 and 4 have tables of their own when the camera gives the list. From the profile
    // only type 2 does: type 3 takes the Karso table in the first case and the general one in the
    // second.
    const long type = GetPerformanceStringType();
    if (cc) {
      CapsNameValue* table = type == 2   ? CapNameValue_Performance_AFPriorityNormal
                             : type == 3 ? CapNameValue_Performance_Karso
                             : type == 4 ? CapNameValue_Performance_Miret
                                         : CapNameValue_Performance;
      return named(ListRead(capProp(kCapPerformanceSettings)), table);
    }
    return fromProfile("PerformanceSettings",
                       type == 2 ? CapNameValue_Performance_AFPriorityNormal : CapNameValue_Performance);
  }
  if (const CameraOrProfileRow* row = FindRow(kCameraOrProfileRows, k)) {
    if (cc) return named(ListRead(capProp(row->apiCode)), row->table);
    return fromProfile(row->profileKey, row->table);
  }
  if (const ProfileRow* row = FindRow(kProfileRows, k)) {
    const bool cropOn = std::string_view(row->profileKey) != row->profileKeyCropOn && CapsCropModeOn();
    return fromProfile(cropOn ? row->profileKeyCropOn : row->profileKey, row->table);
  }
  if (const CameraOnlyRow* row = FindRow(kCameraOnlyRows, k)) {
    // Outside camera-capability mode these keys end without a camera call, so the retry loop stops
    // at once.
    if (!cc) return none;
    return named(ListRead(capProp(row->apiCode)), row->table, row->cameraOrder);
  }
  return CapsSpecialRow(k, cc);
}

// Handles the keys whose calls take extra arguments, fill several lists or depend on a support
// check. It follows the contract of CapsAttempt: none means the camera was not asked, and a null
// record with true means the camera failed.
CKVCamera::CapsAttemptResult CKVCamera::CapsSpecialRow(std::string_view k, bool cc) {
  CapsAttemptResult none{nullptr, false};
  IKorvaneLR_ZSDKAPI* sdk = m_pZSDKAPI;
  // A closed gate reports askedCamera false, so an unsupported key is not retried and no older
  // error number is mistaken for its own.
  const auto gated = [this, sdk](bool gate, long code, CapsNameValue* table) {
    if (!gate) return CapsAttemptResult{nullptr, false};
    auto caps = ListRead([sdk, code](long* c, long* v) { return camera::KlrCapProp(sdk, code, c, v); });
    if (caps) SetValue2Name(table, caps.get(), false);
    return CapsAttemptResult{std::move(caps), true};
  };
  if (k == "PortraitEnhancer")
    return gated(IsPortraitEnhancerSpeedSupport(), kCapPortraitEnhancer, CapNameValue_PortraitEnhancer);
  if (k == "MaskSetting") return gated(IsMaskSettingSupport(), kCapMaskSetting, CapNameValue_MaskSetting);
  if (k == "HardSwitch")
    return gated(IsAPISupport(kGetRemoteCtrlDialSetting), kCapRemoteCtrlDialSetting, CapNameValue_HardSwitch);

  if (k == "AFMode") {
    if (!cc) return none;
    // Taken once before the list is read, so that the count and the values belong to the same
    // angle.
    const long angle = CapsAFAngle();
    auto caps = ListRead([sdk, angle](long* c, long* v) { return camera::KlrCapProp(sdk, kCapAFMode, angle, c, v); });
    if (caps) SetValue2Name(CapNameValue_AFModeDriskFW4_00, caps.get(), false);
    return {std::move(caps), true};
  }
  if (k == "LensZoomPos") {
    // ListRead handles a single list, while this call fills three of equal length, so the same
    // steps are written out: ask for the count, check it, size all three, then fetch them in one
    // call.
    long count = 0;
    if (sdk->KLR_CapLensZoomPos(&count, nullptr, nullptr, nullptr) != 0 || count < 1 || count > kMaxCapsValues)
      return {nullptr, true};
    auto caps = std::make_unique<DeviceCapInfo>();
    caps->m_nForm = 1;
    for (auto* list : {&caps->m_pValueList3->m_vecValue1, &caps->m_pValueList3->m_vecValue2,
                       &caps->m_pValueList3->m_vecValue3})
      list->assign(static_cast<std::size_t>(count), 0);
    if (sdk->KLR_CapLensZoomPos(&count, caps->m_pValueList3->m_vecValue1.data(),
                                caps->m_pValueList3->m_vecValue2.data(), caps->m_pValueList3->m_vecValue3.data()) != 0)
      return {nullptr, true};
    return {std::move(caps), true};
  }
  if (k == "FocusMode") {
    auto caps = std::make_unique<DeviceCapInfo>();
    // A fixed table answers here without the camera. The false flag does no harm, because
    // GetCameraCapsInfo looks at the record first.
    if (!IsPriorityModeIntegrationSupport() || !cc) {
      const bool integration = IsPriorityModeIntegrationSupport();
      SetCapsValue(integration ? CapNameValue_FocusMode : CapNameValue_FocusModeControllPain, caps.get());
      SortValues(*caps, integration ? compare_FocusMode : compare_FocusModeControllPain);
      return {std::move(caps), false};
    }
    // The count is asked for separately because ListRead treats a count below 1 as a failure. Here
    // 0 is a real answer, and an empty record keeps the retry loop from starting.
    long count = 0;
    if (camera::KlrCapProp(sdk, kCapFocusMode, &count, static_cast<long*>(nullptr)) != 0) return {nullptr, true};
    if (count < 1) return {std::move(caps), true};  // the camera offers none: an empty record is the answer
    caps = ListRead([sdk](long* c, long* v) { return camera::KlrCapProp(sdk, kCapFocusMode, c, v); });
    if (caps) SetValue2Name(CapNameValue_FocusMode, caps.get(), false);
    return {std::move(caps), true};
  }
  if (k == "FocusPos") {
    if (IsDrisk()) return none;
    return {CapsFocusPos(), true};
  }
  if (k == "WBTune") {
    if (!cc) return none;
    // The tune range belongs to one white-balance mode, so the mode comes from a copy of the
    // latest condition. If that mode was not read successfully, the camera is not asked. A later
    // change of mode makes the range outdated.
    KVCAMERA_CONDITION condition;
    CopyCondition(&condition);
    if (condition.base.whiteBalanceModeResult != 0) return none;
    auto caps = std::make_unique<DeviceCapInfo>();
    const long mode = static_cast<long>(condition.base.whiteBalanceMode);
    if (camera::KlrCapProp(sdk, kCapWhiteBalanceTune, mode, &caps->m_lRange[0], &caps->m_lRange[1],
                           &caps->m_lRange[2], &caps->m_lRange[3]) != 0)
      return {nullptr, true};
    return {std::move(caps), true};
  }
  if (k == "CapLensZoomOperation") {
    if (!cc) return none;
    long settings = 0;
    long speeds = 0;
    // A typed null for the count pass. Inside this block it hides the outer none, so the failure
    // returns below spell out their result.
    long* none = nullptr;
    // At least one speed is required, while 0 settings are accepted, because only the speeds go
    // into the record.
    if (camera::KlrCapProp(sdk, kCapZoomOperation, &settings, none, &speeds, none) != 0 || speeds < 1 ||
        speeds > kMaxCapsValues || settings < 0 || settings > kMaxCapsValues)
      return {nullptr, true};
    auto caps = std::make_unique<DeviceCapInfo>();
    caps->m_nForm = 1;
    caps->m_vecValue.assign(static_cast<std::size_t>(speeds), 0);
    // The call fills both lists at once, so the settings need room although they are thrown away.
    // The extra element keeps data() pointing at real storage when settings is 0.
    std::vector<long> scratch(static_cast<std::size_t>(settings) + 1, 0);
    if (camera::KlrCapProp(sdk, kCapZoomOperation, &settings, scratch.data(), &speeds, caps->m_vecValue.data()) != 0)
      return {nullptr, true};
    return {std::move(caps), true};
  }
  if (k == "ColorMonochrome") {
    if (!cc) return none;
    long warmCool = 0;
    long redGreen = 0;
    long* none = nullptr;
    // Both counts must lie between 1 and the limit before either list is allocated. The two lists
    // may differ in length, and one call fills both.
    if (camera::KlrCapProp(sdk, kCapMonochromaticColor, &warmCool, &redGreen, none, none) != 0 || warmCool < 1 ||
        redGreen < 1 || warmCool > kMaxCapsValues || redGreen > kMaxCapsValues)
      return {nullptr, true};
    auto caps = std::make_unique<DeviceCapInfo>();
    caps->m_nForm = 1;
    caps->m_pValueList2->m_vecValue1.assign(static_cast<std::size_t>(warmCool), 0);
    caps->m_pValueList2->m_vecValue2.assign(static_cast<std::size_t>(redGreen), 0);
    if (camera::KlrCapProp(sdk, kCapMonochromaticColor, &warmCool, &redGreen, caps->m_pValueList2->m_vecValue1.data(),
                           caps->m_pValueList2->m_vecValue2.data()) != 0)
      return {nullptr, true};
    return {std::move(caps), true};
  }
  return none;  // no row: "TransparentFrameInfo" and any key nobody lists
}

// The focus-position range can only be read in manual focus: switch to it and back. A failed switch
// back would leave the user's camera in manual focus, so it is retried like a property write.
std::unique_ptr<DeviceCapInfo> CKVCamera::CapsFocusPos() {
  IKorvaneLR_ZSDKAPI* sdk = m_pZSDKAPI;
  // Held from before the switch until the mode is back, so another holder of this mutex does not
  // run while manual focus is only borrowed.
  std::lock_guard<std::mutex> turn(m_focusSwitchAndBlockTransfer);
  long mode = 0;
  bool switched = false;
  // When the mode cannot be read nothing is switched, since there would be no value to put back. A
  // camera already in manual focus needs neither step.
  if (camera::KlrGetProp(sdk, kGetFocusMode, &mode) == 0 && mode != kFocusModeManual) {
    camera::KlrSetProp(sdk, kSetFocusMode, kFocusModeManual);
    // Set whatever the switch returned, so the old mode is written back even when the camera
    // reported a failure.
    switched = true;
  }
  auto caps = std::make_unique<DeviceCapInfo>();
  caps->m_nForm = 2;
  caps->m_lRange[0] = 64;
  caps->m_lRange[1] = 0x10000;
  long size = 64;
  const bool read = camera::KlrCapProp(sdk, kCapFocusPos, &size, caps->m_lRange) == 0;
  // Slots 0 and 1 were preset above and say nothing about the answer, so only slots 2 to 6 are
  // tested. Five zeros count as no range even if the call succeeded; one other value is enough to
  // keep the record.
  const bool empty = std::all_of(caps->m_lRange + 2, caps->m_lRange + 7, [](long v) { return v == 0; });
  // No return here: the focus mode still has to be put back after a failed read.
  if (!read || empty) caps.reset();
  if (switched) {
    // The rule gets the error number of each failed write and decides whether to go on, with 5000
    // ms as its time limit. An unreadable error number ends the loop as well.
    camera::RetryRule retry(camera::QuestionsOf(m_pCameraServices), kFocusRestoreTimeoutMs);
    for (;;) {
      if (camera::KlrSetProp(sdk, kSetFocusMode, mode) == 0) break;
      long apiCode = 0;
      long error = 0;
      if (sdk->KLR_GetErrorNumber(&apiCode, &error) != 0 || !retry.Again(error)) {
        debugmsg("GetCameraCapsInfo FocusPos: focus mode 0x%lx not restored, error 0x%lx", mode, error);
        break;
      }
    }
  }
  // The result depends on the read alone; a focus mode that could not be restored is logged and
  // does not discard the range.
  return caps;
}
