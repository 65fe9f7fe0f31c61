#pragma once
// The constant tables and the Huffman code table of the baseline JPEG encoder.
#include <cstdint>

#include "imagecodec/status.h"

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

  // Entry v: the number of significant bits of v (the magnitude category for values below 256).
  static const std::uint8_t bitLength[256];
  // Entry k: the row-major index of the k-th coefficient in zigzag order.
  static const std::uint8_t zigZag[64];
};
