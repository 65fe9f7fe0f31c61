#include "params/value_codecs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ValueCodecs, ExposureBiasBothWays) {
  const std::pair<long, int32_t> to[] = {{1, 33}, {2, 67}, {3, 100}, {-1, -33}, {-2, -67}, {90, 3000}, {0, 0}};
  for (auto [api, dev] : to) EXPECT_EQ(params::ExposureBiasToDevice(api), dev) << api;

  const std::pair<int32_t, long> back[] = {{67, 2}, {-133, -4}, {3000, 90}, {-3000, -90}, {33, 1}};
  for (auto [dev, api] : back) {
    long thirds = 0;
    EXPECT_EQ(params::ExposureBiasFromDevice(dev, &thirds), 0) << dev;
    EXPECT_EQ(thirds, api) << dev;
  }
  for (int32_t bad : {50, 3033, 3100, INT32_MIN}) {
    long thirds = 77;
    EXPECT_EQ(params::ExposureBiasFromDevice(bad, &thirds), 21) << bad;
    EXPECT_EQ(thirds, 77);
  }
}

TEST(ValueCodecs, GainAndAreaTexts) {
  int a = 0, b = 0, c = 0;
  EXPECT_TRUE(params::ParseRGBGain("70000:2:3", &a, &b, &c));
  EXPECT_EQ(a, 4464);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_FALSE(params::ParseRGBGain("1:2", &a, &b, &c));
  EXPECT_TRUE(params::ParseFocusArea("100000,-2,3", &a, &b, &c));
  EXPECT_EQ(a, 100000);
  EXPECT_EQ(b, -2);
  EXPECT_FALSE(params::ParseFocusArea("10;20;3", &a, &b, &c));

  char out[256];
  unsigned size = 256;
  EXPECT_TRUE(params::FormatRGBGain(300, 80, 500, &size, out));
  EXPECT_STREQ(out, "300:80:500");
  EXPECT_EQ(size, 10u);
  unsigned query = 0;
  EXPECT_TRUE(params::FormatRGBGain(300, 80, 500, &query, nullptr));
  EXPECT_EQ(query, 10u);
}

// A text that does not fit the caller's size is cut inside it, terminator included.
TEST(ValueCodecs, GainTextNeverWritesPastTheCallersSize) {
  struct Row {
    unsigned size;
    const char* text;
    unsigned sizeAfter;
  };
  const Row rows[] = {{11, "300:80:500", 10}, {10, "300:80:50", 10}, {5, "300:", 5}, {1, "", 1}};
  for (const Row& row : rows) {
    char out[16];
    std::memset(out, 'x', sizeof out);
    unsigned size = row.size;
    EXPECT_TRUE(params::FormatRGBGain(300, 80, 500, &size, out)) << row.size;
    EXPECT_STREQ(out, row.text) << row.size;
    EXPECT_EQ(size, row.sizeAfter) << row.size;
    for (unsigned i = row.size; i < sizeof out; ++i) ASSERT_EQ(out[i], 'x') << "size " << row.size << " byte " << i;
  }
  char untouched = 'x';
  unsigned zero = 0;
  EXPECT_TRUE(params::FormatRGBGain(300, 80, 500, &zero, &untouched));
  EXPECT_EQ(untouched, 'x');
}

TEST(ValueCodecs, DateTime) {
  params::DateTime t{};
  EXPECT_TRUE(params::ParseDateTime("20240131T235959", &t));
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  EXPECT_FALSE(params::ParseDateTime("20240131T23595", &t));
  EXPECT_FALSE(params::ParseDateTime("20240131T2359590", &t));

  char text[256];
  EXPECT_TRUE(params::FormatDateTime({2024, 1, 31, 23, 59, 59}, text, sizeof text));
  EXPECT_STREQ(text, "20240131T235959");
  EXPECT_FALSE(params::FormatDateTime({10000, 1, 1, 0, 0, 0}, text, sizeof text));
  EXPECT_TRUE(params::FormatDateTime({2024, 13, 1, 0, 0, 0}, text, sizeof text));
}

TEST(ValueCodecs, TiltShiftFields) {
  EXPECT_EQ(params::TiltShiftField("1.5,-2,90", 0), 15);
  EXPECT_EQ(params::TiltShiftField("1.5,-2,90", 1), -20);
  EXPECT_EQ(params::TiltShiftField("1.5,-2,90", 2), 900);
  EXPECT_EQ(params::TiltShiftField("0.25,0,0", 0), 2);
  EXPECT_EQ(params::TiltShiftField("3", 1), params::kTiltShiftMissing);
  EXPECT_EQ(params::TiltShiftField("3", 2), params::kTiltShiftMissing);
}

}  // namespace
