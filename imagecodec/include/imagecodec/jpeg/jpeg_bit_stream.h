#pragma once
// Bit-level streams over the entropy-coded segment of a baseline JPEG, in which every data byte
// 0xFF is followed by a stuffed 0x00. Both move bytes through a 16384-byte buffer and call the
// IO_Stream once per buffer.
#include <cstdint>

#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"

// Entry n is 2^n - 1, for n = 0 to 16.
extern const std::uint16_t theBitsMask[17];

class JPEG_ReadBitStream {
 public:
  static constexpr std::uint32_t kCapacity = 16384;

  explicit JPEG_ReadBitStream(IO_Stream& stream);
  ~JPEG_ReadBitStream();
  JPEG_ReadBitStream(const JPEG_ReadBitStream&) = delete;
  JPEG_ReadBitStream& operator=(const JPEG_ReadBitStream&) = delete;

  // 1305 at the end of the stream, else the read's status.
  CodecStatus fillByteBuffer();
  // Moves the next data byte into bitBuffer, dropping a stuffed 0x00 behind a 0xFF. A marker's
  // two bytes enter like data: the decoder finds restart markers itself.
  CodecStatus appendByte() {
    if (bytePosition >= byteCount) {
      if (CodecStatus s = fillByteBuffer(); s != codec_status::kOk) return s;
    }
    bitBuffer = bitBuffer << 8 | buffer[bytePosition++];
    bitCount = static_cast<std::int16_t>(bitCount + 8);
    if ((bitBuffer & 0xFFFF) == 0xFF00) {
      if (bytePosition >= byteCount) {
        if (CodecStatus s = fillByteBuffer(); s != codec_status::kOk) return s;
      }
      bitBuffer |= buffer[bytePosition++];
    }
    return codec_status::kOk;
  }
  // Makes at least n (up to 16) bits available: two bytes cover any n, as at most 7 bits remain
  // between reads.
  CodecStatus ensure(int n) {
    CodecStatus s = codec_status::kOk;
    if (bitCount < n) {
      s = appendByte();
      if (s == codec_status::kOk && bitCount < n) s = appendByte();
    }
    return s;
  }
  // The next n bits (0 to 16) without consuming them; meaningful only after ensure(n).
  std::uint32_t look(int n) const { return (bitBuffer >> (bitCount - n)) & theBitsMask[n]; }
  void skip(int n) { bitCount = static_cast<std::int16_t>(bitCount - n); }

  // The next n bits (0 to 16) as an unsigned number, first bit most significant.
  // After a failure the value is 0.
  CodecStatus readBits(int n, std::uint32_t* value) {
    CodecStatus s = peekBits(n, value);
    if (s == codec_status::kOk) skip(n);
    return s;
  }
  CodecStatus peekBits(int n, std::uint32_t* value) {
    CodecStatus s = ensure(n);
    *value = s == codec_status::kOk ? look(n) : 0;
    return s;
  }
  // Drops the pad bits of a partly read byte (before a restart marker).
  void dropPartialByte() { bitCount = static_cast<std::int16_t>(bitCount & ~7); }

  IO_Stream* stream;
  std::uint32_t bitBuffer;
  std::int16_t bitCount;
  std::uint32_t bytePosition;
  std::uint32_t capacity;
  std::uint32_t byteCount;
  std::uint8_t* buffer;
  std::uint8_t inlineBuffer[128];
};

class JPEG_WriteBitStream {
 public:
  static constexpr std::uint32_t kCapacity = 16384;

  explicit JPEG_WriteBitStream(IO_Stream& stream);
  // Does not flush.
  ~JPEG_WriteBitStream();
  JPEG_WriteBitStream(const JPEG_WriteBitStream&) = delete;
  JPEG_WriteBitStream& operator=(const JPEG_WriteBitStream&) = delete;

  // Appends the low n bits of value (n up to 16), most significant first, stuffing a 0x00 after
  // every 0xFF byte. A failed write loses the bits of that call. Inline: the coder calls it for
  // every symbol.
  CodecStatus writeBits(int n, std::uint32_t value) {
    std::int32_t total = bitCount + n;
    bitBuffer |= (value & theBitsMask[n]) << (32 - total);
    while (total >= 8) {
      const std::uint8_t top = static_cast<std::uint8_t>(bitBuffer >> 24);
      if (CodecStatus s = putByte(top); s != codec_status::kOk) return s;
      if (top == 0xFF) {
        if (CodecStatus s = putByte(0); s != codec_status::kOk) return s;
      }
      bitBuffer <<= 8;
      total -= 8;
    }
    bitCount = total;
    return codec_status::kOk;
  }
  // Completes the last byte with 1-bits and writes everything buffered.
  CodecStatus flushBits();
  // Completes the current byte with 1-bits.
  CodecStatus skipToBoundary();

  IO_Stream* stream;
  std::uint32_t bitBuffer;
  std::int32_t bitCount;
  std::uint32_t length;
  std::uint32_t capacity;
  std::uint8_t* buffer;
  std::uint8_t inlineBuffer[128];

 private:
  CodecStatus putByte(std::uint8_t byte) {
    if (length < capacity) {
      buffer[length++] = byte;
      return codec_status::kOk;
    }
    return putByteSlow(byte);
  }
  // Writes out a full buffer first (or fails without one).
  CodecStatus putByteSlow(std::uint8_t byte);
};
