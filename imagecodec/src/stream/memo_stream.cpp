/*
 * Offers a heap block that it owns as an IO_Stream of fixed capacity. The capacity is set by
 * initialize and does not grow; reads stop at the valid size, which writes extend.
 */
#include "imagecodec/stream/memo_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "memory_block.h"

namespace {

using Procs = imagecodec::MemoryStreamProcs<MemoStream, &MemoStream::buffer, MemoStream::memcpy>;

}  // namespace

const IO_ProcTable MemoStream::myProcTable = Procs::kTable;

MemoStream::MemoStream() : IO_Stream{&myProcTable}, buffer(nullptr), capacity(0), pos(0), validSize(0) {}

MemoStream::~MemoStream() { release(); }

CodecStatus MemoStream::initialize(std::uint32_t newCapacity) {
  release();
  pos = 0;
  validSize = 0;
  // A capacity of 0 still allocates one byte, so that a null buffer can only mean failure.
  buffer = new (std::nothrow) std::uint8_t[newCapacity == 0 ? 1 : newCapacity];
  capacity = buffer ? newCapacity : 0;
  return buffer ? codec_status::kOk : codec_status::kNoRoom;
}

void MemoStream::release() {
  delete[] buffer;
  buffer = nullptr;
  capacity = 0;
  pos = 0;
  validSize = 0;
}

void MemoStream::empty() {
  pos = 0;
  validSize = 0;
}

void MemoStream::to(std::uint32_t count, void* destination) const {
  memcpy(destination, buffer, std::min(count, capacity));
}

// Replaces the contents from the start and cuts off what does not fit: 150 bytes into a capacity
// of 100 store 100.
void MemoStream::from(std::uint32_t count, const void* source) {
  count = std::min(count, capacity);
  memcpy(buffer, source, count);
  validSize = count;
  pos = count;
}

// Copies by fours, then the rest singly: 11 bytes are two words and three bytes.
void MemoStream::memcpy(void* destination, const void* source, std::uint32_t count) {
  auto* to = static_cast<std::uint8_t*>(destination);
  const auto* from = static_cast<const std::uint8_t*>(source);
  const std::uint32_t words = count / 4;
  for (std::uint32_t i = 0; i < words; ++i, to += 4, from += 4) std::memcpy(to, from, 4);
  for (std::uint32_t i = 0; i < count % 4; ++i) to[i] = from[i];
}
