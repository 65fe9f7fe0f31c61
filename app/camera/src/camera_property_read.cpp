// Reading properties by name: one straight from the camera, or a whole map from one condition pass.
#include <array>
#include <cstring>

#include "camera/caps_name_value.h"
#include "camera/condition_fields.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "models/camera_dependent.h"

using camera::KlrGetProp;

namespace {

// The keys that an empty map is filled with. Each is used as spelled, so a changed spelling, even
// of "NoiseReducation", changes the key under which a caller finds the value.
constexpr std::array kDefaultMapKeys = std::to_array<const char*>({
    "AEMode",
    "Aperture",
    "ShutterSpeed",
    "BulbShoot",
    "Sensitivity",
    "WBMode",
    "WBColorTemp",
    "ExposureBias",
    "MeteringMode",
    "FocusMode",
    "Battery",
    "Battery2",
    "BatteryGrip",
    "BatteryGrip2",
    "BodyBatteryRatio",
    "BodyBattery2Ratio",
    "GripBatteryRatio",
    "GripBattery2Ratio",
    "FocusArea",
    "ImageSize",
    "DynamicRange",
    "AFMode",
    "MediaCapacity",
    "MediaStatus",
    "MediaRecord",
    "WBTune",
    "ImageQuality",
    "ClarityMode",
    "BlueEffect",
    "ColorMonochrome",
    "FilmSimulation",
    "BlackImageTone",
    "LocalToneMapping",
    "DRangePriorityEx",
    "WideDynamicRange",
    "GrainEffect",
    "Shadowing",
    "SmoothSkinEffect",
    "HighLightTone",
    "ShadowTone",
    "Color",
    "Sharpness",
    "AIAssist",
    "NoiseReducation",
    "LongExposureNR",
    "ColorSpace",
    "SportsFinderMode",
    "LensISSwitch",
    "ISMode",
    "CropMode",
    "DigitalTeleconverter",
    "NumberFocusPoint",
    "FaceEyeDetectionSetting",
    "FaceDetectionSetting",
    "FocusLimiterMode",
    "FocusLimiter",
    "FocusScaleUnit",
    "DateTimeDispFormat",
    "DispMMode",
    "FrameGuideMode",
    "FrameGuideGridInfo",
    "ReleaseStatus",
    "FocusPos",
    "InterlockAEAFArea",
    "Copyright",
    "UserComment",
    "PreAFMode",
    "FoldernameSuffix",
    "sRGBFilenamePrefix",
    "AdobeRGBFilenamePrefix",
    "CropAreaFrameInfo",
    "CustomWBMode1",
    "CustomWBMode2",
    "CustomWBMode3",
    "CustomWBMode4",
    "CustomWBMode5",
    "RAWCompression",
    "PerformanceSettings",
    "CommandDialStatus",
    "DriveMode",
    "Mode",
    "SubjectDetectionSetting",
    "LensZoomPos",
    "LensZoomSpeed",
    "ImageFormat",
    "PortraitEnhancer",
    "MaskSetting",
    "TransparentFrameInfo",
    "HardSwitch",
});
// Adding or removing a key stops the build until this count is changed too.
static_assert(kDefaultMapKeys.size() == 89);

// Indexed by the digit at the end of the "CustomWBMode" names, less one.
constexpr long kCustomWBSlot[5] = {0x8008, 0x8009, 0x800A, 0x800B, 0x800C};
// The angles asked for on bodies with angle support. There is no 3, so that slot in the
// "FocusArea" arrays keeps its starting value.
constexpr long kAngles[] = {0, 1, 2, 4};

}  // namespace

std::span<const char* const> CKVCamera::DefaultPropertyMapKeys() { return kDefaultMapKeys; }

// Writes two longs, the value and a zero, from the offset on. The field there must therefore have
// room for both.
void CKVCamera::StoreConditionPair(std::size_t valueOffset, long value) {
  const long pair[2] = {value, 0};
  StoreConditionBytes(valueOffset, pair, sizeof pair);
}

