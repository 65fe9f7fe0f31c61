// Focus and zoom drives and the focus limiter against the simulated camera.
#include <string>
#include <vector>

#include "focus/drive_commands.h"
#include "focus/focus_limiter.h"
#include "settings_fixture.h"
#include "sim/settings/settings_model.h"

namespace {

class Focus : public e2e::SettingsCamera {
 protected:
  void Describe(uint16_t code, std::vector<sim::PropValue> enumeration) {
    h.camera().with_state([&](sim::CameraState& s) {
      sim::PropertyModel* p = s.properties.find(code);
      p->form = sim::ptp::Form::Enumeration;
      p->values = std::move(enumeration);
    });
  }
};

template <class Command>
NsSDK::SDKErr RunSet(e2e::CommandsHarness& h, int api, long setting, long direction, long speed, long position = 0) {
  Command c(api, h.handle());
  c.lSetting = setting;
  c.lDirection = direction;
  c.lSpeed = speed;
  c.lPosition = position;
  return h.Exec(c);
}

TEST_F(Focus, DriveValuesWritten) {
  struct Case {
    const char* what;
    NsSDK::SDKErr (*run)(e2e::CommandsHarness&);
    uint16_t property;  // 0: nothing written
    int64_t value;
  };
  const Case cases[] = {
      {"zoom drive", [](e2e::CommandsHarness& h) { return RunSet<CCameraCommandZoomOperation>(h, 0x2273, 1, 1, 35); },
       0xD1B8, 0x103},
      {"zoom stop", [](e2e::CommandsHarness& h) { return RunSet<CCameraCommandZoomOperation>(h, 0x2273, 2, 0, 10); },
       0xD1B9, 1},
      {"zoom other", [](e2e::CommandsHarness& h) { return RunSet<CCameraCommandZoomOperation>(h, 0x2273, 3, 0, 0); },
       0, 0},
      {"focus drive", [](e2e::CommandsHarness& h) { return RunSet<CCameraCommandFocusOperation>(h, 0x2275, 1, 2, 80); },
       0xD1BA, 0x208},
      {"seesaw focus",
       [](e2e::CommandsHarness& h) { return RunSet<CCameraCommandSeasawFocusOperation>(h, 0x36D5, 1, 1, 5, 200); },
       0xD326, (200 << 16) | (1 << 8) | 5},
      {"seesaw zoom stop",
       [](e2e::CommandsHarness& h) { return RunSet<CCameraCommandSeasawZoomOperation>(h, 0x36D3, 2, 0, 0); }, 0xD325,
       1},
  };
  for (const Case& c : cases) {
    const uint64_t before = Writes();
    ASSERT_EQ(c.run(h), 0u) << c.what;
    EXPECT_EQ(Writes() - before, c.property ? 1u : 0u) << c.what;
    if (c.property) {
      EXPECT_EQ(Int(c.property), c.value) << c.what;
    }
  }
  CCameraCommandZoomOperation other(0x2274, h.handle());
  EXPECT_EQ(h.Exec(other), 22u);
}

TEST_F(Focus, DriveSpeedsFromTheCameraRange) {
  long num = 0, settings[2] = {}, speedCount = 20, speeds[20] = {};
  CCameraCommandZoomOperation cap(0x2272, h.handle());
  cap.plNum = &num;
  cap.plSetting = settings;
  cap.plSpeed = speeds;
  const uint64_t traffic = h.camera().transaction_count();
  EXPECT_EQ(h.Exec(cap), 3u);
  EXPECT_EQ(h.camera().transaction_count(), traffic);
  cap.plNumSpeed = &speedCount;
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(num, 2);
  EXPECT_EQ(settings[0], 1);
  EXPECT_EQ(settings[1], 2);
  ASSERT_EQ(speedCount, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(speeds[i], 10 * (i + 1));

  // Without an array, the count; an enumerated description leaves both outputs alone.
  long countOnly = 0;
  CCameraCommandFocusOperation focus(0x2274, h.handle());
  focus.plNum = &num;
  focus.plNumSpeed = &countOnly;
  ASSERT_EQ(h.Exec(focus), 0u);
  EXPECT_EQ(countOnly, 8);
  Describe(0xD1BA, {sim::PropValue(int64_t{1}), sim::PropValue(int64_t{2})});
  countOnly = -5;
  ASSERT_EQ(h.Exec(focus), 0u);
  EXPECT_EQ(countOnly, -5);
}

TEST_F(Focus, SeesawSpeedsAndPositionRange) {
  long num = 0, speedCount = 20, speeds[20] = {}, minimum = -1, maximum = -1;
  CCameraCommandSeasawZoomOperation cap(0x36D2, h.handle());
  cap.plNum = &num;
  cap.plNumSpeed = &speedCount;
  cap.plSpeed = speeds;
  cap.plPosition_Min = &minimum;
  EXPECT_EQ(h.Exec(cap), 3u);
  cap.plPosition_Max = &maximum;
  ASSERT_EQ(h.Exec(cap), 0u);
  ASSERT_EQ(speedCount, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(speeds[i], i + 1);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 500);
  EXPECT_EQ(num, 2);
}

TEST_F(Focus, LimiterPositionsAndModesOffered) {
  struct Case {
    std::vector<std::string> entries;
    bool withArrays;
    std::vector<long> positions, modes;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 14; ++i) many.push_back(std::to_string(i * 10) + "," + std::to_string(i));
  const Case cases[] = {
      {{"100,0", "100,1", "250,0"}, true, {100, 250}, {0, 1}},
      {{"100,0", "100,1", "250,0"}, false, {100, 250}, {0, 1}},
      {{"40", "x,3", "50,3,9"}, true, {40, 0, 50}, {3}},
      {many, true, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    std::vector<sim::PropValue> values;
    for (const auto& e : c.entries) values.emplace_back(e);
    Describe(0xD225, values);
    long positions[10], modes[10], posNum = -1, modeNum = -1;
    std::fill(std::begin(positions), std::end(positions), -7);
    std::fill(std::begin(modes), std::end(modes), -7);
    CCameraCommandFocusLimiter cap(0x2243, h.handle(), 0xD225);
    cap.plPosNum = &posNum;
    cap.plModeNum = &modeNum;
    cap.plFocusLimitterPos = positions;
    cap.plMode = c.withArrays ? modes : nullptr;
    ASSERT_EQ(h.Exec(cap), 0u) << c.entries.front();
    EXPECT_EQ(posNum, static_cast<long>(c.positions.size()));
    EXPECT_EQ(modeNum, static_cast<long>(c.modes.size()));
    for (size_t i = 0; i < c.positions.size(); ++i) EXPECT_EQ(positions[i], c.withArrays ? c.positions[i] : -7);
    for (size_t i = 0; i < c.modes.size(); ++i) EXPECT_EQ(modes[i], c.withArrays ? c.modes[i] : -7);
  }
}

TEST_F(Focus, LimiterSetAndIndicator) {
  CCameraCommandFocusLimiter set(0x226A, h.handle(), 0xD225);
  set.lFocusLimiterPos = 30;
  set.lMode = 2;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Text(0xD225), "30,2,");

  struct Case {
    const char* text;
    unsigned err;
    std::vector<long> filled;
  };
  const Case cases[] = {
      {"10,5,20,0,100,1", 0, {10, 5, 20, 0, 100, 1}},
      {"10,5,20", 4, {10, 5, 20}},
      {"-3,5,20,,100,1", 4, {-3, 5, 20}},
  };
  for (const Case& c : cases) {
    Put(0xD226, std::string(c.text));
    long indicator[6] = {-7, -7, -7, -7, -7, -7};
    CCameraCommandFocusLimiter get(0x226B, h.handle(), 0xD226);
    EXPECT_EQ(h.Exec(get), 3u);
    get.pFocusLimiterIndicator = indicator;
    EXPECT_EQ(h.Exec(get), c.err) << c.text;
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(indicator[i], i < c.filled.size() ? c.filled[i] : -7) << c.text << i;
  }
}

TEST_F(Focus, LimiterRangeWithHostileCounts) {
  using sim::settings::PtpStringList;
  std::vector<uint8_t> claimsMore = PtpStringList({"1,2"});
  claimsMore[0] = 0xFF, claimsMore[1] = 0xFF;
  std::vector<uint8_t> longString = PtpStringList({"1,2"});
  longString[2] = 0xFF;  // a string longer than the data
  struct Case {
    std::vector<uint8_t> data;
    bool withArray;
    unsigned err;
    long count;
    std::vector<long> pairs;
  };
  const Case cases[] = {
      {PtpStringList({"100,250", "30,900"}), true, 0, 2, {100, 250, 30, 900}},
      {PtpStringList({"100,250", "30,900"}), false, 0, 2, {}},
      {PtpStringList({}), true, 0, 0, {}},
      {PtpStringList({"100"}), true, 4, 1, {100, 0}},
      {claimsMore, true, 22, 0xFFFF, {}},
      // Four short pairs fit the data and the caller's room; five are more than the room.
      {PtpStringList({"1,2", "3,4", "5,6", "7,8"}), true, 0, 4, {1, 2, 3, 4, 5, 6, 7, 8}},
      {PtpStringList({"1,2", "3,4", "5,6", "7,8", "9,10"}), true, 22, 5, {}},
      {longString, true, 4, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    Put(0xD227, c.data);
    long count = 4, pairs[8];  // room for four pairs
    std::fill(std::begin(pairs), std::end(pairs), -7);
    CCameraCommandFocusLimiterRange get(0x226C, h.handle());
    get.plNum = &count;
    get.pFocusLimiter = c.withArray ? pairs : nullptr;
    EXPECT_EQ(h.Exec(get), c.err) << c.data.size();
    EXPECT_EQ(count, c.count);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(pairs[i], i < c.pairs.size() ? c.pairs[i] : -7) << c.data.size() << " " << i;
  }
  CCameraCommandFocusLimiterRange none(0x226C, h.handle());
  EXPECT_EQ(h.Exec(none), 3u);
  long negative = -1, pairs[2] = {-7, -7};
  CCameraCommandFocusLimiterRange refused(0x226C, h.handle());
  refused.plNum = &negative;
  refused.pFocusLimiter = pairs;
  EXPECT_EQ(h.Exec(refused), 4u);
  EXPECT_EQ(pairs[0], -7);
}

}  // namespace
