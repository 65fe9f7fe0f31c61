#pragma once
// Byte swapping of 16- and 32-bit values held in memory.
#include <cstdint>
#include <cstring>

namespace imagecodec {

inline std::uint16_t Swap16(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 8) | (v << 8)); }
inline std::uint32_t Swap32(std::uint32_t v) { return __builtin_bswap32(v); }

// Swaps count values of width 2 or 4 bytes in place.
inline void SwapInPlace(void* data, std::uint32_t count, std::uint32_t width) {
  auto* p = static_cast<std::uint8_t*>(data);
  for (std::uint32_t i = 0; i < count; ++i, p += width) {
    if (width == 2) {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      v = Swap16(v);
      std::memcpy(p, &v, 2);
    } else {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      v = Swap32(v);
      std::memcpy(p, &v, 4);
    }
  }
}

// Reads a value of the file's order from raw bytes.
inline std::uint16_t Load16(const std::uint8_t* p, bool swap) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return swap ? Swap16(v) : v;
}
inline std::uint32_t Load32(const std::uint8_t* p, bool swap) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return swap ? Swap32(v) : v;
}

}  // namespace imagecodec
