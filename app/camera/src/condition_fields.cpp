#include "camera/condition_fields.h"

#include <array>

#define CAMERA_FIELD(key, field) \
  { key, offsetof(KVCAMERA_CONDITION, field), offsetof(KVCAMERA_CONDITION, field##Status) }
#define BASE_FIELD(key, field, result) \
  { key, offsetof(KVCAMERA_CONDITION, base.field), offsetof(KVCAMERA_CONDITION, base.result) }

namespace {

constexpr std::array kFields = std::to_array<ConditionField>({
    BASE_FIELD("Aperture", aperture, apertureResult),
    BASE_FIELD("ShutterSpeed", shutterSpeed, shutterSpeedResult),
    BASE_FIELD("BulbShoot", shutterSpeedExtension, shutterSpeedResult),
    BASE_FIELD("Sensitivity", sensitivity, sensitivityResult),
    BASE_FIELD("ExposureBias", exposureBias, exposureBiasResult),
    BASE_FIELD("WBMode", whiteBalanceMode, whiteBalanceModeResult),
    BASE_FIELD("WBColorTemp", colorTemperature, colorTemperatureResult),
    CAMERA_FIELD("ImageQuality", ImageQuality),
    CAMERA_FIELD("ImageSize", ImageSize),
    CAMERA_FIELD("DynamicRange", DynamicRange),
    CAMERA_FIELD("AEMode", AEMode),
    CAMERA_FIELD("MeteringMode", MeteringMode),
    CAMERA_FIELD("FocusMode", FocusMode),
    CAMERA_FIELD("MediaRecord", MediaRecord),
    CAMERA_FIELD("LiveViewImageSize", LiveViewImageSize),
    CAMERA_FIELD("FilmSimulation", FilmSimulation),
    CAMERA_FIELD("BlackImageTone", BlackImageTone),
    CAMERA_FIELD("LocalToneMapping", LocalToneMapping),
    CAMERA_FIELD("DRangePriorityEx", DRangePriorityEx),
    CAMERA_FIELD("WideDynamicRange", WideDynamicRange),
    CAMERA_FIELD("GrainEffect", GrainEffect),
    CAMERA_FIELD("Shadowing", Shadowing),
    CAMERA_FIELD("SmoothSkinEffect", SmoothSkinEffect),
    CAMERA_FIELD("HighLightTone", HighLightTone),
    CAMERA_FIELD("ShadowTone", ShadowTone),
    CAMERA_FIELD("Color", Color),
    CAMERA_FIELD("Sharpness", Sharpness),
    CAMERA_FIELD("AIAssist", AIAssist),
    CAMERA_FIELD("NoiseReducation", NoiseReducation),
    CAMERA_FIELD("LongExposureNR", LongExposureNR),
    CAMERA_FIELD("ColorSpace", ColorSpace),
    CAMERA_FIELD("LensISSwitch", LensISSwitch),
    CAMERA_FIELD("ISMode", ISMode),
    {"CropMode", offsetof(KVCAMERA_CONDITION, CropMode), offsetof(KVCAMERA_CONDITION, CropModeStatus)},
    {"SportsFinderMode", offsetof(KVCAMERA_CONDITION, CropMode), offsetof(KVCAMERA_CONDITION, CropModeStatus)},
    CAMERA_FIELD("NumberFocusPoint", NumberFocusPoint),
    CAMERA_FIELD("FaceEyeDetectionSetting", FaceEyeDetectionSetting),
    CAMERA_FIELD("FaceDetectionSetting", FaceDetectionSetting),
    CAMERA_FIELD("DateTimeDispFormat", DateTimeDispFormat),
    CAMERA_FIELD("DispMMode", DispMMode),
    CAMERA_FIELD("FrameGuideMode", FrameGuideMode),
    CAMERA_FIELD("FunctionLock", FunctionLock),
    {"FunctionCategoryLock1", offsetof(KVCAMERA_CONDITION, FunctionCategoryLock1),
     offsetof(KVCAMERA_CONDITION, FunctionCategoryLockStatus)},
    {"FunctionCategoryLock2", offsetof(KVCAMERA_CONDITION, FunctionCategoryLock2),
     offsetof(KVCAMERA_CONDITION, FunctionCategoryLockStatus)},
    {"FunctionCategoryLock3", offsetof(KVCAMERA_CONDITION, FunctionCategoryLock3),
     offsetof(KVCAMERA_CONDITION, FunctionCategoryLockStatus)},
    CAMERA_FIELD("ReleaseStatus", ReleaseStatus),
    CAMERA_FIELD("FocusPos", FocusPos),
    CAMERA_FIELD("InterlockAEAFArea", InterlockAEAFArea),
    CAMERA_FIELD("PreAFMode", PreAFMode),
    CAMERA_FIELD("FocusLimiterMode", FocusLimiterMode),
    CAMERA_FIELD("FocusScaleUnit", FocusScaleUnit),
    CAMERA_FIELD("ClarityMode", ClarityMode),
    CAMERA_FIELD("BlueEffect", BlueEffect),
    CAMERA_FIELD("RAWCompression", RAWCompression),
    CAMERA_FIELD("PerformanceSettings", PerformanceSettings),
    CAMERA_FIELD("DriveMode", DriveMode),
    CAMERA_FIELD("Mode", Mode),
    CAMERA_FIELD("SubjectDetectionSetting", SubjectDetectionSetting),
    CAMERA_FIELD("ThroughImageZoom", ThroughImageZoom),
    CAMERA_FIELD("MFAssistMode", MFAssistMode),
    CAMERA_FIELD("LensZoomPosCapability", LensZoomPosCapability),
    CAMERA_FIELD("LensZoomPos", LensZoomPos),
    CAMERA_FIELD("LensZoomSpeed", LensZoomSpeed),
    CAMERA_FIELD("ImageFormat", ImageFormat),
    CAMERA_FIELD("DigitalTeleconverter", DigitalTeleconverter),
    CAMERA_FIELD("PortraitEnhancer", PortraitEnhancer),
    CAMERA_FIELD("MaskSetting", MaskSetting),
    CAMERA_FIELD("HardSwitch", HardSwitch),
});

}  // namespace

const ConditionField* FindConditionField(std::uint64_t hash) {
  for (const ConditionField& row : kFields)
    if (to_int(row.name) == hash) return &row;
  return nullptr;
}
