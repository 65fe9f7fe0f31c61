#pragma once
// Coding of whole images into one interleaved baseline scan of Y, Cb and Cr: each MCU holds the
// luma H x V blocks and one block of each chroma component.
#include <cstdint>

#include "imagecodec/jpeg/jpeg_bit_stream.h"
#include "imagecodec/jpeg/jpeg_encoder.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"

struct Image_YCC;

class JPEG_InterleavedCompressor {
 public:
  explicit JPEG_InterleavedCompressor(IO_Stream& stream);
  ~JPEG_InterleavedCompressor();
  JPEG_InterleavedCompressor(const JPEG_InterleavedCompressor&) = delete;
  JPEG_InterleavedCompressor& operator=(const JPEG_InterleavedCompressor&) = delete;

  // Replaces any encoders by n fresh ones; 1000 for 0, 1002 when they cannot be allocated.
  CodecStatus initialize(std::uint16_t n);
  // Encoder i mod the count (there must be at least one).
  JPEG_Encoder& encoder(std::uint16_t i) { return encoders[i % encoderCount]; }

  std::uint16_t encoderCount = 0;
  JPEG_Encoder* encoders = nullptr;
  IO_Stream* stream;
};

class JPEG_YCCInterleavedCompressor : public JPEG_InterleavedCompressor {
 public:
  explicit JPEG_YCCInterleavedCompressor(IO_Stream& stream);

  void setTotal(std::uint32_t rows) {
    mcuRowCount = rows;
    mcuRowsDone = 0;
  }
  void setRestartInterval(std::uint16_t n) { restartInterval = n; }

  // Codes the whole MCUs of the image, rows top to bottom, with a restart marker after every
  // restartInterval MCUs of a row. Predictors carry over between calls: successive strips form
  // one scan. Needs three encoders.
  CodecStatus compress(const Image_YCC* image);
  // Codes coefficients laid out as JPEG_Encoder::forwardDCT gives them, from zero predictors and
  // without restarts.
  CodecStatus compress(const Image_YCC* image, const std::int16_t* coefficients);
  CodecStatus flush() { return bitStream.flushBits(); }

  JPEG_WriteBitStream bitStream;
  std::uint32_t mcuRowsDone = 0;
  std::uint32_t mcuRowCount = 0;
  std::uint16_t restartInterval = 0;
  std::uint16_t nextRestart = 0;

 private:
  CodecStatus writeRestart();
};
