// Buffers of the two bit streams: refills on the read side, byte output on the write side.
#include "imagecodec/jpeg/jpeg_bit_stream.h"

#include <algorithm>
#include <new>

using namespace codec_status;

// Supplies the byte buffers beneath the bit reader and writer, each tied to a stream and allocated
// once in the constructor. Reading replaces the whole buffer at each refill, while writing empties
// it when it is full or flushed. The destructors only free memory, so flushBits() must end the
// output or its tail is lost. Entry n of this table has its low n bits set.
const std::uint16_t theBitsMask[17] = {0,   1,    3,    7,    15,   31,    63,    127,  255,
                                       511, 1023, 2047, 4095, 8191, 16383, 32767, 65535};

JPEG_ReadBitStream::JPEG_ReadBitStream(IO_Stream& in)
    : stream(&in),
      bitBuffer(0),
      bitCount(0),
      bytePosition(0),
      capacity(kCapacity),
      byteCount(0),
      buffer(new (std::nothrow) std::uint8_t[kCapacity]),
      inlineBuffer{} {
  // A constructor returns no status, so the failed allocation shows up as kNoRoom at the first
  // refill.
  if (!buffer) capacity = 0;
}

JPEG_ReadBitStream::~JPEG_ReadBitStream() { delete[] buffer; }

CodecStatus JPEG_ReadBitStream::fillByteBuffer() {
  if (!buffer) return kNoRoom;
  const std::uint32_t size = stream->size();
  const std::uint32_t at = stream->position();
  if (at >= size) return kEndOfData;
  const std::uint32_t n = std::min(capacity, size - at);
  CodecStatus s = stream->readByte(n, buffer);
  // A failed read leaves a count of 0, so old buffer contents are not taken for new data.
  byteCount = s == kOk ? n : 0;
  bytePosition = 0;
  return s;
}

JPEG_WriteBitStream::JPEG_WriteBitStream(IO_Stream& out)
    : stream(&out),
      bitBuffer(0),
      bitCount(0),
      length(0),
      capacity(kCapacity),
      buffer(new (std::nothrow) std::uint8_t[kCapacity]),
      inlineBuffer{} {
  if (!buffer) capacity = 0;
}

JPEG_WriteBitStream::~JPEG_WriteBitStream() { delete[] buffer; }

CodecStatus JPEG_WriteBitStream::putByteSlow(std::uint8_t byte) {
  if (!buffer) return kNoRoom;
  if (length >= capacity) {
    if (CodecStatus s = stream->writeByte(length, buffer); s != kOk) return s;
    length = 0;
  }
  buffer[length++] = byte;
  return kOk;
}

CodecStatus JPEG_WriteBitStream::flushBits() {
  if (bitCount > 0) {
    // Pending bits sit at the top of bitBuffer and the rest of the byte is filled with ones: 3
    // pending bits leave 5 to fill, with mask 31.
    const std::uint8_t last = static_cast<std::uint8_t>((bitBuffer >> 24) | theBitsMask[8 - bitCount]);
    if (CodecStatus s = putByte(last); s != kOk) return s;
    if (last == 0xFF) {
      if (CodecStatus s = putByte(0); s != kOk) return s;
    }
    bitBuffer = 0;
    bitCount = 0;
  }
  if (length > 0) {
    if (CodecStatus s = stream->writeByte(length, buffer); s != kOk) return s;
    length = 0;
  }
  return kOk;
}

CodecStatus JPEG_WriteBitStream::skipToBoundary() { return writeBits(8 - bitCount, theBitsMask[8 - bitCount]); }
