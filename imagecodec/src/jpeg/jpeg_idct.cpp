// The accurate integer inverse DCT (Loeffler-Ligtenberg-Moschytz with 13-bit constants). Rows are
// transformed first, then columns, so a sample may differ in its last bit from a columns-first
// implementation. Rows whose AC terms are all 0 take the direct shortcut; the column pass runs on
// all eight columns at once in the machine's vector registers, each column getting exactly what
// the scalar formulas (or their shortcut) give it.
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dct_constants.h"
#include "imagecodec/jpeg/jpeg_decoder.h"

namespace {

using namespace dct_constants;

// Eight lanes, one a column; unsigned so that the arithmetic wraps as the formulas' 32-bit
// arithmetic does on corrupt coefficients, signed for the arithmetic shifts.
typedef std::uint32_t Lanes __attribute__((vector_size(32)));
typedef std::int32_t SignedLanes __attribute__((vector_size(32)));
typedef std::int16_t Samples16 __attribute__((vector_size(16)));
typedef std::uint8_t Samples8 __attribute__((vector_size(8)));

// One 8-point transform over c[0..7], before the final rounding shift: out[i] is the sum whose
// (x + round) >> shift is output i. U is std::uint32_t or Lanes.
template <typename U>
inline void Butterflies(const U* c, U* out) {
  // Even part.
  U z1 = (c[2] + c[6]) * std::uint32_t(k0_541196100);
  const U t2 = z1 - c[6] * std::uint32_t(k1_847759065);
  const U t3 = z1 + c[2] * std::uint32_t(k0_765366865);
  const U t0 = (c[0] + c[4]) << 13;
  const U t1 = (c[0] - c[4]) << 13;
  const U t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
  // Odd part.
  U u0 = c[7], u1 = c[5], u2 = c[3], u3 = c[1];
  z1 = u0 + u3;
  U z2 = u1 + u2;
  U z3 = u0 + u2;
  U z4 = u1 + u3;
  const U z5 = (z3 + z4) * std::uint32_t(k1_175875602);
  u0 *= std::uint32_t(k0_298631336);
  u1 *= std::uint32_t(k2_053119869);
  u2 *= std::uint32_t(k3_072711026);
  u3 *= std::uint32_t(k1_501321110);
  z1 *= std::uint32_t(-k0_899976223);
  z2 *= std::uint32_t(-k2_562915447);
  z3 = z3 * std::uint32_t(-k1_961570560) + z5;
  z4 = z4 * std::uint32_t(-k0_390180644) + z5;
  u0 += z1 + z3;
  u1 += z2 + z4;
  u2 += z2 + z3;
  u3 += z1 + z4;
  out[0] = t10 + u3;
  out[7] = t10 - u3;
  out[1] = t11 + u2;
  out[6] = t11 - u2;
  out[2] = t12 + u1;
  out[5] = t12 - u1;
  out[3] = t13 + u0;
  out[4] = t13 - u0;
}

// Both passes are inlined into their callers, so that each build of the whole-block store has
// them in its own instructions.

// Pass 1, row by row: (x + 1024) >> 11, 32-bit results (dequantized coefficients may be large
// enough that they do not fit 16 bits).
__attribute__((always_inline)) inline void RowPass(const std::int16_t* block, std::int32_t* work) {
  for (int r = 0; r < 8; ++r) {
    const std::int16_t* c = block + 8 * r;
    std::int32_t* w = work + 8 * r;
    if ((c[1] | c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) == 0) {
      const std::int32_t dc = static_cast<std::int32_t>(static_cast<std::uint32_t>(c[0]) << 2);
      for (int i = 0; i < 8; ++i) w[i] = dc;
      continue;
    }
    std::uint32_t in[8], out[8];
    for (int i = 0; i < 8; ++i) in[i] = static_cast<std::uint32_t>(c[i]);
    Butterflies(in, out);
    for (int i = 0; i < 8; ++i) w[i] = static_cast<std::int32_t>(out[i] + 1024) >> 11;
  }
}

// Pass 2 on all columns: ((x + 131072) >> 18) + 128 for every row of samples. A column whose
// rows 1 to 7 are 0 is defined as ((c0 + 16) >> 5) + 128, which the formulas give too unless
// c0 << 13 wraps: only then, on coefficients no valid stream has, are the columns done one by
// one.
__attribute__((always_inline)) inline void ColumnPass(const std::int32_t* work, SignedLanes* rows) {
  bool wraps = false;
  for (int c = 0; c < 8; ++c) wraps |= work[c] >= (1 << 18) || work[c] < -(1 << 18);
  if (wraps) {
    std::int32_t samples[64];
    for (int col = 0; col < 8; ++col) {
      std::uint32_t in[8], out[8];
      for (int i = 0; i < 8; ++i) in[i] = static_cast<std::uint32_t>(work[8 * i + col]);
      const bool flat = (in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7]) == 0;
      Butterflies(in, out);
      for (int i = 0; i < 8; ++i) {
        samples[8 * i + col] = flat ? ((work[col] + 16) >> 5) + 128
                                    : (static_cast<std::int32_t>(out[i] + 131072u) >> 18) + 128;
      }
    }
    for (int r = 0; r < 8; ++r) std::memcpy(&rows[r], samples + 8 * r, sizeof rows[r]);
    return;
  }
  Lanes in[8], out[8];
  for (int r = 0; r < 8; ++r) std::memcpy(&in[r], work + 8 * r, sizeof in[r]);
  Butterflies(in, out);
  for (int r = 0; r < 8; ++r) rows[r] = (SignedLanes(out[r] + 131072u) >> 18) + 128;
}

}  // namespace

void JPEGinverseDCT(std::int16_t* block) {
  std::int32_t work[64];
  RowPass(block, work);
  SignedLanes rows[8];
  ColumnPass(work, rows);
  for (int r = 0; r < 8; ++r) {
    const Samples16 v = __builtin_convertvector(rows[r], Samples16);
    std::memcpy(block + 8 * r, &v, sizeof v);
  }
}

CAPDECK_DCT_CLONES void JPEGinverseDCTToSamples(const std::int16_t* block, std::uint8_t* output, std::ptrdiff_t stride) {
  std::int32_t work[64];
  RowPass(block, work);
  SignedLanes rows[8];
  ColumnPass(work, rows);
  for (int r = 0; r < 8; ++r, output += stride) {
#if defined(__SSE2__)
    // Packing with signed saturation to 16 bits, then unsigned to 8, is the clamp to 0..255.
    __m128i low, high;
    std::memcpy(&low, &rows[r], sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&rows[r]) + sizeof low, sizeof high);
    const __m128i words = _mm_packs_epi32(low, high);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(output), _mm_packus_epi16(words, words));
#else
    SignedLanes v = rows[r];
    v = v < 0 ? 0 : v;
    v = v > 255 ? 255 : v;
    const Samples8 bytes = __builtin_convertvector(v, Samples8);
    std::memcpy(output, &bytes, sizeof bytes);
#endif
  }
}
