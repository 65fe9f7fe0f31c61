#pragma once
// Hand-made TIFF and JPEG bytes for the edge cases: a TIFF written in either byte order with
// directories appended one after another, and JPEG marker segments.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "imagecodec/stream/file_stream.h"

using Bytes = std::vector<std::uint8_t>;

// One directory entry: the values in machine form, encoded in the file's order when appended.
struct Field {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  std::vector<std::uint32_t> numbers;  // SHORT, LONG, RATIONAL (two per value), BYTE
  Bytes raw;                           // ASCII, UNDEFINED
  bool forceField = false;             // write fieldValue as the value field whatever the size
  std::uint32_t fieldValue = 0;
};

inline Field Short(std::uint16_t tag, std::vector<std::uint32_t> v) {
  return {tag, 3, static_cast<std::uint32_t>(v.size()), v, {}};
}
inline Field Long(std::uint16_t tag, std::vector<std::uint32_t> v) {
  return {tag, 4, static_cast<std::uint32_t>(v.size()), v, {}};
}
inline Field Rational(std::uint16_t tag, std::vector<std::uint32_t> v) {
  return {tag, 5, static_cast<std::uint32_t>(v.size() / 2), v, {}};
}
inline Field Ascii(std::uint16_t tag, const std::string& text) {
  Bytes b(text.begin(), text.end());
  b.push_back(0);
  return {tag, 2, static_cast<std::uint32_t>(b.size()), {}, b};
}
inline Field Undefined(std::uint16_t tag, Bytes b) { return {tag, 7, static_cast<std::uint32_t>(b.size()), {}, b}; }
// An entry written exactly as given: type, count and the 4-byte value field.
inline Field RawEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t field) {
  Field f{tag, type, count, {}, {}};
  f.forceField = true;
  f.fieldValue = field;
  return f;
}

class TiffBytes {
 public:
  explicit TiffBytes(bool bigEndian = false, std::uint32_t firstIfd = 8) : mm_(bigEndian) {
    bytes.push_back(mm_ ? 'M' : 'I');
    bytes.push_back(mm_ ? 'M' : 'I');
    put16(42);
    put32(firstIfd);
  }

  // Appends a directory at the end (on an even offset); values longer than 4 bytes follow it.
  std::uint32_t appendIfd(const std::vector<Field>& fields, std::uint32_t next = 0) {
    if (bytes.size() % 2) bytes.push_back(0);
    const std::uint32_t at = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t data = at + 2 + 12 * static_cast<std::uint32_t>(fields.size()) + 4;
    Bytes tail;
    put16(static_cast<std::uint16_t>(fields.size()));
    for (const Field& f : fields) {
      put16(f.tag);
      put16(f.type);
      put32(f.count);
      Bytes value = encode(f);
      if (f.forceField) {
        put32(f.fieldValue);
      } else if (value.size() <= 4) {
        value.resize(4, 0);
        bytes.insert(bytes.end(), value.begin(), value.end());
      } else {
        put32(data + static_cast<std::uint32_t>(tail.size()));
        tail.insert(tail.end(), value.begin(), value.end());
        if (tail.size() % 2) tail.push_back(0);
      }
    }
    put32(next);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return at;
  }

  // The position of entry index's value field in the directory at ifd.
  static std::uint32_t fieldAt(std::uint32_t ifd, std::uint32_t index) { return ifd + 2 + 12 * index + 8; }
  // The position of the directory's next-IFD offset.
  static std::uint32_t nextAt(std::uint32_t ifd, std::uint32_t entries) { return ifd + 2 + 12 * entries; }

  void patch32(std::uint32_t at, std::uint32_t v) {
    Bytes b = order32(v);
    std::memcpy(&bytes[at], b.data(), 4);
  }
  void patch16(std::uint32_t at, std::uint16_t v) {
    Bytes b = order16(v);
    std::memcpy(&bytes[at], b.data(), 2);
  }

  Bytes bytes;

 private:
  Bytes order16(std::uint16_t v) const {
    return mm_ ? Bytes{std::uint8_t(v >> 8), std::uint8_t(v)} : Bytes{std::uint8_t(v), std::uint8_t(v >> 8)};
  }
  Bytes order32(std::uint32_t v) const {
    Bytes b = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    if (mm_) std::swap(b[0], b[3]), std::swap(b[1], b[2]);
    return b;
  }
  void put16(std::uint16_t v) {
    Bytes b = order16(v);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  void put32(std::uint32_t v) {
    Bytes b = order32(v);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  Bytes encode(const Field& f) const {
    if (!f.raw.empty()) return f.raw;
    Bytes out;
    for (std::uint32_t n : f.numbers) {
      Bytes b = f.type == 3 ? order16(static_cast<std::uint16_t>(n)) : f.type == 1 ? Bytes{std::uint8_t(n)} : order32(n);
      out.insert(out.end(), b.begin(), b.end());
    }
    return out;
  }

  bool mm_;
};

// JPEG marker segments.
inline void Segment(Bytes& out, std::uint8_t marker, const Bytes& payload) {
  const std::size_t length = payload.size() + 2;
  out.insert(out.end(), {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)});
  out.insert(out.end(), payload.begin(), payload.end());
}

inline Bytes App1Exif(const Bytes& tiff, std::uint8_t sixth = 0) {
  Bytes p = {'E', 'x', 'i', 'f', 0, sixth};
  p.insert(p.end(), tiff.begin(), tiff.end());
  return p;
}

// A baseline header with one 8x8 grey component, its tables, and a scan header: enough for the
// marker readers (the entropy-coded bytes are a stand-in).
inline Bytes BaselineTail(std::uint16_t width = 8, std::uint16_t height = 8) {
  Bytes out;
  Bytes dqt(65, 1);
  dqt[0] = 0x00;
  Segment(out, 0xDB, dqt);
  Segment(out, 0xC0, {8, std::uint8_t(height >> 8), std::uint8_t(height), std::uint8_t(width >> 8), std::uint8_t(width), 1, 1, 0x11, 0});
  Bytes dht = {0x00, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Segment(out, 0xC4, dht);
  dht[0] = 0x10;
  Segment(out, 0xC4, dht);
  Segment(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
  out.insert(out.end(), {0x00, 0x00, 0xFF, 0xD9});
  return out;
}

// SOI, the given segments, then the baseline tail.
inline Bytes Jpeg(const std::vector<std::pair<std::uint8_t, Bytes>>& segments, const Bytes& tail = BaselineTail()) {
  Bytes out = {0xFF, 0xD8};
  for (const auto& [marker, payload] : segments) Segment(out, marker, payload);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// A FileStream opened for reading over bytes that stay owned by the fixture.
struct ReadStream {
  explicit ReadStream(Bytes data) : bytes(std::move(data)) {
    unsigned int length = static_cast<unsigned int>(bytes.size());
    stream.open(bytes.data(), &length, false);
  }
  ReadStream(const ReadStream&) = delete;
  Bytes bytes;
  FileStream stream;
};
