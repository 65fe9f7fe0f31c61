#pragma once
// The switches in which the older model families' frame and commands differ from the reference
// family's. Every default is the reference's behaviour, so a family that sets nothing (the newer
// ones, the front) behaves as the reference; an older family's descriptor sets its own.
#include <cstdint>

namespace core {

// Which string capability queries read into the caller's first buffer, and how strictly the count
// is checked.
enum class TextCapsRule : uint8_t {
  Reference,        // the reference's flat-buffer codes; only a negative count is refused
  SizeAndLimiter,   // only the image size (0x2180) and the focus limiter (0x2243) read into it
  CopiedAndStrict,  // none reads into it; a count of 0 or less with an array is refused (4)
};

// What the focus-limiter command reports as its capability.
enum class LimiterCaps : uint8_t {
  DistinctValues,  // the reference: the distinct positions and modes
  OnePerString,    // one position and one mode for every string the camera describes
  None,            // no capability: its code is not served (22)
};

// How the white-balance fine tune checks its requests.
enum class WhiteBalanceTuneRule : uint8_t {
  Reference,       // capability with the reference's reads
  UnsignedCaps,    // capability reads the two ranges as UINT16 in the command; a failed read is 22
  GetChecksOnly,   // no capability
  ModeChecked,     // no capability, and only the white-balance modes that have a tune are accepted
};

struct OlderFamilyRules {
  // CCameraParamForSetInt records every written value in the changed-property list, and the
  // setters of film simulation, preview time and image quality read the change report at once.
  bool recordsIntegerSets = false;
  // Values an integer capability may hold (0: the receive list's 760).
  int32_t capsIntLimit = 0;
  // A range's maximum is taken whole for every API code (no low-byte codes).
  bool wholeRangeMaximum = false;
  TextCapsRule textCaps = TextCapsRule::Reference;
  // Live view starts without writing the live-view property and its stop drops to the slow polling
  // and disposes of the placeholders even when the camera refuses.
  bool plainLiveView = false;
  LimiterCaps limiterCaps = LimiterCaps::DistinctValues;
  // The API code the focus-area capability's string read carries (0: its own, 0x2235).
  int32_t focusAreaReadCode = 0;
  // Function-lock categories handled (0: the reference's three) and whether there is a capability.
  int32_t lockCategories = 0;
  bool lockCategoryCaps = true;
  WhiteBalanceTuneRule whiteBalanceTune = WhiteBalanceTuneRule::Reference;
  // The grain effect's capability as the camera gives it, and its set and get without the
  // reference's value mapping.
  bool grainCapsAsGiven = false;
  bool grainValuesAsGiven = false;
  // The time difference is two recorded writes (no zero first) and has no capability.
  bool plainTimeDifference = false;
  // The reset takes only the menu (1) and setup (2) kinds.
  bool twoResetKinds = false;
  // The battery report's values: 0 the reference's eight, else six, or two (body and grip).
  int32_t batteryValues = 0;
  // Card slots: 0 the reference's three, 2 two slots (categories 1 and 2 of 0xD211), 1 a single
  // card whose status is the whole of 0xD211.
  int32_t mediaSlots = 0;
  // With two card slots, the media status still has categories 3 and 4 (0xD23F).
  bool fourMediaStatusCategories = false;
};

}  // namespace core
