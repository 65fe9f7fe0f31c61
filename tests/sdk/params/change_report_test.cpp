#include "params/change_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Report(uint16_t count, const std::vector<params::ChangeRecord>& records) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>((count >> 8) & 0xFF)};
  for (const auto& r : records) {
    bytes.push_back(r.code & 0xFF);
    bytes.push_back(r.code >> 8);
    const auto v = static_cast<uint32_t>(r.value);
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(v >> s));
  }
  return bytes;
}

TEST(ChangeReport, ReadsLittleEndianRecordsInOrder) {
  const auto bytes = Report(3, {{0x500D, 0x12345678}, {0xD210, 1}, {0x5010, -67}});
  const auto report = params::ParseChangeReport(bytes.data(), bytes.size());
  ASSERT_EQ(report.records.size(), 3u);
  EXPECT_EQ(report.records[0].code, 0x500D);
  EXPECT_EQ(report.records[0].value, 0x12345678);
  EXPECT_EQ(report.records[1].code, 0xD210);
  EXPECT_EQ(report.records[2].value, -67);
  EXPECT_FALSE(report.truncated);
}

TEST(ChangeReport, NeverReadsPastTheBytesReceived) {
  struct Case {
    const char* name;
    uint16_t declared;
    size_t recordsSent;
    size_t extraBytes;
    size_t expected;
  };
  const Case cases[] = {
      {"count beyond records", 50, 2, 0, 2},
      {"half a record", 2, 1, 3, 1},
      {"hostile count", 32767, 0, 0, 0},
      {"count with the high bit set is unsigned", 0x8001, 1, 0, 1},
      {"largest count", 0xFFFF, 3, 0, 3},
      {"zero count", 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    auto bytes = Report(c.declared, std::vector<params::ChangeRecord>(c.recordsSent, {0x5007, 280}));
    bytes.resize(bytes.size() + c.extraBytes, 0xEE);
    const auto report = params::ParseChangeReport(bytes.data(), bytes.size());
    EXPECT_EQ(report.records.size(), c.expected) << c.name;
    EXPECT_EQ(report.declaredCount, c.declared) << c.name;
    EXPECT_EQ(report.truncated, c.expected < c.declared) << c.name;
  }
  EXPECT_TRUE(params::ParseChangeReport(nullptr, 0).records.empty());
  const uint8_t one = 5;
  EXPECT_TRUE(params::ParseChangeReport(&one, 1).records.empty());
}

TEST(ChangeReport, FullBufferHoldsTwoHundredRecords) {
  const auto bytes = Report(200, std::vector<params::ChangeRecord>(200, {0x5005, 2}));
  ASSERT_EQ(bytes.size(), params::kChangeReportBufferSize);
  EXPECT_EQ(params::ParseChangeReport(bytes.data(), bytes.size()).records.size(), 200u);
}

}  // namespace
