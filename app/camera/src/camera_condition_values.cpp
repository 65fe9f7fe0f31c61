// Property values by name cut out of a condition record, with their display texts and statuses;
// the pseudo keys computed from the model profile; written values stored back into the cache.
#include <array>
#include <cstring>
#include <string>

#include "camera/caps_name_value.h"
#include "camera/condition_fields.h"
#include "camera/kv_camera.h"
#include "camera/shutter_speed_names.h"
#include "models/camera_dependent.h"

namespace {

struct NamedField {
  const char* key;
  CapsNameValue* names;  // the value-name table of its display text
};

// Single values shown with a text of their table.
constexpr std::array kNamedFields = std::to_array<NamedField>({
    {"Mode", CapNameValue_Mode},
    {"AEMode", CapNameValue_AEMode},
    {"Sensitivity", CapNameValue_Sensitivity},
    {"ExposureBias", CapNameValue_ExposureBias},
    {"WBMode", CapNameValue_WBMode},
    {"DynamicRange", CapNameValue_DynamicRange},
    {"ImageSize", CapNameValue_ImageSize},
    {"ImageQuality", CapNameValue_ImageQuality},
    {"ImageFormat", CapNameValue_ImageFormat},
    {"FilmSimulation", CapNameValue_FilmSimulation},
    {"DriveMode", CapNameValue_DriveMode},
    {"FocusMode", CapNameValue_FocusMode},
    {"Color", CapNameValue_Color},
    {"Sharpness", CapNameValue_Sharpness},
    {"HighLightTone", CapNameValue_HighLightTone},
    {"ShadowTone", CapNameValue_ShadowTone},
    {"NoiseReducation", CapNameValue_NoiseReducation},
    {"LongExposureNR", CapNameValue_LongExposureNR},
    {"ColorSpace", CapNameValue_ColorSpace},
    {"ISMode", CapNameValue_ISMode},
    {"LensISSwitch", CapNameValue_LensISSwitch},
    {"WideDynamicRange", CapNameValue_WideDynamicRange},
    {"GrainEffect", CapNameValue_GrainEffect},
    {"Shadowing", CapNameValue_Shadowing},
    {"SmoothSkinEffect", CapNameValue_SmoothSkinEffect},
    {"BlueEffect", CapNameValue_ColorChromeBlue},
    {"ClarityMode", CapNameValue_Clarity},
    {"LocalToneMapping", CapNameValue_LocalToneMapping},
    {"DRangePriorityEx", CapNameValue_DRangePriorityEx},
    {"AIAssist", CapNameValue_AIAssist},
    {"PortraitEnhancer", CapNameValue_PortraitEnhancer},
    {"BlackImageTone", CapNameValue_BlackImageTone},
    {"RAWCompression", CapNameValue_RAWCompression},
    {"MaskSetting", CapNameValue_MaskSetting},
    {"FaceDetectionSetting", CapNameValue_FaceDetectionSetting},
    {"FaceEyeDetectionSetting", CapNameValue_FaceEyeDetectionSetting},
    {"SubjectDetectionSetting", CapNameValue_SubjectDetectionSettings},
    {"FocusLimiterMode", CapNameValue_FocusLimiterMode},
    {"DigitalTeleconverter", CapNameValue_DigitalTeleconverter},
    {"LensZoomSpeed", CapNameValue_LensZoomSpeed},
    {"HardSwitch", CapNameValue_HardSwitch},
    {"DispMMode", CapNameValue_DispMMode},
    {"FrameGuideMode", CapNameValue_FrameGuideMode},
    {"DateTimeDispFormat", CapNameValue_DateTimeDispFormat},
    {"CropMode", CapNameValue_CropMode},
    {"SportsFinderMode", CapNameValue_SportsFinderMode},
});

// Single values held without a text.
constexpr std::array kPlainFields = std::to_array<const char*>({
    "ThroughImageZoom",
    "LiveViewImageSize",
    "MediaRecord",
    "FocusPos",
    "PreAFMode",
    "ReleaseStatus",
    "InterlockAEAFArea",
    "FocusScaleUnit",
    "LensZoomPos",
    "LensZoomPosCapability",
    "FunctionLock",
    "FunctionCategoryLock1",
    "FunctionCategoryLock2",
    "FunctionCategoryLock3",
});

const NamedField* FindNamedField(std::uint64_t hash) {
  for (const NamedField& row : kNamedFields)
    if (to_int(row.key) == hash) return &row;
  return nullptr;
}

bool IsPlainField(std::uint64_t hash) {
  for (const char* key : kPlainFields)
    if (to_int(key) == hash) return true;
  return false;
}

struct PseudoKey {
  const char* key;
  long minParams;
  bool exact;
  std::array<const char*, 6> outputs;
  long passed;  // parameters handed to the profile; -1 all
};

constexpr std::array kPseudoKeys = std::to_array<PseudoKey>({
    {"ValidateAFArea", 3, true, {"VALIDATE_AFAREA_W", "VALIDATE_AFAREA_H"}, -1},
    {"CustomWBSize", 1, false, {"CUSTOM_WB_SIZE_SCALE_W", "CUSTOM_WB_SIZE_SCALE_H"}, 1},
    {"FocusSizeZoneCustom", 1, true, {"FOCUSSIZE_SCALE"}, 1},
    {"FocusSizeZone", 1, false, {"FOCUSSIZE_SCALE_W", "FOCUSSIZE_SCALE_H", "FOCUSSIZE_H", "FOCUSSIZE_V"}, 1},
    {"FocusSizeSingle", 1, false, {"FOCUSSIZE_SCALE_W", "FOCUSSIZE_SCALE_H"}, 1},
    {"AFAreaPoint",
     5,
     true,
     {"AFAREA_POINT_X", "AFAREA_RANGE_MAX_X", "AFAREA_RANGE_MIN_X", "AFAREA_POINT_Y", "AFAREA_RANGE_MAX_Y",
      "AFAREA_RANGE_MIN_Y"},
     -1},
    {"AFAreaPointZoneCustom",
     3,
     true,
     {"AFAREA_RANGE_MAX_X", "AFAREA_RANGE_MIN_X", "AFAREA_RANGE_MAX_Y", "AFAREA_RANGE_MIN_Y"},
     -1},
    {"PhaseDiffrenceSize", 2, true, {"PHASE_DIFFRENCE_SIZE_H", "PHASE_DIFFRENCE_SIZE_V"}, -1},
    {"BlackBeltSize",
     2,
     true,
     {"LIVEVIEW_SIZE_H", "LIVEVIEW_SIZE_V", "BLACKBELT_LEFT", "BLACKBELT_RIGHT", "BLACKBELT_TOP", "BLACKBELT_BOTTOM"},
     -1},
    {"FocusAreaSizeLimit",
     2,
     true,
     {"FOCUS_AREA_SIZE_LIMIT_MAX_X", "FOCUS_AREA_SIZE_LIMIT_MIN_X", "FOCUS_AREA_SIZE_LIMIT_MAX_Y",
      "FOCUS_AREA_SIZE_LIMIT_MIN_Y", "FOCUS_AREA_SIZE_LIMIT_SIZE"},
     -1},
    {"Zoom", 1, true, {"ZOOM_SLIDER_INDEX", "THROUGH_ZOOM", "APP_ZOOM"}, 1},
    {"ZoomAFAreaRange", 2, true, {"AFAREA_RANGE_X", "AFAREA_RANGE_Y"}, -1},
});

const PseudoKey* FindPseudoKey(std::uint64_t hash) {
  for (const PseudoKey& row : kPseudoKeys)
    if (to_int(row.key) == hash) return &row;
  return nullptr;
}

template <class T>
T Copied(const T& packed) {
  T copy;
  std::memcpy(&copy, &packed, sizeof copy);
  return copy;
}

}  // namespace

