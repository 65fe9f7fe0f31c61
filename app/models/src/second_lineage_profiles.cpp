#include "models/profiles.h"
#include "models/support_flag_bits.h"
#include "sablo_line_geometry.h"
#include "second_lineage_geometry.h"

using namespace models;
using models::lineage::Generation;
namespace lineage = models::lineage;

namespace {

KVCapsRecords FilmSimulationGellin() { return ValueList({1, 2, 3, 11, 4, 5, 16, 12, 13, 14, 15, 6, 7, 8, 9, 10}); }
KVCapsRecords FilmSimulationLunda() { return ValueList({1, 2, 3, 11, 4, 5, 17, 16, 12, 13, 14, 15, 6, 7, 8, 9, 10}); }
KVCapsRecords FilmSimulationDusko() {
  return ValueList({1, 2, 3, 11, 4, 5, 17, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10});
}
KVCapsRecords FilmSimulationMorav() {
  return ValueList({32768, 1, 2, 3, 11, 4, 5, 17, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10});
}
KVCapsRecords WideDynamicRangeList() { return ValueList({32768, 2, 1, 0}); }
KVCapsRecords ShadowingList() { return ValueList({3, 2, 1}); }
KVCapsRecords SportsFinderModeList() { return ValueList({0, 2}); }
KVCapsRecords FocusLimiterModeList() { return ValueList({1, 2, 3, 4}); }

}  // namespace

CKVCameraDependentBelko::CKVCameraDependentBelko() {
  m_Flags1.IsSaveRestoreSupport = 1;
  m_Flags1.IsCantSetFocusAreaInLiveview = 1;
  m_Flags1.IsRAWCompressionSupport = 1;
  m_bMFAssist = 1;

  Store("RAWCompression", ValueList({1, 2}));
  Store("FocusSizeSingle", lineage::FocusSizeSingle(Generation::kBelko));
  Store("FocusSizeZone", sablo::FocusSizeZone(false));
  Store("BatteryDisplayType", ValueList({2}));
  Store("CapNumberFocusPoint", ValueList({1, 2}));
  Store("BlackBeltSize", lineage::BlackBeltSize(Generation::kBelko));
  Store("ZoomAFAreaRange", lineage::ZoomAFAreaRange(Generation::kBelko));
  Store("Zoom", lineage::Zoom(Generation::kBelko));
  Store("ImageSize", ValueList({7, 8, 9, 4, 5, 6, 1, 2, 3}));
  Store("ImageQuality", ValueList({2, 3, 1, 4, 5}));
  Store("FilmSimulation", ValueList({1, 2, 3, 11, 4, 5, 12, 13, 14, 15, 6, 7, 8, 9, 10}));
  Store("GrainEffect", ValueList({3, 2, 1}));
  Store("HighLightTone", ToneSteps());
  Store("ShadowTone", ToneSteps());
  Store("Color", NineSteps());
  Store("Sharpness", NineSteps());
  Store("NoiseReducation", NoiseReductionCodes());
  Store("LongExposureNR", ValueList({1, 2}));
  Store("ColorSpace", ValueList({1, 2}));
  Store("ISMode", ValueList({3, 1, 2}));
  Store("PhaseDiffrenceSize", lineage::PhaseDiffrenceSize());
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kBelko));
  Store("ViveAngleRatio", ValueList({98000000}));
  Store("ValidateAFArea", lineage::ValidateAFArea(Generation::kBelko));
}

CKVCameraDependentBelkov2::CKVCameraDependentBelkov2() {
  m_Flags1.IsCurrentAngleSupport = 1;
  m_Flags1.IsCantSetFocusAreaInLiveview = 0;
  Store("FocusSizeSingle", lineage::FocusSizeSingle(Generation::kBelkov2));
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kBelkov2));
  Store("ViveAngleRatio", ValueList({99500000}));
}

CKVCameraDependentBelkov4::CKVCameraDependentBelkov4() { m_Flags1.IsSelectMediaFolder = 1; }

CKVCameraDependentBelkov5::CKVCameraDependentBelkov5() {
  m_Flags1.IsWideDynamicRange = 1;
  m_Flags1.IsShadowing = 1;
  m_Flags1.IsSportsFinder = 1;
  Store("WideDynamicRange", WideDynamicRangeList());
  Store("Shadowing", ShadowingList());
  Store("SportsFinderMode", SportsFinderModeList());
}

