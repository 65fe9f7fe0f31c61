/*
 * Lets a caller's memory block be used as an IO_Stream. After open, the shared memory procedures
 * read and write the block through its position and valid size; close zeroes the bounds and frees
 * nothing.
 */
#include "imagecodec/stream/file_stream.h"

#include <cstring>

#include "memory_block.h"

namespace {

void Copy(void* destination, const void* source, std::uint32_t count) { std::memcpy(destination, source, count); }
using Procs = imagecodec::MemoryStreamProcs<FileStream, &FileStream::block, Copy>;

}  // namespace

const IO_ProcTable FileStream::myTable = Procs::kTable;

FileStream::FileStream() : IO_Stream{&myTable}, block(nullptr), capacity(0), pos(0), validSize(0) {}

CodecStatus FileStream::open(void* memory, unsigned int* length, bool forWriting) {
  block = static_cast<std::uint8_t*>(memory);
  capacity = length ? *length : 0;
  pos = 0;
  // A block opened for writing has nothing to read until bytes are written; otherwise all of it
  // counts as valid.
  validSize = forWriting ? 0 : capacity;
  return codec_status::kOk;
}

CodecStatus FileStream::close() {
  capacity = 0;
  pos = 0;
  validSize = 0;
  return codec_status::kOk;
}
