#pragma once
// Caller records sized for a w x h picture, as a careful caller would size them.
#include <cstdint>
#include <vector>

#include "imagecodec/image/pixmap.h"

// A packed 24-bit DIB: header and bottom-up rows padded to 4 bytes.
inline std::vector<std::uint8_t> DibFor(std::uint16_t w, std::uint16_t h) {
  const std::uint32_t stride = (3u * w + 3) & ~3u;
  return std::vector<std::uint8_t>(pixmap::kDibHeaderBytes + std::size_t{stride} * h);
}

// Whether a PixMap's 14-bit stride can describe rows of w pixels.
inline bool PixMapFits(std::uint16_t w) { return w <= pixmap::kRowBytesMask / 4; }

// A 32-bit direct PixMap over pixels, which must hold 4 x w x h bytes.
inline PixMap PixMapFor(std::vector<std::uint8_t>& pixels, std::uint16_t w, std::uint16_t h) {
  pixels.assign(std::size_t{4} * w * h + 1, 0);
  PixMap map{};
  map.baseAddr = pixels.data();
  map.rowBytes = static_cast<std::uint16_t>(4 * w);
  map.bounds = {0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)};
  map.pixelType = pixmap::kRGBDirect;
  map.pixelSize = 32;
  map.cmpCount = 3;
  map.cmpSize = 8;
  return map;
}
