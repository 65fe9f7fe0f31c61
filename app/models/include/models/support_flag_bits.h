#pragma once
// Which API code in the camera's list of available functions sets which support flag.
#include <cstdint>

// Bit n of a flag word.
constexpr std::uint64_t FlagBit(int n) { return std::uint64_t{1} << n; }

struct KVSupportFlagByCode {
  long code;
  int word;  // 1 or 2
  int bit;
};

inline constexpr KVSupportFlagByCode kSupportFlagsByCode[] = {
    {0x1375, 1, 1},   // ZSDK_SetBackupSettings: IsSaveRestoreSupport
    {0x4074, 1, 3},   // SDK_SetFoldernameSuffix: IsSelectMediaFolder
    {0x2156, 1, 4},   // SDK_SetWideDynamicRange: IsWideDynamicRange
    {0x2154, 1, 5},   // SDK_SetShadowing: IsShadowing
    {0x2158, 1, 6},   // SDK_SetBlackImageTone: IsBlackImageTone
    {0x2162, 1, 13},  // SDK_SetSmoothSkinEffect: IsSmoothSkinEffect
    {0x2353, 1, 14},  // SDK_SetCustomWBArea: IsCustomWB
    {0x226A, 1, 15},  // SDK_SetFocusLimiterPos: IsFocusLimiterSupport
    {0x2168, 1, 16},  // SDK_SetColorChromeBlue: IsBlueEffectSupport
    {0x216A, 1, 17},  // SDK_SetMonochromaticColor: IsColorMonochromeSupport
    {0x216C, 1, 19},  // SDK_SetClarityMode: IsClaritySupport
    {0x2150, 1, 22},  // SDK_SetRAWCompression: IsRAWCompressionSupport
    {0x4262, 1, 23},  // SDK_SetPerformanceSettings: IsPerformanceSupport
    {0x137A, 1, 29},  // ZSDK_CapMode: IsModeDialSupport
    {0x1377, 1, 30},  // ZSDK_SetDriveMode: IsDriveModeSupport
    {0x1116, 1, 31},  // ZSDK_ReleaseEx: IsReleaseSeamlessSupport
    {0x332D, 2, 0},   // SDK_GetLiveViewStatus: IsLiveviewSeanlessSupport
    {0x2246, 2, 1},   // SDK_SetSubjectDetectionMode: IsAiAfDetectSubjectSupport
    {0x227A, 2, 3},   // SDK_SetZoomSpeed: IsElectricLensZoomSpeedSupport
    {0x219E, 2, 5},   // SDK_SetImageFormat: IsImageFormatSupport
    {0x2270, 2, 6},   // SDK_SetCropZoom: IsDigitalTeleconverterSupport
    {0x3334, 2, 7},   // SDK_StartLiveViewLocal: IsLiveviewLocalSupport
    {0x4280, 2, 8},   // SDK_SetCameraPropList: IsBulkGettingPropertiesSupport
    {0x3335, 2, 9},   // SDK_GetLiveViewData: IsGetLiveviewDataSupport
    {0x2289, 2, 10},  // SDK_GetAFZoneCustom: IsGetAFZoneCustomSizeSupport
    {0x21A1, 2, 12},  // SDK_SetPortraitEnhancer: IsPortraitEnhancerSpeedSupport
    {0x423C, 2, 13},  // SDK_SetMaskSetting: IsMaskSettingSupport
};

// SDK_SetMFAssistMode sets the MF-assist flag byte.
inline constexpr long kMFAssistApiCode = 0x2261;
