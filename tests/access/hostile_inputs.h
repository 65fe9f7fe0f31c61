#pragma once
// Hostile files of realistic size, built in place rather than committed: HEIF files nested deep or
// flooded with item extents, and property lists nested deep in XML and binary form.
#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

using Bytes = std::vector<std::uint8_t>;

inline void PutBigEndian(Bytes& out, std::uint64_t value, unsigned bytes) {
  for (unsigned i = bytes; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutType(Bytes& out, const char* type) { out.insert(out.end(), type, type + 4); }

// A box of the 32-bit size form around payload.
inline Bytes Box(const char* type, const Bytes& payload) {
  Bytes out;
  PutBigEndian(out, 8 + payload.size(), 4);
  PutType(out, type);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline Bytes FileType() {
  Bytes payload;
  PutType(payload, "heic");
  PutBigEndian(payload, 0, 4);
  PutType(payload, "mif1");
  PutType(payload, "heic");
  return Box("ftyp", payload);
}

// A file type box, then full boxes of the given container type nested about bytes deep; with
// "iinf" each level counts one entry (the next level).
inline Bytes NestedHeif(const char* container, std::size_t bytes) {
  const bool itemInformation = std::string(container) == "iinf";
  const std::size_t level = itemInformation ? 14 : 12;
  const std::size_t levels = bytes / level;
  Bytes out = FileType();
  out.reserve(out.size() + levels * level);
  for (std::size_t i = 0; i < levels; ++i) {
    PutBigEndian(out, (levels - i) * level, 4);
    PutType(out, container);
    PutBigEndian(out, 0, 4);  // version and flags
    if (itemInformation) PutBigEndian(out, 1, 2);
  }
  return out;
}

// A HEIF file whose JPEG item is found, followed in the item-location box by about bytes of items
// whose extents have zero-byte fields: each costs nothing to read.
inline Bytes ExtentFlood(std::size_t bytes, const Bytes& jpeg) {
  Bytes entry;
  PutBigEndian(entry, 0x02000000, 4);  // version 2, no flags
  PutBigEndian(entry, 1, 2);  // item 1
  PutBigEndian(entry, 0, 2);  // protection index
  PutType(entry, "jpeg");
  Bytes information;
  PutBigEndian(information, 0, 4);
  PutBigEndian(information, 1, 2);
  const Bytes infe = Box("infe", entry);
  information.insert(information.end(), infe.begin(), infe.end());

  constexpr std::size_t kItemBytes = 10;
  const std::size_t flooded = bytes / kItemBytes;
  Bytes location;
  PutBigEndian(location, 0x02000000, 4);  // version 2, no flags
  PutBigEndian(location, 0x0000, 2);      // every field size 0
  PutBigEndian(location, flooded, 4);
  location.reserve(location.size() + flooded * kItemBytes);
  for (std::size_t i = 0; i < flooded; ++i) {
    PutBigEndian(location, 2 + i, 4);  // item ID
    PutBigEndian(location, 0, 2);      // construction method
    PutBigEndian(location, 0, 2);      // data reference index
    PutBigEndian(location, 0xFFFF, 2);  // extents, each of zero bytes
  }

  // The JPEG's own location, in a box of 32-bit fields before the flood.
  Bytes meta;
  PutBigEndian(meta, 0, 4);
  const Bytes iinf = Box("iinf", information);
  meta.insert(meta.end(), iinf.begin(), iinf.end());
  const std::size_t jpegLocationBox = 8 + 4 + 2 + 2 + 2 + 2 + 2 + 8;
  const std::size_t flood = 8 + location.size();
  const std::size_t mdatHeader = 8;
  const Bytes ftyp = FileType();
  const std::size_t metaBytes = 8 + meta.size() + jpegLocationBox + flood;
  const std::size_t jpegAt = ftyp.size() + metaBytes + mdatHeader;
  Bytes own;
  PutBigEndian(own, 0, 4);       // version 0
  PutBigEndian(own, 0x4400, 2);  // offset and length of 4 bytes
  PutBigEndian(own, 1, 2);       // one item
  PutBigEndian(own, 1, 2);       // item 1
  PutBigEndian(own, 0, 2);       // data reference index
  PutBigEndian(own, 1, 2);       // one extent
  PutBigEndian(own, jpegAt, 4);
  PutBigEndian(own, jpeg.size(), 4);
  const Bytes ownBox = Box("iloc", own);
  meta.insert(meta.end(), ownBox.begin(), ownBox.end());
  const Bytes floodBox = Box("iloc", location);
  meta.insert(meta.end(), floodBox.begin(), floodBox.end());

  Bytes out = ftyp;
  const Bytes metaBox = Box("meta", meta);
  out.insert(out.end(), metaBox.begin(), metaBox.end());
  const Bytes mdat = Box("mdat", jpeg);
  out.insert(out.end(), mdat.begin(), mdat.end());
  return out;
}

// An XML property list whose top dictionary holds dictionaries nested about bytes deep.
inline std::string NestedXmlPlist(std::size_t bytes) {
  const std::string open = "<key>k</key><dict>", close = "</dict>";
  const std::size_t levels = bytes / (open.size() + close.size());
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>";
  out.reserve(out.size() + levels * (open.size() + close.size()) + 32);
  for (std::size_t i = 0; i < levels; ++i) out += open;
  for (std::size_t i = 0; i < levels; ++i) out += close;
  out += "</dict>\n</plist>\n";
  return out;
}

// A binary property list of arrays nested about bytes deep: object i is an array holding object
// i + 1, the last an empty dictionary.
inline Bytes NestedBinaryPlist(std::size_t bytes) {
  const std::size_t objects = bytes / 9;  // 5 bytes of array, 4 of offset table
  Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<std::uint64_t> offsets;
  offsets.reserve(objects);
  for (std::size_t i = 0; i + 1 < objects; ++i) {
    offsets.push_back(out.size());
    out.push_back(0xA1);  // array of one
    PutBigEndian(out, i + 1, 4);
  }
  offsets.push_back(out.size());
  out.push_back(0xD0);  // empty dictionary
  const std::uint64_t table = out.size();
  for (std::uint64_t offset : offsets) PutBigEndian(out, offset, 4);
  for (int i = 0; i < 6; ++i) out.push_back(0);
  out.push_back(4);  // offset size
  out.push_back(4);  // reference size
  PutBigEndian(out, objects, 8);
  PutBigEndian(out, 0, 8);  // root object
  PutBigEndian(out, table, 8);
  return out;
}

}  // namespace hostile
