// Quantization and Huffman coding of one block (T.81 F.1.2).
#include "imagecodec/jpeg/jpeg_encoder.h"

using namespace codec_status;

namespace {

// The magnitude category of m >= 0.
inline int Category(std::uint32_t m) {
  return m <= 255 ? JPEG_Encoder::bitLength[m] : JPEG_Encoder::bitLength[(m >> 8) & 0xFF] + 8;
}

// The low s bits of a value's code: v itself, or v - 1 (the one's complement of |v|) when negative.
inline std::uint32_t Magnitude(std::int32_t v) { return static_cast<std::uint32_t>(v < 0 ? v - 1 : v); }

}  // namespace

CodecStatus JPEG_Encoder::setHuffmanTables(const std::uint8_t* dc, const std::uint8_t* ac) {
  if (CodecStatus s = dcTable.initialize(dc); s != kOk) return s;
  if (CodecStatus s = acTable.initialize(ac); s != kOk) {
    dcTable.release();
    return s;
  }
  dcSpecification = dc;
  acSpecification = ac;
  return kOk;
}

void JPEG_Encoder::refreshReciprocals() {
  // For x = |c| + (q >> 1), floor(x / q) is read as trunc((x + 0.5) * (1 / q)) in single
  // precision: (x + 0.5) / q lies at least 0.5 / q away from an integer, while the two roundings
  // move it by at most (x + 0.5) / q * 2^-23 < 2^-6 / q for x below 2^17. A quantizer below 1
  // (never in a valid table) is taken as 1.
  for (int k = 0; k < 64; ++k) {
    const std::int32_t q = quantizationTable[k] > 0 ? quantizationTable[k] : 1;
    reciprocals_[k] = 1.0f / static_cast<float>(q);
    roundings_[k] = static_cast<float>(q >> 1) + 0.5f;
  }
  reciprocalsOf_ = quantizationTable;
}

std::uint64_t JPEG_Encoder::quantize(const std::int16_t* coefficients, std::int32_t* quantized) const {
  // In zigzag order, four lanes at a time in the machine's vector registers.
  typedef float Floats __attribute__((vector_size(16)));
  typedef std::int32_t Ints __attribute__((vector_size(16)));
  std::uint64_t nonzero = 0;
  for (int i = 0; i < 64; i += 4) {
    const Ints c = {coefficients[zigZag[i]], coefficients[zigZag[i + 1]], coefficients[zigZag[i + 2]],
                    coefficients[zigZag[i + 3]]};
    const Ints negative = c < 0;
    const Ints magnitude = negative ? -c : c;
    Floats scale, rounding;
    __builtin_memcpy(&scale, reciprocals_ + i, sizeof scale);
    __builtin_memcpy(&rounding, roundings_ + i, sizeof rounding);
    const Ints q = __builtin_convertvector((__builtin_convertvector(magnitude, Floats) + rounding) * scale, Ints);
    const Ints v = negative ? -q : q;
    __builtin_memcpy(quantized + i, &v, sizeof v);
    const Ints set = (v != 0) & Ints{1, 2, 4, 8};
    nonzero |= static_cast<std::uint64_t>(set[0] | set[1] | set[2] | set[3]) << i;
  }
  return nonzero;
}

CodecStatus JPEG_Encoder::code(const std::int16_t* coefficients, int last, bool countBits, JPEG_WriteBitStream& bits) {
  if (!quantizationTable || !dcTable.entries || !acTable.entries) return kWrongState;
  if (reciprocalsOf_ != quantizationTable) refreshReciprocals();

  // Quantized values in zigzag order: |c| rounded half away from zero, with c's sign. Bit k of
  // nonzero is set when position k (1 to last) is not 0: the AC loop visits the set bits only,
  // the zeros between them becoming runs.
  alignas(16) std::int32_t quantized[64];
  const std::uint64_t all = quantize(coefficients, quantized);
  std::uint64_t nonzero = all & ~std::uint64_t{1} & (last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1);

  std::int32_t codeBits = 0;
  auto put = [&](const HuffmanEncodeTable& table, std::uint32_t symbol, int extra,
                 std::uint32_t value) __attribute__((always_inline)) -> CodecStatus {
    if (symbol >= table.count || table.entries[symbol].length == 0) return kOutOfRange;
    const HuffmanEncodeTable::Entry e = table.entries[symbol];
    if (CodecStatus s = bits.writeBits(e.length, e.code); s != kOk) return s;
    if (extra > 0) {
      if (CodecStatus s = bits.writeBits(extra, value); s != kOk) return s;
    }
    codeBits += e.length + extra;
    return kOk;
  };

  const std::int32_t diff = quantized[0] - predictor;
  predictor = static_cast<std::int16_t>(quantized[0]);
  const int dcCategory = Category(static_cast<std::uint32_t>(diff < 0 ? -diff : diff));
  if (CodecStatus s = put(dcTable, static_cast<std::uint32_t>(dcCategory), dcCategory, Magnitude(diff)); s != kOk) {
    return s;
  }

  int previous = 0;
  for (; nonzero != 0; nonzero &= nonzero - 1) {
    const int k = __builtin_ctzll(nonzero);
    const std::int32_t v = quantized[k];
    int run = k - previous - 1;
    previous = k;
    for (; run >= 16; run -= 16) {
      if (CodecStatus s = put(acTable, 0xF0, 0, 0); s != kOk) return s;
    }
    const int category = Category(static_cast<std::uint32_t>(v < 0 ? -v : v));
    if (category > 15) return kOutOfRange;  // would spill into the run nibble
    if (CodecStatus s = put(acTable, static_cast<std::uint32_t>(run << 4 | category), category, Magnitude(v)); s != kOk) {
      return s;
    }
  }
  // A block ending in zeros ends with EOB; so does every 62-coefficient block, whose last two
  // positions the decoder takes as zero.
  if (previous < 63) {
    if (CodecStatus s = put(acTable, 0x00, 0, 0); s != kOk) return s;
  }
  if (countBits) totalBits += codeBits;
  return kOk;
}

CodecStatus JPEG_Encoder::encodeTo(const std::uint8_t* samples, JPEG_WriteBitStream& bits) {
  std::int16_t coefficients[64];
  JPEGforwardDCT(samples, coefficients);
  return code(coefficients, 63, false, bits);
}

CodecStatus JPEG_Encoder::encodeTo(const std::int16_t* coefficients, JPEG_WriteBitStream& bits) {
  return code(coefficients, 63, true, bits);
}

CodecStatus JPEG_Encoder::encode62To(const std::uint8_t* samples, JPEG_WriteBitStream& bits) {
  std::int16_t coefficients[64];
  JPEGforwardDCT(samples, coefficients);
  return code(coefficients, 61, false, bits);
}

CodecStatus JPEG_Encoder::encode62To(const std::int16_t* coefficients, JPEG_WriteBitStream& bits) {
  return code(coefficients, 61, true, bits);
}

CodecStatus JPEG_Encoder::encodeAt(const std::uint8_t* block, std::int32_t stride, JPEG_WriteBitStream& bits) {
  std::int16_t coefficients[64];
  forwardDCTAt(block, stride, coefficients);
  return code(coefficients, 63, false, bits);
}

CodecStatus JPEG_Encoder::encode62At(const std::uint8_t* block, std::int32_t stride, JPEG_WriteBitStream& bits) {
  std::int16_t coefficients[64];
  forwardDCTAt(block, stride, coefficients);
  return code(coefficients, 61, false, bits);
}
