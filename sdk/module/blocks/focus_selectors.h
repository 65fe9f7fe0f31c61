#pragma once
// Settings chosen by an index: one device property per index, in fixed tables.
#include <array>
#include <cstdint>
#include <optional>

namespace module {

// AF mode and focus area by angle index 0-4 (tested unsigned: a negative index is out of range).
inline constexpr std::array<uint16_t, 5> kAFModeProperties{0x501C, 0xD02A, 0xD02B, 0xD02C, 0xD02D};
inline constexpr std::array<uint16_t, 5> kFocusAreaProperties{0xD395, 0xD347, 0xD372, 0xD373, 0xD374};
// Shutter priority by focus mode: 1 AF-S, 2 AF-C.
inline constexpr std::array<uint16_t, 2> kShutterPriorityProperties{0xD10B, 0xD10A};

template <std::size_t N>
std::optional<uint16_t> PropertyOfIndex(const std::array<uint16_t, N>& table, long index) {
  const auto unsignedIndex = static_cast<unsigned long>(index);
  if (unsignedIndex >= N) return std::nullopt;
  return table[unsignedIndex];
}

}  // namespace module
