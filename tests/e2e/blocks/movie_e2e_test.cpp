// Movie recording, time code, audio and monitoring through the front's routing: every plain
// setting of those blocks round-trips on the camera, and the monitoring readers fill no more than
// the caller's buffer. The accessory functions without rows are called by name.
#include <cstring>
#include <string>
#include <vector>

#include "blocks_fixture.h"

namespace {

using namespace blocks_test;

// A plain setting: Set and Get codes (Cap 0 when the setting has none), its property and whether
// the camera keeps it signed.
struct Setting {
  long cap, set, get;
  uint16_t property;
  bool isSigned = false;
};

const Setting kMovieSettings[] = {
    {0x3501, 0x3502, 0x3503, 0xD246}, {0x3504, 0x3505, 0x3506, 0xD247}, {0x3507, 0x3508, 0x3509, 0xD248},
    {0x350A, 0x350B, 0x350C, 0xD249}, {0x350D, 0x350E, 0x350F, 0xD24A}, {0x3510, 0x3511, 0x3512, 0xD24B},
    {0x3513, 0x3514, 0x3515, 0xD24C}, {0x3516, 0x3517, 0x3518, 0xD24D}, {0x3519, 0x351A, 0x351B, 0xD24E},
    {0x351C, 0x351D, 0x351E, 0xD250}, {0x351F, 0x3520, 0x3521, 0xD251}, {0x3522, 0x3523, 0x3524, 0xD252},
    {0x3525, 0x3526, 0x3527, 0xD253}, {0x3528, 0x3529, 0x352A, 0xD254}, {0x352B, 0x352C, 0x352D, 0xD256},
    {0x352E, 0x352F, 0x3530, 0xD257}, {0x3531, 0x3532, 0x3533, 0xD258}, {0x3534, 0x3535, 0x3536, 0xD259},
    {0x3537, 0x3538, 0x3539, 0xD25A}, {0x353A, 0x353B, 0x353C, 0xD25B}, {0x353D, 0x353E, 0x353F, 0xD25C},
    {0x3540, 0x3541, 0x3542, 0xD25D}, {0x3543, 0x3544, 0x3545, 0xD25E}, {0x3547, 0x3548, 0x3549, 0xD275},
    {0x354B, 0x354C, 0x354D, 0xD294}, {0x354E, 0x354F, 0x3550, 0xD295}, {0x3552, 0x3553, 0x3554, 0xD298},
    {0x355D, 0x355E, 0x355F, 0xD2A4}, {0x3560, 0x3561, 0x3562, 0xD2A5}, {0x3563, 0x3564, 0x3565, 0xD2A6},
    {0x3566, 0x3567, 0x3568, 0xD2A7}, {0x3575, 0x3576, 0x3577, 0xD2B1},
    // Time code.
    {0x3802, 0x3803, 0x3804, 0xD267}, {0x3807, 0x3808, 0x3809, 0xD269}, {0x380A, 0x380B, 0x380C, 0xD26A},
    {0x380D, 0x380E, 0x380F, 0xD26B}, {0x3811, 0x3812, 0x3813, 0xD2B2},
    // Audio.
    {0x3901, 0x3902, 0x3903, 0xD287}, {0x3904, 0x3905, 0x3906, 0xD288}, {0x3907, 0x3908, 0x3909, 0xD289},
    {0x390A, 0x390B, 0x390C, 0xD28A}, {0x390D, 0x390E, 0x390F, 0xD28B}, {0x3910, 0x3911, 0x3912, 0xD28C},
    {0x3913, 0x3914, 0x3915, 0xD28D}, {0x3916, 0x3917, 0x3918, 0xD28E}, {0x3919, 0x391A, 0x391B, 0xD28F},
    {0x391C, 0x391D, 0x391E, 0xD290}, {0x391F, 0x3920, 0x3921, 0xD291},
    // Monitor settings; the parade colour is kept signed.
    {0x3557, 0x3558, 0x3559, 0xD2A1}, {0x3569, 0x356A, 0x356B, 0xD2A9}, {0x356C, 0x356D, 0x356E, 0xD2AA},
    {0x356F, 0x3570, 0x3571, 0xD2AB}, {0x3572, 0x3573, 0x3574, 0xD2AC, true},
};

// Read-only values: Get code and property.
const std::pair<long, uint16_t> kReadOnly[] = {{0x3546, 0xD255}, {0x354A, 0xD293}, {0x3814, 0xD2B3}};

class Movie : public ModuleBlocks {
 protected:
  void SetUp() override {
    ModuleBlocks::SetUp();
    if (HasFatalFailure()) return;
    std::vector<sim::PropertyModel> models;
    for (const Setting& s : kMovieSettings)
      models.push_back(s.isSigned ? sim::PropertyModel::Integer(s.property, T::Int16, true, 0).Range(I(-8), I(8), I(1))
                                  : sim::PropertyModel::Integer(s.property, T::UInt16, true, 0).Range(I(0), I(9), I(1)));
    for (const auto& [get, property] : kReadOnly)
      models.push_back(sim::PropertyModel::Integer(property, T::UInt16, false, 3));
    AddModels(models);
  }
};

TEST_F(Movie, EveryPlainSettingRoundTripsByApiCode) {
  for (const Setting& s : kMovieSettings) {
    SCOPED_TRACE(Row(s.set).first);
    const long value = s.isSigned ? -5 : 7;
    EXPECT_EQ(Call(s.set, {value}), 0);
    EXPECT_EQ(SimInt(s.property), value);
    long back = 99;
    EXPECT_EQ(Call(s.get, {P(&back)}), 0);
    EXPECT_EQ(back, value);
    long count = 0;
    EXPECT_EQ(Call(s.cap, {P(&count), 0}), 0);
    EXPECT_EQ(count, 2);  // a range: its two ends
  }
  for (const auto& [get, property] : kReadOnly) {
    long value = 0;
    EXPECT_EQ(Call(get, {P(&value)}), 0) << std::hex << get;
    EXPECT_EQ(value, 3) << std::hex << get;
    EXPECT_EQ(Row(get - 1).first.find("SDK_Set"), std::string::npos) << std::hex << get;
  }
}

TEST_F(Movie, HistogramPlanesBecomeEntries) {
  long entries = 0;
  EXPECT_EQ(Call(0x3555, {P(&entries), 0}), 0);
  EXPECT_EQ(entries, 256);
  std::vector<long> histogram(4 * 4, -1);
  entries = 3;  // the first 3 x 16 bytes are all of plane 0: entry i takes element i of each plane
  ASSERT_TRUE(camera->set_property_value(0xD22F, std::vector<uint8_t>{
                                                     1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,          // plane 0
                                                     4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0,          // plane 1
                                                     7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0,          // plane 2
                                                     0xFF, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0, 11, 0, 0, 0,  // plane 3
                                                     0xEE, 0xEE}));  // ignored tail
  EXPECT_EQ(Call(0x3555, {P(&entries), P(histogram.data())}), 0);
  EXPECT_EQ(entries, 3);
  EXPECT_EQ(std::vector<long>(histogram.begin(), histogram.begin() + 4), (std::vector<long>{1, 4, 7, -1}));
  EXPECT_EQ(std::vector<long>(histogram.begin() + 8, histogram.begin() + 12), (std::vector<long>{3, 6, 9, 11}));
  EXPECT_EQ(histogram[12], -1);  // past the count: untouched
  EXPECT_EQ(Call(0x3555, {0, P(histogram.data())}), -1);

  // The camera's histogram holds more entries than the caller made room for (it grew after the
  // count): no shifted planes reported as success, nothing written.
  std::fill(histogram.begin(), histogram.end(), -1);
  entries = 2;
  EXPECT_EQ(Call(0x3555, {P(&entries), P(histogram.data())}), -1);
  EXPECT_EQ(LastError().first, 0x3555);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(histogram, std::vector<long>(16, -1));
}

TEST_F(Movie, FocusMapBytesAreSignedAndRawBlocksStayWithinTheCapacity) {
  ASSERT_TRUE(camera->set_property_value(0xD2A0, std::vector<uint8_t>{0x80, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  long entries = 0;
  EXPECT_EQ(Call(0x3556, {P(&entries), 0}), 0);
  EXPECT_EQ(entries, 2);
  std::vector<long> map(5 * 3, 99);
  entries = 3;
  EXPECT_EQ(Call(0x3556, {P(&entries), P(map.data())}), 0);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(std::vector<long>(map.begin(), map.begin() + 5), (std::vector<long>{-128, -1, 1, 2, 3}));
  EXPECT_EQ(map[10], 99);

  for (long reader : {0x355AL, 0x355BL, 0x355CL}) {
    SCOPED_TRACE(Row(reader).first);
    long size = 0;
    EXPECT_EQ(Call(reader, {P(&size), 0}), 0);
    EXPECT_EQ(size, 64 * 1024);
    std::vector<char> block(1000 + 16, 'z');
    size = 1000;
    EXPECT_EQ(Call(reader, {P(&size), P(block.data())}), 0);
    EXPECT_EQ(size, 1000);
    EXPECT_EQ(block[1000], 'z');
  }
}

TEST_F(Movie, MicLevelIndicatorGivesElevenNumbers) {
  std::vector<long> levels(12, -1);
  EXPECT_EQ(Call(0x3922, {P(levels.data())}), 0);
  EXPECT_EQ(levels, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}));
  ASSERT_TRUE(camera->set_property_value(0xD280, std::string("1,2,3")));
  EXPECT_EQ(Call(0x3922, {P(levels.data())}), -1);
  EXPECT_EQ(Call(0x3922, {0}), -1);
}

TEST_F(Movie, AccessoryFunctionsWithoutRowsAreCalledByName) {
  AddModels({sim::PropertyModel::Text(0xD167, true, ""), sim::PropertyModel::Integer(0xD14C, T::UInt16, true, 0),
             sim::PropertyModel::Integer(0xD14D, T::UInt16, true, 0),
             sim::PropertyModel::Integer(0xD105, T::UInt16, true, 0),
             sim::PropertyModel::Integer(0xD14E, T::UInt16, true, 0),
             sim::PropertyModel::Integer(0xD14F, T::UInt16, true, 0)});
  EXPECT_TRUE(Row(0x4903).first.empty());
  using SetText = long (*)(ZSDK_CameraHandle, const char*);
  const SetText setComment = Hook<SetText>("SDK_SetCommentEx");
  const std::string accepted = "Studio [A]_{2}";
  EXPECT_EQ(setComment(handle, accepted.c_str()), 0);
  EXPECT_EQ(SimText(0xD167), accepted);
  for (const char* refused : {"a~b", "a|b", "a\\b", "a^b", "a`b"}) EXPECT_EQ(setComment(handle, refused), -1) << refused;
  char comment[249] = {};
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, char*)>("SDK_GetCommentEx")(handle, comment), 0);
  EXPECT_EQ(std::string(comment), accepted);

  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long, long)>("SDK_SetNonCPULensData")(handle, 50, 14), 0);
  long focal = 0, aperture = 0;
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*, long*)>("SDK_GetNonCPULensData")(handle, &focal, &aperture), 0);
  EXPECT_EQ(focal, 50);
  EXPECT_EQ(aperture, 14);

  // The illumination's getter is 0x4910: the block counts as if its codes were decimal.
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long)>("SDK_SetIllumination")(handle, 1), 0);
  long illumination = 0;
  EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*)>("SDK_GetIllumination")(handle, &illumination), 0);
  EXPECT_EQ(illumination, 1);

  // The battery type and its AF-ON function: each pair on its own property, without a table row.
  struct Pair {
    const char* set;
    const char* get;
    long setCode, getCode;
    uint16_t property;
  };
  for (const Pair& pair : {Pair{"SDK_SetVarnoBatteries", "SDK_GetVarnoBatteries", 0x4929, 0x4930, 0xD14E},
                           Pair{"SDK_SetAFOnForVarno", "SDK_GetAFOnForVarno", 0x4931, 0x4932, 0xD14F}}) {
    SCOPED_TRACE(pair.set);
    EXPECT_TRUE(Row(pair.setCode).first.empty());
    EXPECT_TRUE(Row(pair.getCode).first.empty());
    EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long)>(pair.set)(handle, 3), 0);
    EXPECT_EQ(SimInt(pair.property), 3);
    long value = 0;
    EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*)>(pair.get)(handle, &value), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(Hook<long (*)(ZSDK_CameraHandle, long*)>(pair.get)(handle, nullptr), -1);
  }
}

}  // namespace
