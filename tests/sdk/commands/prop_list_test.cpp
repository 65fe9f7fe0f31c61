// The bulk property list: selection data, the camera's list into records, and hostile lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "changed/prop_list_codec.h"

namespace {

// Builds the camera's list: a 16-bit entry count, then for each entry a 32-bit value size, a
// 16-bit code and the value, all little-endian.
struct ListWriter {
  std::vector<uint8_t> bytes{0, 0};
  uint16_t entries = 0;
  // The size is passed separately from the value so that a test can announce more bytes than it
  // supplies. The count in the first two bytes is rewritten after each entry, so the list is
  // complete at any point.
  void raw(uint32_t size, uint16_t code, const std::vector<uint8_t>& value) {
    for (int i = 0; i < 4; ++i) bytes.push_back((size >> (8 * i)) & 0xFF);
    bytes.push_back(code & 0xFF), bytes.push_back(code >> 8);
    bytes.insert(bytes.end(), value.begin(), value.end());
    ++entries;
    bytes[0] = entries & 0xFF, bytes[1] = entries >> 8;
  }
  void u16(uint16_t code, uint16_t v) { raw(2, code, {uint8_t(v), uint8_t(v >> 8)}); }
  void u32(uint16_t code, uint32_t v) { raw(4, code, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
  void str(uint16_t code, const std::string& s) {
    std::vector<uint8_t> v{static_cast<uint8_t>(s.size() + 1)};
    for (char c : s) v.push_back(c), v.push_back(0);
    v.push_back(0), v.push_back(0);
    raw(static_cast<uint32_t>(v.size()), code, v);
  }
};

struct Record {
  uint32_t size;
  uint16_t api, sub;
  int32_t v[3];
};

// Splits the converter's output into records by the size each one carries, which includes the
// 8-byte header. The size must be at least 8 and at most 20, since the remaining bytes are copied
// into the three values of v.
std::vector<Record> Records(const std::vector<uint8_t>& area, size_t bytes) {
  std::vector<Record> out;
  for (size_t at = 0; at < bytes;) {
    Record r{};
    std::memcpy(&r.size, &area[at], 4);
    std::memcpy(&r.api, &area[at + 4], 2);
    std::memcpy(&r.sub, &area[at + 6], 2);
    std::memcpy(r.v, &area[at + 8], r.size - 8);
    out.push_back(r);
    at += r.size;
  }
  return out;
}

TEST(PropListSelection, CodeWithSubCodesYieldsAllRows) {
  const uint16_t codes[] = {0x216E, 0x9999, 0x1306};
  const auto data = commands::BuildPropListSelection(codes, 3);
  // Five codes follow the count: 0x216E expands to 0xD033 to 0xD036, the unknown 0x9999 adds
  // nothing, and 0x1306 becomes 0x500D. The count is that of the codes written, not of the three
  // requested.
  const std::vector<uint8_t> want = {5, 0, 0x33, 0xD0, 0x34, 0xD0, 0x35, 0xD0, 0x36, 0xD0, 0x0D, 0x50};
  EXPECT_EQ(data, want);
  EXPECT_EQ(commands::BuildPropListSelection(nullptr, 0), (std::vector<uint8_t>{0, 0}));
}

TEST(PropListConvert, RulesOfEachProperty) {
  ListWriter w;
  // The converter counts in thirds of 100, so -133 comes out as -4.
  w.u16(0x5010, static_cast<uint16_t>(-133));
  w.u32(0x500D, 0xFFFFFFFF);
  w.u16(0xD023, 6);
  w.str(0x5003, "9552x6368");
  w.str(0xD1C2, "0x10,20");
  w.str(0xD1C3, "5");
  w.str(0xD395, "1,2,3");
  w.str(0x5003, "1x1");     // unknown size: no record, still counted
  w.u16(0x9999, 1);         // unsupported: skipped
  std::vector<uint8_t> area(commands::kPropListDataCapacity);
  const auto res = commands::ConvertCameraPropList(w.bytes.data(), w.bytes.size(), area.data(), area.size());
  ASSERT_EQ(res.error, 0u);
  // All nine entries are counted, although the last two produce no record and seven remain.
  EXPECT_EQ(res.entryCount, 9);
  const auto recs = Records(area, res.bytesWritten);
  ASSERT_EQ(recs.size(), 7u);
  EXPECT_EQ(recs[0].api, 0x1309);
  EXPECT_EQ(recs[0].v[0], -4);
  EXPECT_EQ(recs[1].size, 16u);
  // The single value 0xFFFFFFFF becomes a pair, -1 and 1, hence a record of 8 + 2 * 4 = 16 bytes.
  EXPECT_EQ(recs[1].v[0], -1);
  EXPECT_EQ(recs[1].v[1], 1);
  EXPECT_EQ(recs[2].v[0], 1);
  EXPECT_EQ(recs[3].v[0], 7);
  EXPECT_EQ(recs[4].sub, 7);
  // The pieces of "0x10,20" are read in different bases: the prefixed one is hexadecimal 16, the
  // other decimal 20.
  EXPECT_EQ(recs[4].v[0], 16);
  EXPECT_EQ(recs[4].v[1], 20);
  // The text "5" has one piece where two are expected, and both values are then 0 rather than 5
  // and 0.
  EXPECT_EQ(recs[5].v[0], 0);
  EXPECT_EQ(recs[5].v[1], 0);
  EXPECT_EQ(recs[6].size, 20u);
  EXPECT_EQ(recs[6].v[2], 3);
}

TEST(PropListConvert, UnsupportedExposureBiasFails) {
  // These values are refused with error 5, which ends the conversion, unlike an unknown image
  // size, which is passed over.
  for (int32_t bad : {250, 5100, 5033, -5200}) {
    SCOPED_TRACE(bad);
    ListWriter w;
    w.u16(0x5010, static_cast<uint16_t>(bad));
    std::vector<uint8_t> area(commands::kPropListDataCapacity);
    EXPECT_EQ(commands::ConvertCameraPropList(w.bytes.data(), w.bytes.size(), area.data(), area.size()).error, 5u);
  }
}

TEST(PropListConvert, HostileListsStayInsideDataAndArea) {
  // A count far beyond the entries, and an entry whose size runs past the data.
  ListWriter w;
  // The valid first entry gives one 12-byte record. The second announces a size far past the data,
  // so reading ends there, while entryCount still repeats the camera's claim of 0xFFFF.
  w.u16(0x500E, 3);
  w.raw(0x7FFFFFFF, 0x500E, {1, 0});
  w.bytes[0] = 0xFF, w.bytes[1] = 0xFF;
  std::vector<uint8_t> area(commands::kPropListDataCapacity);
  auto res = commands::ConvertCameraPropList(w.bytes.data(), w.bytes.size(), area.data(), area.size());
  EXPECT_EQ(res.entryCount, 0xFFFF);
  EXPECT_EQ(res.bytesWritten, 12u);
  // More records than the area holds: writing stops at its end.
  ListWriter many;
  for (int i = 0; i < 300; ++i) many.u16(0x500E, 1);
  // Each record takes 12 bytes, so eight fit into 100 and the last 4 bytes stay unused: no partial
  // record is written.
  res = commands::ConvertCameraPropList(many.bytes.data(), many.bytes.size(), area.data(), 100);
  EXPECT_EQ(res.bytesWritten, 96u);
  // A string value whose length byte runs past its value.
  ListWriter s;
  // The entry itself is well formed with 3 bytes, but its string announces 0x50 units, so no
  // record results.
  s.raw(3, 0xD395, {0x50, '1', 0});
  res = commands::ConvertCameraPropList(s.bytes.data(), s.bytes.size(), area.data(), area.size());
  EXPECT_EQ(res.bytesWritten, 0u);
  EXPECT_EQ(commands::ConvertCameraPropList(nullptr, 0, area.data(), area.size()).entryCount, 0);
}

TEST(StringSplit, PiecesAsDefined) {
  using V = std::vector<std::string>;
  EXPECT_EQ(commands::StringSplit("abc", ','), V{"abc"});
  EXPECT_EQ(commands::StringSplit("a,b", ','), (V{"a", "b"}));
  // Empty pieces at the start and in the middle are kept, while a separator at the very end adds
  // none. Empty input still gives one empty piece.
  EXPECT_EQ(commands::StringSplit(",a,,b,", ','), (V{"", "a", "", "b"}));
  EXPECT_EQ(commands::StringSplit("", ','), V{""});
}

}  // namespace
