// Support flags, flag bytes and style numbers each class ends with, and how the camera's list of
// available functions (or the class defaults) completes them.
#include <gtest/gtest.h>

#include <map>

#include "profile_catalogue.h"

namespace {

using Flags = std::set<std::string>;

// The base set comes in by value, so the caller's set stays as it was and one set can be the start
// of several others. Adding a flag that is already there changes nothing.
Flags Plus(Flags base, std::initializer_list<const char*> add) {
  base.insert(add.begin(), add.end());
  return base;
}
// Erasing a name the set lacks does nothing, so a misspelt name here leaves the flag in the
// expected set and shows up only as a mismatch in the comparing test.
Flags Minus(Flags base, std::initializer_list<const char*> remove) {
  for (const char* f : remove) base.erase(f);
  return base;
}

// What a profile must look like straight after construction, before a function list or the class
// defaults are applied. The four styles are compared by index, so their order must be that of the
// array in EachClassEndsWithItsFlagsAndStyles.
struct State {
  Flags flags;
  long styles[4];  // AWB icon, LCD aspect, performance string, battery information
};

// Builds the expected sets in steps, so a flag changed in an early set carries through to the sets
// derived from it: a name added to sablo reaches sablov3, sablov4, tarvi and vesko, but not yarro,
// which is written out. A new map is built on each call.
std::map<std::string, State> ExpectedStates() {
  std::map<std::string, State> s;
  const Flags sablo = {"IsCurrentAngleSupport", "IsSaveRestoreSupport", "IsShadowing", "IsFocusPoints13X9",
                       "IsFocusPoints25X17", "IsRAWCompressionSupport", "MF-assist"};
  const Flags sablov3 = Plus(sablo, {"IsCropModeSupport"});
  const Flags sablov31 = Plus(sablov3, {"IsSelectMediaFolder"});
  const Flags sablov4 = Plus(sablov31, {"IsSmoothSkinEffect", "IsPriorityModeIntegrationSupport"});
  const Flags tarvi = Plus(sablov31, {"IsWideDynamicRange", "IsBlackImageTone", "IsWBL", "IsSmoothSkinEffect",
                                      "IsCustomWB", "minimum monochrome tone"});
  const Flags tarviv2 = Plus(tarvi, {"IsBlueEffectSupport", "IsGrainEffectSizeSupport", "IsPriorityModeIntegrationSupport"});
  // With these eight the set holds 26 flags: 7 from sablo, 1 from each of the next two steps, 6
  // from tarvi and 3 from tarviv2.
  const Flags vesko = Plus(tarviv2, {"IsFocusLimiterSupport", "IsColorMonochromeSupport", "IsWBColorTempStepSupport",
                                     "IsClaritySupport", "IsPerformanceSupport", "IsHighNoiseReductionSupport",
                                     "IsMovableFocusAELSupport", "IsModeDialSupport"});
  // Not derived from vesko: it lacks flags the earlier sets carry, such as IsSaveRestoreSupport
  // and MF-assist. The last two tests check that a function list or the class defaults can supply
  // those.
  const Flags yarro = {"IsCurrentAngleSupport", "IsCropModeSupport", "IsWBL", "IsFocusPoints13X9", "IsFocusPoints25X17",
                       "IsWBColorTempStepSupport", "IsGrainEffectSizeSupport", "IsPriorityModeIntegrationSupport",
                       "IsHighNoiseReductionSupport", "IsMovableFocusAELSupport", "IsValidByCameraFunctionSupport",
                       "IsUseCameraCapInfoSupport", "IsElectricLensZoomSupport", "IsErrorAnalyseAddictionSupport",
                       "IsDataRecordingOnUSBMediaSupport"};
  s["Common"] = {{"IsCurrentAngleSupport", "IsSaveRestoreSupport", "IsWBL", "IsWBColorTempStepSupport",
                  "IsPriorityModeIntegrationSupport", "IsMovableFocusAELSupport", "IsErrorAnalyseAddictionSupport",
                  "common model"},
                 {2, 1, 1, 1}};
  s["Sablo"] = {sablo, {1, 2, 1, 1}};
  s["Sablov3"] = {sablov3, {1, 2, 1, 1}};
  s["Sablov31"] = s["Ulmar"] = {sablov31, {1, 2, 1, 1}};
  s["Sablov4"] = s["Ulmarv2"] = {sablov4, {1, 2, 1, 1}};
  s["Tarvi"] = {tarvi, {1, 2, 1, 2}};
  s["Tarviv2"] = {tarviv2, {1, 2, 1, 2}};
  s["Vesko"] = {vesko, {2, 2, 2, 2}};
  s["Tarviv4"] = {Minus(vesko, {"IsWBColorTempStepSupport", "IsModeDialSupport"}), {1, 2, 2, 2}};
  s["Wenda"] = {Minus(vesko, {"IsPerformanceSupport", "minimum monochrome tone"}), {2, 2, 2, 1}};
  s["Yarro"] = {yarro, {2, 2, 2, 2}};
  s["Zelko"] = {Plus(Minus(yarro, {"IsCropModeSupport"}), {"placeholder lens"}), {2, 3, 2, 2}};

  // belkov2 is not built from this set, since IsCantSetFocusAreaInLiveview must not reach the
  // later classes and IsCurrentAngleSupport is missing here.
  const Flags belko = {"IsSaveRestoreSupport", "IsCantSetFocusAreaInLiveview", "IsRAWCompressionSupport", "MF-assist"};
  const Flags belkov2 = {"IsCurrentAngleSupport", "IsSaveRestoreSupport", "IsRAWCompressionSupport", "MF-assist"};
  const Flags kelvo = Minus(belkov2, {"IsCurrentAngleSupport"});
  const Flags gellin = Plus(belkov2, {"IsSelectMediaFolder", "IsWideDynamicRange"});
  const Flags corra = Plus(gellin, {"IsShadowing", "IsBlackImageTone", "IsSportsFinder", "IsWBL", "IsFocusAreaSizeLimit",
                                    "IsFocusPoints13X9", "IsFocusPoints25X17"});
  // IsBlackImageTone has to be taken out again because it came in with corra; dusko and Morav are
  // built on this set and so lack it too.
  const Flags lunda = Plus(Minus(corra, {"IsBlackImageTone"}),
                           {"IsCustomWB", "IsFocusLimiterSupport", "IsBlueEffectSupport", "IsColorMonochromeSupport",
                            "IsWBColorTempStepSupport", "IsClaritySupport", "IsGrainEffectSizeSupport"});
  const Flags dusko = Plus(lunda, {"IsPriorityModeIntegrationSupport", "IsPerformanceSupport",
                                   "IsHighNoiseReductionSupport", "IsMovableFocusAELSupport"});
  const Flags isken = {"IsCurrentAngleSupport", "IsSportsFinder", "IsWBL", "IsFocusAreaSizeLimit", "IsFocusPoints13X9",
                       "IsFocusPoints25X17", "IsWBColorTempStepSupport", "IsGrainEffectSizeSupport",
                       "IsPriorityModeIntegrationSupport", "IsHighNoiseReductionSupport", "IsMovableFocusAELSupport",
                       "IsValidByCameraFunctionSupport", "IsUseCameraCapInfoSupport", "IsElectricLensZoomSupport",
                       "IsErrorAnalyseAddictionSupport"};
  s["Belko"] = {belko, {1, 1, 1, 1}};
  s["Belkov2"] = {belkov2, {1, 1, 1, 1}};
  s["Belkov4"] = {Plus(belkov2, {"IsSelectMediaFolder"}), {1, 1, 1, 1}};
  s["Belkov5"] = {Plus(belkov2, {"IsSelectMediaFolder", "IsWideDynamicRange", "IsShadowing", "IsSportsFinder"}),
                  {1, 1, 1, 1}};
  s["Kelvo"] = {kelvo, {1, 1, 1, 1}};
  s["Kelvov5"] = {Plus(kelvo, {"IsSelectMediaFolder"}), {1, 1, 1, 1}};
  s["Kelvov6"] = {Plus(kelvo, {"IsSelectMediaFolder", "IsWideDynamicRange", "IsShadowing"}), {1, 1, 1, 1}};
  s["Gellin"] = {gellin, {1, 1, 1, 1}};
  s["Gellinv2"] = {Plus(gellin, {"IsShadowing", "IsSportsFinder"}), {1, 1, 1, 1}};
  s["Corra"] = {corra, {1, 1, 1, 1}};
  s["Corrav4"] = {Plus(corra, {"IsFocusLimiterSupport", "IsMovableFocusAELSupport"}), {1, 1, 1, 1}};
  s["Lunda"] = {lunda, {1, 1, 1, 1}};
  s["Dusko"] = {dusko, {2, 1, 1, 1}};
  s["Morav"] = {Plus(dusko, {"IsModeDialSupport"}), {2, 1, 1, 1}};
  // These two start out equal and differ once SetCameraSupportFunctionDefault has run, as the rows
  // for them in the last test show.
  s["Isken"] = s["Harko"] = {isken, {2, 1, 1, 2}};
  s["Jorva"] = {isken, {2, 1, 3, 2}};
  s["Elvar"] = {Plus(isken, {"hard switch table", "function lock"}), {2, 1, 4, 2}};
  // An empty set is a real expectation: the class must end with no support flag at all.
  s["Arven"] = {{}, {1, 1, 1, 1}};
  s["Arvenv52"] = {{"IsSaveRestoreSupport"}, {1, 1, 1, 1}};
  return s;
}

// Goes through the classes in the table; a class without an entry in ExpectedStates is not
// checked. Non-fatal checks let one run report every class that differs.
TEST(ProfileFlags, EachClassEndsWithItsFlagsAndStyles) {
  for (const auto& [model, expected] : ExpectedStates()) {
    auto p = MakeProfile(model);
    EXPECT_EQ(FlagsSet(*p), expected.flags) << model;
    const long styles[4] = {static_cast<long>(p->m_nAWBIconType), static_cast<long>(p->m_nLcdAspectType),
                            static_cast<long>(p->m_nPerformanceStringType), static_cast<long>(p->m_nBatteryInfoType)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(styles[i], expected.styles[i]) << model << " style " << i;
  }
}

TEST(ProfileFlags, DefaultAngleIsZeroOnlyInTheSecondLineage) {
  for (const char* model : {"Belko", "Kelvo", "Corrav4", "Isken", "Elvar"}) EXPECT_EQ(MakeProfile(model)->GetAFSettingsDefaultAngle(), 0) << model;
  for (const char* model : {"Common", "Sablo", "Zelko", "Arven", "Arvenv52"}) EXPECT_EQ(MakeProfile(model)->GetAFSettingsDefaultAngle(), 1) << model;
}

// A list from the camera adds flags and takes none away, so an empty list leaves the set as the
// constructor made it.
TEST(ProfileFlags, CameraFunctionListOnlyAddsTheFlagsItNames) {
  auto p = MakeProfile("Sablo");
  const Flags before = FlagsSet(*p);
  p->SetCameraSupportFunction({});
  EXPECT_EQ(FlagsSet(*p), before);
  // Three ids add one flag: 0x2156 brings IsWideDynamicRange, 0x2261 names a flag already set, and
  // 0x9999, which matches no flag, is passed over without an effect on the others.
  p->SetCameraSupportFunction({0x2156, 0x2261, 0x9999});
  EXPECT_EQ(FlagsSet(*p), Plus(before, {"IsWideDynamicRange"})) << "0x2261 sets MF-assist, which Sablo had";

  auto yarro = MakeProfile("Yarro");
  EXPECT_EQ(FlagsSet(*yarro).count("IsSaveRestoreSupport"), 0u);
  // IsCropModeSupport is in Yarro's set from the start, so its check proves only that it is still
  // there; the other five are new. Presence alone is tested, so further flags would not fail this.
  yarro->SetCameraSupportFunction({0x1375, 0x2261, 0x332D, 0x2270, 0x1116});
  const Flags after = FlagsSet(*yarro);
  for (const char* f : {"IsSaveRestoreSupport", "MF-assist", "IsLiveviewSeanlessSupport",
                        "IsDigitalTeleconverterSupport", "IsReleaseSeamlessSupport", "IsCropModeSupport"})
    EXPECT_EQ(after.count(f), 1u) << f;
}

// Runs the defaults on a new profile and expects the union of its starting flags and the row's
// additions. Yarro goes from 15 to 29 flags this way.
TEST(ProfileFlags, ClassDefaultsSetWhatTheFunctionListWouldHave) {
  const Flags yarroDefaults = {"IsSaveRestoreSupport", "IsSelectMediaFolder", "IsWideDynamicRange", "IsShadowing",
                               "IsBlackImageTone", "IsSmoothSkinEffect", "IsCustomWB", "IsFocusLimiterSupport",
                               "IsBlueEffectSupport", "IsColorMonochromeSupport", "IsClaritySupport",
                               "IsRAWCompressionSupport", "IsModeDialSupport", "MF-assist"};
  const Flags iskenDefaults = {"IsSaveRestoreSupport", "IsSelectMediaFolder", "IsWideDynamicRange", "IsShadowing",
                               "IsCustomWB", "IsFocusLimiterSupport", "IsBlueEffectSupport", "IsColorMonochromeSupport",
                               "IsClaritySupport", "IsRAWCompressionSupport", "IsPerformanceSupport", "IsModeDialSupport",
                               "IsDriveModeSupport", "IsLiveviewSeanlessSupport", "IsAiAfDetectSubjectSupport",
                               "MF-assist"};
  const struct {
    const char* model;
    // Empty for Morav and Sablo: for them the call must leave the flags unchanged.
    Flags added;
  } rows[] = {
      {"Yarro", yarroDefaults},
      {"Zelko", yarroDefaults},
      {"Isken", iskenDefaults},
      {"Harko", Plus(iskenDefaults, {"IsElectricLensZoomSpeedSupport", "IsDigitalTeleconverterSupport"})},
      {"Elvar", Plus(iskenDefaults, {"IsElectricLensZoomSpeedSupport", "IsDigitalTeleconverterSupport"})},
      {"Morav", {}},
      {"Sablo", {}},
  };
  const auto states = ExpectedStates();
  for (const auto& r : rows) {
    auto p = MakeProfile(r.model);
    p->SetCameraSupportFunctionDefault();
    Flags expected = states.at(r.model).flags;
    expected.insert(r.added.begin(), r.added.end());
    EXPECT_EQ(FlagsSet(*p), expected) << r.model;
  }
}

}  // namespace
