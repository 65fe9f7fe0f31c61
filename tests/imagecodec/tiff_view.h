#pragma once
// Reading back the TIFF structure a writer produced, independently of the library's readers:
// directories as lists of entries, in either byte order, at an origin inside a file.
#include <cstdint>
#include <vector>

#include "byte_builders.h"

struct TiffView {
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count, field;
  };

  const Bytes& bytes;
  std::size_t origin;  // the TIFF header's position in the file

  bool bigEndian() const { return bytes[origin] == 'M'; }
  std::uint32_t u16(std::uint32_t at) const {
    const std::uint8_t* p = &bytes[origin + at];
    return bigEndian() ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
  }
  std::uint32_t u32(std::uint32_t at) const {
    return bigEndian() ? (u16(at) << 16 | u16(at + 2)) : (u16(at + 2) << 16 | u16(at));
  }
  std::uint32_t firstIfd() const { return u32(4); }
  std::vector<Entry> entries(std::uint32_t ifd) const {
    std::vector<Entry> out;
    for (std::uint32_t i = 0, n = u16(ifd); i < n; ++i) {
      const std::uint32_t at = ifd + 2 + 12 * i;
      // A SHORT value sits in the first two bytes of the field.
      const std::uint32_t field = u16(at + 2) == 3 && u32(at + 4) == 1 ? u16(at + 8) : u32(at + 8);
      out.push_back({static_cast<std::uint16_t>(u16(at)), static_cast<std::uint16_t>(u16(at + 2)), u32(at + 4), field});
    }
    return out;
  }
  std::vector<std::uint16_t> tags(std::uint32_t ifd) const {
    std::vector<std::uint16_t> out;
    for (const Entry& e : entries(ifd)) out.push_back(e.tag);
    return out;
  }
  // The entry's field (value or offset); 0xFFFFFFFF when the tag is absent.
  std::uint32_t field(std::uint32_t ifd, std::uint16_t tag) const {
    for (const Entry& e : entries(ifd)) {
      if (e.tag == tag) return e.field;
    }
    return 0xFFFFFFFF;
  }
  std::uint32_t next(std::uint32_t ifd) const { return u32(ifd + 2 + 12 * u16(ifd)); }
};
