// Histogram, focus map and microphone level blocks into the caller's records.
#include <gtest/gtest.h>

#include <vector>

#include "liveview/monitor_blocks.h"

namespace {

TEST(Histogram, ChannelsBecomeBinRecordsSignExtended) {
  const size_t n = 256;
  std::vector<uint8_t> block(n * 16);
  auto put = [&](size_t channel, size_t i, uint32_t v) {
    for (int b = 0; b < 4; ++b) block[(channel * n + i) * 4 + b] = (v >> (8 * b)) & 0xFF;
  };
  put(0, 3, 7), put(1, 3, 8), put(2, 3, 0xFFFFFFFF), put(3, 3, 9);
  EXPECT_EQ(commands::HistogramBins(block.data(), block.size(), nullptr, 0), 256);
  std::vector<long> records(n * 4, 42);
  EXPECT_EQ(commands::HistogramBins(block.data(), block.size(), records.data(), n), 256);
  EXPECT_EQ(records[3 * 4 + 0], 7);
  EXPECT_EQ(records[3 * 4 + 1], 8);
  EXPECT_EQ(records[3 * 4 + 2], -1);
  EXPECT_EQ(records[3 * 4 + 3], 9);
  // A camera sending more bins than the caller's room is refused by the command before this step
  // (the end-to-end tests of the histogram reader).
}

TEST(FocusMap, FiveSignedBytesPerPoint) {
  const std::vector<uint8_t> block = {1, 2, 3, 4, 0xC8, 6, 7, 8, 9, 10, 11, 12};
  std::vector<long> points(2 * 5);
  EXPECT_EQ(commands::FocusMapPoints(block.data(), block.size(), points.data(), 2), 2);
  EXPECT_EQ(points[4], -56);
  EXPECT_EQ(points[9], 10);
  EXPECT_EQ(commands::FocusMapPoints(block.data(), 4, points.data(), 2), 0);
}

TEST(MicLevel, ElevenIntegers) {
  long levels[commands::kMicLevelCount] = {};
  const char text[] = "1,2,3,4,5,6,7,8,9,10,-11";
  ASSERT_EQ(commands::ParseMicLevels(text, sizeof text, levels), 0u);
  EXPECT_EQ(levels[0], 1);
  EXPECT_EQ(levels[10], -11);
  long few[commands::kMicLevelCount] = {};
  EXPECT_EQ(commands::ParseMicLevels("4,5,6", 256, few), 4u);
  EXPECT_EQ(few[2], 6);
  const char unterminated[4] = {'1', ',', '2', ','};
  EXPECT_EQ(commands::ParseMicLevels(unterminated, sizeof unterminated, few), 4u);
}

}  // namespace
