#pragma once
// PTP-over-USB container header: u32 length, u16 type, u16 code, u32 transaction id, little-endian.
#include <cstddef>
#include <cstdint>
#include <span>

namespace port::ic {

enum class ContainerType : uint16_t { command = 1, data = 2, response = 3, event = 4 };

struct ContainerHeader {
  uint32_t length = 0;
  uint16_t type = 0;
  uint16_t code = 0;
  uint32_t transaction_id = 0;
};

inline constexpr std::size_t kContainerHeaderSize = 12;
// A command or response carries at most five parameters.
inline constexpr std::size_t kMaxCommandContainerSize = kContainerHeaderSize + 5 * 4;

inline uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t read_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void write_u16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void write_u32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// False when fewer than twelve bytes are given.
inline bool parse_header(std::span<const uint8_t> bytes, ContainerHeader& out) {
  if (bytes.size() < kContainerHeaderSize) return false;
  out.length = read_u32(bytes.data());
  out.type = read_u16(bytes.data() + 4);
  out.code = read_u16(bytes.data() + 6);
  out.transaction_id = read_u32(bytes.data() + 8);
  return true;
}

inline void write_header(uint8_t* p, const ContainerHeader& h) {
  write_u32(p, h.length);
  write_u16(p + 4, h.type);
  write_u16(p + 6, h.code);
  write_u32(p + 8, h.transaction_id);
}

}  // namespace port::ic
