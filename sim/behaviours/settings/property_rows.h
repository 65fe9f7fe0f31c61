#pragma once
// Shorthands of the settings property tables.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sim/property_store.h"

namespace sim::settings::rows {

using T = ptp::DataType;
inline constexpr bool RW = true;
inline constexpr bool RO = false;
inline PropValue I(int64_t v) { return PropValue(v); }

// Little-endian u32 values, as the camera's fixed datasets carry them.
inline std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

}  // namespace sim::settings::rows
