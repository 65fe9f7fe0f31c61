#include "models/profiles.h"
#include "models/support_flag_bits.h"
#include "sablo_line_geometry.h"

using namespace models;
using namespace models::sablo;

namespace {

// The film simulations offered from Sablov4 (and Ulmarv2) on.
KVCapsRecords FilmSimulationV4() { return ValueList({1, 2, 3, 11, 4, 5, 17, 16, 12, 13, 14, 15, 6, 7, 8, 9, 10}); }

// Sizes offered by Sablo and again by Wenda.
KVCapsRecords ImageSizeFourteen() { return ValueList({14, 7, 8, 9, 15, 16, 17, 10, 1, 2, 3, 11, 12, 13}); }

}  // namespace

CKVCameraDependentSablo::CKVCameraDependentSablo() {
  m_Flags1.IsCurrentAngleSupport = 1;
  m_Flags1.IsSaveRestoreSupport = 1;
  m_Flags1.IsShadowing = 1;
  m_Flags1.IsFocusPoints13X9 = 1;
  m_Flags1.IsFocusPoints25X17 = 1;
  m_Flags1.IsRAWCompressionSupport = 1;
  m_bMFAssist = 1;
  m_nLcdAspectType = 2;

  Store("RAWCompression", ValueList({1, 2}));
  Store("FocusSizeSingle", FocusSizeSingle());
  Store("FocusSizeZone", FocusSizeZone(false));
  Store("BatteryDisplayType", ValueList({2}));
  Store("CapNumberFocusPoint", ValueList({3, 4}));
  Store("BlackBeltSize", BlackBeltSize(Generation::kSablo));
  Store("ZoomAFAreaRange", ZoomAFAreaRange(Generation::kSablo));
  Store("Zoom", Zoom(Generation::kSablo));
  Store("ImageSize", ImageSizeFourteen());
  Store("ImageQuality", ValueList({6, 2, 3, 1, 7, 4, 5}));
  Store("FilmSimulation", ValueList({1, 2, 3, 11, 4, 5, 12, 13, 14, 15, 6, 7, 8, 9, 10}));
  Store("GrainEffect", ValueList({3, 2, 1}));
  Store("Shadowing", ValueList({3, 2, 1}));
  Store("HighLightTone", ToneSteps());
  Store("ShadowTone", ToneSteps());
  Store("Color", NineSteps());
  Store("Sharpness", NineSteps());
  Store("NoiseReducation", NoiseReductionCodes());
  Store("LongExposureNR", ValueList({1, 2}));
  Store("ColorSpace", ValueList({1, 2}));
  Store("ISMode", ValueList({3, 1, 2}));
  Store("PhaseDiffrenceSize", PhaseDiffrenceSize());
  Store("AFAreaPoint", AFAreaPoint(Generation::kSablo));
  Store("ViveAngleRatio", ValueList({99500000}));
  Store("ValidateAFArea", ValidateAFArea(Generation::kSablo));
}

CKVCameraDependentSablov3::CKVCameraDependentSablov3() {
  m_Flags1.IsCropModeSupport = 1;
  Store("ZoomAFAreaRangeCropOn", ZoomAFAreaRangeCropOn(Generation::kSablo));
  Store("ZoomCropOn", ZoomCropOn(Generation::kSablo));
  Store("ImageSizeCropOn", ValueList({7}));
  Store("CropMode", ValueList({0, 1, 32769}));
}

CKVCameraDependentSablov31::CKVCameraDependentSablov31() { m_Flags1.IsSelectMediaFolder = 1; }

CKVCameraDependentSablov4::CKVCameraDependentSablov4() {
  m_Flags1.IsSmoothSkinEffect = 1;
  m_Flags1.IsPriorityModeIntegrationSupport = 1;
  Store("SmoothSkinEffect", ValueList({3, 2, 1}));
  Store("FilmSimulation", FilmSimulationV4());
}

