/*
 * Copies bytes between two streams of any kind through a heap buffer of limited size. Both streams
 * advance from their current positions, and an error midway leaves the earlier chunks written.
 */
#include "imagecodec/stream/io_stream.h"

#include <algorithm>
#include <memory>
#include <new>

CodecStatus IO_Stream::copyTo(IO_Stream& destination) {
  const std::uint32_t here = position();
  const std::uint32_t total = size();
  // A position past the end copies nothing, where a plain subtraction would wrap to a huge count.
  return copyTo(destination, total > here ? total - here : 0);
}

CodecStatus IO_Stream::copyTo(IO_Stream& destination, std::uint32_t count) {
  if (count == 0) return codec_status::kOk;
  std::unique_ptr<std::uint8_t[]> chunk(new (std::nothrow) std::uint8_t[kCopyChunk]);
  if (!chunk) return codec_status::kNoRoom;
  while (count != 0) {
    const std::uint32_t n = std::min(count, kCopyChunk);
    if (CodecStatus s = readByte(n, chunk.get()); s != codec_status::kOk) return s;
    if (CodecStatus s = destination.writeByte(n, chunk.get()); s != codec_status::kOk) return s;
    count -= n;
  }
  return codec_status::kOk;
}

bool is_little_endian() { return true; }
