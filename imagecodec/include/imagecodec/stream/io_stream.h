#pragma once
// The one byte-stream abstraction of the library: a plain structure holding a pointer to a table
// of six procedures. Concrete streams begin with that pointer and add their own fields; there is
// no virtual dispatch and no destructor through the table (owners destroy streams as their type).
#include <cstdint>

#include "imagecodec/status.h"

struct IO_Stream;

struct IO_ProcTable {
  CodecStatus (*readByte)(IO_Stream* self, std::uint32_t count, void* destination);
  CodecStatus (*writeByte)(IO_Stream* self, std::uint32_t count, const void* source);
  std::uint32_t (*position)(IO_Stream* self);
  CodecStatus (*movePosition)(IO_Stream* self, std::uint32_t position);
  std::uint32_t (*size)(IO_Stream* self);
  CodecStatus (*tail)(IO_Stream* self);
};

struct IO_Stream {
  const IO_ProcTable* procs;

  CodecStatus readByte(std::uint32_t count, void* destination) { return procs->readByte(this, count, destination); }
  CodecStatus writeByte(std::uint32_t count, const void* source) { return procs->writeByte(this, count, source); }
  std::uint32_t position() { return procs->position(this); }
  CodecStatus movePosition(std::uint32_t position) { return procs->movePosition(this, position); }
  std::uint32_t size() { return procs->size(this); }
  CodecStatus tail() { return procs->tail(this); }

  // Copies from the current position to the end.
  CodecStatus copyTo(IO_Stream& destination);
  // Copies count bytes from this position to the destination's, in chunks of kCopyChunk; the
  // first failing read or write ends the copy (part of the data may then have been copied).
  CodecStatus copyTo(IO_Stream& destination, std::uint32_t count);

  static constexpr std::uint32_t kCopyChunk = 16384;
};

static_assert(sizeof(IO_ProcTable) == 6 * sizeof(void*));
static_assert(sizeof(IO_Stream) == sizeof(void*));

// A window on a base stream whose position 0 is the base's byte at origin. Reads, writes and tail
// go to the base unchanged; positions and the size are shifted by the origin.
struct IO_Substream : IO_Stream {
  IO_Substream(IO_Stream& base, std::uint32_t origin);

  IO_Stream* base;
  std::uint32_t origin;

  static const IO_ProcTable myProcTable;
};

// The library's machine byte order is little-endian throughout.
bool is_little_endian();
