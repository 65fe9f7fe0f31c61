#pragma once
// TIFF 6.0 field types, byte orders and the 12-byte directory entry.
#include <cstdint>

namespace tiff_type {
inline constexpr std::uint16_t kInteger = 0;  // SHORT or LONG read as u32 (descriptions only)
inline constexpr std::uint16_t kByte = 1;
inline constexpr std::uint16_t kAscii = 2;
inline constexpr std::uint16_t kShort = 3;
inline constexpr std::uint16_t kLong = 4;
inline constexpr std::uint16_t kRational = 5;
inline constexpr std::uint16_t kSByte = 6;
inline constexpr std::uint16_t kUndefined = 7;
inline constexpr std::uint16_t kSShort = 8;
inline constexpr std::uint16_t kSLong = 9;
inline constexpr std::uint16_t kSRational = 10;
inline constexpr std::uint16_t kFloat = 11;
inline constexpr std::uint16_t kDouble = 12;
inline constexpr std::uint16_t kLast = kDouble;
}  // namespace tiff_type

// Bytes of one value of each type, indexed by type.
inline constexpr std::uint8_t theTypeBytes[13] = {4, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// True for the types a file may hold (1 to 12).
constexpr bool IsFileType(std::uint16_t type) { return type >= tiff_type::kByte && type <= tiff_type::kLast; }

// A value's size in bytes, in 64 bits so that a count from a file never wraps; 0 for a type
// outside 1 to 12.
constexpr std::uint64_t ValueBytes(std::uint16_t type, std::uint32_t count) {
  return IsFileType(type) ? std::uint64_t{theTypeBytes[type]} * count : 0;
}

inline constexpr std::uint16_t kByteOrderII = 0x4949;  // little-endian, the machine order
inline constexpr std::uint16_t kByteOrderMM = 0x4D4D;  // big-endian
inline constexpr std::uint16_t kTiffMagic = 42;
inline constexpr std::uint16_t kMaxDirectoryEntries = 2048;

struct TIFF_Rational {
  std::uint32_t numerator;
  std::uint32_t denominator;
};
static_assert(sizeof(TIFF_Rational) == 8);

struct TIFF_SRational {
  std::int32_t numerator;
  std::int32_t denominator;
};
static_assert(sizeof(TIFF_SRational) == 8);

// One entry as in the file. The value field holds the value itself when it fits in 4 bytes (SHORT
// and SSHORT as two u16, LONG and SLONG as one u32 in machine order, other types as the raw bytes
// in file order, left-justified), else the u32 offset of the value.
struct TIFF_DirectoryEntry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  union {
    std::uint8_t bytes[4];
    std::uint16_t shorts[2];
    std::uint32_t offset;
  } value;

  std::uint64_t valueBytes() const { return ValueBytes(type, count); }
  bool isInline() const { return valueBytes() <= 4; }
};
static_assert(sizeof(TIFF_DirectoryEntry) == 12);
