#pragma once
// The entropy decoder of one scan component of a baseline JPEG: Huffman decoding of a block's
// coefficients, dequantization, the inverse DCT and the clipped store of the samples.
#include <cstddef>
#include <cstdint>

#include "imagecodec/jpeg/jpeg_bit_stream.h"
#include "imagecodec/status.h"

// Replaces the 64 coefficients of a block (row-major) by its samples, level-shifted and not
// clamped: the accurate integer transform, rows first, then columns.
void JPEGinverseDCT(std::int16_t* block);
// The same with the samples clamped to 0..255 and written as 8 rows of 8 at output, rows stride
// bytes apart: the decoder's store of a whole block.
void JPEGinverseDCTToSamples(const std::int16_t* block, std::uint8_t* output, std::ptrdiff_t stride);

class JPEG_Decoder {
 public:
  // A lookahead table on the next min(maxLength, kLookahead) bits, entry {symbol, code length}
  // (length 0 where no code of that many bits or fewer starts), and for the longer codes of a
  // table the canonical limits of each length (T.81 F.2.2.3). A symbol decodes as the
  // single-level table of the longest code would give it.
  class HuffmanDecodeTable {
   public:
    static constexpr int kLookahead = 9;
    struct Entry {
      std::uint8_t symbol;
      std::uint8_t length;  // 0 when no code of at most kLookahead bits starts with these bits
    };

    HuffmanDecodeTable() = default;
    ~HuffmanDecodeTable() { release(); }
    HuffmanDecodeTable(const HuffmanDecodeTable&) = delete;
    HuffmanDecodeTable& operator=(const HuffmanDecodeTable&) = delete;

    // From a table definition laid out as a DHT body: 16 code-length counts, then the symbols.
    // 1000 without one; 1303 for no codes or too many. A failed build leaves no entries.
    CodecStatus initialize(const std::uint8_t* definition);
    void release();

    // Decodes one symbol: 1302 for a code not in the table or data that end before maxLength
    // bits (a scan is always followed by a marker).
    CodecStatus decode(JPEG_ReadBitStream& bits, std::uint8_t* symbol) const {
      if (CodecStatus s = bits.ensure(maxLength); s != codec_status::kOk) {
        return s == codec_status::kEndOfData ? codec_status::kCorruptData : s;
      }
      const Entry e = entries[bits.look(lookBits)];
      if (e.length != 0) {
        bits.skip(e.length);
        *symbol = e.symbol;
        return codec_status::kOk;
      }
      return decodeLong(bits, symbol);
    }

    std::uint16_t maxLength = 0;
    // 2^lookBits entries, owned.
    Entry* entries = nullptr;
    std::uint16_t lookBits = 0;

   private:
    // Codes longer than lookBits, length by length.
    CodecStatus decodeLong(JPEG_ReadBitStream& bits, std::uint8_t* symbol) const;
    // Of each length L: the largest code (-1 for none), and the index in symbols_ of its first
    // code minus that code.
    std::int32_t maxCode_[17] = {};
    std::int32_t offset_[17] = {};
    std::uint8_t symbols_[16 * 255] = {};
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
  // The block's samples clamped and written clipped to width x height: the inverse transform,
  // or its direct result for a block without AC terms.
  void putSamples(std::int16_t* block, std::uint8_t* output, std::int32_t stride, std::int32_t width,
                  std::int32_t height) const;
  // Zigzag position of the last AC coefficient dehuffman stored (0 for none).
  std::uint8_t lastCoefficient = 0;
};
