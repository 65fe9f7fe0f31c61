#include "liveview/monitor_blocks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "media/text_fields.h"

namespace commands {
namespace {

int32_t Int32At(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

long HistogramBins(const uint8_t* block, size_t received, long* records, size_t capacityBins) {
  const size_t n = block ? received / kHistogramBinBytes : 0;
  if (records) {
    const size_t fill = std::min(n, capacityBins);
    for (size_t i = 0; i < fill; ++i)
      for (size_t channel = 0; channel < 4; ++channel) records[i * 4 + channel] = Int32At(block + (channel * n + i) * 4);
  }
  return static_cast<long>(n);
}

long FocusMapPoints(const uint8_t* block, size_t received, long* records, size_t capacityPoints) {
  const size_t n = block ? received / kFocusPointBytes : 0;
  // A record's first byte is signed; the family says whether the four after it are.
  const bool unsignedValues = core::Family().unsignedFocusMapValues;
  if (records) {
    const size_t fill = std::min(n, capacityPoints);
    for (size_t i = 0; i < fill; ++i)
      for (size_t k = 0; k < kFocusPointBytes; ++k)
        records[i * kFocusPointBytes + k] = k > 0 && unsignedValues ? long{block[i * kFocusPointBytes + k]}
                                                                      : static_cast<int8_t>(block[i * kFocusPointBytes + k]);
  }
  return static_cast<long>(n);
}

uint32_t ParseMicLevels(const char* text, size_t capacity, long (&levels)[kMicLevelCount]) {
  const std::string_view view(text ? text : "", text ? strnlen(text, capacity) : 0);
  for (unsigned i = 0; i < kMicLevelCount; ++i) {
    const auto field = NonEmptyField(view, ',', i);
    if (!field) return sdkerr::kOutOfRange;
    levels[i] = DecimalToInt(*field);
  }
  return 0;
}

}  // namespace commands
