// The accurate integer inverse DCT (Loeffler-Ligtenberg-Moschytz with 13-bit constants). Rows are
// transformed first, then columns, so a sample may differ in its last bit from a columns-first
// implementation. Rows and columns whose AC terms are all 0 take the direct shortcut.
#include "dct_constants.h"
#include "imagecodec/jpeg/jpeg_decoder.h"

namespace {

using namespace dct_constants;

// One 8-point transform over c[0], c[step], ... c[7 step]: each output is (x + round) >> shift,
// plus bias. The arithmetic is 32-bit and wraps (unsigned), so that corrupt coefficients cannot
// overflow; the shifts are arithmetic.
template <typename T, typename Out>
inline void Transform(const T* c, int step, Out* out, int outStep, std::uint32_t round, int shift, std::int32_t bias) {
  using U = std::uint32_t;
  const U c0 = U(c[0]), c1 = U(c[step]), c2 = U(c[2 * step]), c3 = U(c[3 * step]);
  const U c4 = U(c[4 * step]), c5 = U(c[5 * step]), c6 = U(c[6 * step]), c7 = U(c[7 * step]);
  // Even part.
  U z1 = (c2 + c6) * U(k0_541196100);
  const U t2 = z1 - c6 * U(k1_847759065);
  const U t3 = z1 + c2 * U(k0_765366865);
  const U t0 = (c0 + c4) << 13;
  const U t1 = (c0 - c4) << 13;
  const U t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
  // Odd part.
  U u0 = c7, u1 = c5, u2 = c3, u3 = c1;
  z1 = u0 + u3;
  U z2 = u1 + u2;
  U z3 = u0 + u2;
  U z4 = u1 + u3;
  const U z5 = (z3 + z4) * U(k1_175875602);
  u0 *= U(k0_298631336);
  u1 *= U(k2_053119869);
  u2 *= U(k3_072711026);
  u3 *= U(k1_501321110);
  z1 *= U(-k0_899976223);
  z2 *= U(-k2_562915447);
  z3 = z3 * U(-k1_961570560) + z5;
  z4 = z4 * U(-k0_390180644) + z5;
  u0 += z1 + z3;
  u1 += z2 + z4;
  u2 += z2 + z3;
  u3 += z1 + z4;
  const auto put = [&](int i, U x) {
    out[i * outStep] = static_cast<Out>((static_cast<std::int32_t>(x + round) >> shift) + bias);
  };
  put(0, t10 + u3);
  put(7, t10 - u3);
  put(1, t11 + u2);
  put(6, t11 - u2);
  put(2, t12 + u1);
  put(5, t12 - u1);
  put(3, t13 + u0);
  put(4, t13 - u0);
}

}  // namespace

void JPEGinverseDCT(std::int16_t* block) {
  // Pass 1 keeps 32-bit intermediates: dequantized coefficients may be large enough that the
  // scaled row outputs do not fit 16 bits.
  std::int32_t work[64];
  for (int r = 0; r < 8; ++r) {
    const std::int16_t* c = block + 8 * r;
    std::int32_t* w = work + 8 * r;
    if ((c[1] | c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) == 0) {
      const std::int32_t dc = static_cast<std::int32_t>(static_cast<std::uint32_t>(c[0]) << 2);
      for (int i = 0; i < 8; ++i) w[i] = dc;
      continue;
    }
    Transform(c, 1, w, 1, 1024, 11, 0);
  }
  for (int col = 0; col < 8; ++col) {
    const std::int32_t* c = work + col;
    if ((c[8] | c[16] | c[24] | c[32] | c[40] | c[48] | c[56]) == 0) {
      const std::int16_t v = static_cast<std::int16_t>(((c[0] + 16) >> 5) + 128);
      for (int i = 0; i < 8; ++i) block[col + 8 * i] = v;
      continue;
    }
    Transform(c, 8, block + col, 8, 131072, 18, 128);
  }
}
