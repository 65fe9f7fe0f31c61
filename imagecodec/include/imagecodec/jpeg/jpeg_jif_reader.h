#pragma once
// Reads a baseline JPEG interchange-format header (SOF0, Huffman coding) up to the first start of
// scan: the frame geometry, the quantization and Huffman tables and the restart interval; then
// decodes the scan into a YCC image, bands of it, an RGB image, or a caller's DIB or PixMap. The
// stream is not owned; it must stay unchanged and outlive the reader.
#include <cstdint>
#include <memory>

#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/jpeg/jpeg_decompressor.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"

class Image_ColorConverter;
struct PixMap;

class JPEG_JIFReader {
 public:
  struct FrameComponent {
    std::uint8_t id;
    std::uint8_t h;
    std::uint8_t v;
    std::uint8_t quantTable;
  };
  struct ScanComponent {
    std::uint8_t frameIndex;
    std::uint8_t acTable;
    std::uint8_t dcTable;
    std::uint8_t outputPlane;
  };
  static constexpr int kMaxComponents = 3;
  static constexpr int kQuantTables = 4;
  static constexpr int kHuffmanTables = 4;  // DC 0, AC 0, DC 1, AC 1
  static constexpr int kQuantValues = 64;
  // Lines per band of the interleaved outputs.
  static constexpr std::int32_t kBandLines = 16;

  explicit JPEG_JIFReader(IO_Stream& stream);
  JPEG_JIFReader(const JPEG_JIFReader&) = delete;
  JPEG_JIFReader& operator=(const JPEG_JIFReader&) = delete;

  // Parses the header; on success the tables, sizes and SOS position stay for decoding. On any
  // failure no table is left behind.
  CodecStatus analyze();
  // Height, width and restart interval to 0.
  CodecStatus initialize();
  // The structural check of the whole header: SOI, segments that fit in the stream, an SOF0
  // before the first SOS. Leaves the stream just behind SOI.
  CodecStatus checkFormat();
  CodecStatus read2Bytes(std::uint16_t* value);
  // Handles one marker whose two bytes were just read.
  CodecStatus readSegment(std::uint16_t marker);
  // After reading 0xFFFF: steps back one byte so that the second 0xFF starts the next marker
  // (1300 when no marker can follow).
  CodecStatus skipFill();
  // 1301 unless every frame component's quantization table is defined.
  CodecStatus checkComplete() const;
  // selector = (class << 4) | id, class 0 DC or 1 AC; only bit 4 and bit 0 are used. The block is
  // the 16 code-length counts followed by the symbol values; null when absent.
  const std::uint8_t* huffmanTable(std::uint8_t selector) const;
  std::uint32_t huffmanTableBytes(std::uint8_t selector) const;
  // Table id AND 3, 64 values in zigzag order; null when absent.
  const std::uint16_t* quantizeTable(std::uint8_t id) const;
  void setComponentAssign(const std::uint8_t* planes);

  CodecStatus startOfFrame();
  CodecStatus startOfScan();
  CodecStatus defineHuffmanTable();
  CodecStatus defineQuantizTable();
  CodecStatus defineRestartInterval();
  CodecStatus unknownSegment();
  // Frees all tables and any decompressor; height and width to 0.
  void release();

  // Decoding of the analysed scan. A decompressor lives from initialDecompressor to the last
  // band or a failure.
  void releaseDecompressor();
  CodecStatus initialDecompressor();
  bool hasDecompressor() const { return decompressor_ != nullptr; }
  // initialDecompressor, releasing what it made on a failure: the decoding entry points call it
  // before they allocate anything the frame sizes (1302 for a frame its data cannot hold).
  CodecStatus startDecoding();
  // The whole image as a new YCC image (grey as 4:2:0 with neutral chroma), its width and height
  // rounded up to the subsampling with the last column and row repeated. 1001 without a header.
  CodecStatus readYCC(Image_YCC*& out);
  // The next band of at most maximum lines (cut to whole MCU rows unless it is the last);
  // 1000 for a band of 0 lines.
  CodecStatus readYCCLines(Image_YCC*& out, std::int32_t maximum);
  // A new RGB image of the frame, handed out only on success.
  CodecStatus readRGB(Image_RGB*& out);
  // A packed bottom-up 24-bit DIB (header and rows) in the caller's buffer of size bytes.
  CodecStatus readDIB(void* buffer, std::uint32_t size);
  // The pixels of a caller's 32-bit direct-colour PixMap, checked against the image first.
  CodecStatus readPixMap(PixMap* pixMap);
  // Converts bands of kBandLines until the converter's region is full, giving each band the
  // positioning and, when given, the coefficients. The decompressor is released at the end.
  CodecStatus convertBands(Image_ColorConverter& converter, const Image_Rational* coefficients,
                           std::int16_t positioning);
  // Subsampling factors of the decoded YCC images and the height of an MCU row.
  std::int16_t yccHFactor() const;
  std::int16_t yccVFactor() const;
  std::int32_t mcuHeight() const;
  JPEG_YCCInterleavedDecompressor* decompressor() { return decompressor_.get(); }

  std::uint16_t frameWidth() const { return width_; }
  std::uint16_t frameHeight() const { return height_; }
  std::uint16_t frameComponentCount() const { return frameComponents_; }
  std::uint16_t scanComponentCount() const { return scanComponents_; }
  const FrameComponent& frameComponent(int i) const { return frame_[i]; }
  const ScanComponent& scanComponent(int i) const { return scan_[i]; }
  std::uint16_t maxH() const { return maxH_; }
  std::uint16_t maxV() const { return maxV_; }
  std::uint32_t sosPosition() const { return sosPosition_; }
  std::uint16_t restartInterval() const { return restartInterval_; }
  IO_Stream& stream() { return *stream_; }

 private:
  CodecStatus readByte(std::uint8_t* value);
  CodecStatus moveTo(std::uint64_t position);
  // Reads a segment's length at the stream position p; short lengths are refused with 1301.
  CodecStatus readLength(std::uint32_t* p, std::uint16_t* length, std::uint16_t least);
  // Whether the bytes behind the scan header can hold the frame's blocks at all.
  bool scanDataHoldsFrame() const;
  CodecStatus newBand(std::int32_t lines, std::unique_ptr<Image_YCC>& out);
  // readYCCLines into band, which is reused when it already has the band's height.
  CodecStatus nextBand(std::unique_ptr<Image_YCC>& band, std::int32_t maximum);

  IO_Stream* stream_;
  FrameComponent frame_[kMaxComponents];
  ScanComponent scan_[kMaxComponents];
  std::uint16_t frameComponents_;
  std::uint16_t scanComponents_;
  std::unique_ptr<std::uint16_t[]> quant_[kQuantTables];
  std::unique_ptr<std::uint8_t[]> huffman_[kHuffmanTables];
  std::uint32_t huffmanBytes_[kHuffmanTables];
  std::uint16_t height_;
  std::uint16_t width_;
  std::uint16_t maxH_;
  std::uint16_t maxV_;
  std::uint32_t sosPosition_;
  std::uint16_t restartInterval_;
  std::unique_ptr<JPEG_YCCInterleavedDecompressor> decompressor_;
};
