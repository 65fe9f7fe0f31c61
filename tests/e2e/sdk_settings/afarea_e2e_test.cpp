// AF custom settings against the simulated camera: zone sizes, AF-C custom parameters and their ranges.
#include <string>
#include <vector>

#include "afarea/af_custom_commands.h"
#include "settings_fixture.h"

namespace {

using AfCustom = e2e::SettingsCamera;

TEST_F(AfCustom, ZoneSizeWrittenPerZoneMode) {
  struct Case {
    long mode;
    unsigned err;
    uint16_t property;
  };
  const Case cases[] = {{2, 0, 0xD1C3}, {1, 0, 0xD1C2}, {3, 0, 0xD1C4}, {0, 4, 0}, {4, 4, 0}};
  long record[2] = {5, 7};
  for (const Case& c : cases) {
    const uint64_t writes = Writes();
    CCameraCommandFocusAreaCustom set(0x2288, h.handle());
    set.lModeSet = c.mode;
    set.pZoneCustomSet = record;
    EXPECT_EQ(h.Exec(set), c.err) << c.mode;
    if (c.property) {
      EXPECT_EQ(Text(c.property), "5,7");
    } else {
      EXPECT_EQ(Writes(), writes);
    }
  }
  Put(0xD1C3, std::string("12,-4"));
  long read[2] = {9, 9};
  CCameraCommandFocusAreaCustom get(0x2289, h.handle());
  get.lModeGet = 2;
  get.pZoneCustomGet = read;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(read[0], 12);
  EXPECT_EQ(read[1], -4);
  Put(0xD1C3, std::string("12"));
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_EQ(read[0], 12);
  EXPECT_EQ(read[1], 0);
}

TEST_F(AfCustom, ZoneCapabilitiesSkipAPropertyThatFails) {
  sim.descriptions->Bounds(0xD1C2, "1,1", "9,9");
  sim.descriptions->Refuse(0xD1C3);
  sim.descriptions->Bounds(0xD1C4, "2,2", "8,8");
  long count = -1, entries[15];
  std::fill(std::begin(entries), std::end(entries), -7);
  CCameraCommandFocusAreaCustom cap(0x2287, h.handle());
  cap.plNum = &count;
  cap.pZoneCustomCap = entries;
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::vector<long>(entries, entries + 10), (std::vector<long>{1, 1, 1, 9, 9, 3, 2, 2, 8, 8}));
  EXPECT_EQ(entries[10], -7);

  cap.pZoneCustomCap = nullptr;
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(count, 2);

  // A text that does not convert counts as a failure; none answering gives the last failure.
  sim.descriptions->Bounds(0xD1C2, "1", "9,9");
  sim.descriptions->Refuse(0xD1C4);
  EXPECT_NE(h.Exec(cap), 0u);
  EXPECT_EQ(count, 0);
}

TEST_F(AfCustom, AfcTextConversion) {
  struct Case {
    const char* text;
    bool ok;
    long a, b, c;
  };
  const Case cases[] = {
      {"10,-2,3", true, 10, -2, 3}, {"10,3", false, 0, 0, 0},  {"10,,3", true, 10, 0, 3},
      {"1,2,3,4", true, 1, 2, 3},   {"", false, 0, 0, 0},      {"x,7y,8", true, 0, 7, 8},
  };
  for (const Case& c : cases) {
    long a = 0, b = 0, d = 0;
    EXPECT_EQ(CCameraCommandAFCCustom::ConvertAFCCustomStrToLong(c.text, &a, &b, &d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a, c.a);
      EXPECT_EQ(b, c.b);
      EXPECT_EQ(d, c.c) << c.text;
    }
  }
}

TEST_F(AfCustom, AfcModeAndCustomParameters) {
  struct Case {
    long mode;
    uint64_t writes;
    const char* text;
  };
  const Case cases[] = {{2, 1, "2,0,1"}, {6, 2, "1,2,3"}};
  long params[3] = {1, 2, 3};
  for (const Case& c : cases) {
    const uint64_t before = Writes();
    CCameraCommandAFCCustom set(0x2249, h.handle());
    set.lMode = c.mode;
    set.pParamSet = params;
    ASSERT_EQ(h.Exec(set), 0u);
    EXPECT_EQ(Writes() - before, c.writes);
    EXPECT_EQ(Int(0xD232), c.mode);
    EXPECT_EQ(Text(0xD233), c.text);
  }
  long mode = 0, read[3] = {};
  CCameraCommandAFCCustom get(0x224A, h.handle());
  get.plModeGet = &mode;
  get.pParamGet = read;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(mode, 6);
  EXPECT_EQ(std::vector<long>(read, read + 3), (std::vector<long>{1, 2, 3}));
  Put(0xD233, std::string("10,3"));
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_EQ(std::vector<long>(read, read + 3), (std::vector<long>{0, 0, 0}));
}

TEST_F(AfCustom, AfcRanges) {
  long num = 10, modes[10] = {}, low[3] = {}, high[3] = {};
  CCameraCommandAFCCustom cap(0x2248, h.handle());
  cap.plNum = &num;
  cap.pParam_Min = low;
  cap.pParam_Max = high;
  ASSERT_EQ(h.Exec(cap), 0u);  // without the mode array: the count only
  EXPECT_EQ(num, 6);
  EXPECT_EQ(low[0], 0);
  cap.plModeCap = modes;
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(modes[5], 6);
  EXPECT_EQ(std::vector<long>(low, low + 3), (std::vector<long>{0, 0, 0}));
  EXPECT_EQ(std::vector<long>(high, high + 3), (std::vector<long>{4, 2, 2}));
  sim.descriptions->Refuse(0xD232);
  EXPECT_EQ(h.Exec(cap), 22u);

  long mLow[2] = {9, 9}, mHigh[2] = {9, 9};
  CCameraCommandMovieAFCCustom movie(0x362B, h.handle());
  movie.pParam_Min = mLow;
  EXPECT_EQ(h.Exec(movie), 3u);
  movie.pParam_Max = mHigh;
  ASSERT_EQ(h.Exec(movie), 0u);
  EXPECT_EQ(mLow[0], -5);
  EXPECT_EQ(mLow[1], 1);
  EXPECT_EQ(mHigh[0], 5);
  EXPECT_EQ(mHigh[1], 5);
  sim.descriptions->Bounds(0xD264, "-4,2", "5");
  mHigh[0] = mHigh[1] = 9;
  EXPECT_EQ(h.Exec(movie), 4u);
  EXPECT_EQ(mLow[0], -4);  // the minimum stays written
  EXPECT_EQ(mHigh[0], 9);
}

TEST_F(AfCustom, MovieAfcParameters) {
  long params[2] = {-3, 4};
  CCameraCommandMovieAFCCustom set(0x362C, h.handle());
  set.pParamSet = params;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Text(0xD264), "-3,4");
  long read[2] = {7, 7};
  CCameraCommandMovieAFCCustom get(0x362D, h.handle());
  get.pParamGet = read;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(read[0], -3);
  EXPECT_EQ(read[1], 4);
  Put(0xD264, std::string("4"));
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_EQ(read[0], 0);
  EXPECT_EQ(read[1], 0);
}

}  // namespace
