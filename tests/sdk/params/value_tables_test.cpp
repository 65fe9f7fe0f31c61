#include "params/value_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueTables, LookupsBothWays) {
  struct Case {
    const char* name;
    std::span<const params::ValueRow> table;
    long api;
    long dev;
  };
  const Case cases[] = {
      {"burst 1", params::kBurstIntervalTable, 1, 1000},
      {"burst 2", params::kBurstIntervalTable, 2, 500},
      {"shutter limit first", params::kFlashShutterLimitTable, 1667, 1},
      {"shutter limit last", params::kFlashShutterLimitTable, 3000000, 12},
      {"repeat volume", params::kFlashRepeatVolumeTable, 8, 6},
      {"digital zoom", params::kDigitalZoomTable, 5, 20},
      {"live view colour", params::kLiveViewColorModeTable, 1, 2},
      {"live view zoom", params::kLiveViewZoomTable, 2, 1},
      {"tuning", params::kLiveImageTuningTable, 0, 2},
      {"standby", params::kStandbyTable, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(params::DevFromApi(c.table, c.api), c.dev) << c.name;
    EXPECT_EQ(params::ApiFromDev(c.table, c.dev), c.api) << c.name;
  }
  EXPECT_FALSE(params::DevFromApi(params::kFlashShutterLimitTable, 1666));
  EXPECT_FALSE(params::ApiFromDev(params::kBurstIntervalTable, 750));
  EXPECT_FALSE(params::ApiFromDev(params::kFlashRepeatVolumeTable, 7));
}

}  // namespace
