// Huffman decoding, dequantization and the clipped store of one component's blocks (T.81 F.2.2).
#include "imagecodec/jpeg/jpeg_decoder.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imagecodec/jpeg/jpeg_encoder.h"

using namespace codec_status;

namespace {

// The decoder's own copy of the zigzag order.
constexpr std::int32_t zig[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                  35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                  58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Running out of input inside a value's extra bits means a cut-off block, not a normal end of
// data.
CodecStatus AsCorrupt(CodecStatus s) { return s == kEndOfData ? kCorruptData : s; }

// Sixteen bytes a store: a string instruction costs more than the 128 bytes it clears.
inline void ClearBlock(std::int16_t* block) {
#if defined(__SSE2__)
  __m128i zero = _mm_setzero_si128();
  // Hidden from the optimizer, which would merge the stores back into a string instruction.
  __asm__("" : "+x"(zero));
  for (int i = 0; i < 64; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(block + i), zero);
#else
  std::memset(block, 0, 64 * sizeof *block);
#endif
}

// T.81 EXTEND: s bits v read as a signed difference.
std::int32_t Extend(std::uint32_t v, int s) {
  // Category 0 carries no bits, and the shift by s - 1 below would be undefined for it.
  if (s == 0) return 0;
  // A leading 0 bit marks a negative value: with s = 3, v = 5 stays 5, while v = 2 becomes 2 - 7 =
  // -5.
  return v < (1u << (s - 1)) ? static_cast<std::int32_t>(v) - static_cast<std::int32_t>((1u << s) - 1)
                             : static_cast<std::int32_t>(v);
}

// Writes at most 8 x 8 samples, fewer where the block crosses the right or bottom edge, so output
// past the given width and height stays untouched.
void Store(const std::int16_t* block, std::uint8_t* output, std::int32_t stride, std::int32_t width,
           std::int32_t height) {
  const std::int32_t columns = std::min(width, 8);
  const std::int32_t rows = std::min(height, 8);
  for (std::int32_t r = 0; r < rows; ++r, output += stride) {
    const std::int16_t* in = block + 8 * r;
    for (std::int32_t c = 0; c < columns; ++c) {
      output[c] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(in[c], 0, 255));
    }
  }
}

}  // namespace

// The right side is a size in bytes, so this holds only while zigZag takes one byte per entry.
static_assert(sizeof zig / sizeof zig[0] == sizeof JPEG_Encoder::zigZag);

CodecStatus JPEG_Decoder::setHuffmanTable(const std::uint8_t* dc, const std::uint8_t* ac) {
  dcSpecification = dc;
  acSpecification = ac;
  if (CodecStatus s = dcTable.initialize(dc); s != kOk) return s;
  return acTable.initialize(ac);
}

CodecStatus JPEG_Decoder::dehuffman(JPEG_ReadBitStream& bits, std::int16_t* block) {
  if (!dcTable.entries || !acTable.entries || !quantizationTable) return kWrongState;
  std::uint8_t s = 0;
  if (CodecStatus st = dcTable.decode(bits, &s); st != kOk) return st;
  // A DC difference has at most 11 bits; a larger category is corrupt data.
  if (s > 16) return kCorruptData;
  std::uint32_t v = 0;
  if (s > 0) {
    if (CodecStatus st = bits.readBits(s, &v); st != kOk) return AsCorrupt(st);
  }
  // The predictor holds the quantized DC of the previous block, before scaling, so a component's
  // blocks must be decoded in stream order.
  predictor = static_cast<std::int16_t>(predictor + Extend(v, s));
  // Zero runs are only skipped in the loop below, so the block must be cleared before any
  // coefficient is stored.
  ClearBlock(block);
  lastCoefficient = 0;
  block[0] = static_cast<std::int16_t>(predictor * quantizationTable[0]);
  for (int k = 1;;) {
    std::uint8_t rs = 0;
    if (CodecStatus st = acTable.decode(bits, &rs); st != kOk) return st;
    if (rs == 0) return kOk;
    // The high four bits count zeros to skip and the low four give the value's size. At k = 1, rs
    // = 0x32 skips 3 positions and reads 2 bits for position 4, stored at zig[4] = 9.
    const int position = k + (rs >> 4);
    const int size = rs & 15;
    if (position > 63) return kCorruptData;
    // Size 0 stores nothing but still uses up its position: 0xF0 moves k on by 16, for sixteen
    // zeros.
    if (size > 0) {
      if (CodecStatus st = bits.readBits(size, &v); st != kOk) return AsCorrupt(st);
      // The quantization table is indexed in zigzag order, while the block is stored in row order.
      block[zig[position]] = static_cast<std::int16_t>(Extend(v, size) * quantizationTable[position]);
      // Stays 0 when no AC value was read, which lets putSamples() skip the transform.
      lastCoefficient = static_cast<std::uint8_t>(position);
    }
    // A value in the last position ends the block by itself; no end-of-block code follows, and
    // reading one would consume the next block's bits.
    if (position == 63) return kOk;
    k = position + 1;
  }
}

void JPEG_Decoder::putSamples(std::int16_t* block, std::uint8_t* output, std::int32_t stride, std::int32_t width,
                              std::int32_t height) const {
  // A whole block goes straight to the output. One cut by an edge is transformed in place, so that
  // Store() can copy just the visible part.
  if (lastCoefficient != 0 && width >= 8 && height >= 8) {
    JPEGinverseDCTToSamples(block, output, stride);
    return;
  }
  if (lastCoefficient != 0) {
    JPEGinverseDCT(block);
  } else {
    // DC only: the transform's own result for such a block, ((4 dc + 16) >> 5) + 128 everywhere.
    const std::int16_t v = static_cast<std::int16_t>(((block[0] * 4 + 16) >> 5) + 128);
    // For block[0] = 80 this is (320 + 16) >> 5 = 10, plus 128, so every sample becomes 138.
    for (int i = 0; i < 64; ++i) block[i] = v;
  }
  Store(block, output, stride, width, height);
}

CodecStatus JPEG_Decoder::decodeFrom(std::uint8_t* output, std::int32_t stride, JPEG_ReadBitStream& bits,
                                     std::int32_t width, std::int32_t height) {
  std::int16_t block[64];
  if (CodecStatus s = dehuffman(bits, block); s != kOk) return s;
  putSamples(block, output, stride, width, height);
  return kOk;
}

CodecStatus JPEG_Decoder::decodeUnitsFrom(std::uint8_t* output, std::int32_t stride, std::int32_t hBlocks,
                                          std::int32_t vBlocks, JPEG_ReadBitStream& bits, std::int32_t width,
                                          std::int32_t height) {
  std::int16_t block[64];
  for (std::int32_t r = 0; r < vBlocks; ++r) {
    const std::int32_t rows = std::min(height, 8);
    for (std::int32_t b = 0; b < hBlocks; ++b) {
      // Decoding comes before the edge test because blocks outside the picture still occupy bits
      // and still move the DC predictor; skipping them would put later blocks out of step.
      if (CodecStatus s = dehuffman(bits, block); s != kOk) return s;
      // With width 20, block 2 has 4 visible columns; with width 16 it has none and is decoded but
      // not stored.
      const std::int32_t columns = width - 8 * b;
      if (columns <= 0 || rows <= 0) continue;
      putSamples(block, output + 8 * b, stride, columns, rows);
    }
    output += static_cast<std::ptrdiff_t>(stride) * 8;
    height -= 8;
  }
  return kOk;
}
