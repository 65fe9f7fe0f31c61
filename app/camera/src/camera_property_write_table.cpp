// One map entry sent to the camera by the operation its property name chooses, and the written
// value stored in the cached condition after a successful call.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "camera/condition_fields.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "models/camera_dependent.h"
#include "platform/handles.h"

using camera::KlrSetProp;

namespace {

struct LongWrite {
  const char* key;
  long api;
  bool fullWriterOnly;  // SetDeviceProp only
  bool cached;
};

constexpr std::array kLongWrites = std::to_array<LongWrite>({
    {"Color", 0x2105, false, true},
    {"ISMode", 0x2227, false, true},
    {"CropMode", 0x2267, false, true},
    {"SportsFinderMode", 0x2267, false, true},
    {"AIAssist", 0x21A4, false, true},
    {"SmoothSkinEffect", 0x2162, false, true},
    {"FocusMode", 0x2201, false, true},
    {"PreAFMode", 0x2221, false, true},
    {"DispMMode", 0x4205, false, true},
    {"ImageSize", 0x2101, false, true},
    {"Shadowing", 0x2154, false, true},
    {"Sharpness", 0x2103, false, true},
    {"NumberFocusPoint", 0x2257, false, true},
    {"DigitalTeleconverter", 0x2270, true, true},
    {"WideDynamicRange", 0x2156, false, true},
    {"FrameGuideMode", 0x4209, false, true},
    {"ColorSpace", 0x2127, false, true},
    {"ShadowTone", 0x2143, false, true},
    {"HardSwitch", 0x429A, false, true},
    {"BlueEffect", 0x2168, false, true},
    {"LongExposureNR", 0x2145, false, true},
    {"LocalToneMapping", 0x21A7, false, true},
    {"ImageQuality", 0x2129, false, true},
    {"ClarityMode", 0x216C, false, true},
    {"MaskSetting", 0x423C, false, true},
    {"GrainEffect", 0x2152, false, true},
    {"ImageFormat", 0x219E, true, true},
    {"PortraitEnhancer", 0x21A1, false, true},
    {"LensZoomSpeed", 0x227A, false, true},
    {"DRangePriorityEx", 0x21AD, false, true},
    {"FaceDetectionSetting", 0x2135, false, true},
    {"NoiseReducation", 0x2131, false, true},
    {"FilmSimulation", 0x2121, false, true},
    {"RAWCompression", 0x2150, false, true},
    {"InterlockAEAFArea", 0x2265, false, true},
    {"HighLightTone", 0x2141, false, true},
    {"SubjectDetectionSetting", 0x2246, false, true},
    {"FaceEyeDetectionSetting", 0x2255, false, true},
    {"PerformanceSettings", 0x4262, false, true},
    {"BlackImageTone", 0x2158, false, true},
    {"FocusLimiterMode", 0x226D, false, true},
    {"ResetSetting", 0x4020, false, false},
    {"LiveViewImageRatio", 0x3332, true, false},
    {"LiveViewMode", 0x332F, true, false},
});

const LongWrite* FindLongWrite(std::uint64_t hash) {
  for (const LongWrite& row : kLongWrites)
    if (to_int(row.key) == hash) return &row;
  return nullptr;
}

constexpr long kCustomWBSlot[5] = {0x8008, 0x8009, 0x800A, 0x800B, 0x800C};
// The camera takes the second grid only a moment after the first.
constexpr long kFrameGuideGridPauseMs = 100;

}  // namespace

void CKVCamera::CacheWrittenLong(std::uint64_t hash, long value) {
  if (const ConditionField* field = FindConditionField(hash)) StoreConditionBytes(field->value, &value, sizeof value);
}

