#include "media/media_capacity.h"

#include "core/family_tables.h"
#include "media/text_fields.h"

namespace commands {
namespace {

constexpr uint32_t kBadValue = 4;

bool UIntField(std::string_view text, unsigned index, uint32_t& out) {
  const auto field = NonEmptyField(text, ',', index);
  if (!field) return false;
  out = DecimalToUInt(*field);
  return true;
}

long SectorSizeFromExponent(uint32_t exponent) { return static_cast<int32_t>(1u << (exponent & 31u)); }

}  // namespace

uint32_t ReadSlotCapacity(std::string_view text, long category, SlotCapacity& out) {
  const unsigned b = static_cast<unsigned>((category - 1) * 4);
  uint32_t v = 0;
  if (!UIntField(text, b, v)) return kBadValue;
  out.blankFrames = v;
  if (!UIntField(text, b + 1, v)) return kBadValue;
  out.cardSize = v;
  if (!UIntField(text, b + 2, v)) return kBadValue;
  out.remainSectors = v;
  if (!UIntField(text, b + 3, v)) return kBadValue;
  out.sectorSize = SectorSizeFromExponent(v);
  return 0;
}

uint32_t CapacityReportValues(std::string_view text, long (&values)[8]) {
  uint32_t f[8] = {};
  for (unsigned i = 0; i < 8; ++i)
    if (!UIntField(text, i, f[i])) return kBadValue;
  values[0] = f[0];
  values[1] = f[2];
  values[2] = SectorSizeFromExponent(f[3]);
  values[3] = f[1];
  values[4] = f[4];
  values[5] = f[6];
  values[6] = SectorSizeFromExponent(f[7]);
  values[7] = f[5];
  return 0;
}

uint16_t FormatRequestFor(long category) {
  // The request code of media categories 1 to 3; any other category has none (0).
  constexpr uint16_t kRequests[] = {0x2, 0x6, 0x8};
  return category >= 1 && category <= 3 ? kRequests[category - 1] : 0;
}

uint32_t SlotMediaStatus(long category, uint32_t statusValue) {
  // A single card reports its status in the whole value.
  if (core::Family().older.mediaSlots == 1) return statusValue;
  return category == 2 ? (statusValue >> 8) & 0xFF : statusValue & 0xFF;
}

uint32_t FormatOutcome(uint32_t writeResult, uint32_t statusAfter) {
  constexpr uint32_t kTimeout = 26, kMediaError = 12;
  if (writeResult == kTimeout) return statusAfter == 1 ? 0 : kTimeout;
  if (statusAfter == 2 || statusAfter == 3 || statusAfter == 5) return kMediaError;
  return writeResult;
}

}  // namespace commands
