// The battery levels and ratios from their two properties.
#include <gtest/gtest.h>

#include "devinfo/battery_text.h"

using front::devinfo::BatteryLevels;
using front::devinfo::ParseBattery;

TEST(BatteryText, LevelsFromBytesAndRatiosFromFields) {
  BatteryLevels b{};
  ASSERT_EQ(ParseBattery(0x04030201, "80,70,60,50", &b), 0u);
  EXPECT_EQ(b.level[0], 1);
  EXPECT_EQ(b.level[1], 2);
  EXPECT_EQ(b.level[2], 3);
  EXPECT_EQ(b.level[3], 4);
  EXPECT_EQ(b.ratio[0], 80);
  EXPECT_EQ(b.ratio[3], 50);
  ASSERT_EQ(ParseBattery(0, "80,70,60", &b), 0u);
  EXPECT_EQ(b.ratio[2], 60);
  EXPECT_EQ(b.ratio[3], 0);  // no second body
}

TEST(BatteryText, AMissingRatioFieldIsRefused) {
  BatteryLevels b{};
  for (const char* text : {"", "80", "80,70", "80,,60"}) EXPECT_EQ(ParseBattery(0, text, &b), 4u) << text;
}