CKVCameraDependentUlmarv2::CKVCameraDependentUlmarv2() {
  m_Flags1.IsSmoothSkinEffect = 1;
  m_Flags1.IsPriorityModeIntegrationSupport = 1;
  Store("SmoothSkinEffect", ValueList({3, 2, 1}));
  Store("FilmSimulation", FilmSimulationV4());
}

CKVCameraDependentTarvi::CKVCameraDependentTarvi() {
  m_Flags1.IsWideDynamicRange = 1;
  m_Flags1.IsBlackImageTone = 1;
  m_Flags1.IsWBL = 1;
  m_Flags1.IsSmoothSkinEffect = 1;
  m_Flags1.IsCustomWB = 1;
  m_bMinimumMonochromeTone = 1;
  m_nBatteryInfoType = 2;

  Store("CustomWBSize", CustomWBSize());
  Store("SmoothSkinEffect", ValueList({3, 2, 1}));
  Store("WideDynamicRange", ValueList({32768, 2, 1, 0}));
  Store("BlackImageTone",
        BlackImageToneSteps());
  Store("BatteryDisplayType", ValueList({3}));
  Store("BlackBeltSize", BlackBeltSize(Generation::kTarvi));
  Store("ZoomAFAreaRange", ZoomAFAreaRange(Generation::kTarvi));
  Store("Zoom", Zoom(Generation::kTarvi));
  Store("ImageSize", ValueList({14, 7, 8, 9, 15, 16, 17, 18, 4, 5, 6, 19, 20, 21, 10, 1, 2, 3, 11, 12, 13}));
  Store("FilmSimulation", ValueList({1, 2, 3, 11, 4, 5, 16, 12, 13, 14, 15, 6, 7, 8, 9, 10}));
  Store("AFAreaPoint", AFAreaPoint(Generation::kTarvi));
  Store("ValidateAFArea", ValidateAFArea(Generation::kTarvi));
  Store("ZoomAFAreaRangeCropOn", ZoomAFAreaRangeCropOn(Generation::kTarvi));
  Store("ZoomCropOn", ZoomCropOn(Generation::kTarvi));
}

CKVCameraDependentTarviv2::CKVCameraDependentTarviv2() {
  m_Flags1.IsBlueEffectSupport = 1;
  m_Flags1.IsGrainEffectSizeSupport = 1;
  m_Flags1.IsPriorityModeIntegrationSupport = 1;
  Store("BlueEffect", ValueList({3, 2, 1}));
  Store("RAWCompression", ValueList({1, 2, 3}));
  Store("FilmSimulation", ValueList({1, 2, 3, 11, 4, 5, 17, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10}));
  Store("GrainEffect", ValueList({5, 4, 7, 3, 2, 1}));
}

CKVCameraDependentVesko::CKVCameraDependentVesko() {
  m_Flags1.IsFocusLimiterSupport = 1;
  m_Flags1.IsColorMonochromeSupport = 1;
  m_Flags1.IsWBColorTempStepSupport = 1;
  m_Flags1.IsClaritySupport = 1;
  m_Flags1.IsPerformanceSupport = 1;
  m_Flags1.IsHighNoiseReductionSupport = 1;
  m_Flags1.IsMovableFocusAELSupport = 1;
  m_Flags1.IsModeDialSupport = 1;
  m_nAWBIconType = 2;
  m_nPerformanceStringType = 2;

  Store("ClarityMode", ValueList({50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50}));
  Store("FocusLimiterMode", ValueList({1, 2, 3, 4}));
  Store("PerformanceSettings", ValueList({6, 3, 4, 5, 1}));
  Store("Mode", ValueList({1, 2, 3, 4, 5, 6, 7, 257, 258, 259, 260, 261, 262, 263}));
  Store("ZoomAFAreaRange", ZoomAFAreaRange(Generation::kVesko));
  Store("ZoomAFAreaRangeCropOn", ZoomAFAreaRangeCropOn(Generation::kVesko));
  Store("FilmSimulation", ValueList({1, 2, 3, 11, 4, 5, 17, 19, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10}));
  Store("HighLightTone", HalfToneSteps());
  Store("ShadowTone", HalfToneSteps());
  // The flag stays (inherited from Tarvi) while the list goes.
  Erase("BlackImageTone");
}

