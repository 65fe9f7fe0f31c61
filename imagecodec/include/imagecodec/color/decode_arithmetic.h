#pragma once
// Arithmetic prepared once for the colour leaves, giving what the per-pixel formulas and the
// lookup tables give: the exact quotients of the computed variants without a division per
// pixel, and the offsets that the red and blue decoding tables apply to the luma.
#include <algorithm>
#include <cstdint>

namespace color_pixels {

// The green of the computed conversion from the numerator top: trunc(top / kG) clamped to
// 0..255, with the division done as a multiplication where kG allows it. Only quotients below
// 256 matter, so with n < 256 kG and kG < 2^L the multiplier floor(2^S / kG) + 1 for S = 8 + 2L
// errs by less than 1 / kG and gives every quotient exactly.
class GreenQuotient {
 public:
  void set(std::int32_t divisor) {
    divisor_ = divisor;
    multiplier_ = 0;
    if (divisor <= 0 || divisor >= (1 << 20)) return;
    int bits = 0;
    while ((std::int64_t{1} << bits) <= divisor) ++bits;
    shift_ = 8 + 2 * bits;
    multiplier_ = (std::uint64_t{1} << shift_) / static_cast<std::uint64_t>(divisor) + 1;
    limit_ = std::int64_t{256} * divisor;
  }
  // Whether the quotient is taken by the multiplication (else by a division).
  bool multiplies() const { return multiplier_ != 0; }
  // of() for a divider that multiplies, without branches.
  std::uint8_t ofByProduct(std::int32_t top) const {
    const std::uint64_t product = static_cast<std::uint64_t>(top < 0 ? 0 : top) * multiplier_;
    const std::uint64_t q = product >> shift_;
    return static_cast<std::uint8_t>(q < 255 ? q : 255);
  }
  std::uint8_t of(std::int32_t top) const {
    if (multiplier_ == 0) {
      return static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t{top} / divisor_, 0, 255));
    }
    if (top <= 0) return 0;
    if (top >= limit_) return 255;
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>(top) * multiplier_) >> shift_);
  }

 private:
  std::int32_t divisor_ = 1;
  std::uint64_t multiplier_ = 0;
  int shift_ = 0;
  std::int64_t limit_ = 0;
};

// trunc(n / d) for the chroma differences of the computed encoding, d = 65536 - k: with d in
// 1..65536 the quotient of |n| < 2^31 is taken by a multiplication, floor(2^47 / d) + 1 erring
// by less than 1 / d; any other d divides.
class DifferenceQuotient {
 public:
  void set(std::int64_t divisor) {
    divisor_ = divisor;
    multiplier_ = divisor >= 1 && divisor <= 65536 ? (std::uint64_t{1} << 47) / static_cast<std::uint64_t>(divisor) + 1 : 0;
  }
  std::int64_t of(std::int32_t n) const {
    if (multiplier_ == 0) return std::int64_t{n} / divisor_;
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(n)) : static_cast<std::uint64_t>(n);
    const std::int64_t q = static_cast<std::int64_t>((static_cast<unsigned __int128>(magnitude) * multiplier_) >> 47);
    return n < 0 ? -q : q;
  }

 private:
  std::int64_t divisor_ = 1;
  std::uint64_t multiplier_ = 0;
};

// The decoding tables in the form their values take: TR_RGB_TABLE[Y][Cr] is Y + red[Cr] clamped,
// TB_RGB_TABLE[Y][Cb] Y + blue[Cb] clamped, and TG_RGB_TABLE[t][Y] is Y + 135 - t clamped. Each
// offset is read from the table at a luma where its entry is not clamped.
struct TableOffsets {
  std::int16_t red[256];
  std::int16_t blue[256];
  // From the built tables.
  void load();
};

// The plain computed conversion of kChunk pixels at once, for red and blue coefficients whose
// 16.16 values lie in 0..65535 and a green one of at least 4096 (below 2^20): a loop of a fixed
// count, which the compiler runs in vector registers. Green's quotient is taken in single
// precision and corrected by its remainder: the estimate is within one of the floor of the
// quotient, whose magnitude stays below 2^13, and a negative green clamps to 0 either way.
struct PlainChunk {
  static constexpr int kChunk = 16;
  std::uint8_t r[kChunk], g[kChunk], b[kChunk];
};

struct PlainTerms {
  std::int32_t redFactor, blueFactor, kR, kG, kB, halfG;
  float inverseG;
  // Whether the coefficients allow the chunked arithmetic.
  static bool fit(std::int32_t kR, std::int32_t kG, std::int32_t kB) {
    return kR >= 0 && kR < 65536 && kB >= 0 && kB < 65536 && kG >= 4096 && kG < (1 << 20);
  }
  void set(std::int32_t red, std::int32_t green, std::int32_t blue) {
    redFactor = 131072 - 2 * red;
    blueFactor = 131072 - 2 * blue;
    kR = red;
    kG = green;
    kB = blue;
    halfG = green >> 1;
    inverseG = 1.0f / static_cast<float>(green);
  }
};

inline void PlainCalcChunk(const PlainTerms& t, const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                           PlainChunk& out) {
  for (int i = 0; i < PlainChunk::kChunk; ++i) {
    const std::int32_t luma = static_cast<std::int32_t>(y[i]) << 16;
    const std::int32_t vr = luma + t.redFactor * (static_cast<std::int32_t>(cr[i]) - 128);
    const std::int32_t vb = luma + t.blueFactor * (static_cast<std::int32_t>(cb[i]) - 128);
    std::int32_t red = (vr + 0x7FFF + ((vr >> 16) & 1)) >> 16;
    std::int32_t blue = (vb + 0x7FFF + ((vb >> 16) & 1)) >> 16;
    red = red < 0 ? 0 : red > 255 ? 255 : red;
    blue = blue < 0 ? 0 : blue > 255 ? 255 : blue;
    const std::int32_t top = luma + t.halfG - t.kB * blue - t.kR * red;
    std::int32_t q = static_cast<std::int32_t>(static_cast<float>(top) * t.inverseG);
    const std::int32_t rest = top - q * t.kG;
    q += (rest >= t.kG) - (rest < 0);
    out.r[i] = static_cast<std::uint8_t>(red);
    out.b[i] = static_cast<std::uint8_t>(blue);
    out.g[i] = static_cast<std::uint8_t>(q < 0 ? 0 : q > 255 ? 255 : q);
  }
}

}  // namespace color_pixels
