// Building a directory in memory and laying it out at the end of the stream.
#include <algorithm>
#include <cstring>
#include <new>

#include "byte_order.h"
#include "imagecodec/tiff/tiff_subfile.h"

using namespace codec_status;

namespace {

// Builds a TIFF directory in memory and puts it in the stream in two passes. Entries are added
// first, then write() places the directory and reserves room for the values too large for their
// entry. atPut() fills in values, and a second write() records the inline values and offsets the
// entries hold by then. An offset_ of 0 marks a directory not yet placed, and a value offset of 0
// a large value without room.
void Store16(std::uint8_t* p, std::uint16_t v, bool swap) {
  if (swap) v = imagecodec::Swap16(v);
  std::memcpy(p, &v, 2);
}
void Store32(std::uint8_t* p, std::uint32_t v, bool swap) {
  if (swap) v = imagecodec::Swap32(v);
  std::memcpy(p, &v, 4);
}

}  // namespace

CodecStatus TIFF_Subfile::add(std::uint16_t tag, std::uint16_t type, std::uint32_t count) {
  if (offset_ != 0) return kWrongState;
  if (search(tag)) return kTagPresent;
  if (!IsFileType(type)) return kBadType;
  if (count == 0) return kBadCount;
  if (count_ == capacity_) {
    // The sum is taken in 32 bits and checked before it is narrowed to the 16-bit capacity_.
    // Growth replaces the array, so pointers into the old one are no longer valid.
    const std::uint32_t grown = std::uint32_t{capacity_} + kGrowth;
    if (grown > kMaxDirectoryEntries) return kNoRoom;
    std::unique_ptr<TIFF_DirectoryEntry[]> larger(new (std::nothrow) TIFF_DirectoryEntry[grown]);
    if (!larger) return kNoRoom;
    std::copy(entries_.get(), entries_.get() + count_, larger.get());
    entries_ = std::move(larger);
    capacity_ = static_cast<std::uint16_t>(grown);
  }
  TIFF_DirectoryEntry& e = entries_[count_++];
  e.tag = tag;
  e.type = type;
  e.count = count;
  e.value.offset = 0;
  return kOk;
}

CodecStatus TIFF_Subfile::atPut(std::uint16_t tag, const void* source) {
  TIFF_DirectoryEntry* e = find(tag);
  if (!e) return kTagAbsent;
  const std::uint64_t bytes = e->valueBytes();
  // Values of up to 4 bytes, such as two SHORTs, stay in the entry and reach the stream with the
  // next write().
  if (bytes <= 4) {
    std::memcpy(e->value.bytes, source, bytes);
    return kOk;
  }
  if (bytes > UINT32_MAX) return kNoRoom;
  if (e->value.offset == 0) {
    if (CodecStatus s = storage_->allocate(static_cast<std::uint32_t>(bytes), &e->value.offset); s != kOk) return s;
  }
  if (CodecStatus s = storage_->movePosition(e->value.offset); s != kOk) return s;
  switch (e->type) {
    case tiff_type::kShort:
    case tiff_type::kSShort:
      return storage_->writeShort(e->count, source);
    case tiff_type::kLong:
    case tiff_type::kSLong:
      return storage_->writeLong(e->count, source);
    case tiff_type::kRational:
    case tiff_type::kSRational:
      return storage_->writeRational(e->count, source);
    default:
      return storage_->writeByte(static_cast<std::uint32_t>(bytes), source);
  }
}

CodecStatus TIFF_Subfile::write() {
  std::uint32_t at = offset_;
  if (at == 0) {
    sortEntries();
    if (CodecStatus s = storage_->allocate(2, &at); s != kOk) return s;
  }
  // The whole directory is encoded in file order and written at once.
  const bool swap = storage_->swaps();
  const std::uint32_t bytes = 2 + 12u * count_ + 4;
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[bytes]);
  if (!block) return kNoRoom;
  Store16(block.get(), count_, swap);
  for (std::uint16_t i = 0; i < count_; ++i) {
    const TIFF_DirectoryEntry& e = entries_[i];
    std::uint8_t* p = block.get() + 2 + 12u * i;
    Store16(p, e.tag, swap);
    Store16(p + 2, e.type, swap);
    Store32(p + 4, e.count, swap);
    // An inline LONG and an offset fill the same four bytes, so one 32-bit swap serves both.
    // SHORTs are swapped singly to stay left-aligned: a lone 3 from a little-endian host becomes
    // 00 03 00 00 in a big-endian file, not 00 00 00 03.
    if (!e.isInline() || e.type == tiff_type::kLong || e.type == tiff_type::kSLong) {
      Store32(p + 8, e.value.offset, swap);
    } else if (e.type == tiff_type::kShort || e.type == tiff_type::kSShort) {
      Store16(p + 8, e.value.shorts[0], swap);
      Store16(p + 10, e.value.shorts[1], swap);
    } else {
      std::memcpy(p + 8, e.value.bytes, 4);
    }
  }
  Store32(block.get() + bytes - 4, next_, swap);
  if (CodecStatus s = storage_->movePosition(at); s != kOk) return s;
  if (CodecStatus s = storage_->writeByte(bytes, block.get()); s != kOk) return s;
  offset_ = at;
  // These offsets are set after the directory went out, so another write() must record them.
  // Entries that already have room are skipped, and a rewrite doesn't reserve it twice.
  for (std::uint16_t i = 0; i < count_; ++i) {
    TIFF_DirectoryEntry& e = entries_[i];
    if (e.isInline() || e.value.offset != 0) continue;
    const std::uint64_t size = e.valueBytes();
    if (size > UINT32_MAX) return kNoRoom;
    if (CodecStatus s = storage_->allocate(static_cast<std::uint32_t>(size), &e.value.offset); s != kOk) return s;
  }
  return kOk;
}

CodecStatus TIFF_Subfile::setNextIFDOffset(std::uint32_t offset) {
  next_ = offset;
  if (offset_ == 0) return kOk;
  // The link follows the 2-byte count and the 12-byte entries: with 10 entries at offset 8 it lies
  // at 8 + 2 + 120 = 130.
  if (CodecStatus s = storage_->movePosition(offset_ + 2 + 12u * count_); s != kOk) return s;
  return storage_->writeLong(1, &offset);
}
