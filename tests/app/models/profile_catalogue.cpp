#include "profile_catalogue.h"

#include <bit>
#include <functional>
#include <map>
#include <typeindex>

namespace {

struct Entry {
  std::function<CKVCameraDependent*()> make;
  std::type_index type;
};

template <class T>
Entry E() {
  return {[] { return new T(); }, typeid(T)};
}

const std::map<std::string, Entry>& Catalogue() {
  static const std::map<std::string, Entry> c = {
      {"Common", E<CKVCameraDependentCommon>()},   {"Sablo", E<CKVCameraDependentSablo>()},
      {"Sablov3", E<CKVCameraDependentSablov3>()}, {"Sablov31", E<CKVCameraDependentSablov31>()},
      {"Sablov4", E<CKVCameraDependentSablov4>()}, {"Ulmar", E<CKVCameraDependentUlmar>()},
      {"Ulmarv2", E<CKVCameraDependentUlmarv2>()}, {"Tarvi", E<CKVCameraDependentTarvi>()},
      {"Tarviv2", E<CKVCameraDependentTarviv2>()}, {"Vesko", E<CKVCameraDependentVesko>()},
      {"Tarviv4", E<CKVCameraDependentTarviv4>()}, {"Wenda", E<CKVCameraDependentWenda>()},
      {"Yarro", E<CKVCameraDependentYarro>()},     {"Zelko", E<CKVCameraDependentZelko>()},
      {"Belko", E<CKVCameraDependentBelko>()},     {"Belkov2", E<CKVCameraDependentBelkov2>()},
      {"Belkov4", E<CKVCameraDependentBelkov4>()}, {"Belkov5", E<CKVCameraDependentBelkov5>()},
      {"Kelvo", E<CKVCameraDependentKelvo>()},     {"Kelvov5", E<CKVCameraDependentKelvov5>()},
      {"Kelvov6", E<CKVCameraDependentKelvov6>()}, {"Gellin", E<CKVCameraDependentGellin>()},
      {"Gellinv2", E<CKVCameraDependentGellinv2>()}, {"Corra", E<CKVCameraDependentCorra>()},
      {"Corrav4", E<CKVCameraDependentCorrav4>()}, {"Lunda", E<CKVCameraDependentLunda>()},
      {"Dusko", E<CKVCameraDependentDusko>()},     {"Morav", E<CKVCameraDependentMorav>()},
      {"Isken", E<CKVCameraDependentIsken>()},     {"Harko", E<CKVCameraDependentHarko>()},
      {"Jorva", E<CKVCameraDependentJorva>()},     {"Elvar", E<CKVCameraDependentElvar>()},
      {"Arven", E<CKVCameraDependentArven>()},     {"Arvenv52", E<CKVCameraDependentArvenv52>()},
  };
  return c;
}

constexpr const char* kWord1[32] = {
    "IsCurrentAngleSupport", "IsSaveRestoreSupport", "IsCropModeSupport", "IsSelectMediaFolder",
    "IsWideDynamicRange", "IsShadowing", "IsBlackImageTone", "IsSportsFinder", "IsWBL",
    "IsFocusAreaSizeLimit", "IsFocusPoints13X9", "IsFocusPoints25X17", "IsCantSetFocusAreaInLiveview",
    "IsSmoothSkinEffect", "IsCustomWB", "IsFocusLimiterSupport", "IsBlueEffectSupport",
    "IsColorMonochromeSupport", "IsWBColorTempStepSupport", "IsClaritySupport", "IsGrainEffectSizeSupport",
    "IsPriorityModeIntegrationSupport", "IsRAWCompressionSupport", "IsPerformanceSupport",
    "IsHighNoiseReductionSupport", "IsMovableFocusAELSupport", "bit 26", "IsValidByCameraFunctionSupport",
    "IsUseCameraCapInfoSupport", "IsModeDialSupport", "IsDriveModeSupport", "IsReleaseSeamlessSupport"};
constexpr const char* kWord2[16] = {
    "IsLiveviewSeanlessSupport", "IsAiAfDetectSubjectSupport", "IsElectricLensZoomSupport",
    "IsElectricLensZoomSpeedSupport", "IsErrorAnalyseAddictionSupport", "IsImageFormatSupport",
    "IsDigitalTeleconverterSupport", "IsLiveviewLocalSupport", "IsBulkGettingPropertiesSupport",
    "IsGetLiveviewDataSupport", "IsGetAFZoneCustomSizeSupport", "IsDataRecordingOnUSBMediaSupport",
    "IsPortraitEnhancerSpeedSupport", "IsMaskSettingSupport", "hard switch table", "function lock"};

}  // namespace

std::unique_ptr<CKVCameraDependent> MakeProfile(const std::string& model) {
  return std::unique_ptr<CKVCameraDependent>(Catalogue().at(model).make());
}

std::set<std::string> FlagsSet(const CKVCameraDependent& p) {
  std::set<std::string> names;
  const auto w1 = std::bit_cast<std::uint64_t>(p.m_Flags1);
  const auto w2 = std::bit_cast<std::uint64_t>(p.m_Flags2);
  for (int i = 0; i < 32; ++i)
    if (w1 >> i & 1) names.insert(kWord1[i]);
  for (int i = 0; i < 16; ++i)
    if (w2 >> i & 1) names.insert(kWord2[i]);
  if (w1 >> 32 || w2 >> 16) names.insert("unused bits");
  if (p.m_bMFAssist) names.insert("MF-assist");
  if (p.m_bMinimumMonochromeTone) names.insert("minimum monochrome tone");
  if (p.m_bPlaceholderLens) names.insert("placeholder lens");
  if (p.m_bCommonModel) names.insert("common model");
  return names;
}

std::string ModelOf(const CKVCameraDependent& p) {
  for (const auto& [name, entry] : Catalogue())
    if (entry.type == std::type_index(typeid(p))) return name;
  return "?";
}
