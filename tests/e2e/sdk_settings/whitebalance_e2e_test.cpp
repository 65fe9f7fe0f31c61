// White-balance commands against the simulated camera: mode and temperature, the per-mode fine
// tune with its switch and restore, custom areas and gains, movie presets.
#include <cstring>

#include "core/sdk_property.h"
#include "exposure/dataset_writer.h"
#include "settings_fixture.h"
#include "sim/settings/settings_model.h"
#include "whitebalance/wb_commands.h"

namespace {

using WhiteBalance = e2e::SettingsCamera;
using e2e::U32s;

// The temperature is written only for mode 0x8007 of the 0x2301 command, and only if it is not 0.
// The write count shows whether a second property was touched.
TEST_F(WhiteBalance, ModeWritesTheTemperatureOnlyInTemperatureMode) {
  struct Case {
    int api;
    long mode, temperature;
    uint16_t modeProperty;
    int64_t temperatureAfter;
    uint64_t writes;
  };
  // The camera keeps its state from case to case: the temperature starts at 5500, the second case
  // makes it 5000, and the others must leave it there. Mode 4 ignores the 6000 it is given. 0x3315
  // writes its mode to 0xD178 and nothing else.
  const Case cases[] = {
      {0x2301, 0x8007, 0, 0x5005, 5500, 1},
      {0x2301, 0x8007, 5000, 0x5005, 5000, 2},
      {0x2301, 4, 6000, 0x5005, 5000, 1},
      {0x3315, 0x8007, 0, 0xD178, 5000, 1},
  };
  for (const Case& c : cases) {
    // A pending change with another value is planted first, so the loop below can tell whether the
    // command updated it.
    Pending(c.modeProperty, 1);
    // The operation counter is not reset between cases, so the test compares differences.
    const uint64_t before = Writes();
    CCameraCommandWhiteBalanceMode set(c.api, h.handle());
    set.wbMode = c.mode;
    set.colorTemp = c.temperature;
    ASSERT_EQ(h.Exec(set), 0u) << std::hex << c.mode;
    EXPECT_EQ(Int(c.modeProperty), c.mode);
    EXPECT_EQ(Int(0xD017), c.temperatureAfter);
    EXPECT_EQ(Writes() - before, c.writes);
    // The pending change of the mode now carries the value written.
    bool found = false;
    for (const auto& e : PendingList()) {
      if (e.code != c.modeProperty) continue;
      found = true;
      EXPECT_EQ(e.value, c.mode);
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(WhiteBalance, ModeReadsTheTemperatureOnlyInTemperatureMode) {
  Put(0xD017, int64_t{4800});
  struct Case {
    int api;
    uint16_t property;
    int64_t mode;
    long temperature;  // expected at the caller
  };
  // In mode 6 the caller's -1 must survive even though a pointer was given. The last case passes
  // no temperature pointer at all, which 0x3316 accepts in mode 0x8007.
  const Case cases[] = {
      {0x2302, 0x5005, 0x8007, 4800},
      {0x2302, 0x5005, 6, -1},
      {0x3316, 0xD178, 0x8007, -1},
  };
  for (const Case& c : cases) {
    Put(c.property, c.mode);
    long mode = 0, temperature = -1;
    CCameraCommandWhiteBalanceMode get(c.api, h.handle());
    get.pWbMode = &mode;
    get.pColorTemp = c.api == 0x2302 ? &temperature : nullptr;
    ASSERT_EQ(h.Exec(get), 0u);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(temperature, c.temperature);
  }
  CCameraCommandWhiteBalanceMode missing(0x2302, h.handle());
  EXPECT_EQ(h.Exec(missing), 3u);
}

TEST_F(WhiteBalance, FineTuneSwitchesToTheModeAndBack) {
  // Mode 2 is the starting point that each tuning command has to come back to.
  Put(0x5005, int64_t{2});
  struct Case {
    long mode, red, blue;
    uint64_t writes;
  };
  // The shifts belong to the current mode. Tuning mode 2 while it is current takes two writes, red
  // and blue. Another mode takes four: switch to it, write both shifts, switch back.
  const Case cases[] = {{2, 3, -4, 2}, {6, -9, 9, 4}, {0x8008, 1, 2, 4}};
  for (const Case& c : cases) {
    const uint64_t before = Writes();
    CCameraCommandWhiteBalanceTune set(0x2304, h.handle());
    set.lWBMode = c.mode;
    set.tune1 = c.red;
    set.tune2 = c.blue;
    ASSERT_EQ(h.Exec(set), 0u) << c.mode;
    EXPECT_EQ(Writes() - before, c.writes) << c.mode;
    EXPECT_EQ(Int(0x5005), 2) << c.mode;
  }
  // Mode 2 is current again, so these properties show its own shifts from the first case and not
  // those written last for 0x8008.
  EXPECT_EQ(Int(0xD00B), 3);
  EXPECT_EQ(Int(0xD00C), -4);
  // The shifts of a mode that is not current can't be seen in the properties, so they are looked
  // up in the simulation's store.
  EXPECT_EQ(sim.stillShifts->Stored(6), std::make_pair(int64_t{-9}, int64_t{9}));

  long red = 0, blue = 0;
  CCameraCommandWhiteBalanceTune get(0x2305, h.handle());
  get.lWBMode = 0x8008;
  get.pTune1 = &red;
  EXPECT_EQ(h.Exec(get), 3u);
  get.pTune2 = &blue;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(red, 1);
  EXPECT_EQ(blue, 2);
  // Reading the shifts of 0x8008 must also leave mode 2 current.
  EXPECT_EQ(Int(0x5005), 2);

  // A refused shift leaves the camera in the requested mode.
  CCameraCommandWhiteBalanceTune refused(0x2304, h.handle());
  refused.lWBMode = 6;
  // 20 lies outside the range of -9 to 9 that the range test below expects for these shifts.
  refused.tune1 = 20;
  EXPECT_NE(h.Exec(refused), 0u);
  EXPECT_EQ(Int(0x5005), 6);
}

TEST_F(WhiteBalance, FineTuneRanges) {
  struct Case {
    int api;
    long min, max;
  };
  // The still shifts run from -9 to 9 and the movie shifts from -7 to 7. The same range applies to
  // red and blue.
  const Case cases[] = {{0x2324, -9, 9}, {0x3601, -7, 7}};
  for (const Case& c : cases) {
    long rMin = 0, rMax = 0, bMin = 0, bMax = 0;
    if (c.api == 0x2324) {
      CCameraCommandWhiteBalanceTune cap(c.api, h.handle());
      cap.lWBMode = 2;
      cap.plTuneR_Min = &rMin, cap.plTuneR_Max = &rMax, cap.plTuneB_Min = &bMin;
      // All four outputs are required; with the blue maximum absent the command returns 3.
      EXPECT_EQ(h.Exec(cap), 3u);
      cap.plTuneB_Max = &bMax;
      ASSERT_EQ(h.Exec(cap), 0u);
    } else {
      CCameraCommandMovieWhiteBalanceTune cap(c.api, h.handle());
      cap.lWBMode = 2;
      cap.plTuneR_Min = &rMin, cap.plTuneR_Max = &rMax, cap.plTuneB_Min = &bMin, cap.plTuneB_Max = &bMax;
      ASSERT_EQ(h.Exec(cap), 0u);
    }
    EXPECT_EQ(rMin, c.min);
    EXPECT_EQ(rMax, c.max);
    EXPECT_EQ(bMin, c.min);
    EXPECT_EQ(bMax, c.max);
  }
}

TEST_F(WhiteBalance, MovieFineTuneUsesTheMovieMode) {
  Put(0xD26C, int64_t{2});
  CCameraCommandMovieWhiteBalanceTune set(0x3602, h.handle());
  // This mode differs from the current movie mode, so the command has to switch 0xD26C and put it
  // back.
  set.lWBMode = 0x8007;
  set.ltuneR = 5;
  set.ltuneB = -6;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD26C), 2);
  EXPECT_EQ(sim.movieShifts->Stored(0x8007), std::make_pair(int64_t{5}, int64_t{-6}));
  // The still mode has its own property and must not be drawn into the switch. The test does not
  // put it, so 2 is the value the simulated camera starts with.
  EXPECT_EQ(Int(0x5005), 2);

  long red = 0, blue = 0;
  CCameraCommandMovieWhiteBalanceTune get(0x3603, h.handle());
  get.lWBMode = 0x8007;
  get.plTune1 = &red;
  get.plTune2 = &blue;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(red, 5);
  EXPECT_EQ(blue, -6);
}

// The converters turn pending changes into one record for the caller and take from the camera
// whatever the list does not hold. The values put here differ from those in the lists, so the
// source of each number can be told.
TEST_F(WhiteBalance, ChangeConverters) {
  Put(0x5005, int64_t{0x8007});
  Put(0xD017, int64_t{6100});
  Put(0xD00B, int64_t{-3});
  Put(0xD00C, int64_t{4});
  struct Case {
    bool tune;
    params::PendingChanges changes;
    long v1, v2, v3;
  };
  // In the second case mode 4 gives a temperature of 0 although the camera holds 6100. With only
  // the unrelated 0x5007 pending, mode and temperature both come from the camera. Of two changes
  // to 0xD00B the later one counts, 5 and not 3. With only blue pending, red is the camera's -3.
  const Case cases[] = {
      {false, {{0xD017, 5000, 0}, {0x5005, 0x8007, 0}}, 0x8007, 5000, 0},
      {false, {{0x5005, 4, 0}}, 4, 0, 0},
      {false, {{0x5007, 560, 0}}, 0x8007, 6100, 0},
      {true, {{0xD00B, 3, 0}, {0xD00C, -2, 0}, {0xD00B, 5, 0}}, 0x8007, 5, -2},
      {true, {{0xD00C, 7, 0}}, 0x8007, -3, 7},
  };
  for (const Case& c : cases) {
    // The converter removes entries from the list it is given, so it works on a copy of the
    // constant case.
    params::PendingChanges list = c.changes;
    SDK_PROPERTY record{};
    const NsSDK::SDKErr e = c.tune ? CCameraCommandWhiteBalanceTune::DevPropToApiParam(h.handle(), list, &record)
                                   : CCameraCommandWhiteBalanceMode::DevPropToApiParam(h.handle(), list, &record);
    ASSERT_EQ(e, 0u);
    EXPECT_EQ(record.value[0], c.v1);
    EXPECT_EQ(record.value[1], c.v2);
    EXPECT_EQ(record.value[2], c.v3);
    // Changes that went into the record must be gone, or they would be reported again. The
    // unrelated one has to stay.
    for (const auto& left : list) EXPECT_EQ(left.code, 0x5007);
  }
}

TEST_F(WhiteBalance, CustomAreaOfTheCurrentSlot) {
  // The camera has one area property for the current slot, so the command's mode must match the
  // mode set here.
  Put(0x5005, int64_t{0x8008});
  SDK_CustomWBArea area{100, 200, 3, 1};
  CCameraCommandCustomWBArea set(0x2353, h.handle());
  set.lWBMode = 0x8008;
  set.pCustomInfoSet = &area;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Text(0xD18B), "100,200,3,1,");

  SDK_CustomWBArea read{};
  CCameraCommandCustomWBArea get(0x2354, h.handle());
  get.lWBMode = 0x8008;
  get.pCustomInfoGet = &read;
  // The trailing comma is accepted on reading, as it is produced on writing, and negative numbers
  // are allowed.
  Put(0xD18B, std::string("-5,40,2,0,"));
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(read.lX, -5);
  EXPECT_EQ(read.lY, 40);
  EXPECT_EQ(read.lSize, 2);
  EXPECT_EQ(read.lMode, 0);
  // The fourth number is absent, so the read is error 4.
  Put(0xD18B, std::string("1,2,3"));
  EXPECT_EQ(h.Exec(get), 4u);

  // Another slot is current: refused after one read; a mode that is no slot: refused at once.
  get.lWBMode = 0x8009;
  // The transaction counts separate two refusals that both return 4: 0x8009 is a slot and costs
  // one read to find that it is not current, while 0x800B is rejected without asking the camera.
  uint64_t traffic = h.camera().transaction_count();
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_EQ(h.camera().transaction_count() - traffic, 1u);
  get.lWBMode = 0x800B;
  traffic = h.camera().transaction_count();
  EXPECT_EQ(h.Exec(get), 4u);
  EXPECT_EQ(h.camera().transaction_count(), traffic);

  // The movie command compares its slot with the movie mode in 0xD26C, while the still mode is
  // still 0x8008. Both commands write the same area property.
  Put(0xD26C, int64_t{0x800A});
  CCameraCommandMovieCustomWBArea movie(0x2357, h.handle());
  movie.lWBMode = 0x800A;
  movie.pCustomInfoSet = &area;
  ASSERT_EQ(h.Exec(movie), 0u);
  EXPECT_EQ(Text(0xD18B), "100,200,3,1,");
}

TEST_F(WhiteBalance, CustomGainsConvertedToThisBody) {
  Put(0x5005, int64_t{0x8009});
  // These are this body's four reference values. The first and third serve red, the second and
  // fourth blue.
  Put(0xD1B5, U32s({1000, 2000, 3000, 1000}));
  struct Case {
    SDK_WB_INFO source;
    SDK_WB_GAIN gain;
    unsigned err;
    std::vector<uint8_t> sent;  // empty: nothing sent
  };
  // Red is 3000 / 1000 = 3, halfway from 2 to 4, so halfway from 1000 to 3000: 2000, times 1000 /
  // 1024 is 1953. Blue is 1.7, 35 percent of the way from 1 to 3, so 1650 between 2000 and 1000,
  // which gives 1611. If the source references equal this body's, the gains go out unchanged, even
  // with green 0. Otherwise green 0 or two equal references for one colour are error 4, as a
  // division by zero would follow.
  const Case cases[] = {
      {{40, 2, 1, 4, 3}, {48, 3000, 1000, 1700, 11, 22}, 0, U32s({1953, 1000, 1611, 11, 22})},
      {{40, 1000, 2000, 3000, 1000}, {48, 5, 0, 7, 8, 9}, 0, U32s({5, 0, 7, 8, 9})},
      {{40, 2, 1, 4, 3}, {48, 3000, 0, 1700, 11, 22}, 4, {}},
      {{40, 2, 1, 2, 3}, {48, 3000, 1000, 1700, 11, 22}, 4, {}},
      {{40, 2, 1, 4, 1}, {48, 3000, 1000, 1700, 11, 22}, 4, {}},
      {{40, 2, 1, 4, 3}, {47, 3000, 1000, 1700, 11, 22}, 4, {}},
      {{39, 2, 1, 4, 3}, {48, 3000, 1000, 1700, 11, 22}, 4, {}},
  };
  const std::vector<uint8_t> untouched = U32s({1, 2, 3, 4, 5});
  for (const Case& c : cases) {
    // A known dataset is restored for each case, so a refused command can be shown to have sent
    // nothing.
    Put(0xD1B4, untouched);
    // The command takes pointers to records that are not const, so each case works on copies.
    SDK_WB_INFO source = c.source;
    SDK_WB_GAIN gain = c.gain;
    CCameraCommandCustomWBGain set(0x2351, h.handle());
    set.lWBMode = 0x8009;
    set.pGain = &gain;
    set.pInfo = &source;
    EXPECT_EQ(h.Exec(set), c.err) << c.gain.RGain << "/" << c.gain.GGain;
    EXPECT_EQ(Bytes(0xD1B4), c.sent.empty() ? untouched : c.sent) << c.gain.RGain << "/" << c.gain.GGain;
  }

  Put(0xD1B4, U32s({1800, 1024, 0xFFFFFFF0u, 512, 640}));
  SDK_WB_GAIN gain;
  SDK_WB_INFO info;
  std::memset(&gain, 0x5A, sizeof gain);
  std::memset(&info, 0x5A, sizeof info);
  // The caller states the size of each record before the call. The set cases above show that 47
  // instead of 48, or 39 instead of 40, is refused with 4.
  gain.size = 48;
  info.size = 40;
  CCameraCommandCustomWBGain get(0x2352, h.handle());
  get.lWBMode = 0x8009;
  get.pGain = &gain;
  get.pInfo = &info;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(gain.RGain, 1800);
  EXPECT_EQ(gain.BGain, 0xFFFFFFF0L);  // widened without sign
  EXPECT_EQ(gain.LightSourceBg, 640);
  // The info record is filled from this body's references in 0xD1B5, put at the top of the test,
  // so its first and last values are 1000.
  EXPECT_EQ(info.lGrGain3200, 1000);
  EXPECT_EQ(info.lGbGain6100, 1000);

  // A gain dataset cut short by the camera is refused, not read past.
  Put(0xD1B4, std::vector<uint8_t>(12, 1));
  EXPECT_NE(h.Exec(get), 0u);
}

// The four members go out as 16-bit numbers, low byte first. 0x1FFFF loses its upper bit and
// becomes FF FF, the same bytes as the -1 for the tuning.
TEST_F(WhiteBalance, MoviePresetCommandDataset) {
  CCameraCommandMovieWhiteBalancePreset set(0x3681, h.handle());
  set.plCommand = 2;
  set.plPresetNum = 5;
  set.plCC = 0x1FFFF;  // the low 16 bits go out
  set.plColorTuning = -1;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Bytes(0xD2D8), (std::vector<uint8_t>{2, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(WhiteBalance, MoviePresetListWithHostileCounts) {
  using sim::settings::PtpStringList;
  std::vector<uint8_t> overCount = PtpStringList({"1,2", "3,4"});
  // The first entry is the current colour and is not counted as a preset, so 40 claimed entries
  // are reported as 39, which exceeds the room of 33.
  overCount[0] = 40;  // the camera claims 40 entries
  std::vector<uint8_t> cutString = PtpStringList({"1,2", "3,4"});
  // The cut falls in the second string, so the current colour can still be read and the first
  // preset cannot.
  cutString.resize(cutString.size() - 3);
  std::vector<uint8_t> manyShort(2, 0);
  manyShort[0] = 200;
  // Every entry is nine bytes: a length of 4, then "1,2" and its terminator as 16-bit characters.
  for (int i = 0; i < 200; ++i) manyShort.insert(manyShort.end(), {4, '1', 0, ',', 0, '2', 0, 0, 0});
  // Taking the two count bytes and 34 entries of nine bytes gives a list that is complete for its
  // new count.
  std::vector<uint8_t> manyPresets(manyShort.begin(), manyShort.begin() + 2 + 34 * 9);
  manyPresets[0] = 34;  // the current colour and 33 presets
  struct Case {
    std::vector<uint8_t> list;
    bool withRecords;
    unsigned err;
    long count;
    long firstCC;
  };
  // The count is the number of entries less one, so an empty list gives -1 without error and a
  // lone current colour gives 0. A single byte is too short for the list's count: error 21, with
  // the caller's 33 left in place. Error 22 reports the count but stores no preset.
  const Case cases[] = {
      {PtpStringList({"0,5600", "0,3200", "2,4300", "-1,6500"}), true, 0, 3, 3200},
      {PtpStringList({"0,5600", "0,3200", "2,4300", "-1,6500"}), false, 0, 3, -7},
      {PtpStringList({}), true, 0, -1, -7},
      {PtpStringList({"0,5600"}), true, 0, 0, -7},
      {PtpStringList({"0,5600", "7"}), true, 4, 1, -7},
      {overCount, true, 22, 39, -7},
      {cutString, true, 4, 1, -7},
      {manyShort, true, 22, 199, -7},
      {std::vector<uint8_t>{1}, true, 21, 33, -7},
      {manyPresets, true, 0, 33, 2},  // one more than a list of the longest strings could hold
  };
  for (const Case& c : cases) {
    Put(0xD2E5, c.list);
    SDK_MovieWBPreset current{-7, -7};
    SDK_MovieWBPreset presets[33];
    for (auto& p : presets) p = {-7, -7};
    long count = 33;  // room for 33 presets
    CCameraCommandMovieWhiteBalancePresetList get(0x369F, h.handle());
    get.plPresetNum = &count;
    // Leaving out pCwb makes the call a question for the count: the presets stay untouched
    // although plPreset is set.
    get.pCwb = c.withRecords ? &current : nullptr;
    get.plPreset = presets;
    EXPECT_EQ(h.Exec(get), c.err) << c.list.size();
    EXPECT_EQ(count, c.count) << c.list.size();
    EXPECT_EQ(presets[0].lCCValue, c.firstCC) << c.list.size();
    if (c.err == 0 && c.count == 3 && c.withRecords) {
      // The first string, "0,5600", goes to the current colour and the presets start with the
      // second. In each text the tuning comes before the colour value.
      EXPECT_EQ(current.lCCValue, 5600);
      EXPECT_EQ(presets[1].lColorTuning, 2);
      EXPECT_EQ(presets[2].lColorTuning, -1);
      EXPECT_EQ(presets[2].lCCValue, 6500);
      // Three presets were listed, so the fourth record must keep its marker.
      EXPECT_EQ(presets[3].lCCValue, -7);
    }
  }
  CCameraCommandMovieWhiteBalancePresetList none(0x369F, h.handle());
  EXPECT_EQ(h.Exec(none), 3u);
}

}  // namespace
