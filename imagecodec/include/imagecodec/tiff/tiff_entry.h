#pragma once
// A tag description: the type, count and default value a caller expects of a tag. Tables of
// descriptions are constant arrays ending with a count-0 record; a request table (getAll, putAll)
// has the same shape with the caller's buffers as values.
#include <cstdint>

#include "imagecodec/status.h"
#include "imagecodec/tiff/tiff_types.h"

class TIFF_Subfile;

struct TIFF_Entry {
  // Bit 14 of typeAndFlags: the count is an upper bound rather than an exact count.
  static constexpr std::uint16_t kVariableCount = 0x4000;
  static constexpr std::uint16_t kTypeMask = 0x3FFF;

  std::uint16_t tag;
  std::uint16_t typeAndFlags;
  std::uint32_t count;
  // A description's default (count values of the type, machine order) or null; in a request table
  // the caller's buffer, written by getAll.
  const void* value;

  std::uint16_t type() const { return typeAndFlags & kTypeMask; }
  bool variableCount() const { return (typeAndFlags & kVariableCount) != 0; }
  bool isEnd() const { return count == 0; }
  // Bytes of the described value (type bytes times the described count).
  std::uint64_t describedBytes() const;

  // The value with exactly the described count, or the default. A null destination only checks.
  CodecStatus get(void* destination, const TIFF_Subfile& directory) const;
  // The value when its count is at most capacity (values, not bytes), or the default.
  CodecStatus get(void* destination, std::uint32_t capacity, const TIFF_Subfile& directory) const;
  CodecStatus put(const void* source, TIFF_Subfile& directory) const;
  // Adds the described entry when the directory lacks the tag.
  CodecStatus add(TIFF_Subfile& directory) const;

  // The same, on the table that starts at this record: the tag is searched from here to the end
  // record (1000 when it is not found).
  CodecStatus get(std::uint16_t tag, void* destination, const TIFF_Subfile& directory) const;
  CodecStatus get(std::uint16_t tag, void* destination, std::uint32_t capacity, const TIFF_Subfile& directory) const;
  CodecStatus put(std::uint16_t tag, const void* source, TIFF_Subfile& directory) const;
  CodecStatus add(std::uint16_t tag, TIFF_Subfile& directory) const;

  // The record of tag in the table starting here, or null.
  const TIFF_Entry* find(std::uint16_t tag) const;

 private:
  CodecStatus read(void* destination, bool exact, std::uint32_t capacity, const TIFF_Subfile& directory) const;
};
static_assert(sizeof(TIFF_Entry) == 16);

// The end record of a table.
inline constexpr TIFF_Entry kTableEnd = {0, 0, 0, nullptr};
