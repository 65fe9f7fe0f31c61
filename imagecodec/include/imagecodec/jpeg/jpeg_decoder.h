#pragma once
// The entropy decoder of one scan component of a baseline JPEG: Huffman decoding of a block's
// coefficients, dequantization, the inverse DCT and the clipped store of the samples.
#include <cstdint>

#include "imagecodec/jpeg/jpeg_bit_stream.h"
#include "imagecodec/status.h"

// Replaces the 64 coefficients of a block (row-major) by its samples, level-shifted and not
// clamped: the accurate integer transform, rows first, then columns.
void JPEGinverseDCT(std::int16_t* block);

class JPEG_Decoder {
 public:
  // A single-level lookup table: entry = the next maxLength bits of the stream.
  class HuffmanDecodeTable {
   public:
    struct Entry {
      std::uint8_t symbol;
      std::uint8_t length;  // 0 when no code starts with these bits
    };

    HuffmanDecodeTable() = default;
    ~HuffmanDecodeTable() { release(); }
    HuffmanDecodeTable(const HuffmanDecodeTable&) = delete;
    HuffmanDecodeTable& operator=(const HuffmanDecodeTable&) = delete;

    // From a table definition laid out as a DHT body: 16 code-length counts, then the symbols.
    // 1000 without one; 1303 for no codes or too many. A failed build leaves no entries.
    CodecStatus initialize(const std::uint8_t* definition);
    void release();

    // Decodes one symbol: 1302 for a code not in the table or data that end.
    CodecStatus decode(JPEG_ReadBitStream& bits, std::uint8_t* symbol) const {
      if (CodecStatus s = bits.ensure(maxLength); s != codec_status::kOk) {
        return s == codec_status::kEndOfData ? codec_status::kCorruptData : s;
      }
      const Entry e = entries[bits.look(maxLength)];
      if (e.length == 0) return codec_status::kCorruptData;
      bits.skip(e.length);
      *symbol = e.symbol;
      return codec_status::kOk;
    }

    std::uint16_t maxLength = 0;
    Entry* entries = nullptr;
  };

  JPEG_Decoder() = default;
  JPEG_Decoder(const JPEG_Decoder&) = delete;
  JPEG_Decoder& operator=(const JPEG_Decoder&) = delete;

  // Builds the DC table (its failure returned at once), then the AC table.
  CodecStatus setHuffmanTable(const std::uint8_t* dc, const std::uint8_t* ac);
  void setQuantizationTable(const std::uint16_t* table) { quantizationTable = table; }
  // One block's dequantized coefficients in row-major order.
  CodecStatus dehuffman(JPEG_ReadBitStream& bits, std::int16_t* block);
  // One block to samples, its first width columns (8 at most) of its first height rows written
  // at output, rows stride bytes apart.
  CodecStatus decodeFrom(std::uint8_t* output, std::int32_t stride, JPEG_ReadBitStream& bits, std::int32_t width,
                         std::int32_t height);
  // vBlocks rows of hBlocks blocks, clipped to width x height; blocks outside are decoded and
  // dropped so that the bit stream stays in step.
  CodecStatus decodeUnitsFrom(std::uint8_t* output, std::int32_t stride, std::int32_t hBlocks, std::int32_t vBlocks,
                              JPEG_ReadBitStream& bits, std::int32_t width, std::int32_t height);

  HuffmanDecodeTable dcTable;
  HuffmanDecodeTable acTable;
  const std::uint8_t* dcSpecification = nullptr;
  const std::uint8_t* acSpecification = nullptr;
  // 64 values in zigzag order, owned by the marker reader.
  const std::uint16_t* quantizationTable = nullptr;
  // The DC value of the previous block, 0 at the start and after every restart marker.
  std::int16_t predictor = 0;

 private:
  // The inverse transform, or its direct result for a block without AC terms.
  void toSamples(std::int16_t* block) const;
  // Zigzag position of the last AC coefficient dehuffman stored (0 for none).
  std::uint8_t lastCoefficient = 0;
};
