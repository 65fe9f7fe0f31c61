#include "camera/condition_merge.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

struct Range {
  std::size_t offset, size;
};

#define CONDITION_FIELD(f) Range{offsetof(_CAMERA_CONDITION, f), sizeof(_CAMERA_CONDITION::f)}
#define CONDITION_SPAN(first, last) \
  Range{offsetof(_CAMERA_CONDITION, first), offsetof(_CAMERA_CONDITION, last) + sizeof(_CAMERA_CONDITION::last) - offsetof(_CAMERA_CONDITION, first)}

// The bundle's record, one setting a part: a text and its value are never taken from two readings.
const std::initializer_list<Range> kBaseParts[] = {
    {CONDITION_FIELD(cameraName)},
    {CONDITION_SPAN(apertureText, apertureResult)},
    {CONDITION_SPAN(shutterSpeedText, shutterSpeedResult), CONDITION_SPAN(shutterSpeedExtension, shutterSpeedTextForm)},
    {CONDITION_SPAN(sensitivity, sensitivityResult)},
    {CONDITION_SPAN(exposureBias, exposureBiasResult)},
    {CONDITION_SPAN(whiteBalanceText, whiteBalanceModeResult)},
    {CONDITION_SPAN(colorTemperature, colorTemperatureResult)},
    {CONDITION_FIELD(reserved)},
};

#undef CONDITION_SPAN
#undef CONDITION_FIELD

// Past the base every field starts on an 8-byte boundary and is a whole number of 8 bytes long, so
// an 8-byte step never joins two fields.
constexpr std::size_t kFieldsStart = offsetof(KVCAMERA_CONDITION, ImageQuality);
constexpr std::size_t kStep = 8;
static_assert(kFieldsStart % kStep == 0 && sizeof(KVCAMERA_CONDITION) % kStep == 0);

const unsigned char* Bytes(const KVCAMERA_CONDITION& r) { return reinterpret_cast<const unsigned char*>(&r); }
unsigned char* Bytes(KVCAMERA_CONDITION& r) { return reinterpret_cast<unsigned char*>(&r); }

bool Changed(const KVCAMERA_CONDITION& start, const KVCAMERA_CONDITION& read, Range r) {
  return std::memcmp(Bytes(start) + r.offset, Bytes(read) + r.offset, r.size) != 0;
}
void Take(KVCAMERA_CONDITION& cache, const KVCAMERA_CONDITION& read, Range r) {
  std::memcpy(Bytes(cache) + r.offset, Bytes(read) + r.offset, r.size);
}

}  // namespace

void MergeChangedConditionParts(KVCAMERA_CONDITION& cache, const KVCAMERA_CONDITION& start,
                                const KVCAMERA_CONDITION& read) {
  for (const std::initializer_list<Range>& part : kBaseParts) {
    bool changed = false;
    for (Range r : part) changed = changed || Changed(start, read, r);
    if (changed)
      for (Range r : part) Take(cache, read, r);
  }
  const Range padding{offsetof(KVCAMERA_CONDITION, reserved0), sizeof(KVCAMERA_CONDITION::reserved0)};
  if (Changed(start, read, padding)) Take(cache, read, padding);
  for (std::size_t at = kFieldsStart; at < sizeof(KVCAMERA_CONDITION); at += kStep)
    if (Changed(start, read, {at, kStep})) Take(cache, read, {at, kStep});
}
