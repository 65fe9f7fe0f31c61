// Reading a directory from its storage and looking its tags up.
#include <cstring>
#include <new>
#include <utility>

#include "byte_order.h"
#include "imagecodec/tiff/tiff_subfile.h"

using namespace codec_status;

TIFF_Subfile::TIFF_Subfile(TIFF_Storage& storage)
    : storage_(&storage), offset_(0), count_(0), capacity_(0), next_(0) {}

// Restores the empty state that read insists on, so it has to be called before the same object
// reads another directory. Pointers obtained from search or indexAt are invalid afterwards.
void TIFF_Subfile::clear() {
  next_ = 0;
  offset_ = 0;
  count_ = 0;
  capacity_ = 0;
  entries_.reset();
}

CodecStatus TIFF_Subfile::read(std::uint32_t offset) {
  if (offset_ != 0 || count_ != 0) return kWrongState;
  // The lambda gathers all failures at one exit, where clear removes a partly read directory.
  CodecStatus s = [&]() -> CodecStatus {
    offset_ = offset;
    std::uint16_t n = 0;
    if (CodecStatus st = storage_->movePosition(offset); st != kOk) return st;
    if (CodecStatus st = storage_->readShort(1, &n); st != kOk) return st;
    if (n > kMaxDirectoryEntries) return kMalformedTiff;
    const std::uint64_t bytes = 12ull * n;
    // Makes sure that the count, the entries and the next offset lie inside the stream before
    // memory is allocated for them.
    if (std::uint64_t{offset} + 2 + bytes + 4 > storage_->size()) return kMalformedTiff;
    if (n != 0) {
      entries_.reset(new (std::nothrow) TIFF_DirectoryEntry[n]);
      if (!entries_) return kNoRoom;
      capacity_ = n;
      // The entries are read as one block and decoded in place: the layout in memory is the file's.
      if (CodecStatus st = storage_->readByte(static_cast<std::uint32_t>(bytes), entries_.get()); st != kOk) return st;
    }
    const bool swap = storage_->swaps();
    std::uint16_t kept = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
      // The raw bytes are copied out first because decoded entries go back into the same array.
      // kept never exceeds i, so an entry not yet read is not overwritten.
      std::uint8_t raw[12];
      std::memcpy(raw, &entries_[i], 12);
      TIFF_DirectoryEntry e;
      e.tag = imagecodec::Load16(raw, swap);
      e.type = imagecodec::Load16(raw + 2, swap);
      e.count = imagecodec::Load32(raw + 4, swap);
      // Entries whose type IsFileType rejects are dropped and the later ones move up: if the
      // second of 3 is dropped, kept ends at 2.
      if (!IsFileType(e.type)) continue;
      if (!e.isInline()) {
        e.value.offset = imagecodec::Load32(raw + 8, swap);
      } else if (e.type == tiff_type::kShort || e.type == tiff_type::kSShort) {
        // The two shorts are swapped one by one. Swapping the four bytes as a long would also
        // exchange their places.
        e.value.shorts[0] = imagecodec::Load16(raw + 8, swap);
        e.value.shorts[1] = imagecodec::Load16(raw + 10, swap);
      } else if (e.type == tiff_type::kLong || e.type == tiff_type::kSLong) {
        e.value.offset = imagecodec::Load32(raw + 8, swap);
      } else {
        // Single bytes have no byte order and are taken as they stand.
        std::memcpy(e.value.bytes, raw + 8, 4);
      }
      entries_[kept++] = e;
    }
    count_ = kept;
    // The stream now stands right behind the entries, dropped ones included, and that is where the
    // next offset is stored.
    if (CodecStatus st = storage_->readLong(1, &next_); st != kOk) return st;
    // search gives up early in a directory that has an offset, so the entries must be in order
    // before it is used.
    sortEntries();
    return kOk;
  }();
  if (s != kOk) clear();
  return s;
}

// Bidirectional bubble sort: entries swap only when strictly out of order, so equal tags keep
// their order in the file, and an already sorted directory costs one pass.
void TIFF_Subfile::sortEntries() {
  // Also keeps count_ - 1 below from wrapping when the directory is empty.
  if (count_ < 2) return;
  std::uint32_t low = 0;
  std::uint32_t high = count_ - 1u;
  bool swapped = true;
  while (swapped && low < high) {
    swapped = false;
    // The upward pass carries the largest tag to `high` and the downward pass the smallest to
    // `low`, so the range shrinks from both ends. Tags 3, 1, 2 become 1, 2, 3 in the first upward
    // pass.
    for (std::uint32_t i = low; i < high; ++i) {
      if (entries_[i].tag > entries_[i + 1].tag) {
        std::swap(entries_[i], entries_[i + 1]);
        swapped = true;
      }
    }
    --high;
    if (!swapped) break;
    swapped = false;
    for (std::uint32_t i = high; i > low; --i) {
      if (entries_[i - 1].tag > entries_[i].tag) {
        std::swap(entries_[i - 1], entries_[i]);
        swapped = true;
      }
    }
    ++low;
  }
}

