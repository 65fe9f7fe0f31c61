#pragma once
// The marker segments of a baseline JPEG around its coded data (SOI, DQT, DHT, DRI, SOF0, SOS,
// EOI) and the choice of tables for the three components Y (id 1), Cb (2) and Cr (3). Tables are
// held by pointer and not owned. Files are written in the order open, application segments,
// writeQuantizeTable, writeHuffmanTable, writeInterval, writeFrame, writeScan, the coded data,
// close.
#include <cstdint>

#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"

struct Image_YCC;
class JPEG_YCCInterleavedCompressor;

class JPEG_JIFWriter {
 public:
  struct Component {
    std::uint8_t sampling;      // H << 4 | V
    std::uint8_t quantization;  // table id
    std::uint8_t huffman;       // DC id << 4 | AC id
  };

  explicit JPEG_JIFWriter(IO_Stream& stream);
  JPEG_JIFWriter(const JPEG_JIFWriter&) = delete;
  JPEG_JIFWriter& operator=(const JPEG_JIFWriter&) = delete;

  // Every component {0x11, 0, 0}, no tables, no restart interval; the stream stays.
  void cleanup();
  // SOI.
  CodecStatus open();
  // Resets the settings and ends the file with EOI, written over a trailing restart marker.
  CodecStatus close();

  CodecStatus writeMarker(std::uint16_t code);
  CodecStatus writeMarker(std::uint16_t code, std::uint16_t length);
  CodecStatus write1Byte(std::uint8_t value);
  CodecStatus write2Bytes(std::uint16_t value);

  // Ids are taken AND 3; the table is 64 quantizers in zigzag order.
  void addQuantizeTable(std::uint8_t id, const std::int16_t* table) { quantizationTables[id & 3] = table; }
  const std::int16_t* quantizeTable(std::uint8_t id) const { return quantizationTables[id & 3]; }
  void selectQuantizeTable(std::uint8_t y, std::uint8_t cb, std::uint8_t cr);
  // Selectors are class << 4 | id as in DHT (class 0 DC, 1 AC; ids 0 and 1).
  void addHuffmanTable(std::uint8_t selector, const std::uint8_t* definition) {
    huffmanTables[huffmanSlot(selector)] = definition;
  }
  const std::uint8_t* huffmanTable(std::uint8_t selector) const { return huffmanTables[huffmanSlot(selector)]; }
  // Values DC id << 4 | AC id, taken AND 0x11.
  void selectHuffmanTable(std::uint8_t y, std::uint8_t cb, std::uint8_t cr);
  void setRestartInterval(std::uint16_t n) { restartInterval_ = n; }
  std::uint16_t restartInterval() const { return restartInterval_; }

  // One segment each. 1001 without tables to write; 1000 for frame sizes of 0 or factors other
  // than 1 and 2. writeInterval writes nothing without an interval.
  CodecStatus writeQuantizeTable();
  CodecStatus writeHuffmanTable();
  CodecStatus writeInterval();
  CodecStatus writeFrame(const Image_YCC* image);
  CodecStatus writeFrame(std::uint16_t width, std::uint16_t height, std::int16_t h, std::int16_t v);
  CodecStatus writeScan();

  // Three encoders with the selected tables; 1001 when a component's table is missing.
  CodecStatus initializeCompressor(JPEG_YCCInterleavedCompressor& compressor) const;
  // Whether an image's sizes are whole MCUs (8H x 8V) of its factors: the compressor codes
  // nothing else, so the frame of any other size would end its scan early.
  static bool holdsWholeMcus(const Image_YCC& image);
  // The coded data of an image whose sizes are whole MCUs (else 1000).
  CodecStatus writeYCCImage(const Image_YCC* image);
  // The same from forwardDCT's coefficients, recording the bytes coded per component.
  CodecStatus writeYCCImageWithDCT(const Image_YCC* image, const std::int16_t* coefficients);

  // T.81 Annex K: quantization tables K.1 and K.2 in zigzag order; Huffman tables K.3, K.5, K.4
  // and K.6 as DHT bodies.
  static const std::int16_t defaultQuantizeTableForLuma[64];
  static const std::int16_t defaultQuantizeTableForChroma[64];
  static const std::uint8_t defaultHuffmanTableForLumaDC[16 + 12];
  static const std::uint8_t defaultHuffmanTableForLumaAC[16 + 162];
  static const std::uint8_t defaultHuffmanTableForChromaDC[16 + 12];
  static const std::uint8_t defaultHuffmanTableForChromaAC[16 + 162];

  // Bytes of a DHT body: 16 counts and their symbols.
  static std::uint32_t huffmanTableBytes(const std::uint8_t* definition);

  IO_Stream* stream;
  Component components[3];
  const std::int16_t* quantizationTables[4];
  // Slots DC 0, AC 0, DC 1, AC 1.
  const std::uint8_t* huffmanTables[4];
  std::uint32_t componentBytes[3] = {};

 private:
  static int huffmanSlot(std::uint8_t selector) { return 2 * (selector & 1) + ((selector >> 4) & 1); }

  std::uint16_t restartInterval_ = 0;
};