// Reads one property without a condition pass. updateCache has an effect only for "DriveMode",
// "ReleaseStatus" and "BulbShoot", which also store what they read in the cached condition.
void CKVCamera::GetDeviceProp(const char* name, DevicePropValue* value, signed char updateCache) {
  const std::uint64_t hash = to_int(name);
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  // Returns true only if the read worked and the caller wants the cache updated, so a failed read
  // never reaches the cache. The value is set even on failure, so callers must test m_lStatus
  // first.
  auto dedicated = [&](long (IKorvaneLR_ZSDKAPI::*getter)(long*), CapsNameValue* names) {
    long v = 0;
    value->m_lStatus = api ? (api->*getter)(&v) : camera::kNoForwarder;
    value->setLogValue(v);
    if (names) value->m_strValueName = ValueText(names, v);
    return value->m_lStatus == 0 && updateCache;
  };
  auto generic = [&](long code, CapsNameValue* names) {
    long v = 0;
    const long result = KlrGetProp(api, code, &v);
    value->setLogValue(v);
    value->m_lStatus = result;
    if (names) value->m_strValueName = ValueText(names, v);
  };
  switch (hash) {
    case to_int("Mode"): dedicated(&IKorvaneLR_ZSDKAPI::KLR_GetMode, CapNameValue_Mode); return;
    case to_int("AEMode"): dedicated(&IKorvaneLR_ZSDKAPI::KLR_GetAEMode, CapNameValue_AEMode); return;
    case to_int("ExposureBias"): dedicated(&IKorvaneLR_ZSDKAPI::KLR_GetExposureBias, CapNameValue_ExposureBias); return;
    case to_int("DriveMode"):
      if (dedicated(&IKorvaneLR_ZSDKAPI::KLR_GetDriveMode, CapNameValue_DriveMode))
        StoreConditionPair(offsetof(KVCAMERA_CONDITION, DriveMode), value->LongValue());
      return;
    case to_int("ReleaseStatus"):
      if (dedicated(&IKorvaneLR_ZSDKAPI::KLR_GetReleaseStatus, nullptr))
        StoreConditionPair(offsetof(KVCAMERA_CONDITION, ReleaseStatus), value->LongValue());
      return;
    case to_int("LensZoomPos"): dedicated(&IKorvaneLR_ZSDKAPI::KLR_GetLensZoomPos, nullptr); return;
    // One camera call gives both the shutter speed and the bulb value. The caller gets only the
    // bulb value, while the cache takes both, so that the two stay from the same read.
    case to_int("BulbShoot"): {
      long speed = 0, bulb = 0;
      value->m_lStatus = api ? api->KLR_GetShutterSpeed(&speed, &bulb) : camera::kNoForwarder;
      value->setLogValue(bulb);
      if (value->m_lStatus == 0 && updateCache) {
        StoreConditionPair(offsetof(KVCAMERA_CONDITION, base.shutterSpeed), speed);
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, base.shutterSpeedExtension), &bulb, sizeof bulb);
      }
      return;
    }
    case to_int("LensZoomSpeed"): generic(0x227B, CapNameValue_LensZoomSpeed); return;
    case to_int("SubjectDetectionSetting"): generic(0x2247, CapNameValue_SubjectDetectionSettings); return;
    case to_int("FocusMode"): generic(0x2202, nullptr); return;
    case to_int("HardSwitch"): generic(0x429B, CapNameValue_HardSwitch); return;
    case to_int("FocusPos"):
      // On a Drisk body nothing is asked and the value keeps the status and type it came with.
      if (!IsDrisk()) generic(0x2208, nullptr);
      return;
    case to_int("AFMode"): {
      const bool angles = IsCurrentAngleSupport();
      long angle = angles ? GetDefaultAngle() : ProfileAFAngle();
      // A caller can ask for a certain angle through the first parameter. It has an effect only if
      // the call below takes an angle.
      if (!value->m_vecParam.empty()) angle = value->m_vecParam.front();
      long v = -1;
      const bool withAngle = angles || AFModeCallTakesAngle(AFModeCall::kReadWithoutAngleSupport);
      value->m_lStatus = withAngle ? KlrGetProp(api, 0x2204, angle, &v) : KlrGetProp(api, 0x2204, &v);
      value->setLogValue(v);
      return;
    }
    case to_int("FocusArea"): {
      SDK_FocusArea areas[5];
      long results[5];
      // Filling with 0xFF makes each result -1, so an angle that was not read comes out as failed.
      // Asking for angle 3 gives status -1 and an area of 0xFF bytes.
      std::memset(areas, 0xFF, sizeof areas);
      std::memset(results, 0xFF, sizeof results);
      const bool angles = IsCurrentAngleSupport();
      if (angles) {
        for (long a : kAngles) results[a] = KlrGetProp(api, 0x2206, a, &areas[a]);
      } else {
        // Without angle support the camera is read once and only slot 1 is filled, so only angle 1
        // can give a good status here.
        results[1] = KlrGetProp(api, 0x2206, 1L, &areas[1]);
      }
      long angle = GetDefaultAngle();
      if (!value->m_vecParam.empty()) angle = value->m_vecParam.front();
      // Comes after the caller's parameter and overrides it: on these two models without angle
      // support, the one slot that was read is used.
      if ((IsPelun() || IsVorel()) && !angles) angle = 1;
      // The angle may come from the caller and indexes arrays of five, so it has to be checked
      // before either is used.
      if (angle < 0 || angle > 4) {
        value->m_lStatus = -1;
        return;
      }
      value->SetFocusArea(&areas[angle]);
      value->m_lStatus = results[angle];
      return;
    }
    case to_int("CustomWBMode1"):
    case to_int("CustomWBMode2"):
    case to_int("CustomWBMode3"):
    case to_int("CustomWBMode4"):
    case to_int("CustomWBMode5"): {
      SDK_CustomWBArea area{};
      // "CustomWBMode" has 12 letters, so name[12] is the digit: for "CustomWBMode3", '3' - '1' is
      // 2, which picks 0x800A. The case labels keep the digit within 1 to 5.
      const long result = KlrGetProp(api, 0x2354, kCustomWBSlot[name[12] - '1'], &area);
      value->SetCustomWBMode(&area);
      value->m_lStatus = result;
      return;
    }
    case to_int("CommandDialStatus"): {
      long v[4] = {};
      const long result = KlrGetProp(api, 0x216E, &v[0], &v[1], &v[2], &v[3]);
      _COMMAND_DIAL_STATUS dial{};
      std::memcpy(dial.value, v, sizeof v);
      value->SetCommandDialStatus(&dial);
      value->m_lStatus = result;
      return;
    }
    case to_int("FocusLimiter"): {
      _FOCUS_LIMITER limiter{};
      limiter.indicatorFlag = 1;
      const long indicator = KlrGetProp(api, 0x226B, limiter.indicator);
      // In: the room of the record's block, three pairs; out: the pairs the camera listed.
      long number = static_cast<long>(sizeof limiter.range / (2 * sizeof(long)));
      const long range = KlrGetProp(api, 0x226C, &number, limiter.range);
      limiter.rangeNumber = number;
      value->SetFocusLimiter(&limiter);
      // Both calls have to give 0. Any other result is reported as -1, so the camera's own code
      // for the failed part is not passed on.
      value->m_lStatus = indicator == 0 && range == 0 ? 0 : -1;
      return;
    }
    // An unlisted name leaves the value as it came in, and ReadDirectLong then judges it by the
    // status and type it already had.
    default: return;
  }
}

