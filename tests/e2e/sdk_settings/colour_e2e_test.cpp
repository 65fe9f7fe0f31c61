// Colour commands against the simulated camera.
#include "colour/colour_commands.h"
#include "settings_fixture.h"

namespace {

using Colour = e2e::SettingsCamera;

TEST_F(Colour, ToningStillsAndMovies) {
  struct Case {
    bool movie;
    uint16_t warmCool, redGreen;
  };
  const Case cases[] = {{false, 0xD104, 0xD031}, {true, 0xD273, 0xD274}};
  for (const Case& c : cases) {
    CCameraCommandMonochromaticColor still(0x216A, h.handle());
    CCameraCommandMovieMonochromaticColor movie(0x3608, h.handle());
    CCameraCommandMonochromaticColor& set = c.movie ? movie : still;
    set.lWarmCool = 3;
    set.lRedGreen = -2;
    ASSERT_EQ(h.Exec(set), 0u);
    EXPECT_EQ(Int(c.warmCool), 3);
    EXPECT_EQ(Int(c.redGreen), -2);
    set.lWarmCool = 12;  // refused: the second is not tried
    set.lRedGreen = 1;
    const uint64_t writes = Writes();
    EXPECT_NE(h.Exec(set), 0u);
    EXPECT_EQ(Writes() - writes, 1u);
    EXPECT_EQ(Int(c.redGreen), -2);

    long warm = 0, red = 0;
    CCameraCommandMonochromaticColor stillGet(0x216B, h.handle());
    CCameraCommandMovieMonochromaticColor movieGet(0x3609, h.handle());
    CCameraCommandMonochromaticColor& get = c.movie ? movieGet : stillGet;
    get.plWarmCool = &warm;
    EXPECT_EQ(h.Exec(get), 3u);
    get.plRedGreen = &red;
    ASSERT_EQ(h.Exec(get), 0u);
    EXPECT_EQ(warm, 3);
    EXPECT_EQ(red, -2);
  }
}

TEST_F(Colour, FilmSimulationTuneThroughTheSelector) {
  struct Case {
    long mode, item, tune;
    unsigned err;
    int64_t selector;   // after the call
    uint16_t property;  // 0: no item written
  };
  const Case cases[] = {
      {3, 2, -3, 0, 3, 0xD004}, {7, 1, 4, 0, 7, 0xD003}, {11, 3, 2, 0, 11, 0xD005},
      {5, 0, 1, 4, 5, 0},       {6, 4, 1, 4, 6, 0},      {12, 1, 1, 4, 6, 0},  {0, 1, 1, 4, 6, 0},
  };
  Pending(0xD004, 99);
  for (const Case& c : cases) {
    const uint64_t writes = Writes();
    CCameraCommandFilmSimulationTune set(0x2123, h.handle());
    set.mode = c.mode, set.item = c.item, set.tune = c.tune;
    EXPECT_EQ(h.Exec(set), c.err) << c.mode << "/" << c.item;
    EXPECT_EQ(Int(0xD002), c.selector);
    if (c.mode < 1 || c.mode > 11) {
      EXPECT_EQ(Writes(), writes) << c.mode;
    }
    if (!c.property) continue;
    EXPECT_EQ(Int(c.property), c.tune);
    long read = 77;
    CCameraCommandFilmSimulationTune get(0x2124, h.handle());
    get.mode = c.mode, get.item = c.item, get.pTune = &read;
    ASSERT_EQ(h.Exec(get), 0u);
    EXPECT_EQ(read, c.tune);
  }
  // The pending change of item 2 carries the value written.
  bool found = false;
  for (const auto& e : PendingList()) {
    if (e.code != 0xD004) continue;
    found = true;
    EXPECT_EQ(e.value, -3);
  }
  EXPECT_TRUE(found);

  long read = 77;
  CCameraCommandFilmSimulationTune get(0x2124, h.handle());
  get.mode = 20, get.item = 1, get.pTune = &read;
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_EQ(read, 0);  // cleared by the check
  get.pTune = nullptr;
  EXPECT_EQ(h.Exec(get), 3u);
}

}  // namespace
