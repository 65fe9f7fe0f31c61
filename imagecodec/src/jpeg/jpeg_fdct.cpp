// The accurate integer forward DCT (the Loeffler-Ligtenberg-Moschytz factorisation with 13-bit
// constants, the same as the inverse DCT), giving true DCT coefficients.
#include <new>

#include "dct_constants.h"

#include "imagecodec/image/image_ycc.h"
#include "imagecodec/jpeg/jpeg_encoder.h"

namespace {

using namespace dct_constants;

// Four lanes of 32-bit integers: each pass runs the butterflies of four rows (or columns) at
// once, in the machine's vector registers.
typedef std::int32_t Lanes __attribute__((vector_size(16)));

// The 4 x 4 transpose of a[0..3] into b[0..3].
inline void Transpose(const Lanes* a, Lanes* b) {
  const Lanes lo01 = __builtin_shufflevector(a[0], a[1], 0, 4, 1, 5);
  const Lanes hi01 = __builtin_shufflevector(a[0], a[1], 2, 6, 3, 7);
  const Lanes lo23 = __builtin_shufflevector(a[2], a[3], 0, 4, 1, 5);
  const Lanes hi23 = __builtin_shufflevector(a[2], a[3], 2, 6, 3, 7);
  b[0] = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
  b[1] = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
  b[2] = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
  b[3] = __builtin_shufflevector(hi01, hi23, 2, 3, 6, 7);
}

// One 8-point transform on four lanes: in[k] holds input k of every lane, out[k] output k.
// Outputs 0 and 4 are shifted left by evenLeft (when above 0) or rounded right by evenShift, the
// others rounded right by oddShift.
inline void Butterfly(const Lanes* in, Lanes* out, int evenLeft, int evenShift, int oddShift, std::int32_t levelShift) {
  const Lanes t0 = in[0] + in[7] - levelShift, t1 = in[1] + in[6] - levelShift;
  const Lanes t2 = in[2] + in[5] - levelShift, t3 = in[3] + in[4] - levelShift;
  const Lanes t7 = in[0] - in[7], t6 = in[1] - in[6], t5 = in[2] - in[5], t4 = in[3] - in[4];
  const Lanes t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
  const std::int32_t oddRound = std::int32_t{1} << (oddShift - 1);
  if (evenLeft > 0) {
    out[0] = (t10 + t11) << evenLeft;
    out[4] = (t10 - t11) << evenLeft;
  } else {
    const std::int32_t evenRound = std::int32_t{1} << (evenShift - 1);
    out[0] = (t10 + t11 + evenRound) >> evenShift;
    out[4] = (t10 - t11 + evenRound) >> evenShift;
  }
  Lanes z1 = (t12 + t13) * k0_541196100;
  out[2] = (z1 + t13 * k0_765366865 + oddRound) >> oddShift;
  out[6] = (z1 - t12 * k1_847759065 + oddRound) >> oddShift;
  z1 = t4 + t7;
  Lanes z2 = t5 + t6, z3 = t4 + t6, z4 = t5 + t7;
  const Lanes z5 = (z3 + z4) * k1_175875602;
  z1 *= -k0_899976223;
  z2 *= -k2_562915447;
  z3 = z3 * -k1_961570560 + z5;
  z4 = z4 * -k0_390180644 + z5;
  out[7] = (t4 * k0_298631336 + z1 + z3 + oddRound) >> oddShift;
  out[5] = (t5 * k2_053119869 + z2 + z4 + oddRound) >> oddShift;
  out[3] = (t6 * k3_072711026 + z2 + z3 + oddRound) >> oddShift;
  out[1] = (t7 * k1_501321110 + z1 + z4 + oddRound) >> oddShift;
}

// The transforms of an across x down region of blocks at (row, column) of a plane, into
// consecutive coefficient blocks.
std::int16_t* TransformBlocks(const std::uint8_t* plane, std::int32_t stride, std::int32_t row, std::int32_t column,
                              int across, int down, std::int16_t* out) {
  for (int r = 0; r < down; ++r) {
    for (int b = 0; b < across; ++b, out += 64) {
      JPEG_Encoder::forwardDCTAt(plane + static_cast<std::int64_t>(row + 8 * r) * stride + column + 8 * b, stride, out);
    }
  }
  return out;
}

CAPDECK_DCT_CLONES void TransformBlock(const std::uint8_t* block, std::int32_t stride,
                                                                      std::int16_t* coefficients) {
  typedef std::int16_t Shorts __attribute__((vector_size(16)));
  typedef std::uint8_t Bytes8 __attribute__((vector_size(8)));
  // The rows widened to 16 bits and transposed: column k, lane r.
  Shorts rows[8];
  for (int r = 0; r < 8; ++r) {
    Bytes8 b;
    __builtin_memcpy(&b, block + static_cast<std::ptrdiff_t>(r) * stride, sizeof b);
    rows[r] = __builtin_convertvector(b, Shorts);
  }
  Shorts a[8], b[8];
  for (int i = 0; i < 4; ++i) {
    a[2 * i] = __builtin_shufflevector(rows[2 * i], rows[2 * i + 1], 0, 8, 1, 9, 2, 10, 3, 11);
    a[2 * i + 1] = __builtin_shufflevector(rows[2 * i], rows[2 * i + 1], 4, 12, 5, 13, 6, 14, 7, 15);
  }
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      b[4 * i + 2 * j] = __builtin_shufflevector(a[4 * i + j], a[4 * i + j + 2], 0, 1, 8, 9, 2, 3, 10, 11);
      b[4 * i + 2 * j + 1] = __builtin_shufflevector(a[4 * i + j], a[4 * i + j + 2], 4, 5, 12, 13, 6, 7, 14, 15);
    }
  }
  Shorts columns[8];
  for (int k = 0; k < 4; ++k) {
    columns[2 * k] = __builtin_shufflevector(b[k], b[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    columns[2 * k + 1] = __builtin_shufflevector(b[k], b[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
  }

  // Pass 1 runs over the rows (lane r is row r, input k its sample k, rows 0-3 and 4-7 apart)
  // with the level shift of both samples of each sum, results scaled by 4. Pass 2 runs over the
  // columns (lane u is column u), removing that scale and the factor 8 between the integer
  // transform and the true DCT.
  typedef std::int16_t Shorts4 __attribute__((vector_size(8)));
  Lanes in[2][8], out[2][8];
  for (int k = 0; k < 8; ++k) {
    in[0][k] = __builtin_convertvector(__builtin_shufflevector(columns[k], columns[k], 0, 1, 2, 3), Lanes);
    in[1][k] = __builtin_convertvector(__builtin_shufflevector(columns[k], columns[k], 4, 5, 6, 7), Lanes);
  }
  for (int half = 0; half < 2; ++half) Butterfly(in[half], out[half], 2, 0, 11, 256);
  // in[h][r] lane u: row r's output u of pass 1, columns 4h to 4h + 3.
  for (int h = 0; h < 2; ++h) {
    Transpose(&out[0][4 * h], &in[h][0]);
    Transpose(&out[1][4 * h], &in[h][4]);
  }
  for (int half = 0; half < 2; ++half) {
    Butterfly(in[half], out[half], 0, 5, 18, 0);
    for (int v = 0; v < 8; ++v) {
      const Shorts4 c = __builtin_convertvector(out[half][v], Shorts4);
      __builtin_memcpy(coefficients + 8 * v + 4 * half, &c, sizeof c);
    }
  }
}

}  // namespace

void JPEG_Encoder::forwardDCTAt(const std::uint8_t* block, std::int32_t stride, std::int16_t* coefficients) {
  TransformBlock(block, stride, coefficients);
}

void JPEG_Encoder::JPEGforwardDCT(const std::uint8_t* samples, std::int16_t* coefficients) {
  forwardDCTAt(samples, 8, coefficients);
}

std::uint64_t JPEG_Encoder::coefficientCount(const Image_YCC* image) {
  if (!image || image->hSubsampling <= 0 || image->vSubsampling <= 0) return 0;
  const std::uint64_t rows = image->height / (8 * image->vSubsampling);
  const std::uint64_t across = image->width / (8 * image->hSubsampling);
  return (64u * image->hSubsampling * image->vSubsampling + 128u) * across * rows;
}

std::int16_t* JPEG_Encoder::forwardDCT(const Image_YCC* image) {
  const std::uint64_t count = coefficientCount(image);
  if (count == 0 || !image->yPlane || !image->cbPlane || !image->crPlane) return nullptr;
  std::int16_t* coefficients = new (std::nothrow) std::int16_t[count];
  if (!coefficients) return nullptr;
  const int h = image->hSubsampling, v = image->vSubsampling;
  const std::int32_t rows = image->height / (8 * v), across = image->width / (8 * h);
  std::int16_t* out = coefficients;
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < across; ++j) {
      out = TransformBlocks(image->yPlane, image->width, 8 * v * i, 8 * h * j, h, v, out);
      out = TransformBlocks(image->cbPlane, image->chromaWidth, 8 * i, 8 * j, 1, 1, out);
      out = TransformBlocks(image->crPlane, image->chromaWidth, 8 * i, 8 * j, 1, 1, out);
    }
  }
  return coefficients;
}
