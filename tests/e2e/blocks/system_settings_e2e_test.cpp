// The system settings block through the front's routing: plain triples, date and time, resets,
// texts, file-name prefixes and passwords, checked on the simulated camera.
#include <string>
#include <vector>

#include "blocks_fixture.h"

namespace {

using namespace blocks_test;

class SystemSettings : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    std::vector<sim::PropertyModel> models;
    for (uint16_t code : {0xD352, 0xD157, 0xD1B6, 0xD15A, 0xD355, 0xD113, 0xD356, 0xD136, 0xD201, 0xD231, 0xD15B,
                          0xD15D})
      models.push_back(sim::PropertyModel::Integer(code, T::UInt16, true, 0).Enumeration(V{I(0), I(1), I(2), I(3)}));
    models.push_back(sim::PropertyModel::Text(0xD100, true, ""));
    models.push_back(sim::PropertyModel::Text(0xD237, true, ""));
    models.push_back(sim::PropertyModel::Text(0xD365, true, "CPDK"));
    models.push_back(sim::PropertyModel::Text(0xD366, true, "DSC"));
    models.push_back(sim::PropertyModel::Text(0xD145, true, ""));
    models.push_back(sim::PropertyModel::Text(0xD146, true, ""));
    AddModels(models);
    RecordCameraActions();
  }
};

TEST_F(SystemSettings, PlainTriplesWriteReadAndListTheCameraCodes) {
  struct Triple {
    const char* name;
    long cap, set, get;
    uint16_t property;
  };
  const Triple triples[] = {
      {"DateTimeDispFormat", 0x4016, 0x4003, 0x4004, 0xD352}, {"WorldClock", 0x4011, 0x4005, 0x4006, 0xD157},
      {"SummerTime", 0x4013, 0x4014, 0x4015, 0xD1B6},         {"Language", 0x4017, 0x4009, 0x4010, 0xD15A},
      {"SilentMode", 0, 0x4021, 0x4022, 0xD355},              {"Beep", 0, 0x4025, 0x4026, 0xD113},
      {"FunctionLock", 0x4077, 0x4039, 0x4040, 0xD136},       {"DriveMode", 0, 0x4051, 0x4052, 0xD201},
      {"PixelShiftSettings", 0x407A, 0x407B, 0x407C, 0xD231}, {"FrameNumberSequence", 0x407F, 0x4058, 0x4059, 0xD15B},
      {"USBMode", 0, 0x4062, 0x4063, 0xD15D},
  };
  for (const Triple& t : triples) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(Row(t.set).first, std::string("SDK_Set") + t.name);
    EXPECT_EQ(Call(t.set, {2}), 0);
    EXPECT_EQ(SimInt(t.property), 2);
    long back = -1;
    EXPECT_EQ(Call(t.get, {P(&back)}), 0);
    EXPECT_EQ(back, 2);
    if (t.cap == 0) continue;
    long count = 8;
    std::vector<long> values(8, 99);
    EXPECT_EQ(Call(t.cap, {P(&count), P(values.data())}), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::vector<long>(values.begin(), values.begin() + 4), (std::vector<long>{0, 1, 2, 3}));
  }
  // The playback sound has no row: exported, reached by name only.
  EXPECT_TRUE(Row(0x4027).first.empty());
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long)>("SDK_SetPBSound")(handle, 3), 0);
  EXPECT_EQ(SimInt(0xD356), 3);
}

TEST_F(SystemSettings, DateAndTimeTravelAsTheCameraText) {
  EXPECT_EQ(Call(0x4001, {2024, 3, 5, 7, 8, 9}), 0);
  EXPECT_EQ(SimText(0x5011), "20240305T070809");
  long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  EXPECT_EQ(Call(0x4002, {P(&y), P(&mo), P(&d), P(&h), P(&mi), P(&s)}), 0);
  EXPECT_EQ((std::vector<long>{y, mo, d, h, mi, s}), (std::vector<long>{2024, 3, 5, 7, 8, 9}));

  EXPECT_EQ(Call(0x4001, {12024, 1, 1, 0, 0, 0}), -1);  // a year of five digits does not fit the text
  EXPECT_EQ(LastError().first, 0x4001);
  EXPECT_EQ(SimText(0x5011), "20240305T070809");
  EXPECT_EQ(Call(0x4002, {P(&y), P(&mo), P(&d), P(&h), P(&mi), 0}), -1);

  ASSERT_TRUE(camera->set_property_value(0x5011, std::string("2024030")));  // cut short by the camera
  EXPECT_EQ(Call(0x4002, {P(&y), P(&mo), P(&d), P(&h), P(&mi), P(&s)}), -1);
}