std::optional<bool> CKVCamera::SendDedicatedLong(std::uint64_t hash, DevicePropValue& entry,
                                                 const WriteOptions& options) {
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  using Setter = long (IKorvaneLR_ZSDKAPI::*)(long);
  Setter setter = nullptr;
  bool cached = true;
  switch (hash) {
    case to_int("Mode"):
      setter = &IKorvaneLR_ZSDKAPI::KLR_SetMode;
      cached = options.cacheModes;
      break;
    case to_int("AEMode"):
      setter = &IKorvaneLR_ZSDKAPI::KLR_SetAEMode;
      cached = options.cacheModes;
      break;
    case to_int("WBMode"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetWBMode; break;
    case to_int("Aperture"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetAperture; break;
    case to_int("DriveMode"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetDriveMode; break;
    case to_int("MeteringMode"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetMeteringMode; break;
    case to_int("DynamicRange"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetDynamicRange; break;
    case to_int("ExposureBias"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetExposureBias; break;
    case to_int("MediaRecord"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetMediaRecord; break;
    case to_int("WBColorTemp"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetWBColorTemp; break;
    case to_int("Sensitivity"): setter = &IKorvaneLR_ZSDKAPI::KLR_SetSensitivity; break;
    case to_int("ForceMode"):
      if (options.standbySet) return false;  // the standby step already switched it
      setter = &IKorvaneLR_ZSDKAPI::KLR_SetForceMode;
      cached = false;
      break;
    case to_int("ShutterSpeed"): break;
    case to_int("LensZoomPos"): break;
    default: return std::nullopt;
  }
  const long value = entry.LongValue();
  if (hash == to_int("ShutterSpeed")) {
    entry.m_lStatus = api ? api->KLR_SetShutterSpeed(value, 0) : camera::kNoForwarder;
  } else if (hash == to_int("LensZoomPos")) {
    RaiseOwnEvent(kEventBeforePowerZoom);
    entry.m_lStatus = api ? api->KLR_SetLensZoomPos(value) : camera::kNoForwarder;
    RaiseOwnEvent(kEventAfterPowerZoom);
  } else {
    entry.m_lStatus = api ? (api->*setter)(value) : camera::kNoForwarder;
  }
  if (entry.m_lStatus == 0 && cached) CacheWrittenLong(hash, value);
  return true;
}

void CKVCamera::RaiseOwnEvent(long event) {
  char** handle = m_pCameraServices ? reinterpret_cast<char**>(m_pCameraServices->GetCameraHandle()) : nullptr;
  ZSDKCallback(handle, event, this);
}

bool CKVCamera::SendPropertyEntry(DevicePropMap& map, DevicePropMap::iterator entry, const WriteOptions& options) {
  const std::string key = DevicePropMap::GetOrgKeyName(entry->first.c_str());
  const std::uint64_t hash = to_int(key);
  DevicePropValue& value = entry->second;
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;

  if (const LongWrite* row = FindLongWrite(hash)) {
    if (row->fullWriterOnly && !options.fullWriter) return false;
    const long v = value.LongValue();
    value.m_lStatus = KlrSetProp(api, row->api, v);
    if (value.m_lStatus == 0 && row->cached) CacheWrittenLong(hash, v);
    return true;
  }
  if (std::optional<bool> sent = SendDedicatedLong(hash, value, options)) return *sent;

  switch (hash) {
    case to_int("AFMode"): {
      const long v = value.LongValue();
      if (IsCurrentAngleSupport()) {
        const long angle = value.m_vecParam.empty() ? GetDefaultAngle() : value.m_vecParam.front();
        if (angle < 0 || angle > 4) return false;
        value.m_lStatus = KlrSetProp(api, 0x2203, angle, v);
        if (value.m_lStatus == 0)
          StoreConditionBytes(offsetof(KVCAMERA_CONDITION, AFMode) + 8 * static_cast<std::size_t>(angle), &v, 8);
        return true;
      }
      if (!IsCameraConnect()) return false;
      long angle;
      {
        KorvaneLRLockGuard profile(m_csDependent);
        if (!m_pDependent) return false;
        angle = m_pDependent->GetAFSettingsDefaultAngle();
      }
      value.m_lStatus = AFModeCallTakesAngle(AFModeCall::kWriteWithoutAngleSupport) ? KlrSetProp(api, 0x2203, 0L, v)
                                                                                    : KlrSetProp(api, 0x2203, v);
      if (value.m_lStatus == 0 && angle >= 0 && angle <= 4)
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, AFMode) + 8 * static_cast<std::size_t>(angle), &v, 8);
      return true;
    }
    case to_int("FocusArea"): {
      SDK_FocusArea area = *value.FocusAreaValue();
      long angle = GetDefaultAngle();
      if ((IsPelun() || IsVorel()) && !IsCurrentAngleSupport()) angle = 1;
      if (!value.m_vecParam.empty()) angle = value.m_vecParam.front();
      if (angle < 0 || angle > 4) return false;
      value.m_lStatus = KlrSetProp(api, 0x2205, angle, &area);
      if (value.m_lStatus == 0)
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FocusArea) + sizeof area * static_cast<std::size_t>(angle),
                            &area, sizeof area);
      return true;
    }
    case to_int("WBTune"): {
      const _WB_TUNE tune = *value.WhiteBalanceTuneValue();
      KVCAMERA_CONDITION cached;
      CopyCondition(&cached);
      value.m_lStatus = KlrSetProp(api, 0x2304, static_cast<long>(cached.base.whiteBalanceMode), tune.red, tune.blue);
      if (value.m_lStatus == 0) StoreConditionBytes(offsetof(KVCAMERA_CONDITION, WBTune), &tune, sizeof tune);
      return true;
    }
    case to_int("FocusPos"): {
      const long v = value.LongValue();
      const bool limiter = IsFocusLimiterSupport();
      if (limiter) RaiseOwnEvent(kEventBeforeFocusLimiterRelease);
      value.m_lStatus = KlrSetProp(api, 0x2207, v);
      if (limiter) RaiseOwnEvent(kEventAfterFocusLimiterRelease);
      if (value.m_lStatus == 0) CacheWrittenLong(hash, v);
      return true;
    }
    case to_int("FocusLimiterPos"): {
      const _FOCUS_LIMITER_POS pos = *value.FocusLimiterPosValue();
      value.m_lStatus = KlrSetProp(api, 0x226A, pos.first, pos.second);
      return true;
    }
    case to_int("ColorMonochrome"): {
      const _COLOR_MONOCHROME c = *value.ColorMonochromeValue();
      value.m_lStatus = KlrSetProp(api, 0x216A, c.first, c.second);
      if (value.m_lStatus == 0) StoreConditionBytes(offsetof(KVCAMERA_CONDITION, ColorMonochrome), &c, sizeof c);
      return true;
    }
    case to_int("FormatMemoryCard"): {
      const long v = value.LongValue();
      value.m_lStatus = IsDrisk() ? KlrSetProp(api, 0x4064) : KlrSetProp(api, 0x4064, v);
      return true;
    }
    case to_int("CustomWBMode1"):
    case to_int("CustomWBMode2"):
    case to_int("CustomWBMode3"):
    case to_int("CustomWBMode4"):
    case to_int("CustomWBMode5"): {
      const std::size_t slot = static_cast<std::size_t>(key.back() - '1');
      SDK_CustomWBArea area = *value.CustomWBModeValue();
      value.m_lStatus = KlrSetProp(api, 0x2353, kCustomWBSlot[slot], &area);
      if (value.m_lStatus == 0)
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, CustomWBMode) + sizeof area * slot, &area, sizeof area);
      return true;
    }
    case to_int("FrameGuideGridInfo"): {
      _FRAME_GUIDE_GRID_INFO grid = *value.FrameGuideGridInfoValue();
      const long first = KlrSetProp(api, 0x4211, 1L, grid.grid1);
      Sleep(kFrameGuideGridPauseMs);
      const long second = KlrSetProp(api, 0x4211, 2L, grid.grid2);
      // Written only when both grids were taken; a failed first grid is reported, not hidden.
      value.m_lStatus = first != 0 ? first : second;
      if (value.m_lStatus == 0)
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FrameGuideGridInfo), &grid, sizeof grid);
      return true;
    }
    case to_int("Copyright"): {
      _COPY_RIGHT c = *value.CopyrightValue();
      c.first[sizeof c.first - 1] = c.second[sizeof c.second - 1] = '\0';
      value.m_lStatus = KlrSetProp(api, 0x4045, c.first, c.second);
      if (value.m_lStatus == 0) StoreConditionBytes(offsetof(KVCAMERA_CONDITION, Copyright), &c, sizeof c);
      return true;
    }
    case to_int("UserComment"):
    case to_int("sRGBFilenamePrefix"):
    case to_int("AdobeRGBFilenamePrefix"): {
      const char* text = value.StringValue();
      std::size_t field = offsetof(KVCAMERA_CONDITION, UserComment), limit = 256;
      if (hash == to_int("UserComment")) {
        value.m_lStatus = KlrSetProp(api, 0x4043, text);
      } else {
        const bool srgb = hash == to_int("sRGBFilenamePrefix");
        field = srgb ? offsetof(KVCAMERA_CONDITION, sRGBFilenamePrefix)
                     : offsetof(KVCAMERA_CONDITION, AdobeRGBFilenamePrefix);
        limit = srgb ? 5 : 4;
        value.m_lStatus = KlrSetProp(api, 0x4047, srgb ? 1L : 2L, text);
      }
      if (value.m_lStatus == 0) StoreConditionBytes(field, text, std::min(std::strlen(text) + 1, limit));
      return true;
    }
    case to_int("FoldernameSuffix"): {
      const _FOLDER_NAME folder = *value.FolderNameValue();
      char suffix[sizeof folder.suffix + 1] = {};  // the record's six bytes need not end in a terminator
      std::memcpy(suffix, folder.suffix, sizeof folder.suffix);
      value.m_lStatus = KlrSetProp(api, 0x4074, 1L, suffix, folder.number);
      if (value.m_lStatus == 0) {
        char slot[8] = {};
        std::memcpy(slot, folder.suffix, sizeof folder.suffix);
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FoldernameSuffixNumber), &folder.number, 8);
        StoreConditionBytes(offsetof(KVCAMERA_CONDITION, FoldernameSuffix), slot, sizeof slot);
      }
      return true;
    }
    case to_int("DateTimeDispFormat"): {
      DevicePropValue& plain = map["DateTimeDispFormat"];
      const long v = plain.LongValue();
      plain.m_lStatus = KlrSetProp(api, 0x4003, v);
      if (plain.m_lStatus == 0) CacheWrittenLong(hash, v);
      return true;
    }
    default: return false;
  }
}
