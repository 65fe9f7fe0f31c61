#include "platform/shutter_speed.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(ShutterSpeed, TableHasAllRowsInOrder) {
  const CCapsShutterSpeed table;
  const auto& rows = table.Rows();
  ASSERT_EQ(rows.size(), 1586u);
  EXPECT_EQ(rows[0].text, "1/180000");
  EXPECT_EQ(rows[122].text, "BULB");
  EXPECT_EQ(rows[123].text, "1/8192.0");
  EXPECT_EQ(rows[124].text, "1/6888.6");
  EXPECT_EQ(rows[125].text, "1/5792.6");
  EXPECT_EQ(rows[126].text, "1/4871.0");
  EXPECT_EQ(rows[127].text, "1/4096.0");
  EXPECT_EQ(rows[721].text, "1/50.2");
  EXPECT_EQ(rows[722].text, "1/50.0");
  EXPECT_EQ(rows[723].code, -2048000000);
  EXPECT_EQ(rows[986].code, -1000819200);
  EXPECT_EQ(rows[1585].code, -1000005000);
}

TEST(ShutterSpeed, LookupsFindTheFirstRow) {
  const CCapsShutterSpeed table;
  const struct {
    long code;
    const char* text;
    long time;
  } cases[] = {
      {122, "1/8000", 125},
      {1000000, "1\"", 1000000},
      {64000030, "2'00\"", 120000000},
      {-1, "BULB", -1},
      {1587401, "1.5\"", 1500000},  // listed twice: 1.5 before 1.6
      {19, "1/51200", 20},         // listed twice: 1/51200 before 1/53000
      {15, "1/64000", 16},
      {76, "1/12800", 77},
      {5, "1/180000", 6},
      {1000005000, "1/50.0", 20000},
      {1000819200, "1/8192.0", 122},
      {-1000819200, "1/8192.0", 122},
      {-2828427, "3\"", 3000000},
      {2828427, "3\"", 3000000},
      {-12, "1/80000", 13},
      {-5, "1/180000", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const CapInfo* row = table[c.code];
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text, c.text);
    EXPECT_EQ(row->time, c.time);
  }
  EXPECT_EQ(table[123], nullptr);
}

TEST(ShutterSpeed, NamesAndForms) {
  const struct {
    long code;
    const char* text;
    int form;
  } cases[] = {
      {122, "1/8000", 0},
      {1000000, "1\"", 1},
      {64000030, "2'00\"", 1},
      {-1, "BULB", 2},
      {123, "", 7},  // unknown: empty text, form untouched
  };
  for (const auto& c : cases) {
    char text[256] = "junk";
    int form = 7;
    GetShutterSpeedName(c.code, text, &form);
    EXPECT_STREQ(text, c.text) << c.code;
    EXPECT_EQ(form, c.form) << c.code;
  }
}

TEST(ExposureNames, Aperture) {
  const struct {
    long value;
    const char* text;
  } cases[] = {{0, "0"}, {140, "1.4"}, {1000, "10"}, {900, "9.0"}, {280, "2.8"},
               {95, "0.95"}, {125, "1.25"}, {800, "8.0"}, {1100, "11"}, {-280, "-2.8"},
               {LONG_MIN, "-92233720368547758.8"}, {LONG_MAX, "92233720368547758.7"}};
  for (const auto& c : cases) {
    char text[256];
    GetApertureName(c.value, text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

TEST(ExposureNames, WhiteBalance) {
  const struct {
    long mode;
    bool showKelvin;
    const char* text;
  } cases[] = {
      {2, false, "AUTO"},      {4, false, "Daylight"}, {6, false, "INC."},    {8, false, "UW"},
      {0x8001, false, "FL1"},  {0x8003, false, "FL3"}, {0x8006, false, "SHADE"},
      {0x8007, true, "5500K"}, {0x8007, false, "-"},   {0x8008, false, "CUS.1"}, {0x800C, false, "CUS.5"},
      {0x8020, false, "AUTO W"}, {0x8021, false, "AUTO A"}, {0x8004, false, ""},
  };
  for (const auto& c : cases) {
    char text[256] = "junk";
    GetWBName(c.mode, 5500, c.showKelvin, text);
    EXPECT_STREQ(text, c.text) << c.mode;
  }
}

}  // namespace
