#pragma once
// The records a bulk property list read leaves in the caller's area: a 32-bit size, the API code,
// the sub-code, then 32-bit values; the area is walked only as far as sizes that fit in it reach.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

namespace test_support {

struct PropListRecord {
  uint16_t api, sub;
  std::vector<int32_t> values;
  bool operator==(const PropListRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const PropListRecord& r) {
  o << std::hex << "{0x" << r.api << "/" << std::dec << r.sub << ":";
  for (int32_t v : r.values) o << " " << v;
  return o << "}";
}

// At most `count` records (the list's own count where it has one).
inline std::vector<PropListRecord> ParsePropListRecords(const std::vector<uint8_t>& area,
                                                        size_t count = std::numeric_limits<size_t>::max()) {
  std::vector<PropListRecord> records;
  size_t at = 0;
  while (records.size() < count && at + 8 <= area.size()) {
    uint32_t size = 0;
    std::memcpy(&size, area.data() + at, 4);
    if (size < 8 || at + size > area.size()) break;
    PropListRecord r{};
    std::memcpy(&r.api, area.data() + at + 4, 2);
    std::memcpy(&r.sub, area.data() + at + 6, 2);
    for (size_t k = 8; k + 4 <= size; k += 4) {
      int32_t v = 0;
      std::memcpy(&v, area.data() + at + k, 4);
      r.values.push_back(v);
    }
    records.push_back(r);
    at += size;
  }
  return records;
}

}  // namespace test_support