TEST_F(SystemSettings, ResetsWriteTheirActionAndRefuseUnknownCategories) {
  EXPECT_EQ(Call(0x4020, {2}), 0);
  EXPECT_EQ(Call(0x4020, {1}), 0);
  EXPECT_EQ(Call(0x4020, {3}), 0);
  EXPECT_EQ(Call(0x4060, {}), 0);
  EXPECT_EQ(actions, (std::vector<int64_t>{5, 4, 7, 3}));
  for (long refused : {0L, 4L, -1L}) {
    EXPECT_EQ(Call(0x4020, {refused}), -1) << refused;
    EXPECT_EQ(LastError().first, 0x4020);
  }
  EXPECT_EQ(actions.size(), 4u);  // refused before the camera was asked

  camera->with_state([](sim::CameraState& state) { state.properties.find(0xD17F)->Enumeration(V{I(1), I(4), I(7)}); });
  std::vector<long> categories(3, 99);
  long count = 3;  // the room of the list
  EXPECT_EQ(Call(0x4029, {P(&count), P(categories.data())}), 0);  // the camera offers {1, 4, 7}
  EXPECT_EQ(count, 2);
  EXPECT_EQ(categories, (std::vector<long>{1, 3, 99}));
  std::fill(categories.begin(), categories.end(), 99);
  count = 1;  // room for one: the list is cut there
  EXPECT_EQ(Call(0x4029, {P(&count), P(categories.data())}), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(categories, (std::vector<long>{1, 99, 99}));
  count = 0;
  EXPECT_EQ(Call(0x4029, {P(&count), 0}), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Call(0x4029, {0, P(categories.data())}), -1);
  EXPECT_EQ(LastError().first, 0x4029);
}

TEST_F(SystemSettings, TextsAreCheckedThenStored) {
  const std::string longest(254, 'c');
  EXPECT_EQ(Call(0x4043, {P(longest.c_str())}), 0);
  EXPECT_EQ(SimText(0xD100), longest);
  char comment[255] = {};
  EXPECT_EQ(Call(0x4044, {P(comment)}), 0);
  EXPECT_EQ(std::string(comment), longest);
  const std::string tooLong(255, 'c');
  EXPECT_EQ(Call(0x4043, {P(tooLong.c_str())}), -1);
  EXPECT_EQ(Call(0x4043, {0}), 0);  // no text clears the comment
  EXPECT_EQ(SimText(0xD100), "");
  EXPECT_EQ(Call(0x4044, {0}), -1);

  EXPECT_EQ(Call(0x407D, {P("A. Photographer")}), 0);
  EXPECT_EQ(SimText(0xD237), "A. Photographer");
  char artist[255] = {};
  EXPECT_EQ(Call(0x407E, {P(artist)}), 0);
  EXPECT_STREQ(artist, "A. Photographer");
}

TEST_F(SystemSettings, FileNamePrefixesFollowTheirColourSpace) {
  struct Case {
    long which;
    const char* prefix;
    long result;
  };
  const Case cases[] = {
      {1, "AB12", 0}, {2, "AB12", -1}, {2, "AB1", 0}, {1, "A-1", -1}, {3, "A", -1}, {0, "A", -1}, {1, "abcde", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.which) + " " + c.prefix);
    EXPECT_EQ(Call(0x4047, {c.which, P(c.prefix)}), c.result);
  }
  EXPECT_EQ(SimText(0xD365), "AB12");
  EXPECT_EQ(SimText(0xD366), "AB1");
  char prefix[5] = {};
  EXPECT_EQ(Call(0x4048, {2, P(prefix)}), 0);
  EXPECT_STREQ(prefix, "AB1");
  EXPECT_EQ(Call(0x4048, {3, P(prefix)}), -1);
  EXPECT_EQ(Call(0x4048, {1, 0}), -1);
}

TEST_F(SystemSettings, PasswordsArePassedOnOnlyWhenWellFormed) {
  EXPECT_EQ(Call(0x4049, {P("1234")}), 0);
  EXPECT_EQ(SimText(0xD145), "1234");
  for (const char* refused : {"12a4", "123", "12345"}) EXPECT_EQ(Call(0x4049, {P(refused)}), -1) << refused;
  EXPECT_EQ(Call(0x4049, {0}), -1);
  EXPECT_EQ(SimText(0xD145), "1234");

  using Change = long (*)(ZSDK_CameraHandle, const char*, const char*);
  EXPECT_TRUE(Row(0x4050).first.empty());
  const Change change = Hook<Change>("SDK_ChangePassword");
  EXPECT_EQ(change(handle, "abcd", "wxyz"), 0);
  EXPECT_EQ(SimText(0xD146), "abcdwxyz");
  EXPECT_EQ(change(handle, "abc", "wxyz"), -1);
  EXPECT_EQ(change(handle, "abcd", nullptr), -1);
  EXPECT_EQ(SimText(0xD146), "abcdwxyz");
}

}  // namespace
