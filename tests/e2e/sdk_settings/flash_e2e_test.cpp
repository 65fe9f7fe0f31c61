// Flash commands against the simulated camera: commander tables and the repeating flash.
#include <vector>

#include "flash/flash_commands.h"
#include "settings_fixture.h"

namespace {

using Flash = e2e::SettingsCamera;

struct Groups {
  long m1, l1, m2, l2, m3, l3, s4;
};

NsSDK::SDKErr SetCommander(e2e::CommandsHarness& h, const Groups& g) {
  CCameraCommandFlashCommanderMode c(0x2314, h.handle());
  c.lMode1 = g.m1, c.lLevel1 = g.l1, c.lMode2 = g.m2, c.lLevel2 = g.l2, c.lMode3 = g.m3, c.lLevel3 = g.l3;
  c.lSetting4 = g.s4;
  return h.Exec(c);
}

TEST_F(Flash, CommanderTablesBothWays) {
  const uint16_t codes[] = {0xD126, 0xD127, 0xD128, 0xD129, 0xD12A, 0xD12B, 0xD12C};
  struct Case {
    Groups in;
    unsigned err;
    std::vector<int64_t> device;  // the seven properties after the set
    uint64_t writes;
  };
  const Case cases[] = {
      {{1, 10, 13, 7, 1, 5, 2}, 0, {1, 10, 3, 4, 1, 15, 2}, 6},   // group 2 off: its level untouched
      {{2, 8, 11, 1, 1, 19, 3}, 0, {2, 8, 4, 19, 1, 1, 3}, 7},
      {{11, 3, 1, 1, 13, 0, 0}, 0, {4, 17, 1, 19, 3, 1, 0}, 6},  // group 1 in mode 11 converts its level too
      {{2, 9, 1, 1, 1, 1, 4}, 4, {2, 17, 1, 19, 3, 1, 0}, 1},    // level 9 has no manual row
      {{3, 1, 1, 1, 1, 1, 4}, 4, {2, 17, 1, 19, 3, 1, 0}, 0},    // mode 3 has no row: nothing written
  };
  for (const Case& c : cases) {
    const uint64_t before = Writes();
    EXPECT_EQ(SetCommander(h, c.in), c.err) << c.in.m1 << "/" << c.in.l1;
    EXPECT_EQ(Writes() - before, c.writes) << c.in.m1 << "/" << c.in.l1;
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Int(codes[i]), c.device[i]) << c.in.m1 << " property " << i;
  }

  ASSERT_EQ(SetCommander(h, {2, 8, 13, 0, 1, 5, 2}), 0u);
  long m1 = 0, l1 = 0, m2 = 0, l2 = -7, m3 = 0, l3 = 0, s4 = 0;
  CCameraCommandFlashCommanderMode get(0x2315, h.handle());
  get.plMode1 = &m1, get.plLevel1 = &l1, get.plMode2 = &m2, get.plLevel2 = &l2, get.plMode3 = &m3;
  get.plLevel3 = &l3;
  EXPECT_EQ(h.Exec(get), 3u);
  get.plSetting4 = &s4;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(std::vector<long>({m1, l1, m2, l2, m3, l3, s4}), (std::vector<long>{2, 8, 13, -7, 1, 5, 2}));
  Put(0xD126, 5);
  EXPECT_EQ(h.Exec(get), 4u);
  Put(0xD126, 2);
  Put(0xD127, 12);  // no manual row
  EXPECT_EQ(h.Exec(get), 4u);
}

TEST_F(Flash, RepeatingFlash) {
  CCameraCommandFlashRepeatingMode set(0x2312, h.handle());
  set.lPower = 5;
  set.lCount = 20;
  set.lInterval = 50;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD123), 3);
  EXPECT_EQ(Int(0xD124), 20);
  EXPECT_EQ(Int(0xD125), 50);
  set.lPower = 9;  // no row: nothing sent
  const uint64_t writes = Writes();
  EXPECT_EQ(h.Exec(set), 4u);
  EXPECT_EQ(Writes(), writes);

  long power = 0, count = 0, interval = 0;
  CCameraCommandFlashRepeatingMode get(0x2313, h.handle());
  get.plPower = &power, get.plCount = &count;
  EXPECT_EQ(h.Exec(get), 3u);
  get.plInterval = &interval;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(power, 5);
  EXPECT_EQ(count, 20);
  EXPECT_EQ(interval, 50);
  Put(0xD123, 0);  // the camera reports a power without a row
  EXPECT_EQ(h.Exec(get), 21u);
}

}  // namespace