bool CKVCamera::ComputePseudoKey(DevicePropValue* value, std::uint64_t hash) {
  const PseudoKey* row = FindPseudoKey(hash);
  if (!row) return false;
  std::vector<long> params = value->m_vecParam;
  long wanted = row->minParams;
  if (hash == to_int("ZoomAFAreaRange"))
    wanted = IsDigitalTeleconverterSupport() ? 4 : IsLiveviewSeanlessSupport() ? 3 : 2;
  const long have = static_cast<long>(params.size());
  bool served = row->exact ? have == wanted : have >= wanted;
  if (hash == to_int("FocusAreaSizeLimit")) served = served && IsFocusAreaSizeLimit();
  const char* property = row->key;
  if (hash == to_int("Zoom") && IsCropModeOn()) property = "ZoomCropOn";
  if (hash == to_int("ZoomAFAreaRange") && IsCropModeOn()) property = "ZoomAFAreaRangeCropOn";
  if ((hash == to_int("AFAreaPoint") || hash == to_int("PhaseDiffrenceSize")) && served && IsDrisk()) params[0] = 1;
  if (row->passed >= 0 && served) params.resize(static_cast<std::size_t>(row->passed));

  const bool connected = IsCameraConnect();
  KorvaneLRLockGuard profile(m_csDependent);
  if (!served || !m_pDependent || !connected) {
    value->m_lStatus = -1;
    return true;
  }
  std::map<std::string, long> outputs;
  long status = -1;
  for (const char* output : row->outputs) {
    if (!output) break;
    long result = 0;
    status = m_pDependent->GetCameraPropWithKeys(property, output, &result, params);
    outputs[output] = result;
  }
  value->setMapLongValue(&outputs);
  value->m_lStatus = status;
  return true;
}

