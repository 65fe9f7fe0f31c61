#pragma once
// The decompressor of one interleaved baseline scan: one JPEG_Decoder per scan component, the
// restart-marker check before every MCU, and the MCU loop that writes straight into the planes of
// an Image_YCC. Successive decompress calls continue with the next MCU row.
#include <cstdint>

#include "imagecodec/image/image_ycc.h"
#include "imagecodec/jpeg/jpeg_bit_stream.h"
#include "imagecodec/jpeg/jpeg_decoder.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"

class JPEG_InterleavedDecompressor {
 public:
  JPEG_InterleavedDecompressor(IO_Stream& stream, std::uint16_t restartInterval);
  ~JPEG_InterleavedDecompressor();
  JPEG_InterleavedDecompressor(const JPEG_InterleavedDecompressor&) = delete;
  JPEG_InterleavedDecompressor& operator=(const JPEG_InterleavedDecompressor&) = delete;

  // n fresh decoders (1000 for 0, 1002 when they cannot be allocated).
  CodecStatus initialize(std::uint16_t n);
  JPEG_Decoder& decoder(std::uint16_t i) { return decoders[i % decoderCount]; }
  // Before every MCU: after a completed interval, the expected RSTn (1304 for another marker).
  CodecStatus checkInterval(JPEG_ReadBitStream& bits);
  void resetRestart(std::uint16_t n);

  std::uint16_t decoderCount;
  JPEG_Decoder* decoders;
  IO_Stream* stream;
  std::uint16_t restartInterval;
  std::uint16_t intervalCount;
  std::uint16_t nextRestart;
  std::uint16_t componentCount;
};

class JPEG_YCCInterleavedDecompressor : public JPEG_InterleavedDecompressor {
 public:
  JPEG_YCCInterleavedDecompressor(IO_Stream& stream, std::uint16_t restartInterval);

  // p[i]: the plane (0 Y, 1 Cb, 2 Cr) of scan component i; 1000 unless a permutation.
  CodecStatus setAssign(const std::uint8_t* p);
  void setTotal(std::uint32_t n) {
    mcuRowsDone = 0;
    mcuRowCount = n;
  }
  // Decodes as many MCU rows as the image is high; on failure the image holds what was decoded.
  CodecStatus decompress(Image_YCC& image, const std::uint8_t* p = nullptr);

  JPEG_ReadBitStream bitStream;
  std::uint8_t componentOfPlane[3];
  std::uint32_t mcuRowsDone;
  std::uint32_t mcuRowCount;
};
