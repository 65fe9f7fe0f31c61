#pragma once
// One component's baseline JPEG encoder: the forward DCT, quantization and Huffman coding of 8 x 8
// blocks (T.81 F.1.2), and the constant tables the coders share.
#include <cstdint>

#include "imagecodec/jpeg/jpeg_bit_stream.h"
#include "imagecodec/status.h"

struct Image_YCC;

class JPEG_Encoder {
 public:
  // A code table indexed by symbol.
  class HuffmanEncodeTable {
   public:
    struct Entry {
      std::uint16_t code;  // right-justified
      std::uint16_t length;
    };

    HuffmanEncodeTable() = default;
    ~HuffmanEncodeTable() { release(); }
    HuffmanEncodeTable(const HuffmanEncodeTable&) = delete;
    HuffmanEncodeTable& operator=(const HuffmanEncodeTable&) = delete;

    // From a table definition laid out as a DHT body; 1000 without one. count is the largest symbol
    // plus 1; symbols the definition does not list get length 0.
    CodecStatus initialize(const std::uint8_t* definition);
    void release();

    std::uint32_t count = 0;
    Entry* entries = nullptr;
  };

  JPEG_Encoder() = default;
  JPEG_Encoder(const JPEG_Encoder&) = delete;
  JPEG_Encoder& operator=(const JPEG_Encoder&) = delete;

  // Builds both code tables; a failing AC table releases the DC table. The definitions are kept
  // (not owned) on success.
  CodecStatus setHuffmanTables(const std::uint8_t* dc, const std::uint8_t* ac);

  // 64 samples (row-major) to 64 true DCT coefficients (row-major), accurate integer arithmetic.
  static void JPEGforwardDCT(const std::uint8_t* samples, std::int16_t* coefficients);
  // The same from the 8 x 8 samples at block, rows stride bytes apart.
  static void forwardDCTAt(const std::uint8_t* block, std::int32_t stride, std::int16_t* coefficients);
  // The coefficients of every whole MCU of the image: per MCU its H x V luma blocks, then one Cb
  // and one Cr block, 64 row-major coefficients each. Array new, owned by the caller; null when the
  // image holds no whole MCU or the array cannot be allocated.
  static std::int16_t* forwardDCT(const Image_YCC* image);
  // Entries of forwardDCT's array for an image.
  static std::uint64_t coefficientCount(const Image_YCC* image);

  // One block: all 64 coefficients, or those at zigzag positions 0 to 61 (always followed by EOB).
  // Only the coefficient forms add to totalBits.
  CodecStatus encodeTo(const std::uint8_t* samples, JPEG_WriteBitStream& bits);
  CodecStatus encodeTo(const std::int16_t* coefficients, JPEG_WriteBitStream& bits);
  CodecStatus encode62To(const std::uint8_t* samples, JPEG_WriteBitStream& bits);
  CodecStatus encode62To(const std::int16_t* coefficients, JPEG_WriteBitStream& bits);
  // The sample forms from the 8 x 8 samples at block, rows stride bytes apart.
  CodecStatus encodeAt(const std::uint8_t* block, std::int32_t stride, JPEG_WriteBitStream& bits);
  CodecStatus encode62At(const std::uint8_t* block, std::int32_t stride, JPEG_WriteBitStream& bits);

  HuffmanEncodeTable dcTable;
  HuffmanEncodeTable acTable;
  const std::uint8_t* dcSpecification = nullptr;
  const std::uint8_t* acSpecification = nullptr;
  // 64 quantizers in zigzag order (not owned); the encoder keeps their reciprocals, so a table
  // must not change while an encoder uses it (point the encoder at another table instead).
  const std::int16_t* quantizationTable = nullptr;
  std::int16_t predictor = 0;
  std::int32_t totalBits = 0;

  // Entry v: the number of significant bits of v (the magnitude category for values below 256).
  static const std::uint8_t bitLength[256];
  // Entry k: the row-major index of the k-th coefficient in zigzag order.
  static const std::uint8_t zigZag[64];

 private:
  CodecStatus code(const std::int16_t* coefficients, int last, bool countBits, JPEG_WriteBitStream& bits);
  // Reciprocals of the quantizers, refreshed when the table pointer changes: quantization by
  // multiplication, exact for every 16-bit coefficient.
  void refreshReciprocals();
  // The quantized block in zigzag order; bit k of the result is set when position k is not 0.
  std::uint64_t quantize(const std::int16_t* coefficients, std::int32_t* quantized) const;

  const std::int16_t* reciprocalsOf_ = nullptr;
  alignas(16) float reciprocals_[64] = {};
  alignas(16) float roundings_[64] = {};
};
