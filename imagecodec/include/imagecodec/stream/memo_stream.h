#pragma once
// A stream over a buffer it owns (array new), used inside the library for thumbnails and work
// areas. It behaves as a FileStream does over its own buffer.
#include <cstdint>

#include "imagecodec/stream/io_stream.h"

struct MemoStream : IO_Stream {
  MemoStream();
  ~MemoStream();
  MemoStream(const MemoStream&) = delete;
  MemoStream& operator=(const MemoStream&) = delete;

  // Frees any buffer held, allocates capacity bytes; position and size 0. 1002 when the buffer
  // cannot be allocated (the stream is then empty with capacity 0).
  CodecStatus initialize(std::uint32_t capacity);
  void release();
  // Position and size to 0; the buffer stays.
  void empty();
  // The first count bytes of the buffer (at most the capacity) to the destination.
  void to(std::uint32_t count, void* destination) const;
  // count bytes (at most the capacity) to the start of the buffer; size and position become count.
  void from(std::uint32_t count, const void* source);

  // Whole 4-byte words first, then the remaining one to three bytes.
  static void memcpy(void* destination, const void* source, std::uint32_t count);

  static const IO_ProcTable myProcTable;

  std::uint8_t* buffer;
  std::uint32_t capacity;
  std::uint32_t pos;
  std::uint32_t validSize;
};
