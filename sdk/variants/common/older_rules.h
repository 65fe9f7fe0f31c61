#pragma once
// The frame and command switches of the older families (0000 to 0013), in three lines that share
// most of them: the families with the capability functions of the reference (0008, 0011, 0013),
// and the later ones without them (0000, 0009, 0010, 0012, and 0001 to 0007 with the 400-value
// receive list).
#include "core/older_family_rules.h"
#include "module/family_descriptor.h"

namespace variants {

using core::LimiterCaps;
using core::TextCapsRule;
using core::WhiteBalanceTuneRule;

// What every older family does: record its integer writes, start live view plainly, write the time
// difference in two steps and reset by two kinds.
constexpr core::OlderFamilyRules OlderRules() {
  core::OlderFamilyRules rules;
  rules.recordsIntegerSets = true;
  rules.wholeRangeMaximum = true;
  rules.plainLiveView = true;
  rules.plainTimeDifference = true;
  rules.twoResetKinds = true;
  rules.batteryValues = 6;
  rules.mediaSlots = 2;
  return rules;
}

// 0008, 0011, 0013: the capability functions of the reference, in their older forms.
constexpr core::OlderFamilyRules OlderRulesWithCaps(int lockCategories, int batteryValues) {
  core::OlderFamilyRules rules = OlderRules();
  rules.textCaps = TextCapsRule::SizeAndLimiter;
  rules.limiterCaps = LimiterCaps::OnePerString;
  rules.focusAreaReadCode = 0x2180;  // the image size's code, whose texts stay in the caller's block
  rules.lockCategories = lockCategories;
  rules.lockCategoryCaps = lockCategories == 3;
  rules.whiteBalanceTune = WhiteBalanceTuneRule::UnsignedCaps;
  rules.grainCapsAsGiven = true;
  rules.batteryValues = batteryValues;
  return rules;
}

// The later older families: no capability functions, a strict string capability, two lock
// categories but in 0012 (three), the white-balance mode checked from 0009 on, the 400-value
// receive list from 0006 on and the grain effect unmapped in 0002 to 0007.
struct LaterOlder {
  int lockCategories = 2;
  WhiteBalanceTuneRule whiteBalanceTune = WhiteBalanceTuneRule::ModeChecked;
  int capsIntLimit = 0;
  bool grainValuesAsGiven = false;
};
constexpr core::OlderFamilyRules LaterOlderRules(LaterOlder later) {
  core::OlderFamilyRules rules = OlderRules();
  rules.textCaps = TextCapsRule::CopiedAndStrict;
  rules.limiterCaps = LimiterCaps::None;
  rules.lockCategories = later.lockCategories;
  rules.lockCategoryCaps = false;
  rules.whiteBalanceTune = later.whiteBalanceTune;
  rules.capsIntLimit = later.capsIntLimit;
  rules.grainValuesAsGiven = later.grainValuesAsGiven;
  return rules;
}

inline constexpr int kOlderCapsIntLimit = 400;

}  // namespace variants