CKVCameraDependentTarviv4::CKVCameraDependentTarviv4() {
  m_Flags1.IsWBColorTempStepSupport = 0;
  m_Flags1.IsModeDialSupport = 0;
  m_nAWBIconType = 1;
}

CKVCameraDependentWenda::CKVCameraDependentWenda() {
  m_Flags1.IsPerformanceSupport = 0;
  m_bMinimumMonochromeTone = 0;
  m_nBatteryInfoType = 1;
  Store("ZoomAFAreaRange", ZoomAFAreaRange(Generation::kWenda));
  Store("Zoom", Zoom(Generation::kWenda));
  Store("ImageSize", ImageSizeFourteen());
  Store("ZoomAFAreaRangeCropOn", ZoomAFAreaRangeCropOn(Generation::kWenda));
  Store("ZoomCropOn", ZoomCropOn(Generation::kWenda));
}

namespace {

// The flags the camera's list of available functions decides on Yarro and Zelko (save/restore,
// media folder, dynamic range, shadowing, black tone, smooth skin, custom WB, focus limiter, blue,
// colour-monochrome, clarity, RAW compression, mode dial); the class defaults set them all when
// that list cannot be read.
constexpr std::uint64_t kYarroFunctionFlags =
    FlagBit(1) | FlagBit(3) | FlagBit(4) | FlagBit(5) | FlagBit(6) | FlagBit(13) | FlagBit(14) | FlagBit(15) | FlagBit(16) | FlagBit(17) | FlagBit(19) | FlagBit(22) | FlagBit(29);

}  // namespace

CKVCameraDependentYarro::CKVCameraDependentYarro() {
  m_Flags1.IsValidByCameraFunctionSupport = 1;
  m_Flags1.IsUseCameraCapInfoSupport = 1;
  m_Flags2.IsElectricLensZoomSupport = 1;
  m_Flags2.IsErrorAnalyseAddictionSupport = 1;
  m_Flags2.IsDataRecordingOnUSBMediaSupport = 1;
  SetFunctionDecidedFlags(kYarroFunctionFlags, false);
  m_nBatteryInfoType = 2;

  Store("FocusSizeZoneCustom", FocusSizeZoneCustom());
  Store("AFAreaPointZoneCustom", AFAreaPointZoneCustom(Generation::kYarro));
  Store("FocusSizeZone", FocusSizeZone(true));
  Store("BatteryDisplayType", ValueList({2}));
  Store("ZoomAFAreaRange", ZoomAFAreaRange(Generation::kYarro));
  Store("Zoom", Zoom(Generation::kYarro));
  Store("ZoomAFAreaRangeCropOn", ZoomAFAreaRangeCropOn(Generation::kYarro));
  Store("ZoomCropOn", ZoomCropOn(Generation::kYarro));
}

void CKVCameraDependentYarro::SetCameraSupportFunctionDefault() {
  CKVCameraDependentWenda::SetCameraSupportFunctionDefault();
  SetFunctionDecidedFlags(kYarroFunctionFlags, true);
}

CKVCameraDependentZelko::CKVCameraDependentZelko() {
  m_Flags1.IsCropModeSupport = 0;
  m_bPlaceholderLens = 1;
  m_nLcdAspectType = 3;
  Store("BlackBeltSize", BlackBeltSize(Generation::kZelko));
  Store("ZoomAFAreaRange", ZoomAFAreaRange(Generation::kZelko));
  Store("AFAreaPoint", AFAreaPoint(Generation::kZelko));
  Store("ValidateAFArea", ValidateAFArea(Generation::kZelko));
  Store("AFAreaPointZoneCustom", AFAreaPointZoneCustom(Generation::kZelko));
}

void CKVCameraDependentZelko::SetCameraSupportFunctionDefault() {
  CKVCameraDependentYarro::SetCameraSupportFunctionDefault();
  SetFunctionDecidedFlags(kYarroFunctionFlags, true);
}
