#pragma once
// The thumbnail and uncompressed-image targets size their own DIB and PixMap buffers from the
// image's tags: above a few megapixels those are skipped, the harness's allocation and not the
// library's. (The JPEG decoders refuse by themselves a frame their data cannot hold.)
#include <cstdint>

inline constexpr std::uint64_t kFuzzMaxPixels = std::uint64_t{1} << 22;

inline bool SmallEnough(std::uint16_t width, std::uint16_t height) {
  return std::uint64_t{width} * height <= kFuzzMaxPixels;
}
