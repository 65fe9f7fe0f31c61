#pragma once
// The format code the front reports for a queued object, from its handle and file name.
#include <cctype>
#include <cstddef>
#include <cstdint>

namespace front::images {

inline constexpr long kKindRaw = 1;
inline constexpr long kKindOther = 4;  // handle with bit 31 set
inline constexpr long kKindNone = 5;   // nothing queued
inline constexpr long kKindJpeg = 7;
inline constexpr long kKindTiff = 9;
inline constexpr long kKindHeif = 18;

// Reads the name only up to its terminator or its capacity; a name too short for a position has
// no letter there.
inline long KindOf(uint32_t handle, const char* name, size_t capacity) {
  if (handle & 0x80000000u) return kKindOther;
  size_t n = 0;
  while (n < capacity && name[n] != '\0') ++n;
  auto at = [&](size_t fromEnd) -> int {
    return n >= fromEnd ? std::toupper(static_cast<unsigned char>(name[n - fromEnd])) : 0;
  };
  if (at(3) == 'R') return kKindRaw;
  if (at(3) == 'T') return kKindTiff;
  // Cameras name their HEIF files .HIF; .HEIF and .HEIC are taken too.
  if (at(3) == 'H' || at(4) == 'H') return kKindHeif;
  return kKindJpeg;
}

}  // namespace front::images
