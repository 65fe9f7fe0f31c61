// The MCU walk of an interleaved Y, Cb, Cr scan, with restart markers.
#include "imagecodec/jpeg/jpeg_compressor.h"

#include <new>

#include "imagecodec/image/image_ycc.h"

using namespace codec_status;

namespace {

// Codes an interleaved scan one MCU at a time, from image planes or from ready coefficients: the
// luma blocks, then one Cb and one Cr block. Encoders 0, 1 and 2 serve Y, Cb and Cr; each keeps
// its own DC predictor, and all write to one bit stream, so the call order is the order in the
// output. initialize() must have made at least three encoders, and they need their tables before
// compress() runs. The stream is not flushed here, so the caller must do that after the last call.
inline const std::uint8_t* BlockAt(const std::uint8_t* plane, std::int32_t stride, std::int32_t row, std::int32_t column) {
  return plane + static_cast<std::int64_t>(row) * stride + column;
}

bool HasPlanes(const Image_YCC* image) {
  return image && image->yPlane && image->cbPlane && image->crPlane && image->hSubsampling > 0 &&
         image->vSubsampling > 0;
}

}  // namespace

JPEG_InterleavedCompressor::JPEG_InterleavedCompressor(IO_Stream& out) : stream(&out) {}

JPEG_InterleavedCompressor::~JPEG_InterleavedCompressor() { delete[] encoders; }

CodecStatus JPEG_InterleavedCompressor::initialize(std::uint16_t n) {
  if (n == 0) return kOutOfRange;
  delete[] encoders;
  encoderCount = 0;
  encoders = new (std::nothrow) JPEG_Encoder[n];
  if (!encoders) return kNoRoom;
  encoderCount = n;
  return kOk;
}

JPEG_YCCInterleavedCompressor::JPEG_YCCInterleavedCompressor(IO_Stream& out)
    : JPEG_InterleavedCompressor(out), bitStream(out) {}

CodecStatus JPEG_YCCInterleavedCompressor::writeRestart() {
  // With no pending bits, skipToBoundary() would write a full byte of ones, hence the test.
  if (bitStream.bitCount > 0) {
    if (CodecStatus s = bitStream.skipToBoundary(); s != kOk) return s;
  }
  // The marker's 0xFF goes through the bit writer, which stuffs a 0x00 behind it: take it back.
  if (CodecStatus s = bitStream.writeBits(8, 0xFF); s != kOk) return s;
  // This works because putByteSlow() empties a full buffer before it stores a byte, not after, so
  // the stuffed zero is still in memory.
  --bitStream.length;
  if (CodecStatus s = bitStream.writeBits(8, 0xD0u + nextRestart); s != kOk) return s;
  // A decoder restarts its DC prediction from 0 after the marker, so the next differences must
  // start there too.
  for (std::uint16_t i = 0; i < 3; ++i) encoder(i).predictor = 0;
  nextRestart = static_cast<std::uint16_t>((nextRestart + 1) & 7);
  return kOk;
}

CodecStatus JPEG_YCCInterleavedCompressor::compress(const Image_YCC* image) {
  if (!HasPlanes(image)) return kOutOfRange;
  if (encoderCount < 3) return kWrongState;
  const int h = image->hSubsampling, v = image->vSubsampling;
  // Only whole MCUs are coded. With both factors 2 an MCU covers 16 x 16 luma samples, so 640 x
  // 480 gives 40 across and 30 rows.
  const std::int32_t rows = image->height / (8 * v), across = image->width / (8 * h);
  JPEG_Encoder& y = encoder(0);
  JPEG_Encoder& cb = encoder(1);
  JPEG_Encoder& cr = encoder(2);
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < across; ++j) {
      for (int r = 0; r < v; ++r) {
        for (int b = 0; b < h; ++b) {
          // With both factors 2, MCU row 1, column 2 and r = 1, b = 0 start at luma row 24, column
          // 32.
          const std::uint8_t* block = BlockAt(image->yPlane, image->width, 8 * (v * i + r), 8 * (h * j + b));
          if (CodecStatus s = y.encodeAt(block, image->width, bitStream); s != kOk) return s;
        }
      }
      const std::int32_t chroma = image->chromaWidth;
      if (CodecStatus s = cb.encode62At(BlockAt(image->cbPlane, chroma, 8 * i, 8 * j), chroma, bitStream); s != kOk) return s;
      if (CodecStatus s = cr.encode62At(BlockAt(image->crPlane, chroma, 8 * i, 8 * j), chroma, bitStream); s != kOk) return s;
      // The count begins again in each MCU row, so an interval equal to across puts one marker
      // after every row.
      if (restartInterval != 0 && (j + 1) % restartInterval == 0) {
        if (CodecStatus s = writeRestart(); s != kOk) return s;
      }
    }
    ++mcuRowsDone;
  }
  return kOk;
}

CodecStatus JPEG_YCCInterleavedCompressor::compress(const Image_YCC* image, const std::int16_t* coefficients) {
  if (!image || !coefficients || image->hSubsampling <= 0 || image->vSubsampling <= 0) return kOutOfRange;
  if (encoderCount < 3) return kWrongState;
  for (std::uint16_t i = 0; i < 3; ++i) encoder(i).predictor = 0;
  const int lumaBlocks = image->hSubsampling * image->vSubsampling;
  const std::int64_t mcus = static_cast<std::int64_t>(image->height / (8 * image->vSubsampling)) *
                            (image->width / (8 * image->hSubsampling));
  for (std::int64_t m = 0; m < mcus; ++m) {
    // Coefficients lie in coding order, 64 to a block: with both factors 2, each MCU takes 6
    // blocks, or 384 values.
    for (int b = 0; b < lumaBlocks; ++b, coefficients += 64) {
      if (CodecStatus s = encoder(0).encodeTo(coefficients, bitStream); s != kOk) return s;
    }
    if (CodecStatus s = encoder(1).encode62To(coefficients, bitStream); s != kOk) return s;
    coefficients += 64;
    if (CodecStatus s = encoder(2).encode62To(coefficients, bitStream); s != kOk) return s;
    coefficients += 64;
  }
  return kOk;
}