// Fills the whole map from one condition record, so its values belong together. On each early
// return the map stays as the caller passed it, with no error reported other than the statuses
// already in it.
void CKVCamera::GetDeviceProp(DevicePropMap* map, signed char fromCache, RunningFunction function) {
  KVCAMERA_CONDITION record;
  const int result = GetCameraCondition(&record, fromCache, 0, function);
  // The result -2 leaves the caches alone, while any other failure clears them.
  if (result == -2) return;
  if (result != 0) {
    ClearAllcache();
    return;
  }
  // A record without an aperture text is not used. The cached condition is overwritten with zeros,
  // so later cached reads do not find the older values.
  if (record.base.apertureText[0] == '\0') {
    KVCAMERA_CONDITION cleared;
    std::memset(&cleared, 0, sizeof cleared);
    StoreCondition(cleared);
    return;
  }
  // Only an empty map is given the default keys. A map with one key, such as ReadMapLong passes,
  // gets just that key. The null values are placeholders that the loop below fills.
  if (map->empty())
    for (const char* key : kDefaultMapKeys) (*map)[key] = static_cast<void*>(nullptr);
  for (auto& [key, value] : *map) GetDevicePropFromCameraCondition(&value, key.c_str(), &record);
}

// Updates a single entry from the cached condition. A name the map does not hold is skipped first,
// because map[name] would otherwise add it.
void CKVCamera::UpdateDevicePropMapWithKey(DevicePropMap& map, const char* name) {
  if (map.find(name) == map.end()) return;
  KVCAMERA_CONDITION record;
  GetCameraCondition(&record, 1, 0, kRunningNone);
  GetDevicePropFromCameraCondition(&map[name], name, &record);
}
