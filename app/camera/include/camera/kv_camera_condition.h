#pragma once
// The application's snapshot of every polled camera value: 4264 bytes, copied and compared as one
// block. Its first 1148 bytes are the bundle's condition record, written in place by the bundle.
// A value is followed by its status (0 read, otherwise the failure or -1 absent); a record in
// which nothing was read is all 0xFF. Field names follow the property keys that use them.
#include <cstddef>
#include <cstring>

#include "access/camera_condition.h"
#include "camera/camera_records.h"

#pragma pack(push, 1)
struct KVCAMERA_CONDITION {
  _CAMERA_CONDITION base;  // camera name, "Aperture", "ShutterSpeed", "Sensitivity", "ExposureBias", "WBMode", "WBColorTemp", "BulbShoot"
  unsigned char reserved0[4];
  long ImageQuality, ImageQualityStatus;
  long Battery, Battery2, BatteryGrip, BatteryGrip2;
  long BodyBatteryRatio, BodyBattery2Ratio, GripBatteryRatio, GripBattery2Ratio;
  long BatteryStatus;  // shared by the eight battery keys
  SDK_FocusArea FocusArea[5];  // per angle index 0-4 (orientations 0, 1, 2, 4; index 3 never filled)
  long FocusAreaStatus[5];
  long ImageSize, ImageSizeStatus;
  long DynamicRange, DynamicRangeStatus;
  long AEMode, AEModeStatus;
  long AFMode[5];
  long AFModeStatus[5];
  long MeteringMode, MeteringModeStatus;
  long FocusMode, FocusModeStatus;
  _MEDIA_CAPACITY MediaCapacity;
  long MediaCapacityStatus;
  _MEDIA_STATUS MediaStatus;
  long MediaStatusStatus;
  long MediaRecord, MediaRecordStatus;
  _WB_TUNE WBTune;
  long WBTuneStatus;
  long LiveViewImageSize, LiveViewImageSizeStatus;
  long FilmSimulation, FilmSimulationStatus;
  long BlackImageTone, BlackImageToneStatus;
  long LocalToneMapping, LocalToneMappingStatus;
  long DRangePriorityEx, DRangePriorityExStatus;
  long WideDynamicRange, WideDynamicRangeStatus;
  long GrainEffect, GrainEffectStatus;
  long Shadowing, ShadowingStatus;
  long SmoothSkinEffect, SmoothSkinEffectStatus;
  long HighLightTone, HighLightToneStatus;
  long ShadowTone, ShadowToneStatus;
  long Color, ColorStatus;
  long Sharpness, SharpnessStatus;
  long AIAssist, AIAssistStatus;
  long NoiseReducation, NoiseReducationStatus;
  long LongExposureNR, LongExposureNRStatus;
  long ColorSpace, ColorSpaceStatus;
  long LensISSwitch, LensISSwitchStatus;
  long ISMode, ISModeStatus;
  long CropMode, CropModeSecond, CropModeStatus;  // also "SportsFinderMode"
  long NumberFocusPoint, NumberFocusPointStatus;
  long FaceEyeDetectionSetting, FaceEyeDetectionSettingStatus;
  long FaceDetectionSetting, FaceDetectionSettingStatus;
  unsigned char reserved1[16];
  long DateTimeDispFormat, DateTimeDispFormatStatus;
  unsigned char reserved2[16];
  long DispMMode, DispMModeStatus;
  long FrameGuideMode, FrameGuideModeStatus;
  _FRAME_GUIDE_GRID_INFO FrameGuideGridInfo;
  long FrameGuideGridInfoStatus;
  long FunctionLock, FunctionLockStatus;
  long FunctionCategoryLock1, FunctionCategoryLock2, FunctionCategoryLock3;
  long FunctionCategoryLockStatus;
  long ReleaseStatus, ReleaseStatusStatus;
  long FocusPos, FocusPosStatus;
  long InterlockAEAFArea, InterlockAEAFAreaStatus;
  _COPY_RIGHT Copyright;
  long CopyrightStatus;
  char UserComment[256];
  long UserCommentStatus;
  long PreAFMode, PreAFModeStatus;
  long FoldernameSuffixNumber;
  char FoldernameSuffix[8];
  long FoldernameSuffixStatus;
  char sRGBFilenamePrefix[8];
  long sRGBFilenamePrefixStatus;
  char AdobeRGBFilenamePrefix[8];
  long AdobeRGBFilenamePrefixStatus;
  SDK_CropAreaFrameInfo CropAreaFrameInfo;
  long CropAreaFrameInfoStatus;
  SDK_CustomWBArea CustomWBMode[5];  // "CustomWBMode1" to "CustomWBMode5"
  long CustomWBModeStatus[5];
  long FocusLimiterMode, FocusLimiterModeStatus;
  unsigned char FocusLimiterIndicator[48];
  long FocusLimiterIndicatorFlag;
  long FocusLimiterIndicatorStatus;
  long FocusLimiterRangeNumber;
  unsigned char FocusLimiterRange[48];
  long FocusLimiterRangeStatus;
  long FocusScaleUnit, FocusScaleUnitStatus;
  long ClarityMode, ClarityModeStatus;
  long BlueEffect, BlueEffectStatus;
  _COLOR_MONOCHROME ColorMonochrome;
  long ColorMonochromeStatus;
  long RAWCompression, RAWCompressionStatus;
  long PerformanceSettings, PerformanceSettingsStatus;
  _COMMAND_DIAL_STATUS CommandDialStatus;
  long CommandDialStatusStatus;
  long DriveMode, DriveModeStatus;
  long Mode, ModeStatus;
  long SubjectDetectionSetting, SubjectDetectionSettingStatus;
  long ThroughImageZoom, ThroughImageZoomStatus;
  long MFAssistMode, MFAssistModeStatus;
  long LensZoomPosCapability, LensZoomPosCapabilityStatus;
  long LensZoomPos, LensZoomPosStatus;
  long LensZoomSpeed, LensZoomSpeedStatus;
  long ImageFormat, ImageFormatStatus;
  long DigitalTeleconverter, DigitalTeleconverterStatus;
  _SDK_AFZoneCustom FocusAreaCustom;
  long FocusAreaCustomStatus[3];
  long PortraitEnhancer, PortraitEnhancerStatus;
  long MaskSetting, MaskSettingStatus;
  SDK_TransparentFrameInfo TransparentFrameInfo;
  long TransparentFrameInfoStatus;
  long HardSwitch, HardSwitchStatus;
};
#pragma pack(pop)