long CKVCamera::ConditionAngle(DevicePropValue* value) {
  return value->m_vecParam.empty() ? GetDefaultAngle() : value->m_vecParam.front();
}

void CKVCamera::GetDevicePropFromCameraCondition(DevicePropValue* value, const char* name,
                                                 const KVCAMERA_CONDITION* record) {
  const std::string key = DevicePropMap::GetOrgKeyName(name);
  const std::uint64_t hash = to_int(key);
  const KVCAMERA_CONDITION& r = *record;
  if (const ConditionField* field = FindConditionField(hash);
      field && (FindNamedField(hash) || IsPlainField(hash) || hash == to_int("PerformanceSettings"))) {
    const long v = ConditionLong(r, field->value);
    value->setLogValue(v);
    value->m_lStatus = ConditionLong(r, field->status);
    if (const NamedField* named = FindNamedField(hash)) value->m_strValueName = ValueText(named->names, v);
    if (hash == to_int("PerformanceSettings")) value->m_strValueName = ValueText(PerformanceNames(), v);
    if (hash == to_int("CropMode") || hash == to_int("SportsFinderMode")) value->m_vecParam.push_back(r.CropModeSecond);
    return;
  }
  auto longWithText = [&](long v, long status, std::string text) {
    value->setLogValue(v);
    value->m_lStatus = status;
    value->m_strValueName = std::move(text);
  };
  auto hold = [&](const auto& record, long status, auto setter) {
    auto copy = Copied(record);
    (value->*setter)(&copy);
    value->m_lStatus = status;
  };
  switch (hash) {
    case to_int("ShutterSpeed"):
      longWithText(r.base.shutterSpeed, r.base.shutterSpeedResult,
                   ValueText(CapNameValue_ShutterSpeed(), r.base.shutterSpeed));
      return;
    case to_int("Aperture"):
      longWithText(r.base.aperture, r.base.apertureResult, ApertureText(r.base.aperture));
      return;
    case to_int("BulbShoot"):
      longWithText(r.base.shutterSpeedExtension, r.base.shutterSpeedResult,
                   ValueText(CapNameValue_Bulb, r.base.shutterSpeedExtension));
      return;
    case to_int("WBColorTemp"): {
      const long t = r.base.colorTemperature;
      longWithText(t, r.base.colorTemperatureResult,
                   IsWBColorTempStepSupport() ? std::to_string(t) + "K" : ValueText(CapNameValue_WBColorTemp, t));
      return;
    }
    case to_int("MeteringMode"):
      longWithText(r.MeteringMode, r.MeteringModeStatus,
                   ValueText(IsDrisk() ? CapNameValue_MeteringMode : CapNameValue_MeteringMode_Pelun, r.MeteringMode));
      return;
    case to_int("NumberFocusPoint"):
      longWithText(r.NumberFocusPoint, r.NumberFocusPointStatus, FocusPointText(r.NumberFocusPoint));
      return;
    case to_int("Battery"):
      longWithText(r.Battery, r.BatteryStatus, ValueText(CapNameValue_Battery, r.Battery));
      return;
    case to_int("Battery2"):
      longWithText(r.Battery2, r.BatteryStatus, ValueText(CapNameValue_Battery, r.Battery2));
      return;
    case to_int("BatteryGrip"):
      longWithText(r.BatteryGrip, r.BatteryStatus, ValueText(CapNameValue_Battery, r.BatteryGrip));
      return;
    case to_int("BatteryGrip2"):
      longWithText(r.BatteryGrip2, r.BatteryStatus, ValueText(CapNameValue_Battery, r.BatteryGrip2));
      return;
    case to_int("BodyBatteryRatio"):
      longWithText(r.BodyBatteryRatio, r.BatteryStatus, ValueText(CapNameValue_Battery, r.Battery));
      return;
    case to_int("BodyBattery2Ratio"):
      longWithText(r.BodyBattery2Ratio, r.BatteryStatus, ValueText(CapNameValue_Battery, r.Battery2));
      return;
    case to_int("GripBatteryRatio"):
      longWithText(r.GripBatteryRatio, r.BatteryStatus, ValueText(CapNameValue_Battery, r.BatteryGrip));
      return;
    case to_int("GripBattery2Ratio"):
      longWithText(r.GripBattery2Ratio, r.BatteryStatus, ValueText(CapNameValue_Battery, r.BatteryGrip));
      return;
    case to_int("UserComment"):
    case to_int("sRGBFilenamePrefix"):
    case to_int("AdobeRGBFilenamePrefix"): {
      // Fixed fields that the camera fills: the text ends at the field's end at the latest.
      const char* text = hash == to_int("UserComment")          ? r.UserComment
                         : hash == to_int("sRGBFilenamePrefix") ? r.sRGBFilenamePrefix
                                                                : r.AdobeRGBFilenamePrefix;
      const std::size_t size = hash == to_int("UserComment") ? sizeof r.UserComment : sizeof r.sRGBFilenamePrefix;
      const std::string held(text, strnlen(text, size));
      value->SetStringValue(held.c_str());
      value->m_lStatus = hash == to_int("UserComment")          ? r.UserCommentStatus
                         : hash == to_int("sRGBFilenamePrefix") ? r.sRGBFilenamePrefixStatus
                                                                : r.AdobeRGBFilenamePrefixStatus;
      return;
    }
    case to_int("Copyright"): hold(r.Copyright, r.CopyrightStatus, &DevicePropValue::SetCopyright); return;
    case to_int("FoldernameSuffix"): {
      _FOLDER_NAME f{};
      f.number = r.FoldernameSuffixNumber;
      std::memcpy(f.suffix, r.FoldernameSuffix, sizeof f.suffix);
      value->SetFolderName(&f);
      value->m_lStatus = r.FoldernameSuffixStatus;
      return;
    }
    case to_int("MediaCapacity"):
      hold(r.MediaCapacity, r.MediaCapacityStatus, &DevicePropValue::SetMediaCapacity);
      return;
    case to_int("MediaStatus"): hold(r.MediaStatus, r.MediaStatusStatus, &DevicePropValue::SetMediaStatus); return;
    case to_int("WBTune"): hold(r.WBTune, r.WBTuneStatus, &DevicePropValue::SetWhiteBalanceTune); return;
    case to_int("ColorMonochrome"):
      hold(r.ColorMonochrome, r.ColorMonochromeStatus, &DevicePropValue::SetColorMonochrome);
      return;
    case to_int("CommandDialStatus"):
      hold(r.CommandDialStatus, r.CommandDialStatusStatus, &DevicePropValue::SetCommandDialStatus);
      return;
    case to_int("FrameGuideGridInfo"):
      hold(r.FrameGuideGridInfo, r.FrameGuideGridInfoStatus, &DevicePropValue::SetFrameGuideGridInfo);
      return;
    case to_int("CropAreaFrameInfo"):
      hold(r.CropAreaFrameInfo, r.CropAreaFrameInfoStatus, &DevicePropValue::SetCropAreaFrameInfo);
      return;
    case to_int("TransparentFrameInfo"):
      hold(r.TransparentFrameInfo, r.TransparentFrameInfoStatus, &DevicePropValue::SetTransparentFrameInfo);
      return;
    case to_int("CustomWBMode1"):
    case to_int("CustomWBMode2"):
    case to_int("CustomWBMode3"):
    case to_int("CustomWBMode4"):
    case to_int("CustomWBMode5"): {
      const int slot = key.back() - '1';
      hold(r.CustomWBMode[slot], r.CustomWBModeStatus[slot], &DevicePropValue::SetCustomWBMode);
      return;
    }
    case to_int("AFMode"): {
      const long angle = ConditionAngle(value);
      if (angle < 0 || angle > 4) {
        value->m_lStatus = -1;
        return;
      }
      longWithText(r.AFMode[angle], r.AFModeStatus[angle], ValueText(CapNameValue_AFMode, r.AFMode[angle]));
      return;
    }
    case to_int("FocusArea"): {
      long angle = ConditionAngle(value);
      if ((IsPelun() || IsVorel()) && !IsCurrentAngleSupport()) angle = 1;
      if (angle < 0 || angle > 4) {
        value->m_lStatus = -1;
        return;
      }
      hold(r.FocusArea[angle], r.FocusAreaStatus[angle], &DevicePropValue::SetFocusArea);
      return;
    }
    case to_int("FocusAreaCustom"): {
      _SDK_AFZoneCustom z = Copied(r.FocusAreaCustom);
      value->SetFocusAreaCustom(&z);
      const bool ok =
          r.FocusAreaCustomStatus[0] == 0 && r.FocusAreaCustomStatus[1] == 0 && r.FocusAreaCustomStatus[2] == 0;
      value->m_lStatus = ok ? 0 : -1;
      return;
    }
    case to_int("FocusLimiter"): {
      _FOCUS_LIMITER f{};
      std::memcpy(f.indicator, r.FocusLimiterIndicator, sizeof f.indicator);
      f.indicatorFlag = r.FocusLimiterIndicatorFlag;
      f.rangeNumber = r.FocusLimiterRangeNumber;
      std::memcpy(f.range, r.FocusLimiterRange, sizeof f.range);
      value->SetFocusLimiter(&f);
      value->m_lStatus = r.FocusLimiterIndicatorStatus == 0 && r.FocusLimiterRangeStatus == 0 ? 0 : -1;
      return;
    }
    default: ComputePseudoKey(value, hash);
  }
}

void CKVCamera::UpdateCameraCondition(const char* name, DevicePropValue* value) {
  const std::uint64_t hash = to_int(name);
  BackupLock lock(*this, kBackupCsWrite);
  if (hash == to_int("LensZoomPos")) {
    const long pair[2] = {value->LongValue(), static_cast<long>(value->m_lStatus)};
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, LensZoomPos), pair, sizeof pair);
  } else if (hash == to_int("FocusLimiter")) {
    const _FOCUS_LIMITER* f = value->FocusLimiterValue();
    const long status = value->m_lStatus;
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusLimiterIndicator), f->indicator, sizeof f->indicator);
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusLimiterIndicatorFlag), &f->indicatorFlag, 8);
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusLimiterIndicatorStatus), &status, 8);
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusLimiterRangeNumber), &f->rangeNumber, 8);
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusLimiterRange), f->range, sizeof f->range);
    StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusLimiterRangeStatus), &status, 8);
  }
}
