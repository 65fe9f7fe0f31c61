// Restart intervals and the MCU loop of an interleaved baseline scan.
#include "imagecodec/jpeg/jpeg_decompressor.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace codec_status;

namespace {

// Decodes the MCUs of a scan into the planes of a YCC image, with one JPEG_Decoder for each
// component. initialize must run first, since decompress refuses to work without decoders;
// setAssign then maps components to planes. decompress calls checkInterval before each MCU. The
// bit stream, DC predictors and restart counters outlive a call, so the next decompress goes on
// with the following MCU row, written from the top of the image it is given. AsCorrupt makes
// running out of data in search of a restart marker count as corruption.
CodecStatus AsCorrupt(CodecStatus s) { return s == kEndOfData ? kCorruptData : s; }

// Chroma 128 under luma rows first to last - 1.
void NeutralChroma(Image_YCC& image, std::int32_t first, std::int32_t last) {
  const std::int32_t v = image.vSubsampling;
  // The start rounds down and the end rounds up, so a chroma row is covered even if only one of
  // its luma rows is in range: with v = 2, first = 8 and last = 13 give chroma rows 4 to 6.
  const std::int32_t from = first / v;
  const std::int32_t to = std::min((last + v - 1) / v, image.chromaHeight());
  if (to <= from) return;
  const std::size_t at = static_cast<std::size_t>(from) * image.chromaWidth;
  const std::size_t bytes = static_cast<std::size_t>(to - from) * image.chromaWidth;
  std::memset(image.cbPlane + at, 128, bytes);
  std::memset(image.crPlane + at, 128, bytes);
}

}  // namespace

JPEG_InterleavedDecompressor::JPEG_InterleavedDecompressor(IO_Stream& in, std::uint16_t interval)
    : decoderCount(0),
      decoders(nullptr),
      stream(&in),
      restartInterval(interval),
      intervalCount(0),
      nextRestart(0),
      componentCount(0) {}

JPEG_InterleavedDecompressor::~JPEG_InterleavedDecompressor() { delete[] decoders; }

CodecStatus JPEG_InterleavedDecompressor::initialize(std::uint16_t n) {
  if (n == 0) return kOutOfRange;
  // A second call replaces the decoders, losing their tables and predictors. If the allocation
  // fails, both counts become 0, which keeps the loops over decoders off the null array.
  delete[] decoders;
  decoders = new (std::nothrow) JPEG_Decoder[n];
  decoderCount = decoders ? n : 0;
  componentCount = decoderCount;
  return decoders ? kOk : kNoRoom;
}

void JPEG_InterleavedDecompressor::resetRestart(std::uint16_t n) {
  intervalCount = 0;
  nextRestart = n & 7;
  for (std::uint16_t i = 0; i < decoderCount; ++i) decoders[i].predictor = 0;
}

CodecStatus JPEG_InterleavedDecompressor::checkInterval(JPEG_ReadBitStream& bits) {
  if (restartInterval == 0) return kOk;
  // The count includes the MCU about to be decoded. With an interval of 4, four calls raise it to
  // 4 and the fifth finds a marker due.
  if (intervalCount != restartInterval) {
    ++intervalCount;
    return kOk;
  }
  bits.dropPartialByte();
  std::uint32_t byte = 0;
  do {
    if (CodecStatus s = bits.readBits(8, &byte); s != kOk) return AsCorrupt(s);
  } while (byte != 0xFF);
  if (CodecStatus s = bits.readBits(8, &byte); s != kOk) return AsCorrupt(s);
  if (byte != 0xD0u + nextRestart) return kRestartOutOfSequence;
  for (std::uint16_t i = 0; i < decoderCount; ++i) decoders[i].predictor = 0;
  nextRestart = (nextRestart + 1) & 7;
  // Set to 1 rather than 0 because the MCU that follows this marker is counted here.
  intervalCount = 1;
  return kOk;
}

