// Movie time code, recording and ND commands against the simulated camera.
#include <string>
#include <vector>

#include "movie/movie_commands.h"
#include "settings_fixture.h"

namespace {

// Adds a switch for a property's settable flag, since the start settings on offer depend on
// whether the time code can be written.
class Movie : public e2e::SettingsCamera {
 protected:
  // The code must be one the simulated camera has, because the result of the lookup is used
  // without a check. with_state gives the change access to the camera's state.
  void Access(uint16_t code, bool settable) {
    h.camera().with_state([&](sim::CameraState& s) { s.properties.find(code)->settable = settable; });
  }
};

TEST_F(Movie, StartSettingsOffered) {
  struct Case {
    bool writable, withArray;
    long count;
    std::vector<long> list;
  };
  // With a writable time code the settings 0, 1 and 2 are offered. Otherwise 0, the one that takes
  // a typed time code, drops out, leaving 1 and 2 and a count of 2. Without an array just the
  // count is returned.
  const Case cases[] = {{true, true, 3, {0, 1, 2}}, {false, true, 2, {1, 2, -7}}, {true, false, 3, {-7, -7, -7}}};
  for (const Case& c : cases) {
    Access(0xD266, c.writable);
    long count = 3, list[3] = {-7, -7, -7};  // room for three
    CCameraCommandTimeCodeStartSetting cap(0x3805, h.handle());
    cap.plNum = &count;
    cap.plsetting = c.withArray ? list : nullptr;
    ASSERT_EQ(h.Exec(cap), 0u);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(std::vector<long>(list, list + 3), c.list);
  }
  CCameraCommandTimeCodeStartSetting none(0x3805, h.handle());
  EXPECT_EQ(h.Exec(none), 3u);
  // Here the count is an input as well, and a negative room is refused with 4 before the list is
  // touched.
  long negative = -1, list[1] = {-7};
  CCameraCommandTimeCodeStartSetting refused(0x3805, h.handle());
  refused.plNum = &negative;
  refused.plsetting = list;
  EXPECT_EQ(h.Exec(refused), 4u);
  EXPECT_EQ(list[0], -7);
}

TEST_F(Movie, StartSettingOrTypedTimeCode) {
  struct Case {
    long setting, hour, minute, second, frame;
    unsigned err;
    int64_t startSetting;
    const char* text;
  };
  // The cases build on each other, so their order matters. Setting 0 writes the typed time code
  // and leaves 0xD268 at 2. Setting 1 ignores the typed nines and keeps the text. Setting 3, an
  // hour of 100 and a minute of -1 are refused with both properties unchanged.
  const Case cases[] = {
      {2, 0, 0, 0, 0, 0, 2, "00:00:00.00"},  {0, 1, 2, 3, 4, 0, 2, "01:02:03.04"},
      {1, 9, 9, 9, 9, 0, 1, "01:02:03.04"},  {3, 0, 0, 0, 0, 4, 1, "01:02:03.04"},
      {0, 100, 0, 0, 0, 4, 1, "01:02:03.04"}, {0, 0, -1, 0, 0, 4, 1, "01:02:03.04"},
  };
  for (const Case& c : cases) {
    CCameraCommandTimeCodeStartSetting set(0x3806, h.handle());
    set.lsetting = c.setting, set.lHour = c.hour, set.lMinute = c.minute, set.lSecond = c.second;
    // The member is named for milliseconds but carries the frame, the last two digits of the text:
    // 4 gives ".04".
    set.lMilliSecond = c.frame;
    EXPECT_EQ(h.Exec(set), c.err) << c.setting << " " << c.hour;
    EXPECT_EQ(Int(0xD268), c.startSetting);
    EXPECT_EQ(Text(0xD266), c.text);
  }
}

TEST_F(Movie, TimeTexts) {
  struct Case {
    int kind;  // 0 time code, 1 current value, 2 recorded, 3 remaining
    uint16_t property;
    const char* text;
    unsigned err;
    std::vector<long> out;
  };
  // Parts are stored as they are read. "10:20" is error 4 with 10 and 20 already at the caller,
  // while ":12:34" fails on its first part and stores nothing. Hours may have one digit.
  const Case cases[] = {
      {0, 0xD266, "10:20:30.15", 0, {10, 20, 30, 15}}, {0, 0xD266, "10:20", 4, {10, 20, -7, -7}},
      {1, 0xD292, "23:59:59.29", 0, {23, 59, 59, 29}}, {1, 0xD292, "01:02:03", 4, {1, 2, 3, -7}},
      {2, 0xD284, "1:05:09", 0, {1, 5, 9, -7}},        {3, 0xD285, "0:12:34", 0, {0, 12, 34, -7}},
      {3, 0xD285, ":12:34", 4, {-7, -7, -7, -7}},
  };
  for (const Case& c : cases) {
    Put(c.property, std::string(c.text));
    long out[4] = {-7, -7, -7, -7};
    CCameraCommandTimeCode code(0x3801, h.handle(), 0xD266);
    CCameraCommandTimeCodeCurrentValue current(0x3810, h.handle(), 0xD292);
    CCameraCommandMovieRecordingTime recorded(0x3639, h.handle(), 0xD284);
    CCameraCommandMovieRemainingTime remaining(0x363A, h.handle(), 0xD285);
    // All four commands share a base class with the output pointers, so one loop can run any of
    // them by its kind.
    CCameraCommandTimeTextBase* all[] = {&code, &current, &recorded, &remaining};
    CCameraCommandTimeTextBase& cmd = *all[c.kind];
    cmd.plHour = &out[0], cmd.plMinute = &out[1], cmd.plSecond = &out[2];
    // Kinds 0 and 1 have a fourth part and return 3 until its pointer is set. Kinds 2 and 3 end at
    // the seconds and run without it.
    if (c.kind < 2) {
      EXPECT_EQ(h.Exec(cmd), 3u);
      cmd.plMilliSecond = &out[3];
    }
    EXPECT_EQ(h.Exec(cmd), c.err) << c.text;
    EXPECT_EQ(std::vector<long>(out, out + 4), c.out) << c.text;
  }
}

TEST_F(Movie, NDPresetPackedAndListed) {
  CCameraCommandMovieNDPreset set(0x369B, h.handle());
  set.lMode = 2, set.lUnit = 1, set.lSetting = 300;
  ASSERT_EQ(h.Exec(set), 0u);
  // The mode sits in the top byte, the unit in the next and the setting in the low 16 bits: 2, 1
  // and 300 (0x012C) give 0x0201012C.
  EXPECT_EQ(Int(0xD2E2), 0x0201012C);
  long mode = 0, unit = 0, setting = 0;
  CCameraCommandMovieNDPreset get(0x369C, h.handle());
  get.plMode = &mode, get.plUnit = &unit;
  EXPECT_EQ(h.Exec(get), 3u);
  get.plSetting = &setting;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(setting, 300);
  // The parts are added without masking: 0x10000 for unit 1 plus 0x10005 is 0x20005, which reads
  // back as unit 2 and setting 5.
  set.lSetting = 0x10005;  // spills into the unit bits
  ASSERT_EQ(h.Exec(set), 0u);
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(unit, 2);
  EXPECT_EQ(setting, 5);

  struct Case {
    std::vector<uint8_t> data;
    unsigned err;
    std::vector<long> out;
  };
  // The data is a 16-bit count followed by signed 16-bit values, low byte first, so 0xF0, 0xFF is
  // -16. A claim of 200 is cut to six without error. A claim of 4 with two values present is error
  // 21, with those two stored.
  const Case cases[] = {
      {{3, 0, 0x10, 0, 0x20, 0, 0xF0, 0xFF}, 0, {16, 32, -16, -7, -7, -7, -7}},
      {{0, 0}, 0, {-7, -7, -7, -7, -7, -7, -7}},
      {{200, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}, 0, {1, 2, 3, 4, 5, 6, -7}},  // six at most
      {{4, 0, 1, 0, 2, 0}, 21, {1, 2, -7, -7, -7, -7, -7}},                       // fewer than claimed
  };
  for (const Case& c : cases) {
    Put(0xD2E3, c.data);
    // The seventh element is a guard: it must stay -7 whatever count the camera claims.
    long out[7] = {-7, -7, -7, -7, -7, -7, -7};
    CCameraCommandGetMovieNDPresetList list(0x369D, h.handle());
    list.plSetting = out;
    EXPECT_EQ(h.Exec(list), c.err) << c.data.size();
    EXPECT_EQ(std::vector<long>(out, out + 7), c.out) << c.data.size();
  }
}

TEST_F(Movie, DigitalZoomRange) {
  // The dataset is three 32-bit numbers in the order current, minimum, maximum.
  Put(0xD296, e2e::U32s({5, 1, 20}));
  long current = -1, minimum = -1, maximum = -1;
  CCameraCommandMovieDigitalZoomRange get(0x3551, h.handle());
  get.plCurrent = &current, get.plMin = &minimum;
  EXPECT_EQ(h.Exec(get), 3u);
  get.plMax = &maximum;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(current, 5);
  EXPECT_EQ(minimum, 1);
  EXPECT_EQ(maximum, 20);
  // Three bytes do not even hold the first number, so the read ends with 21.
  Put(0xD296, std::vector<uint8_t>{1, 2, 3});
  EXPECT_EQ(h.Exec(get), 21u);
}

}  // namespace
