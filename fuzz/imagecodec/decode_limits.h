#pragma once
// Frames above a few megapixels are skipped: the decoders refuse nothing that small files claim
// (a 65535 x 65535 frame allocates its gigabyte before the data runs out), and the fuzzer is
// after the decoding, not the allocator.
#include <cstdint>

inline constexpr std::uint64_t kFuzzMaxPixels = std::uint64_t{1} << 22;

inline bool SmallEnough(std::uint16_t width, std::uint16_t height) {
  return std::uint64_t{width} * height <= kFuzzMaxPixels;
}
