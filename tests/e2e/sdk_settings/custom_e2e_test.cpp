// Custom setting and custom name commands against the simulated camera.
#include <algorithm>
#include <string>
#include <vector>

#include "custom/custom_commands.h"
#include "settings_fixture.h"

namespace {

using Custom = e2e::SettingsCamera;

TEST_F(Custom, SlotParametersPerItem) {
  struct Case {
    bool movie;
    long item, value, value2;
    uint16_t property;  // 0: nothing written
    int64_t written;
  };
  const Case cases[] = {
      {false, 1, 7, 0, 0xD34C, 7}, {true, 1, 8, 0, 0xD25F, 8},     {false, 2, 9, 0, 0xD260, 9},
      {true, 3, 10, 0, 0xD261, 10}, {false, 4, 3, 2, 0xD262, 0x0203}, {false, 5, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const uint64_t writes = Writes();
    CCameraCommandCustomSetting still(0x2147, h.handle());
    CCameraCommandMovieCustomSetting movie(0x219A, h.handle());
    CCameraCommandCustomSetting& set = c.movie ? movie : still;
    set.lItem = c.item, set.lValue = c.value, set.lValue2 = c.value2;
    ASSERT_EQ(h.Exec(set), 0u) << c.item;
    EXPECT_EQ(Writes() - writes, c.property ? 1u : 0u) << c.item;
    if (c.property) {
      EXPECT_EQ(Int(c.property), c.written) << c.item;
    }
  }
  CCameraCommandCustomSetting other(0x219A, h.handle());
  EXPECT_EQ(h.Exec(other), 22u);
}

TEST_F(Custom, NamesThroughTheSlotSelector) {
  struct Case {
    bool movie;
    long slot;
    const char* name;
    uint16_t property;
  };
  const Case cases[] = {{false, 3, "PORTRAIT", 0xD18D}, {true, 5, "INTERVIEW", 0xD263}};
  for (const Case& c : cases) {
    std::string name = c.name;
    CCameraCommandCustomName stillSet(0x2198, h.handle());
    CCameraCommandMovieCustomName movieSet(0x219B, h.handle());
    CCameraCommandCustomName& set = c.movie ? movieSet : stillSet;
    set.lSetSlot = c.slot;
    EXPECT_EQ(h.Exec(set), 3u);
    set.pSetName = name.data();
    ASSERT_EQ(h.Exec(set), 0u);
    EXPECT_EQ(Int(0xD18C), c.slot);
    EXPECT_EQ(Text(c.property), c.name);

    char read[512];
    CCameraCommandCustomName stillGet(0x2199, h.handle());
    CCameraCommandMovieCustomName movieGet(0x219C, h.handle());
    CCameraCommandCustomName& get = c.movie ? movieGet : stillGet;
    get.lGetSlot = 2;
    EXPECT_EQ(h.Exec(get), 3u);
    get.pGetName = read;
    ASSERT_EQ(h.Exec(get), 0u);
    EXPECT_EQ(Int(0xD18C), 2);
    EXPECT_STREQ(read, c.name);
  }
  // A refused slot leaves the name alone.
  std::string name = "NEVER";
  CCameraCommandCustomName set(0x2198, h.handle());
  set.lSetSlot = 9;
  set.pSetName = name.data();
  EXPECT_NE(h.Exec(set), 0u);
  EXPECT_EQ(Text(0xD18D), "PORTRAIT");
}

TEST_F(Custom, DisplayItemMasks) {
  long counts[3] = {-1, -1, -1}, values[3][32];
  for (auto& v : values) std::fill(std::begin(v), std::end(v), -7);
  CCameraCommandCustomDispInfo cap(0x423A, h.handle());
  cap.plCount[0] = &counts[0], cap.plCount[1] = &counts[1];
  EXPECT_EQ(h.Exec(cap), 3u);
  cap.plCount[2] = &counts[2];
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(std::vector<long>(counts, counts + 3), (std::vector<long>{3, 8, 0}));
  cap.plValues[0] = values[0], cap.plValues[1] = values[1];
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(std::vector<long>(values[0], values[0] + 4), (std::vector<long>{1, 2, 8, -7}));
  EXPECT_EQ(values[1][0], 0x10000);
  EXPECT_EQ(values[1][7], 0x800000);
  sim.descriptions->Refuse(0xD1CA);
  EXPECT_EQ(h.Exec(cap), 22u);
}

}  // namespace