CKVCameraDependentKelvo::CKVCameraDependentKelvo() {
  // The whole flag word as this model has it: Belkov2's without the current-angle query.
  m_Flags1 = KVSupportFlags1{};
  m_Flags1.IsSaveRestoreSupport = 1;
  m_Flags1.IsRAWCompressionSupport = 1;
}

CKVCameraDependentKelvov5::CKVCameraDependentKelvov5() { m_Flags1.IsSelectMediaFolder = 1; }

CKVCameraDependentKelvov6::CKVCameraDependentKelvov6() {
  m_Flags1.IsWideDynamicRange = 1;
  m_Flags1.IsShadowing = 1;
  Store("WideDynamicRange", WideDynamicRangeList());
  Store("Shadowing", ShadowingList());
}

CKVCameraDependentGellin::CKVCameraDependentGellin() {
  m_Flags1.IsSelectMediaFolder = 1;
  m_Flags1.IsWideDynamicRange = 1;
  Store("FilmSimulation", FilmSimulationGellin());
  Store("WideDynamicRange", WideDynamicRangeList());
}

CKVCameraDependentGellinv2::CKVCameraDependentGellinv2() {
  m_Flags1.IsShadowing = 1;
  m_Flags1.IsSportsFinder = 1;
  Store("Shadowing", ShadowingList());
  Store("SportsFinderMode", SportsFinderModeList());
}

CKVCameraDependentCorra::CKVCameraDependentCorra() {
  m_Flags1.IsShadowing = 1;
  m_Flags1.IsBlackImageTone = 1;
  m_Flags1.IsSportsFinder = 1;
  m_Flags1.IsWBL = 1;
  m_Flags1.IsFocusAreaSizeLimit = 1;
  m_Flags1.IsFocusPoints13X9 = 1;
  m_Flags1.IsFocusPoints25X17 = 1;
  Store("Shadowing", ShadowingList());
  Store("BlackImageTone",
        BlackImageToneSteps());
  Store("SportsFinderMode", SportsFinderModeList());
  Store("FocusAreaSizeLimit", lineage::FocusAreaSizeLimit(3));
  Store("CapNumberFocusPoint", ValueList({3, 4}));
  Store("PhaseDiffrenceSize", sablo::PhaseDiffrenceSize());
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kCorra));
  Store("ValidateAFArea", lineage::ValidateAFArea(Generation::kCorra));
}

CKVCameraDependentCorrav4::CKVCameraDependentCorrav4() {
  m_Flags1.IsFocusLimiterSupport = 1;
  m_Flags1.IsMovableFocusAELSupport = 1;
  Store("FocusLimiterMode", FocusLimiterModeList());
}

CKVCameraDependentLunda::CKVCameraDependentLunda() {
  m_Flags1.IsCustomWB = 1;
  m_Flags1.IsFocusLimiterSupport = 1;
  m_Flags1.IsBlueEffectSupport = 1;
  m_Flags1.IsColorMonochromeSupport = 1;
  m_Flags1.IsWBColorTempStepSupport = 1;
  m_Flags1.IsClaritySupport = 1;
  m_Flags1.IsGrainEffectSizeSupport = 1;
  m_Flags1.IsBlackImageTone = 0;
  Store("CustomWBSize", sablo::CustomWBSize());
  Store("FocusLimiterMode", FocusLimiterModeList());
  Store("ClarityMode", ValueList({50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50}));
  Store("BlueEffect", ValueList({3, 2, 1}));
  Store("FocusSizeSingle", lineage::FocusSizeSingle(Generation::kLunda));
  Store("ZoomAFAreaRange", lineage::ZoomAFAreaRange(Generation::kLunda));
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kLunda));
  Store("GrainEffect", ValueList({5, 4, 7, 3, 2, 1}));
  Store("FilmSimulation", FilmSimulationLunda());
  Store("FocusAreaSizeLimit", lineage::FocusAreaSizeLimit(4));
  Erase("BlackImageTone");
}

