#pragma once
// The read and write rules both memory streams share. Bounds are computed in 64 bits so that a
// position near 4 GiB plus a count never wraps past the check.
#include <cstdint>

#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"

namespace imagecodec {

using CopyRoutine = void (*)(void* destination, const void* source, std::uint32_t count);

struct MemoryBlockView {
  std::uint8_t* data;
  std::uint32_t capacity;
  std::uint32_t& position;
  std::uint32_t& size;
};

inline CodecStatus ReadBlock(MemoryBlockView b, std::uint32_t count, void* destination, CopyRoutine copy) {
  if (std::uint64_t{b.position} + count > b.size) return codec_status::kOutOfRange;
  if (count != 0) copy(destination, b.data + b.position, count);
  b.position += count;
  return codec_status::kOk;
}

inline CodecStatus WriteBlock(MemoryBlockView b, std::uint32_t count, const void* source, CopyRoutine copy) {
  if (std::uint64_t{b.position} + count > b.capacity) return codec_status::kNoRoom;
  if (count != 0) copy(b.data + b.position, source, count);
  b.position += count;
  if (b.position > b.size) b.size = b.position;
  return codec_status::kOk;
}

}  // namespace imagecodec

namespace imagecodec {

// The procedure table of a memory stream type S whose block is the member Data.
template <class S, std::uint8_t* S::*Data, CopyRoutine Copy>
struct MemoryStreamProcs {
  static S& Self(IO_Stream* s) { return *static_cast<S*>(s); }
  static MemoryBlockView View(S& m) { return {m.*Data, m.capacity, m.pos, m.validSize}; }

  static CodecStatus Read(IO_Stream* s, std::uint32_t count, void* destination) {
    return ReadBlock(View(Self(s)), count, destination, Copy);
  }
  static CodecStatus Write(IO_Stream* s, std::uint32_t count, const void* source) {
    return WriteBlock(View(Self(s)), count, source, Copy);
  }
  static std::uint32_t Position(IO_Stream* s) { return Self(s).pos; }
  // No check against size or capacity: a later read or write there fails instead.
  static CodecStatus Move(IO_Stream* s, std::uint32_t position) {
    Self(s).pos = position;
    return codec_status::kOk;
  }
  static std::uint32_t Size(IO_Stream* s) { return Self(s).validSize; }
  static CodecStatus Tail(IO_Stream* s) {
    Self(s).pos = Self(s).validSize;
    return codec_status::kOk;
  }
  static constexpr IO_ProcTable kTable = {Read, Write, Position, Move, Size, Tail};
};

}  // namespace imagecodec
