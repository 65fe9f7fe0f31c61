#pragma once
// The grain effect of models with a grain size: one camera value holds strength and size together
// (strength in bits 16 to 31 of the combined value, size in bits 0 to 15); the settings list shows
// two pop-ups and these tables split and join the camera value.
#include <cstdint>
#include <string>
#include <vector>

#include "camera/caps_name_value.h"

struct GrainEffectRow {
  std::int64_t cameraValue;
  std::int64_t value;  // the combined value, the strength or the size
};

inline constexpr int kGrainEffectRows = 6;
extern const GrainEffectRow CapNameValue_GrainEffectAppVal[kGrainEffectRows];
extern const GrainEffectRow CapNameValue_GrainEffectStrengthCapValue[kGrainEffectRows];
extern const GrainEffectRow CapNameValue_GrainEffectSizeCapValue[kGrainEffectRows];
// Strength codes 1 off, 2 first level, 4 second level; size codes 1 small, 2 large. Their texts are
// filled whenever an image-quality controller is constructed.
extern CapsNameValue CapNameValue_GrainEffectStrengthAppStr[];
extern CapsNameValue CapNameValue_GrainEffectSizeAppStr[];

// The combined value of a camera value, -1 when no row has it.
std::int64_t GrainCombinedValue(long cameraValue);
// The camera value of a (strength, size) pair, -1 when no row has it.
long GrainCameraValue(long strength, long size);
// The display text of the name table's row with the value, empty when none.
std::string GrainText(CapsNameValue* names, long value);

// The choices offered for the parts (strength or size) of the camera values allowed: each part
// present in table order, and a single 0 with an empty name at the place of the first part that is
// absent.
void GrainChoices(const std::vector<long>& allowed, const GrainEffectRow* parts, CapsNameValue* names,
                  std::vector<long>* values, std::vector<std::string>* texts);
// Every part of the name table with its text.
void GrainAllChoices(CapsNameValue* names, std::vector<long>* values, std::vector<std::string>* texts);
