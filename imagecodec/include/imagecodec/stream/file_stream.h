#pragma once
// A stream over a memory block owned by the caller. Reads stop at the size (the block's length
// when opened for reading, the high-water mark of writes when opened for writing); writes stop at
// the capacity. A failed read or write changes neither the position nor the data.
#include <cstdint>

#include "imagecodec/stream/io_stream.h"

struct FileStream : IO_Stream {
  FileStream();

  // The length is read through the pointer only at this moment. Returns 0.
  CodecStatus open(void* block, unsigned int* length, bool forWriting);
  // Capacity, position and size become 0; the block is left in place and not freed. Returns 0.
  CodecStatus close();

  static const IO_ProcTable myTable;

  std::uint8_t* block;
  std::uint32_t capacity;
  std::uint32_t pos;
  std::uint32_t validSize;
};
