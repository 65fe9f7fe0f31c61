#pragma once
// The luminance Huffman table definitions of T.81 Annex K (K.3 DC, K.5 AC; the library's own
// DHT bodies), and a writer of entropy-coded blocks with them for hand-made scans.
#include <cstdint>
#include <utility>
#include <vector>

#include "imagecodec/jpeg/jpeg_bit_stream.h"
#include "imagecodec/jpeg/jpeg_encoder.h"
#include "imagecodec/jpeg/jpeg_jif_writer.h"

inline const std::uint8_t* const kLumaDcSpec = JPEG_JIFWriter::defaultHuffmanTableForLumaDC;
inline const std::uint8_t* const kLumaAcSpec = JPEG_JIFWriter::defaultHuffmanTableForLumaAC;

// Writes blocks as Huffman symbols: a DC difference, then (run, value) pairs; a pair (15, 0) is
// ZRL, and EOB ends the block unless the last pair reached position 63.
struct BlockWriter {
  JPEG_WriteBitStream& bits;
  JPEG_Encoder::HuffmanEncodeTable dc;
  JPEG_Encoder::HuffmanEncodeTable ac;

  explicit BlockWriter(JPEG_WriteBitStream& out) : bits(out) {
    dc.initialize(kLumaDcSpec);
    ac.initialize(kLumaAcSpec);
  }

  static int Category(int v) {
    int a = v < 0 ? -v : v;
    int n = 0;
    while (a) {
      ++n;
      a >>= 1;
    }
    return n;
  }
  void symbol(const JPEG_Encoder::HuffmanEncodeTable& t, int s) { bits.writeBits(t.entries[s].length, t.entries[s].code); }
  void value(int v, int size) {
    if (size) bits.writeBits(size, static_cast<std::uint32_t>(v < 0 ? v + (1 << size) - 1 : v));
  }
  void block(int dcDiff, const std::vector<std::pair<int, int>>& pairs = {}, bool eob = true) {
    const int s = Category(dcDiff);
    symbol(dc, s);
    value(dcDiff, s);
    for (auto [run, v] : pairs) {
      const int size = Category(v);
      symbol(ac, run << 4 | size);
      value(v, size);
    }
    if (eob) symbol(ac, 0);
  }
};