const TIFF_DirectoryEntry* TIFF_Subfile::search(std::uint16_t tag) const {
  // An offset of 0 means that no order is assumed and the whole table is scanned. Otherwise the
  // scan stops at the first larger tag: among 256, 257 and 259, a search for 258 ends at 259. Of
  // equal tags the first is returned.
  const bool sorted = offset_ != 0;
  for (std::uint16_t i = 0; i < count_; ++i) {
    const TIFF_DirectoryEntry& e = entries_[i];
    if (e.tag == tag) return &e;
    if (sorted && e.tag > tag) return nullptr;
  }
  return nullptr;
}

TIFF_DirectoryEntry* TIFF_Subfile::find(std::uint16_t tag) {
  // Dropping const is allowed because this method runs on an object that is not const.
  return const_cast<TIFF_DirectoryEntry*>(std::as_const(*this).search(tag));
}

// The index is a position in the table, not a tag.
const TIFF_DirectoryEntry* TIFF_Subfile::indexAt(std::uint16_t index) const {
  return index < count_ ? &entries_[index] : nullptr;
}

std::uint16_t TIFF_Subfile::typeAt(std::uint16_t tag) const {
  const TIFF_DirectoryEntry* e = search(tag);
  return e ? e->type : 0;
}

// A result of 0 can mean an absent tag or a field without values; search tells them apart.
std::uint32_t TIFF_Subfile::countAt(std::uint16_t tag) const {
  const TIFF_DirectoryEntry* e = search(tag);
  return e ? e->count : 0;
}

std::uint64_t TIFF_Subfile::sizeAt(std::uint16_t tag) const {
  const TIFF_DirectoryEntry* e = search(tag);
  return e ? e->valueBytes() : 0;
}

CodecStatus TIFF_Subfile::readOutOfLine(const TIFF_DirectoryEntry& e, void* destination) const {
  const std::uint64_t bytes = e.valueBytes();
  // Checked here so that a count from the file can never reach a typed read that would wrap.
  if (std::uint64_t{e.value.offset} + bytes > storage_->size()) return kOutOfRange;
  if (CodecStatus s = storage_->movePosition(e.value.offset); s != kOk) return s;
  // Signed and unsigned types share a case because only the width matters for swapping. Types not
  // named here are read as plain bytes.
  switch (e.type) {
    case tiff_type::kShort:
    case tiff_type::kSShort:
      return storage_->readShort(e.count, destination);
    case tiff_type::kLong:
    case tiff_type::kSLong:
      return storage_->readLong(e.count, destination);
    case tiff_type::kRational:
    case tiff_type::kSRational:
      return storage_->readRational(e.count, destination);
    default:
      return storage_->readByte(static_cast<std::uint32_t>(bytes), destination);
  }
}

CodecStatus TIFF_Subfile::valueAt(std::uint16_t tag, void* destination, std::uint64_t capacityBytes) const {
  const TIFF_DirectoryEntry* e = search(tag);
  if (!e) return kTagAbsent;
  if (!IsFileType(e->type)) return kBadType;
  const std::uint64_t bytes = e->valueBytes();
  if (bytes > capacityBytes) return kBadCount;
  // Values of up to 4 bytes sit in the entry itself, already in machine order after read. Two
  // shorts are found there, while three take 6 bytes and are fetched from the stream.
  if (bytes <= 4) {
    if (bytes != 0) std::memcpy(destination, e->value.bytes, bytes);
    return kOk;
  }
  return readOutOfLine(*e, destination);
}

// No capacity is checked here, so the destination must hold at least sizeAt(tag) bytes.
CodecStatus TIFF_Subfile::valueAt(std::uint16_t tag, void* destination) const {
  return valueAt(tag, destination, UINT64_MAX);
}

CodecStatus TIFF_Subfile::intValueAt(std::uint16_t tag, void* destination, std::uint64_t capacityBytes) const {
  const TIFF_DirectoryEntry* e = search(tag);
  if (!e) return kTagAbsent;
  if (e->type == tiff_type::kLong) return valueAt(tag, destination, capacityBytes);
  if (e->type != tiff_type::kShort) return kBadType;
  // The room needed is that of the widened values: three shorts take 6 bytes in the file but 12
  // here.
  if (4ull * e->count > capacityBytes) return kBadCount;
  if (CodecStatus s = valueAt(tag, destination, capacityBytes); s != kOk) return s;
  // Widened from the last value down, so no value is overwritten before it is read.
  auto* p = static_cast<std::uint8_t*>(destination);
  // For two shorts, i = 1 moves bytes 2 and 3 to bytes 4 to 7, then i = 0 widens bytes 0 and 1 in
  // place. A count of 0 runs no step.
  for (std::uint32_t i = e->count; i-- > 0;) {
    std::uint16_t v;
    std::memcpy(&v, p + 2 * std::uint64_t{i}, 2);
    const std::uint32_t wide = v;
    std::memcpy(p + 4 * std::uint64_t{i}, &wide, 4);
  }
  return kOk;
}

// The destination needs 4 bytes for each value. For a field of shorts that is twice what sizeAt
// returns.
CodecStatus TIFF_Subfile::intValueAt(std::uint16_t tag, void* destination) const {
  return intValueAt(tag, destination, UINT64_MAX);
}