JPEG_YCCInterleavedDecompressor::JPEG_YCCInterleavedDecompressor(IO_Stream& in, std::uint16_t interval)
    : JPEG_InterleavedDecompressor(in, interval), bitStream(in), componentOfPlane{0, 1, 2}, mcuRowsDone(0), mcuRowCount(0) {}

CodecStatus JPEG_YCCInterleavedDecompressor::setAssign(const std::uint8_t* p) {
  if (!p || componentCount == 0) return kOk;
  bool seen[3] = {};
  for (std::uint16_t i = 0; i < componentCount; ++i) {
    if (p[i] >= componentCount || p[i] > 2 || seen[p[i]]) return kOutOfRange;
    seen[p[i]] = true;
  }
  // p maps component to plane and this stores the inverse: p = {2, 0, 1} gives componentOfPlane =
  // {1, 2, 0}. Nothing is written until the whole of p has passed, so a refused p leaves the old
  // mapping.
  for (std::uint16_t i = 0; i < componentCount; ++i) componentOfPlane[p[i]] = static_cast<std::uint8_t>(i);
  return kOk;
}

CodecStatus JPEG_YCCInterleavedDecompressor::decompress(Image_YCC& image, const std::uint8_t* p) {
  if (p) setAssign(p);
  if (!decoders || !image.yPlane || image.width <= 0 || image.height <= 0) return kWrongState;
  const bool colour = componentCount == 3;
  std::int32_t h = 1, v = 1;
  if (colour) {
    h = image.hSubsampling;
    v = image.vSubsampling;
    if ((h != 1 && h != 2) || (v != 1 && v != 2)) return kUnsupported;
  }
  const std::int32_t luma = colour ? componentOfPlane[0] : 0;
  std::uint8_t* chromaPlane[3] = {nullptr, nullptr, nullptr};
  if (colour) {
    chromaPlane[componentOfPlane[1]] = image.cbPlane;
    chromaPlane[componentOfPlane[2]] = image.crPlane;
  }
  const std::int32_t mcuWidth = 8 * h;
  const std::int32_t mcuHeight = 8 * v;
  const std::int32_t mcuRows = (image.height + mcuHeight - 1) / mcuHeight;
  const std::int32_t mcus = (image.width + mcuWidth - 1) / mcuWidth;
  const std::int32_t count = colour ? 3 : 1;
  for (std::int32_t row = 0; row < mcuRows; ++row) {
    const std::int32_t rows = std::min(image.height - row * mcuHeight, mcuHeight);
    std::uint8_t* lumaRow = image.yPlane + static_cast<std::size_t>(row) * mcuHeight * image.width;
    const std::size_t chromaRow = static_cast<std::size_t>(row) * 8 * image.chromaWidth;
    for (std::int32_t m = 0; m < mcus; ++m) {
      if (CodecStatus s = checkInterval(bitStream); s != kOk) return s;
      const std::int32_t columns = std::min(image.width - m * mcuWidth, mcuWidth);
      for (std::int32_t c = 0; c < count; ++c) {
        JPEG_Decoder& d = decoder(static_cast<std::uint16_t>(c));
        CodecStatus s = kOk;
        if (c == luma) {
          s = d.decodeUnitsFrom(lumaRow + static_cast<std::size_t>(m) * mcuWidth, image.width, h, v, bitStream,
                                columns, rows);
        } else {
          // These divisions are exact only if the image's width and height are multiples of h and
          // v, which newBand ensures by rounding up.
          s = d.decodeFrom(chromaPlane[c] + chromaRow + static_cast<std::size_t>(m) * 8, image.chromaWidth, bitStream,
                           columns / h, rows / v);
        }
        if (s != kOk) return s;
      }
    }
    // A grey scan leaves the chroma neutral, row by row as the luma is decoded: a scan that ends
    // early has touched no more of the image than its data filled.
    if (!colour) NeutralChroma(image, row * mcuHeight, row * mcuHeight + rows);
    // Counted only once the whole row is decoded; nextBand works out the remaining lines from it.
    ++mcuRowsDone;
  }
  return kOk;
}
