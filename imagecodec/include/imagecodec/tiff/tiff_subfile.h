#pragma once
// One image file directory (IFD): its entries, read from a storage or built in memory and laid out
// at the end of the stream. A directory with an offset (read or written) is sorted by tag and
// takes no new entries. The storage is not owned.
#include <cstdint>
#include <memory>

#include "imagecodec/status.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_types.h"

struct TIFF_Entry;

class TIFF_Subfile {
 public:
  explicit TIFF_Subfile(TIFF_Storage& storage);
  TIFF_Subfile(const TIFF_Subfile&) = delete;
  TIFF_Subfile& operator=(const TIFF_Subfile&) = delete;

  // --- Reading.
  // Reads the directory at offset. Entries of a type outside 1 to 12 are dropped. A directory that
  // does not fit in the stream, or has more than 2048 entries, fails before anything is allocated.
  CodecStatus read(std::uint32_t offset);
  const TIFF_DirectoryEntry* search(std::uint16_t tag) const;
  const TIFF_DirectoryEntry* indexAt(std::uint16_t index) const;
  std::uint16_t typeAt(std::uint16_t tag) const;
  std::uint32_t countAt(std::uint16_t tag) const;
  // Type bytes times count, in 64 bits; 0 when absent or of a type outside 1 to 12.
  std::uint64_t sizeAt(std::uint16_t tag) const;
  // The tag's values, in machine order where the type has one. The first form trusts the
  // destination to hold sizeAt(tag) bytes; the second fails with 1206 when the value is larger
  // than capacityBytes. A value past the stream's end fails before anything is copied.
  CodecStatus valueAt(std::uint16_t tag, void* destination) const;
  CodecStatus valueAt(std::uint16_t tag, void* destination, std::uint64_t capacityBytes) const;
  // A SHORT or LONG tag's values as u32 each (4 bytes per value); 1205 for other types.
  CodecStatus intValueAt(std::uint16_t tag, void* destination) const;
  CodecStatus intValueAt(std::uint16_t tag, void* destination, std::uint64_t capacityBytes) const;

  // --- Building and writing.
  CodecStatus add(std::uint16_t tag, std::uint16_t type, std::uint32_t count);
  CodecStatus atPut(std::uint16_t tag, const void* source);
  // First call: sorts, places the directory at the end of the stream and reserves the long
  // values' space; every call writes the directory at its offset.
  CodecStatus write();
  CodecStatus setNextIFDOffset(std::uint32_t offset);

  // --- Copying between directories.
  CodecStatus addEntries(const TIFF_Subfile& other);
  CodecStatus addEntries(const TIFF_Subfile& other, const TIFF_Entry* descriptions);
  CodecStatus copyFrom(const TIFF_Subfile& other);
  CodecStatus copyEntries(const TIFF_Subfile& other, const TIFF_Entry* descriptions);

  // --- Table-driven access (tables end with a count-0 record).
  CodecStatus addAll(const TIFF_Entry* descriptions);
  CodecStatus getAll(TIFF_Entry* requests, const TIFF_Entry* defaults) const;
  CodecStatus putAll(const TIFF_Entry* requests);

  std::uint32_t offset() const { return offset_; }
  std::uint16_t count() const { return count_; }
  std::uint32_t nextIFDOffset() const { return next_; }
  TIFF_Storage& storage() const { return *storage_; }

  // Capacity grows by this many entries at a time.
  static constexpr std::uint16_t kGrowth = 64;

 private:
  TIFF_DirectoryEntry* find(std::uint16_t tag);
  CodecStatus readOutOfLine(const TIFF_DirectoryEntry& e, void* destination) const;
  CodecStatus writeValueField(const TIFF_DirectoryEntry& e);
  void clear();
  void sortEntries();

  TIFF_Storage* storage_;
  std::uint32_t offset_;
  std::uint16_t count_;
  std::uint16_t capacity_;
  std::unique_ptr<TIFF_DirectoryEntry[]> entries_;
  std::uint32_t next_;
};
