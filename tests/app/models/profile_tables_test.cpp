// The capability tables each class ends with: golden counts, value lists and keyed lookups.
#include <gtest/gtest.h>

#include "profile_catalogue.h"

namespace {

// Adds up the records over all table names, so a row lost in one table and gained in another
// leaves the sum unchanged; the per-table rows of GoldenCounts tell them apart.
std::size_t Records(const CKVCameraDependent& p) {
  std::size_t n = 0;
  for (const auto& [key, records] : p.CapsMap()) n += records.size();
  return n;
}

// Reads one column in two calls, first for the count and then for the values. {-1} is returned
// when the count cannot be had, so a row expecting {-1} passes both for a failed lookup and for a
// list that holds the single value -1.
std::vector<long> Values(const std::string& model, const char* key, const char* column = nullptr) {
  auto p = MakeProfile(model);
  long count = 0;
  if (p->GetCameraCapsInfo(key, column, &count, nullptr) != 0) return {-1};
  // Sized from the first call, since a buffer with less room than the list is refused.
  std::vector<long> values(count);
  // Non-fatal, so after a failed read the caller still gets the vector, with zeros where nothing
  // was written.
  EXPECT_EQ(p->GetCameraCapsInfo(key, column, &count, values.data()), 0) << model << " " << key;
  return values;
}

// A row without a key checks the whole profile, a row with one checks a single table. Both build a
// new profile, so rows do not affect each other.
TEST(ProfileTables, GoldenCounts) {
  const struct {
    const char* model;
    const char* key;  // null: the whole profile (entries, records)
    // With a key, only records is compared; the 1 under entries stands for the one table and is
    // not read. Without a key, entries is the number of tables.
    std::size_t entries, records;
  } rows[] = {
      {"Belko", nullptr, 24, 203},
      // Elvar's tables add up to 641 records: 153 in its 26 value lists and 488 in its 14 geometry
      // entries, each pinned below (a count of 650 would need nine records no table lists).
      {"Elvar", nullptr, 40, 641},
      {"Elvar", "FilmSimulation", 1, 19},
      {"Elvar", "Mode", 1, 9},
      {"Elvar", "AFAreaPoint", 1, 49},
      {"Elvar", "PhaseDiffrenceSize", 1, 4},
      {"Elvar", "ValidateAFArea", 1, 14},
      {"Elvar", "FocusSizeSingle", 1, 6},
      {"Elvar", "FocusSizeZone", 1, 6},
      {"Elvar", "FocusSizeZoneCustom", 1, 7},
      {"Elvar", "AFAreaPointZoneCustom", 1, 19},
      {"Elvar", "FocusAreaSizeLimit", 1, 4},
      {"Elvar", "CustomWBSize", 1, 6},
      {"Elvar", "BlackBeltSize", 1, 54},
      {"Elvar", "Zoom", 1, 5},
      {"Elvar", "ViveAngleRatio", 1, 1},
      {"Elvar", "HardSwitch", 1, 1},
      {"Arven", nullptr, 20, 0},
      {"Common", nullptr, 3, 10},
      {"Elvar", "ZoomAFAreaRange", 1, 312},
      {"Sablo", "ZoomAFAreaRange", 1, 119},
      {"Tarvi", "ZoomAFAreaRange", 1, 168},
      {"Vesko", "ZoomAFAreaRange", 1, 168},
      {"Wenda", "ZoomAFAreaRange", 1, 98},
      {"Yarro", "ZoomAFAreaRange", 1, 210},
      {"Zelko", "ZoomAFAreaRange", 1, 1080},
      {"Sablo", "BlackBeltSize", 1, 51},
      {"Tarvi", "BlackBeltSize", 1, 63},
      {"Zelko", "BlackBeltSize", 1, 81},
      {"Yarro", "AFAreaPointZoneCustom", 1, 45},
      {"Zelko", "AFAreaPointZoneCustom", 1, 59},
      {"Jorva", "AFAreaPointZoneCustom", 1, 19},
      {"Sablo", "AFAreaPoint", 1, 49},
      {"Zelko", "AFAreaPoint", 1, 63},
      {"Belko", "AFAreaPoint", 1, 21},
      {"Sablo", "ValidateAFArea", 1, 14},
      {"Zelko", "ValidateAFArea", 1, 18},
  };
  for (const auto& r : rows) {
    auto p = MakeProfile(r.model);
    if (r.key == nullptr) {
      EXPECT_EQ(p->CapsMap().size(), r.entries) << r.model;
      // A total of 0 means no check, so for Arven only its 20 tables are counted.
      if (r.records) {
        EXPECT_EQ(Records(*p), r.records) << r.model;
      }
    } else {
      // Fatal, because at() below throws for a missing table; a failure here also skips the rows
      // that follow.
      ASSERT_EQ(p->CapsMap().count(r.key), 1u) << r.model << " " << r.key;
      EXPECT_EQ(p->CapsMap().at(r.key).size(), r.records) << r.model << " " << r.key;
    }
  }
}

// Vectors compare element by element, so order counts as much as content: in Sablov31's
// FilmSimulation 11 must come between 3 and 4, and sorting the list would fail the test.
TEST(ProfileTables, ValueListsInTheirStoredOrder) {
  using V = std::vector<long>;
  const struct {
    const char* model;
    const char* key;
    // The _VAL column, as Values passes a null column name unless told otherwise.
    V values;
  } rows[] = {
      {"Common", "Zoom", {100, 160, 250, 400, 600, 1000}},
      {"Common", "FilmSimulation", {-1}},
      {"Sablov31", "FilmSimulation", {1, 2, 3, 11, 4, 5, 12, 13, 14, 15, 6, 7, 8, 9, 10}},
      {"Vesko", "FilmSimulation", {1, 2, 3, 11, 4, 5, 17, 19, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10}},
      {"Tarviv4", "FilmSimulation", {1, 2, 3, 11, 4, 5, 17, 19, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10}},
      {"Tarviv2", "HighLightTone", {40, 30, 20, 10, 0, -10, -20}},
      {"Wenda", "HighLightTone", {40, 35, 30, 25, 20, 15, 10, 5, 0, -5, -10, -15, -20}},
      {"Tarvi", "BlackImageTone", {90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50, -60, -70, -80, -90}},
      {"Vesko", "BlackImageTone", {-1}},
      {"Sablo", "NoiseReducation", {20480, 24576, 0, 4096, 8192, 12288, 16384, 28672, 32768}},
      {"Sablo", "ImageSizeCropOn", {-1}},
      {"Zelko", "ImageSizeCropOn", {7}},
      {"Tarviv4", "ImageSize", {14, 7, 8, 9, 15, 16, 17, 18, 4, 5, 6, 19, 20, 21, 10, 1, 2, 3, 11, 12, 13}},
      {"Wenda", "ImageSize", {14, 7, 8, 9, 15, 16, 17, 10, 1, 2, 3, 11, 12, 13}},
      {"Tarviv4", "ClarityMode", {50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50}},
      {"Yarro", "BatteryDisplayType", {2}},
      {"Yarro", "FocusSizeZone", {17, 19, 20, 30, 31, 32}},
      {"Belko", "FilmSimulation", {1, 2, 3, 11, 4, 5, 12, 13, 14, 15, 6, 7, 8, 9, 10}},
      {"Morav", "FilmSimulation", {32768, 1, 2, 3, 11, 4, 5, 17, 16, 18, 12, 13, 14, 15, 6, 7, 8, 9, 10}},
      {"Morav", "Mode", {1, 2, 3, 4, 5, 257, 129, 177, 240}},
      {"Kelvo", "WideDynamicRange", {-1}},
      {"Gellin", "WideDynamicRange", {32768, 2, 1, 0}},
      {"Lunda", "BlackImageTone", {-1}},
      {"Corra", "CapNumberFocusPoint", {3, 4}},
      {"Lunda", "GrainEffect", {5, 4, 7, 3, 2, 1}},
      {"Elvar", "PerformanceSettings", {3, 4, 5, 1}},
      {"Dusko", "PerformanceSettings", {3, 4, 5, 1, 2}},
      {"Belkov5", "SportsFinderMode", {0, 2}},
      {"Kelvov6", "SportsFinderMode", {-1}},
      {"Arven", "NoiseReducation", {0, 4096, 8192, 12288, 16384}},
      {"Arven", "ZoomAFAreaRange", {-1}},
      {"Arven", "RAWCompression", {-1}},
      {"Isken", "Zoom", {100, 250, 400, 800, 1200}},
  };
  for (const auto& r : rows) EXPECT_EQ(Values(r.model, r.key), r.values) << r.model << " " << r.key;
  // HardSwitch holds a single record whose columns are read by name, hence a list of one value.
  EXPECT_EQ(Values("Elvar", "HardSwitch", "DRIVE_MODE"), V{8});
  long count = 1, value = 0;
  // A null column name reads _VAL. The count of 1 is room enough for the one record, so the -1
  // comes from the absent column.
  EXPECT_EQ(MakeProfile("Elvar")->GetCameraCapsInfo("HardSwitch", nullptr, &count, &value), -1) << "no _VAL column";
  // Goes in step with the FocusSizeZone row above: 17, 19 and 20 have the sizes 3, 5 and 7, while
  // 30, 31 and 32 have 0. The parentheses keep the commas in the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(Values("Yarro", "FocusSizeZone", "FOCUSSIZE_H"), (V{3, 5, 7, 0, 0, 0}));
}

// Each row looks up one column of the first record whose key columns equal the keys. Leaving out
// trailing keys widens the match: for Yarro {7, 800, 4} gives 24, while {7, 800} stops at an
// earlier record with 12. A fourth key for Zelko picks between 20 and 24 at {7, 250, 4}.
TEST(ProfileTables, KeyedLookups) {
  const struct {
    const char* model;
    const char* key;
    const char* column;
    // The order is that of the table's key columns, and the number of keys may be smaller. Some
    // rows give the second key of AFAreaPoint in hex and others in decimal: 0x8001 is 32769 and
    // 0x8002 is 32770.
    std::vector<long> keys;
    // -1 stands for a failed lookup, but it can be a stored value as well: AFAREA_RANGE_MIN_X is
    // -2 in one row, so negative ranges are real. A row expecting -1 does not tell the two cases
    // apart.
    long expected;
  } rows[] = {
      {"Common", "Zoom", "APP_ZOOM", {1000}, 166666666},
      {"Common", "BlackBeltSize", "LIVEVIEW_SIZE_V", {0, 2}, 480},
      {"Common", "BlackBeltSize", "LIVEVIEW_SIZE_V", {7, 2}, -1},
      {"Sablo", "ZoomAFAreaRange", "AFAREA_RANGE_X", {14, 160}, 12},
      {"Yarro", "ZoomAFAreaRange", "AFAREA_RANGE_X", {14, 160}, -1},
      {"Yarro", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 800, 4}, 24},
      {"Yarro", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {7, 800, 4}, 16},
      {"Yarro", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 800}, 12},  // grid 3 first
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 250, 4, 0}, 20},
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {7, 250, 4, 0}, 14},
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 250, 4, 2}, 24},
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {7, 250, 4, 2}, 16},
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {7, 250, 4}, 14},
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {10, 400, 3, 1}, -1},
      {"Zelko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {10, 600, 4, 0}, 22},
      {"Sablo", "BlackBeltSize", "BLACKBELT_TOP", {8, 2}, 60},
      {"Wenda", "BlackBeltSize", "BLACKBELT_TOP", {8, 2}, 60},
      {"Zelko", "BlackBeltSize", "BLACKBELT_TOP", {8, 2}, 60},
      {"Yarro", "BlackBeltSize", "BLACKBELT_LEFT", {22, 1}, -1},
      {"Zelko", "BlackBeltSize", "BLACKBELT_LEFT", {22, 1}, 224},
      {"Tarvi", "BlackBeltSize", "LIVEVIEW_SIZE_H", {18, 1}, 1024},
      {"Sablo", "BlackBeltSize", "LIVEVIEW_SIZE_H", {18, 1}, -1},
      {"Sablo", "AFAreaPoint", "AFAREA_POINT_Y", {3, 0x8001, 3, 2, 1}, 7},
      {"Tarvi", "AFAreaPoint", "AFAREA_POINT_Y", {3, 0x8001, 3, 2, 1}, 9},
      {"Sablo", "AFAreaPoint", "AFAREA_RANGE_MAX_X", {3, 0x8002, 4, 3, 20}, 3},
      {"Sablo", "AFAreaPoint", "AFAREA_RANGE_MIN_Y", {3, 0x8002, 4, 3, 20}, -1},
      {"Zelko", "AFAreaPoint", "AFAREA_POINT_X", {4, 0x8001, 17, 6, 1}, 25},
      {"Zelko", "AFAreaPointZoneCustom", "AFAREA_RANGE_MIN_X", {1, 3, 4}, -2},
      {"Zelko", "AFAreaPointZoneCustom", "AFAREA_RANGE_MAX_X", {1, 3, 4}, 3},
      {"Yarro", "AFAreaPointZoneCustom", "AFAREA_RANGE_MAX_X", {11, 1, 1}, -1},
      {"Wenda", "Zoom", "APP_ZOOM", {1000}, 120481928},
      {"Sablo", "Zoom", "APP_ZOOM", {1000}, 125000000},
      {"Zelko", "ValidateAFArea", "VALIDATE_AFAREA_H", {17, 6, 4}, 4971591},
      {"Belko", "AFAreaPoint", "AFAREA_POINT_X", {1, 32770, 3, 2, 20}, 13},
      {"Belko", "AFAreaPoint", "AFAREA_RANGE_MAX_X", {1, 32770, 3, 2, 20}, 3},
      {"Belko", "AFAreaPoint", "AFAREA_POINT_Y", {1, 32770, 3, 2, 20}, 7},
      {"Belko", "AFAreaPoint", "AFAREA_RANGE_MAX_Y", {1, 32770, 3, 2, 20}, 0},
      {"Belkov2", "AFAreaPoint", "AFAREA_POINT_X", {1, 32769, 3, 2, 1}, -1},
      {"Belkov2", "AFAreaPoint", "AFAREA_POINT_X", {1, 32769, 3, 2, 0}, 13},
      {"Belkov2", "AFAreaPoint", "AFAREA_POINT_X", {1, 32771, 1, 1, 1}, 9},
      {"Corra", "AFAreaPoint", "AFAREA_POINT_X", {1, 32769, 3, 2, 0}, -1},
      {"Corra", "AFAreaPoint", "AFAREA_RANGE_MAX_Y", {3, 32770, 3, 2, 19}, 1},
      {"Lunda", "AFAreaPoint", "AFAREA_RANGE_MAX_Y", {3, 32770, 3, 2, 20}, 0},
      {"Dusko", "AFAreaPoint", "AFAREA_RANGE_MAX_Y", {3, 32770, 3, 2, 19}, 2},
      {"Harko", "AFAreaPoint", "AFAREA_POINT_X", {4, 32769, 5, 4, 1}, 21},
      {"Elvar", "AFAreaPoint", "AFAREA_POINT_X", {3, 32769, 63, 40, 1}, 13},
      {"Isken", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 400}, 10},
      {"Isken", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {7, 400}, 8},
      {"Isken", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 400, 4}, 20},
      {"Isken", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {7, 400, 4}, 14},
      {"Harko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {7, 400, 3, 140}, -1},
      {"Harko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {4, 400, 3, 140}, 12},
      {"Harko", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {1, 250, 4, 140}, 14},
      {"Harko", "ZoomAFAreaRange", "AFAREA_RANGE_X", {28, 250, 4, 100}, -1},
      {"Elvar", "ZoomAFAreaRange", "AFAREA_RANGE_Y", {28, 250, 4, 140}, 15},
      {"Elvar", "BlackBeltSize", "LIVEVIEW_SIZE_H", {28, 1}, 1024},
      {"Elvar", "BlackBeltSize", "BLACKBELT_LEFT", {28, 1}, 264},
      {"Elvar", "BlackBeltSize", "BLACKBELT_TOP", {28, 1}, 44},
      {"Jorva", "AFAreaPointZoneCustom", "AFAREA_RANGE_MAX_Y", {9, 16, 9}, -1},
      {"Jorva", "AFAreaPointZoneCustom", "AFAREA_RANGE_MIN_Y", {9, 16, 9}, 1},
      {"Jorva", "AFAreaPointZoneCustom", "AFAREA_RANGE_MAX_X", {11, 1, 1}, -1},
      {"Lunda", "FocusAreaSizeLimit", "FOCUS_AREA_SIZE_LIMIT_SIZE", {4, 32769}, 4},
      {"Corra", "FocusAreaSizeLimit", "FOCUS_AREA_SIZE_LIMIT_SIZE", {4, 32769}, 3},
      {"Belko", "ViveAngleRatio", "_VAL", {}, 98000000},
      {"Kelvo", "ViveAngleRatio", "_VAL", {}, 99500000},
      {"Arven", "AFAreaPoint", "AFAREA_POINT_X", {1, 32769, 16, 9, 1}, 7},
      {"Arven", "AFAreaPoint", "AFAREA_POINT_X", {1, 32770, 16, 9, 3}, 11},
      {"Arven", "AFAreaPoint", "AFAREA_RANGE_MAX_X", {1, 32770, 16, 9, 3}, 3},
      {"Arven", "AFAreaPoint", "AFAREA_RANGE_MAX_Y", {1, 32770, 16, 9, 3}, 1},
      {"Arven", "BlackBeltSize", "BLACKBELT_TOP", {7, 1}, -1},
      {"Arven", "BlackBeltSize", "BLACKBELT_LEFT", {9, 0}, 106},
  };
  for (const auto& r : rows) {
    auto p = MakeProfile(r.model);
    long value = -1;
    const long result = p->GetCameraPropWithKeys(r.key, r.column, &value, r.keys);
    // The value counts only when the lookup returned 0; otherwise -1 is compared, whatever the
    // call left in it. The message does not show the keys, so rows that share model, table and
    // column look alike in a failure.
    EXPECT_EQ(result == 0 ? value : -1, r.expected) << r.model << " " << r.key << " " << r.column;
  }
}

// Compares whole maps, names and records alike. Harko is the exception: it begins with Isken's
// flags but must have other tables, so a change that made the two equal would fail too.
TEST(ProfileTables, ClassesThatDifferOnlyInFlagsShareTheirTables) {
  const std::pair<const char*, const char*> pairs[] = {
      {"Ulmar", "Sablov31"}, {"Belkov4", "Belkov2"}, {"Kelvo", "Belkov2"}, {"Kelvov5", "Belkov2"},
      {"Arvenv52", "Arven"}, {"Harko", "Isken"}};
  for (const auto& [a, b] : pairs) {
    // Both temporary profiles live until the end of this full expression, so the maps can be
    // compared without keeping the profiles.
    const bool equal = MakeProfile(a)->CapsMap() == MakeProfile(b)->CapsMap();
    // The name is turned into a std::string so that its text is compared; != on the char pointers
    // would compare addresses.
    EXPECT_EQ(equal, std::string(a) != "Harko") << a << " vs " << b;
  }
}

}  // namespace
