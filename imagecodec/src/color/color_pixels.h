#pragma once
// Pixel addressing of the three layouts and the per-pixel arithmetic of both variants, shared by
// the leaf templates.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "imagecodec/color/decode_arithmetic.h"
#include "imagecodec/color/exif_make_table.h"
#include "imagecodec/image/image_rgb.h"

namespace color_pixels {

// Where picture row r, column c lives and in which byte order.
template <std::int32_t kLayout>
struct Layout {
  static constexpr int kBytes = kLayout == Image_RGB::kPixMap ? 4 : 3;
  static std::uint8_t* row(const Image_RGB& image, std::int32_t r) {
    const std::int32_t memoryRow = kLayout == Image_RGB::kDIB ? image.height - 1 - r : r;
    return image.data + static_cast<std::size_t>(memoryRow) * static_cast<std::size_t>(image.rowBytes);
  }
  static void store(std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if constexpr (kLayout == Image_RGB::kDIB) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    } else if constexpr (kLayout == Image_RGB::kPixMap) {
      p[0] = 0;
      p[1] = r;
      p[2] = g;
      p[3] = b;
    } else {
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
  // 16 pixels from three arrays. The three-byte layouts go as four-byte words whose last byte
  // the next pixel overwrites, the last pixel as its three bytes: nothing past the 16 pixels.
  static void storeChunk(std::uint8_t* p, const std::uint8_t* r, const std::uint8_t* g, const std::uint8_t* b) {
    if constexpr (kBytes == 4) {
      for (int i = 0; i < 16; ++i) store(p + 4 * i, r[i], g[i], b[i]);
    } else {
      std::uint32_t words[16];
      for (int i = 0; i < 16; ++i) {
        words[i] = kLayout == Image_RGB::kDIB ? std::uint32_t{b[i]} | std::uint32_t{g[i]} << 8 | std::uint32_t{r[i]} << 16
                                             : std::uint32_t{r[i]} | std::uint32_t{g[i]} << 8 | std::uint32_t{b[i]} << 16;
      }
      for (int i = 0; i < 15; ++i) std::memcpy(p + 3 * i, &words[i], 4);
      store(p + 45, r[15], g[15], b[15]);
    }
  }
  static void load(const std::uint8_t* p, std::int32_t& r, std::int32_t& g, std::int32_t& b) {
    if constexpr (kLayout == Image_RGB::kDIB) {
      b = p[0];
      g = p[1];
      r = p[2];
    } else if constexpr (kLayout == Image_RGB::kPixMap) {
      r = p[1];
      g = p[2];
      b = p[3];
    } else {
      r = p[0];
      g = p[1];
      b = p[2];
    }
  }
};

// Averages rounded half to even.
inline std::int32_t Average2(std::int32_t a, std::int32_t b) {
  const std::int32_t s = a + b;
  return (s + ((s >> 1) & 1)) >> 1;
}
inline std::int32_t Average4(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  const std::int32_t s = a + b + c + d;
  return (s + ((s >> 1) & 3)) >> 2;
}

inline std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// A 16.16 value rounded half to even and clamped to 0..255.
inline std::uint8_t Round1616(std::int32_t v) {
  if (v < 0) return 0;
  if (static_cast<std::uint32_t>(v) > 0xFEFFFFu) return 255;
  return static_cast<std::uint8_t>((v + 0x7FFF + ((v >> 16) & 1)) >> 16);
}

// The computed conversion with the green quotient prepared for the strip's kG: red and blue in
// 16.16 rounded half to even and clamped, green solved from them (32-bit wrap-around as the
// formulas say).
inline void FastCalcToRGB(std::int32_t kR, std::int32_t kG, std::int32_t kB, const GreenQuotient& green,
                          std::int32_t y, std::int32_t cb, std::int32_t cr, std::uint8_t& r, std::uint8_t& g,
                          std::uint8_t& b) {
  const std::int64_t luma = std::int64_t{y} * 65536;
  r = Round1616(Wrap(luma + (131072 - 2 * std::int64_t{kR}) * (cr - 128)));
  b = Round1616(Wrap(luma + (131072 - 2 * std::int64_t{kB}) * (cb - 128)));
  g = green.of(Wrap(luma + (kG >> 1) - std::int64_t{kB} * b - std::int64_t{kR} * r));
}

// The same for coefficients whose 16.16 values lie in 0..65535 (red, blue) and for a green
// quotient taken by multiplication: no term can wrap, so the rounding and the clamps are
// plain arithmetic.
inline void PlainCalcToRGB(std::int32_t redFactor, std::int32_t blueFactor, std::int32_t kR, std::int32_t kB,
                           std::int32_t halfG, const GreenQuotient& green, std::int32_t y, std::int32_t cb,
                           std::int32_t cr, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
  const std::int32_t luma = y << 16;
  const auto round = [](std::int32_t v) {
    const std::int32_t x = (v + 0x7FFF + ((v >> 16) & 1)) >> 16;
    return x < 0 ? 0 : x > 255 ? 255 : x;
  };
  const std::int32_t red = round(luma + redFactor * (cr - 128));
  const std::int32_t blue = round(luma + blueFactor * (cb - 128));
  r = static_cast<std::uint8_t>(red);
  b = static_cast<std::uint8_t>(blue);
  g = green.ofByProduct(luma + halfG - kB * blue - kR * red);
}

inline std::uint8_t Clamp255(std::int32_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// The chroma of a weighted sum D of differences whose weights add up to w = 2^(k - 1): D / 2w
// rounded half to even, plus 128, clamped.
template <int k>
inline std::uint8_t CalcChroma(std::int32_t d) {
  const std::int64_t v = std::int64_t{d} + ((d >> k) & 1) + (std::int64_t{128} << k) + ((1 << (k - 1)) - 1);
  if (v < 0) return 0;
  if (v > (std::int64_t{1} << (k + 8)) - 1) return 255;
  return static_cast<std::uint8_t>(v >> k);
}

// Table chroma values combined with weights 1, 2, 4 or 16, rounded half to even, clamped.
template <int w>
inline std::uint8_t TableChroma(std::int32_t s) {
  std::int32_t v = s;
  if constexpr (w == 2) v = (s + ((s >> 1) & 1)) >> 1;
  if constexpr (w == 4) v = (s + ((s >> 1) & 3)) >> 2;
  if constexpr (w == 16) v = (s + ((s >> 4) & 1) + 7) >> 4;
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace color_pixels