// The blank state: nothing read, every value and status -1.
inline void ClearCameraCondition(KVCAMERA_CONDITION& condition) { std::memset(&condition, 0xFF, sizeof condition); }

// Whole-block comparison, the way changes are detected.
inline bool SameCameraCondition(const KVCAMERA_CONDITION& a, const KVCAMERA_CONDITION& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The orientation numbers of the per-angle arrays, by index.
inline constexpr long c_lParamAngle[4] = {0, 1, 2, 4};

// Offsets the bundle, the tether service and the stored comparisons rely on.
static_assert(sizeof(KVCAMERA_CONDITION) == 4264);
static_assert(offsetof(KVCAMERA_CONDITION, reserved0) == 1148);
static_assert(offsetof(KVCAMERA_CONDITION, FocusArea) == 1240);
static_assert(offsetof(KVCAMERA_CONDITION, ImageQuality) == 1152);
static_assert(offsetof(KVCAMERA_CONDITION, ImageQualityStatus) == 1160);
static_assert(offsetof(KVCAMERA_CONDITION, Battery) == 1168);
static_assert(offsetof(KVCAMERA_CONDITION, GripBattery2Ratio) == 1224);
static_assert(offsetof(KVCAMERA_CONDITION, BatteryStatus) == 1232);
static_assert(offsetof(KVCAMERA_CONDITION, FocusAreaStatus) == 1360);
static_assert(offsetof(KVCAMERA_CONDITION, ImageSize) == 1400);
static_assert(offsetof(KVCAMERA_CONDITION, DynamicRange) == 1416);
static_assert(offsetof(KVCAMERA_CONDITION, AEMode) == 1432);
static_assert(offsetof(KVCAMERA_CONDITION, AFMode) == 1448);
static_assert(offsetof(KVCAMERA_CONDITION, AFModeStatus) == 1488);
static_assert(offsetof(KVCAMERA_CONDITION, MeteringMode) == 1528);
static_assert(offsetof(KVCAMERA_CONDITION, FocusMode) == 1544);
static_assert(offsetof(KVCAMERA_CONDITION, MediaCapacity) == 1560);
static_assert(offsetof(KVCAMERA_CONDITION, MediaCapacityStatus) == 1656);
static_assert(offsetof(KVCAMERA_CONDITION, MediaStatus) == 1664);
static_assert(offsetof(KVCAMERA_CONDITION, MediaStatusStatus) == 1688);
static_assert(offsetof(KVCAMERA_CONDITION, MediaRecord) == 1696);
static_assert(offsetof(KVCAMERA_CONDITION, WBTune) == 1712);
static_assert(offsetof(KVCAMERA_CONDITION, WBTuneStatus) == 1728);
static_assert(offsetof(KVCAMERA_CONDITION, LiveViewImageSize) == 1736);
static_assert(offsetof(KVCAMERA_CONDITION, FilmSimulation) == 1752);
static_assert(offsetof(KVCAMERA_CONDITION, BlackImageTone) == 1768);
static_assert(offsetof(KVCAMERA_CONDITION, LocalToneMapping) == 1784);
static_assert(offsetof(KVCAMERA_CONDITION, DRangePriorityEx) == 1800);
static_assert(offsetof(KVCAMERA_CONDITION, WideDynamicRange) == 1816);
static_assert(offsetof(KVCAMERA_CONDITION, GrainEffect) == 1832);
static_assert(offsetof(KVCAMERA_CONDITION, Shadowing) == 1848);
static_assert(offsetof(KVCAMERA_CONDITION, SmoothSkinEffect) == 1864);
static_assert(offsetof(KVCAMERA_CONDITION, HighLightTone) == 1880);
static_assert(offsetof(KVCAMERA_CONDITION, ShadowTone) == 1896);
static_assert(offsetof(KVCAMERA_CONDITION, Color) == 1912);
static_assert(offsetof(KVCAMERA_CONDITION, Sharpness) == 1928);
static_assert(offsetof(KVCAMERA_CONDITION, AIAssist) == 1944);
static_assert(offsetof(KVCAMERA_CONDITION, NoiseReducation) == 1960);
static_assert(offsetof(KVCAMERA_CONDITION, LongExposureNR) == 1976);
static_assert(offsetof(KVCAMERA_CONDITION, ColorSpace) == 1992);
static_assert(offsetof(KVCAMERA_CONDITION, LensISSwitch) == 2008);
static_assert(offsetof(KVCAMERA_CONDITION, ISMode) == 2024);
static_assert(offsetof(KVCAMERA_CONDITION, CropMode) == 2040);
static_assert(offsetof(KVCAMERA_CONDITION, CropModeSecond) == 2048);
static_assert(offsetof(KVCAMERA_CONDITION, CropModeStatus) == 2056);
static_assert(offsetof(KVCAMERA_CONDITION, NumberFocusPoint) == 2064);
static_assert(offsetof(KVCAMERA_CONDITION, FaceEyeDetectionSetting) == 2080);
static_assert(offsetof(KVCAMERA_CONDITION, FaceDetectionSetting) == 2096);
static_assert(offsetof(KVCAMERA_CONDITION, reserved1) == 2112);
static_assert(offsetof(KVCAMERA_CONDITION, DateTimeDispFormat) == 2128);
static_assert(offsetof(KVCAMERA_CONDITION, reserved2) == 2144);
static_assert(offsetof(KVCAMERA_CONDITION, DispMMode) == 2160);
static_assert(offsetof(KVCAMERA_CONDITION, FrameGuideMode) == 2176);
static_assert(offsetof(KVCAMERA_CONDITION, FrameGuideGridInfo) == 2192);
static_assert(offsetof(KVCAMERA_CONDITION, FrameGuideGridInfoStatus) == 2416);
static_assert(offsetof(KVCAMERA_CONDITION, FunctionLock) == 2424);
static_assert(offsetof(KVCAMERA_CONDITION, FunctionCategoryLock1) == 2440);
static_assert(offsetof(KVCAMERA_CONDITION, FunctionCategoryLock2) == 2448);
static_assert(offsetof(KVCAMERA_CONDITION, FunctionCategoryLock3) == 2456);
static_assert(offsetof(KVCAMERA_CONDITION, FunctionCategoryLockStatus) == 2464);
static_assert(offsetof(KVCAMERA_CONDITION, ReleaseStatus) == 2472);
static_assert(offsetof(KVCAMERA_CONDITION, FocusPos) == 2488);
static_assert(offsetof(KVCAMERA_CONDITION, InterlockAEAFArea) == 2504);
static_assert(offsetof(KVCAMERA_CONDITION, Copyright) == 2520);
static_assert(offsetof(KVCAMERA_CONDITION, CopyrightStatus) == 3032);
static_assert(offsetof(KVCAMERA_CONDITION, UserComment) == 3040);
static_assert(offsetof(KVCAMERA_CONDITION, UserCommentStatus) == 3296);
static_assert(offsetof(KVCAMERA_CONDITION, PreAFMode) == 3304);
static_assert(offsetof(KVCAMERA_CONDITION, FoldernameSuffixNumber) == 3320);
static_assert(offsetof(KVCAMERA_CONDITION, FoldernameSuffix) == 3328);
static_assert(offsetof(KVCAMERA_CONDITION, FoldernameSuffixStatus) == 3336);
static_assert(offsetof(KVCAMERA_CONDITION, sRGBFilenamePrefix) == 3344);
static_assert(offsetof(KVCAMERA_CONDITION, sRGBFilenamePrefixStatus) == 3352);
static_assert(offsetof(KVCAMERA_CONDITION, AdobeRGBFilenamePrefix) == 3360);
static_assert(offsetof(KVCAMERA_CONDITION, AdobeRGBFilenamePrefixStatus) == 3368);
static_assert(offsetof(KVCAMERA_CONDITION, CropAreaFrameInfo) == 3376);
static_assert(offsetof(KVCAMERA_CONDITION, CropAreaFrameInfoStatus) == 3440);
static_assert(offsetof(KVCAMERA_CONDITION, CustomWBMode) == 3448);
static_assert(offsetof(KVCAMERA_CONDITION, CustomWBModeStatus) == 3608);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterMode) == 3648);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterIndicator) == 3664);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterIndicatorFlag) == 3712);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterIndicatorStatus) == 3720);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterRangeNumber) == 3728);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterRange) == 3736);
static_assert(offsetof(KVCAMERA_CONDITION, FocusLimiterRangeStatus) == 3784);
static_assert(offsetof(KVCAMERA_CONDITION, FocusScaleUnit) == 3792);
static_assert(offsetof(KVCAMERA_CONDITION, ClarityMode) == 3808);
static_assert(offsetof(KVCAMERA_CONDITION, BlueEffect) == 3824);
static_assert(offsetof(KVCAMERA_CONDITION, ColorMonochrome) == 3840);
static_assert(offsetof(KVCAMERA_CONDITION, ColorMonochromeStatus) == 3856);
static_assert(offsetof(KVCAMERA_CONDITION, RAWCompression) == 3864);
static_assert(offsetof(KVCAMERA_CONDITION, PerformanceSettings) == 3880);
static_assert(offsetof(KVCAMERA_CONDITION, CommandDialStatus) == 3896);
static_assert(offsetof(KVCAMERA_CONDITION, CommandDialStatusStatus) == 3928);
static_assert(offsetof(KVCAMERA_CONDITION, DriveMode) == 3936);
static_assert(offsetof(KVCAMERA_CONDITION, Mode) == 3952);
static_assert(offsetof(KVCAMERA_CONDITION, SubjectDetectionSetting) == 3968);
static_assert(offsetof(KVCAMERA_CONDITION, ThroughImageZoom) == 3984);
static_assert(offsetof(KVCAMERA_CONDITION, MFAssistMode) == 4000);
static_assert(offsetof(KVCAMERA_CONDITION, LensZoomPosCapability) == 4016);
static_assert(offsetof(KVCAMERA_CONDITION, LensZoomPos) == 4032);
static_assert(offsetof(KVCAMERA_CONDITION, LensZoomSpeed) == 4048);
static_assert(offsetof(KVCAMERA_CONDITION, ImageFormat) == 4064);
static_assert(offsetof(KVCAMERA_CONDITION, DigitalTeleconverter) == 4080);
static_assert(offsetof(KVCAMERA_CONDITION, FocusAreaCustom) == 4096);
static_assert(offsetof(KVCAMERA_CONDITION, FocusAreaCustomStatus) == 4144);
static_assert(offsetof(KVCAMERA_CONDITION, PortraitEnhancer) == 4168);
static_assert(offsetof(KVCAMERA_CONDITION, MaskSetting) == 4184);
static_assert(offsetof(KVCAMERA_CONDITION, TransparentFrameInfo) == 4200);
static_assert(offsetof(KVCAMERA_CONDITION, TransparentFrameInfoStatus) == 4240);
static_assert(offsetof(KVCAMERA_CONDITION, HardSwitch) == 4248);
static_assert(offsetof(KVCAMERA_CONDITION, HardSwitchStatus) == 4256);