CKVCameraDependentDusko::CKVCameraDependentDusko() {
  m_Flags1.IsPriorityModeIntegrationSupport = 1;
  m_Flags1.IsPerformanceSupport = 1;
  m_Flags1.IsHighNoiseReductionSupport = 1;
  m_Flags1.IsMovableFocusAELSupport = 1;
  m_nAWBIconType = 2;
  Store("PerformanceSettings", ValueList({3, 4, 5, 1, 2}));
  Store("RAWCompression", ValueList({1, 2, 3}));
  Store("FilmSimulation", FilmSimulationDusko());
  Store("HighLightTone", HalfToneSteps());
  Store("ShadowTone", HalfToneSteps());
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kDusko));
}

CKVCameraDependentMorav::CKVCameraDependentMorav() {
  m_Flags1.IsModeDialSupport = 1;
  Store("Mode", ValueList({1, 2, 3, 4, 5, 257, 129, 177, 240}));
  Store("PerformanceSettings", ValueList({3, 4, 5, 1}));
  Store("FilmSimulation", FilmSimulationMorav());
  Store("ISMode", ValueList({5, 1, 6, 2, 3}));
}

namespace {

// The flags Isken and its descendants take from the camera's list of available functions (as
// Yarro's, with performance instead of black tone and smooth skin).
constexpr std::uint64_t kIskenFunctionFlags =
    FlagBit(1) | FlagBit(3) | FlagBit(4) | FlagBit(5) | FlagBit(14) | FlagBit(15) | FlagBit(16) | FlagBit(17) | FlagBit(19) | FlagBit(22) | FlagBit(23) | FlagBit(29);

}  // namespace

CKVCameraDependentIsken::CKVCameraDependentIsken() {
  m_Flags1.IsValidByCameraFunctionSupport = 1;
  m_Flags1.IsUseCameraCapInfoSupport = 1;
  m_Flags2.IsElectricLensZoomSupport = 1;
  m_Flags2.IsErrorAnalyseAddictionSupport = 1;
  SetFunctionDecidedFlags(kIskenFunctionFlags, false);
  m_nBatteryInfoType = 2;
  Store("ZoomAFAreaRange", lineage::ZoomAFAreaRange(Generation::kIsken));
  Store("Zoom", lineage::Zoom(Generation::kIsken));
  Store("BlackBeltSize", lineage::BlackBeltSize(Generation::kIsken));
}

void CKVCameraDependentIsken::SetCameraSupportFunctionDefault() {
  SetFunctionDecidedFlags(kIskenFunctionFlags, true);
  m_Flags1.IsDriveModeSupport = 1;
  m_Flags2.IsLiveviewSeanlessSupport = 1;
  m_Flags2.IsAiAfDetectSubjectSupport = 1;
}

CKVCameraDependentHarko::CKVCameraDependentHarko() {
  Store("ZoomAFAreaRange", lineage::ZoomAFAreaRange(Generation::kHarko));
  Store("BlackBeltSize", lineage::BlackBeltSize(Generation::kHarko));
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kHarko));
  Store("ValidateAFArea", lineage::ValidateAFArea(Generation::kHarko));
}

void CKVCameraDependentHarko::SetCameraSupportFunctionDefault() {
  CKVCameraDependentIsken::SetCameraSupportFunctionDefault();
  m_Flags2.IsElectricLensZoomSpeedSupport = 1;
  m_Flags2.IsDigitalTeleconverterSupport = 1;
}

CKVCameraDependentJorva::CKVCameraDependentJorva() {
  m_nPerformanceStringType = 3;
  Store("FocusSizeZoneCustom", sablo::FocusSizeZoneCustom());
  Store("AFAreaPointZoneCustom", lineage::AFAreaPointZoneCustom());
  Store("FocusSizeZone", sablo::FocusSizeZone(true));
}

CKVCameraDependentElvar::CKVCameraDependentElvar() {
  m_Flags2.IsHardSwitchTableSupport = 1;
  m_Flags2.IsFunctionLockSupport = 1;
  m_nPerformanceStringType = 4;
  Store("HardSwitch", lineage::HardSwitch());
  Store("LocalToneMapping", ValueList({2, 1}));
  Store("DRangePriorityEx", ValueList({2, 1}));
  Store("AIAssist", ValueList({2, 1}));
  Store("BlackBeltSize", lineage::BlackBeltSize(Generation::kElvar));
  Store("ZoomAFAreaRange", lineage::ZoomAFAreaRange(Generation::kElvar));
  Store("AFAreaPoint", lineage::AFAreaPoint(Generation::kElvar));
  Store("ValidateAFArea", lineage::ValidateAFArea(Generation::kElvar));
}
