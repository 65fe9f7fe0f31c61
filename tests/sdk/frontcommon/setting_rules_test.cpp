// Exposure bias and movie shutter speed conversions of the model-common settings.
#include <gtest/gtest.h>

#include "common/setting_rules.h"

namespace {
using namespace front::settings;

TEST(ExposureBias, ThirdsToHundredthsRoundHalfAwayFromZero) {
  const std::pair<long, int32_t> cases[] = {{0, 0},   {1, 33},     {2, 67},     {3, 100},   {-1, -33},
                                            {-2, -67}, {-3, -100}, {150, 5000}, {-150, -5000}};
  for (auto [thirds, hundredths] : cases) EXPECT_EQ(BiasToCamera(thirds), hundredths) << thirds;
  EXPECT_FALSE(BiasToCamera(151));
  EXPECT_FALSE(BiasToCamera(-151));
}

TEST(ExposureBias, HundredthsToThirdsOnlyForThirdsAndHalves) {
  struct Case {
    int32_t hundredths;
    BiasFault fault;
    long thirds;
  };
  const Case cases[] = {
      {0, BiasFault::None, 0},           {33, BiasFault::None, 1},         {50, BiasFault::None, 1},
      {67, BiasFault::None, 2},          {-67, BiasFault::None, -2},       {100, BiasFault::None, 3},
      {5000, BiasFault::None, 150},      {-5000, BiasFault::None, -150},   {40, BiasFault::Fraction, 0},
      {5033, BiasFault::Fraction, 0},    {-5067, BiasFault::Fraction, 0},  {5099, BiasFault::Fraction, 0},
      {5100, BiasFault::Magnitude, 0},   {-32768, BiasFault::Magnitude, 0}, {INT32_MIN, BiasFault::Magnitude, 0},
  };
  for (const Case& c : cases) {
    long thirds = 777;
    EXPECT_EQ(BiasFromCamera(c.hundredths, &thirds), c.fault) << c.hundredths;
    EXPECT_EQ(thirds, c.fault == BiasFault::None ? c.thirds : 777) << c.hundredths;
  }
  // Every value the setter writes reads back as itself.
  for (long v = -150; v <= 150; ++v) {
    long back = 0;
    ASSERT_EQ(BiasFromCamera(*BiasToCamera(v), &back), BiasFault::None) << v;
    EXPECT_EQ(back, v);
  }
}

TEST(MovieShutterSpeed, HundredthsAndPacking) {
  EXPECT_EQ(MovieSpeedHundredths(1.0), 100);
  EXPECT_EQ(MovieSpeedHundredths(50.0), 5000);
  EXPECT_EQ(MovieSpeedHundredths(12.345), 1235);
  EXPECT_EQ(MovieSpeedHundredths(-0.005), -1);
  EXPECT_EQ(MovieSpeedHundredths(0.0), 0);
  EXPECT_FALSE(MovieSpeedHundredths(1e300));
  EXPECT_FALSE(MovieSpeedHundredths(std::nan("")));
  const long long packed = PackMovieSpeed(100, 5000);
  EXPECT_EQ(packed, (100LL << 32) + 5000);
  EXPECT_EQ(MovieSpeedFirst(packed), 100);
  EXPECT_EQ(MovieSpeedSecond(packed), 5000);
  const long long negative = PackMovieSpeed(-1, -25);
  EXPECT_EQ(MovieSpeedFirst(negative), -1);
  EXPECT_EQ(MovieSpeedSecond(negative), -25);
}

TEST(TextFields, SplitAtCommasAndCut) {
  char field[4];
  EXPECT_TRUE(TextField("1,50", 0, field, sizeof field));
  EXPECT_STREQ(field, "1");
  EXPECT_TRUE(TextField("1,50", 1, field, sizeof field));
  EXPECT_STREQ(field, "50");
  EXPECT_FALSE(TextField("1,50", 2, field, sizeof field));
  EXPECT_TRUE(TextField("1,", 1, field, sizeof field));
  EXPECT_STREQ(field, "");
  EXPECT_TRUE(TextField("123456,7", 0, field, sizeof field));
  EXPECT_STREQ(field, "123");
}

}  // namespace
