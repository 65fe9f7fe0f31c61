// The module's settings commands as the front reaches them (rows called by API code) and as a
// program calls the functions without rows (by name), on the simulated camera's settings model.
#include <cstring>

#include "exposure/exposure_commands.h"
#include "module_front_fixture.h"
#include "sim/settings/settings_behaviours.h"
#include "sim/settings/settings_model.h"
#include "sdk_module/sdk_module_records.h"

namespace {

using module_test::I;

// Public numbers of the SDK errors these functions report.
constexpr long kBadParameter = 0x1002;  // SDK errors 3 and 4
constexpr long kWrongWhiteBalance = 0x2003;  // SDK error 14

// Reads the bytes as 32-bit words in the host's byte order. The division drops an incomplete tail:
// 20 bytes give 5 words, and so would 22. The copy avoids reading words from a byte buffer that
// may not be aligned for them.
std::vector<uint32_t> U32s(const std::vector<uint8_t>& bytes) {
  std::vector<uint32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

// Adds the settings model to the front's fixture, so that rows called by code and functions called
// by name work on the same simulated properties.
class ModuleSettings : public module_test::ModuleThroughTheFront {
 protected:
  // The base must run first, since it opens the camera and registers the module. A fatal failure
  // there only returns from the base's SetUp, so it has to be checked here before the camera is
  // touched.
  void SetUp() override {
    ModuleThroughTheFront::SetUp();
    if (HasFatalFailure()) return;
    // The configuration serves only as a container for the model's properties. Clearing it first
    // keeps the properties of a default configuration from being added to the running camera as
    // well.
    sim::CameraConfig settings;
    settings.properties.clear();
    sim::settings::AddSettingsProperties(settings);
    camera->with_state([&](sim::CameraState& state) {
      for (const sim::PropertyModel& model : settings.properties) state.properties.add(model);
    });
    // The result is kept in the fixture because the white balance test looks up the shifts stored
    // for a mode in it.
    shifts = sim::settings::InstallSettingsBehaviours(*camera);
  }

  // Fetches a function by its exported name without asking for its row, so the caller must supply
  // the right signature; nothing checks the argument count as Call does.
  template <class Fn>
  Fn Direct(const char* name) {
    EXPECT_NE(module->symbol(name), nullptr) << name;
    return Hook<Fn>(name);
  }
  // Works for byte-array properties only: std::get throws if the property holds an integer or a
  // text.
  std::vector<uint32_t> SimWords(uint16_t code) {
    return U32s(std::get<std::vector<uint8_t>>(*camera->property_value(code)));
  }
  // The assertion returns from this helper only. A test whose Put fails is marked as failed but
  // carries on with the old value.
  void Put(uint16_t code, int64_t value) { ASSERT_TRUE(camera->set_property_value(code, I(value))); }

  sim::settings::SettingsBehaviours shifts;
};

using SetFn = long (*)(ZSDK_CameraHandle, long);
using GetFn = long (*)(ZSDK_CameraHandle, long*);

TEST_F(ModuleSettings, IsoAutoAndSensitivityFineTuneThroughTheirRows) {
  // The last field is the reserved one. Its 7 is not kept: the getter below is expected to return
  // 0 there.
  ZSDK_ISOAutoSetting iso{200, 3200, 250, 7};
  EXPECT_EQ(Call(0x2011, {1, P(&iso)}), 0);
  EXPECT_EQ(SimInt(0xD115), 200);
  EXPECT_EQ(SimInt(0xD116), 3200);
  EXPECT_EQ(SimInt(0xD117), 250);
  ZSDK_ISOAutoSetting back{};
  // The pattern makes sure each field is really written by the getter, the reserved one included.
  std::memset(&back, 0x5A, sizeof back);
  EXPECT_EQ(Call(0x2012, {1, P(&back)}), 0);
  EXPECT_EQ(back.defaultISO, 200);
  EXPECT_EQ(back.maxISO, 3200);
  EXPECT_EQ(back.minShutterSpeed, 250);
  EXPECT_EQ(back.reserved, 0);
  EXPECT_EQ(Call(0x2011, {2, P(&iso)}), -1);  // only the first ISO-auto setting exists
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2011L, kBadParameter));
  EXPECT_EQ(Call(0x2012, {1, 0}), -1);

  EXPECT_EQ(Call(0x2060, {12, 34}), 0);
  EXPECT_EQ(SimInt(0xD222), 12);
  EXPECT_EQ(SimInt(0xD223), 34);
  long low = 0, high = 0;
  EXPECT_EQ(Call(0x2061, {P(&low), P(&high)}), 0);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(12L, 34L));
  // One null output is enough to refuse the call, even when the other pointer is valid.
  EXPECT_EQ(Call(0x2061, {P(&low), 0}), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2061L, kBadParameter));
  // The two minimums come first and then the two maximums, not one pair for each value.
  long range[4] = {};
  EXPECT_EQ(Call(0x2062, {P(&range[0]), P(&range[1]), P(&range[2]), P(&range[3])}), 0);
  EXPECT_EQ(std::vector<long>(range, range + 4), (std::vector<long>{0, 0, 200, 200}));
}

TEST_F(ModuleSettings, ExposureFunctionsWithoutRowsAreCalledByName) {
  // These functions have no row, so Call could not reach them: it would report a missing row and
  // return -2. The lookup must also cope with null name and signature buffers.
  for (long code : {0x2001L, 0x2002L, 0x2058L, 0x2059L, 0x2109L, 0x2110L, 0x2303L, 0x3315L, 0x3316L}) {
    long count = 9;
    EXPECT_EQ(Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo")(code, nullptr, &count, nullptr), -1)
        << std::hex << code;
  }
  EXPECT_EQ(Direct<SetFn>("SDK_SetAEMode")(handle, 3), 0);
  EXPECT_EQ(SimInt(0x500E), 3);
  long mode = 0;
  EXPECT_EQ(Direct<GetFn>("SDK_GetAEMode")(handle, &mode), 0);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(Direct<GetFn>("SDK_GetAEMode")(handle, nullptr), -1);

  using LevelSet = long (*)(ZSDK_CameraHandle, long, long);
  using LevelGet = long (*)(ZSDK_CameraHandle, long, long*);
  EXPECT_EQ(Direct<LevelSet>("SDK_SetPhotometryLevel")(handle, 3, 5), 0);  // centre-weighted
  EXPECT_EQ(SimInt(0xD11D), 5);
  long level = 0;
  EXPECT_EQ(Direct<LevelGet>("SDK_GetPhotometryLevel")(handle, 3, &level), 0);
  EXPECT_EQ(level, 5);
  // Functions called by name still record their errors under an API code, here 0x2058.
  EXPECT_EQ(Direct<LevelSet>("SDK_SetPhotometryLevel")(handle, 2, 5), -1);  // no level for mode 2
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2058L, kBadParameter));

  // One argument drives two properties: a frame count of 5 writes 1 to the switch 0xD202 and 5 to
  // 0xD203, while 0 only sets the switch to 2.
  EXPECT_EQ(Direct<SetFn>("SDK_SetBKTFrame")(handle, 5), 0);
  EXPECT_EQ(SimInt(0xD202), 1);
  EXPECT_EQ(SimInt(0xD203), 5);
  EXPECT_EQ(Direct<SetFn>("SDK_SetBKTFrame")(handle, 0), 0);  // off: the frame count stays
  EXPECT_EQ(SimInt(0xD202), 2);
  EXPECT_EQ(SimInt(0xD203), 5);
  // The camera still holds 5 frames, so the 0 read here comes from the switch and not from the
  // stored count.
  long frames = 9;
  EXPECT_EQ(Direct<GetFn>("SDK_GetBKTFrame")(handle, &frames), 0);
  EXPECT_EQ(frames, 0);
}

TEST_F(ModuleSettings, WhiteBalanceModeAndTuneSwitchAndRestoreTheMode) {
  // A temperature of 0 is not passed on to the camera, which holds 5500 afterwards; 4800 in the
  // next call is written as given.
  EXPECT_EQ(Call(0x2301, {0x8007, 0}), 0);  // temperature mode without a temperature
  EXPECT_EQ(SimInt(0x5005), 0x8007);
  EXPECT_EQ(SimInt(0xD017), 5500);
  EXPECT_EQ(Call(0x2301, {0x8007, 4800}), 0);
  EXPECT_EQ(SimInt(0xD017), 4800);
  long mode = 0, temperature = 0;
  EXPECT_EQ(Call(0x2302, {P(&mode), P(&temperature)}), 0);
  EXPECT_EQ(std::make_pair(mode, temperature), std::make_pair(0x8007L, 4800L));

  // Mode 2 is selected while the shift of mode 4 is written and read. Both calls have to select
  // mode 4 on the way and put mode 2 back, because the shift belongs to the selected mode.
  Put(0x5005, 2);
  EXPECT_EQ(Call(0x2304, {4, 3, -2}), 0);
  EXPECT_EQ(SimInt(0x5005), 2) << "the mode read first is selected again";
  EXPECT_EQ(shifts.stillShifts->Stored(4), std::make_pair(int64_t{3}, int64_t{-2}));
  long red = 0, blue = 0;
  EXPECT_EQ(Call(0x2305, {4, P(&red), P(&blue)}), 0);
  EXPECT_EQ(std::make_pair(red, blue), std::make_pair(3L, -2L));
  EXPECT_EQ(SimInt(0x5005), 2);
  // The minimums for both colours come before the maximums, as the expected -9, -9, 9, 9 shows.
  long limits[4] = {};
  EXPECT_EQ(Call(0x2324, {4, P(&limits[0]), P(&limits[1]), P(&limits[2]), P(&limits[3])}), 0);
  EXPECT_EQ(std::vector<long>(limits, limits + 4), (std::vector<long>{-9, -9, 9, 9}));

  // Live view has a mode property of its own, 0xD178, apart from the still mode in 0x5005.
  EXPECT_EQ(Direct<SetFn>("SDK_SetLiveViewWhiteBalanceMode")(handle, 4), 0);
  EXPECT_EQ(SimInt(0xD178), 4);
  EXPECT_EQ(Direct<GetFn>("SDK_GetLiveViewWhiteBalanceMode")(handle, &mode), 0);
  EXPECT_EQ(mode, 4);
  EXPECT_EQ(Direct<GetFn>("SDK_GetLiveViewWhiteBalanceMode")(handle, nullptr), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x3316L, kBadParameter));
}

TEST_F(ModuleSettings, CustomSlotAreasAndGainsNeedTheirSlotSelected) {
  // Slot functions compare their slot argument with the mode selected on the camera, so 0x8008 has
  // to be selected before any of them is called.
  Put(0x5005, 0x8008);
  SDK_CustomWBArea area{10, 20, 30, 1};
  EXPECT_EQ(Call(0x2353, {0x8008, P(&area)}), 0);
  // This text ends in a comma, unlike the focus area's "5,7,2", so the two formats must not be
  // merged.
  EXPECT_EQ(SimText(0xD18B), "10,20,30,1,");
  SDK_CustomWBArea back{};
  EXPECT_EQ(Call(0x2354, {0x8008, P(&back)}), 0);
  EXPECT_EQ(std::vector<long>({back.lX, back.lY, back.lSize, back.lMode}), (std::vector<long>{10, 20, 30, 1}));
  EXPECT_EQ(Call(0x2353, {0x8009, P(&area)}), -1);  // another slot is selected
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2353L, kBadParameter));
  // The still mode remains 0x8008, so accepting 0x8009 shows that the movie function looks at
  // 0xD26C instead. Both functions write the same text property, and the movie area replaces the
  // still one.
  Put(0xD26C, 0x8009);
  SDK_CustomWBArea movie{1, 2, 3, 0};
  EXPECT_EQ(Call(0x2357, {0x8009, P(&movie)}), 0);  // the movie slot follows the movie mode
  EXPECT_EQ(SimText(0xD18B), "1,2,3,0,");

  // The caller fills in the size of each record before the call: 48 bytes for the six fields of
  // the gains and 40 for the five of the info, 8 bytes a field.
  SDK_WB_GAIN gain{48, 0, 0, 0, 0, 0};
  SDK_WB_INFO info{40, 0, 0, 0, 0};
  EXPECT_EQ(Call(0x2352, {0x8008, P(&gain), P(&info)}), 0);
  EXPECT_EQ(std::vector<long>({gain.RGain, gain.GGain, gain.BGain, gain.LightSourceRg, gain.LightSourceBg}),
            (std::vector<long>{1800, 1024, 1500, 512, 640}));
  EXPECT_EQ(std::vector<long>({info.lGrGain3200, info.lGbGain3200, info.lGrGain6100, info.lGbGain6100}),
            (std::vector<long>{1000, 2000, 3000, 1000}));
  gain.RGain = 1700;  // the same body's calibration: written unchanged
  EXPECT_EQ(Call(0x2351, {0x8008, P(&gain), P(&info)}), 0);
  EXPECT_EQ(SimWords(0xD1B4), (std::vector<uint32_t>{1700, 1024, 1500, 512, 640}));
  // A wrong record size is refused before anything is written, so the camera keeps the red gain of
  // 1700 from the call before.
  gain.size = 40;
  EXPECT_EQ(Call(0x2351, {0x8008, P(&gain), P(&info)}), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2351L, kBadParameter));
  EXPECT_EQ(SimWords(0xD1B4)[0], 1700u);
}

TEST_F(ModuleSettings, CustomWhiteBalanceMeasurementRefusesOtherModes) {
  Put(0x5005, 0x8007);
  long result = 0;
  EXPECT_EQ(Direct<GetFn>("SDK_SetAutoWhiteBalance")(handle, &result), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2303L, kWrongWhiteBalance));
  // The same wrong mode is still selected, but the error is now the bad parameter: the pointer is
  // checked before the mode.
  EXPECT_EQ(Direct<GetFn>("SDK_SetAutoWhiteBalance")(handle, nullptr), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2303L, kBadParameter));
}

TEST_F(ModuleSettings, FocusLimiterThroughItsRows) {
  // Both counts are outputs only: they go in as 0 and the lists are filled all the same. The
  // function is not told the room, so the buffers must be large enough beforehand.
  long positions = 0, modes = 0;
  std::vector<long> position(10, -1), mode(10, -1);
  EXPECT_EQ(Call(0x2243, {P(&positions), P(&modes), P(position.data()), P(mode.data())}), 0);
  EXPECT_EQ(std::vector<long>(position.begin(), position.begin() + positions), (std::vector<long>{100, 250, 30}));
  EXPECT_EQ(std::vector<long>(mode.begin(), mode.begin() + modes), (std::vector<long>{0, 1, 2}));
  EXPECT_EQ(Call(0x226A, {250, 1}), 0);
  EXPECT_EQ(SimText(0xD225), "250,1,");
  std::vector<long> indicator(6, -1);
  EXPECT_EQ(Call(0x226B, {P(indicator.data())}), 0);
  EXPECT_EQ(indicator, (std::vector<long>{120, 80, 400, 100, 250, 1}));
  // Each range takes two numbers, so the count of 2 needs room for four longs.
  long count = 0;
  EXPECT_EQ(Call(0x226C, {P(&count), 0}), 0);  // the count first, then room for it
  ASSERT_EQ(count, 2);
  std::vector<long> ranges(4, -1);
  EXPECT_EQ(Call(0x226C, {P(&count), P(ranges.data())}), 0);
  EXPECT_EQ(ranges, (std::vector<long>{100, 250, 30, 900}));
}

TEST_F(ModuleSettings, AutofocusCustomSettingsAndTrackingFrameThroughTheirRows) {
  // The three parameters belong to mode 6. With mode 5 the same array is passed, but the camera
  // keeps its earlier text "2,0,1"; only mode 6 turns it into "3,1,2".
  long params[3] = {3, 1, 2};
  EXPECT_EQ(Call(0x2249, {5, P(params)}), 0);  // a preset writes only the mode
  EXPECT_EQ(SimInt(0xD232), 5);
  EXPECT_EQ(SimText(0xD233), "2,0,1");
  EXPECT_EQ(Call(0x2249, {6, P(params)}), 0);
  EXPECT_EQ(SimText(0xD233), "3,1,2");
  EXPECT_EQ(Call(0x2249, {6, 0}), -1);
  long mode = 0, back[3] = {};
  EXPECT_EQ(Call(0x224A, {P(&mode), P(back)}), 0);
  EXPECT_EQ(mode, 6);
  EXPECT_EQ(std::vector<long>(back, back + 3), (std::vector<long>{3, 1, 2}));
  // The lowest values start at 9 because the expected result is all zeros, which an untouched
  // array of zeros would also show.
  long count = 0, lowest[3] = {9, 9, 9}, highest[3] = {};
  std::vector<long> presets(8, 0);
  EXPECT_EQ(Call(0x2248, {P(&count), P(presets.data()), P(lowest), P(highest)}), 0);
  EXPECT_EQ(std::vector<long>(lowest, lowest + 3), (std::vector<long>{0, 0, 0}));
  EXPECT_EQ(std::vector<long>(highest, highest + 3), (std::vector<long>{4, 2, 2}));

  // The two numbers of a zone are stored as one text, and the mode passed with them must match a
  // known zone mode both ways.
  long zone[2] = {4, 4};
  EXPECT_EQ(Call(0x2288, {2, P(zone)}), 0);
  EXPECT_EQ(SimText(0xD1C3), "4,4");
  long zoneBack[2] = {};
  EXPECT_EQ(Call(0x2289, {2, P(zoneBack)}), 0);
  EXPECT_EQ(std::make_pair(zoneBack[0], zoneBack[1]), std::make_pair(4L, 4L));
  EXPECT_EQ(Call(0x2289, {4, P(zoneBack)}), -1);  // zone modes are 1 to 3
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2289L, kBadParameter));
  // Each zone mode takes five numbers, so three modes fill the 15 places. The first entry is
  // checked as a sample.
  long zones = 0;
  std::vector<long> entries(15, -1);
  EXPECT_EQ(Call(0x2287, {P(&zones), P(entries.data())}), 0);
  ASSERT_EQ(zones, 3);
  EXPECT_EQ(std::vector<long>(entries.begin(), entries.begin() + 5), (std::vector<long>{1, 1, 1, 9, 9}));

  std::vector<long> frame(8, -1);
  EXPECT_EQ(Call(0x228A, {P(frame.data())}), 0);
  EXPECT_EQ(frame, (std::vector<long>{1, 500, 380, 80, 80, 0, 255, 0}));
}

TEST_F(ModuleSettings, CropAreaAndPowerDrivesThroughTheirRows) {
  SDK_CropAreaFrameInfo crop{};
  EXPECT_EQ(Call(0x2269, {P(&crop)}), 0);
  // The record is compared as eight numbers in a row, so a swap of two fields shows up as well.
  EXPECT_EQ(std::vector<long>(crop.value, crop.value + 8), (std::vector<long>{0, 0, 6240, 4160, 624, 416, 0, 1}));
  EXPECT_EQ(Call(0x2269, {0}), -1);

  // Direction and speed share one value, the direction in the high byte. The speed is divided by
  // ten and cut off: 35 gives 3, so 2 * 256 + 3 = 0x203. Below, direction 1 at speed 80 gives
  // 0x108 in the same way.
  EXPECT_EQ(Call(0x2273, {1, 2, 35}), 0);  // direction 2, speed step 3
  EXPECT_EQ(SimInt(0xD1B8), 0x203);
  // A first argument of 2 goes to another property, 0xD1B9, and leaves the packed drive value out
  // of it.
  EXPECT_EQ(Call(0x2273, {2, 0, 0}), 0);
  EXPECT_EQ(SimInt(0xD1B9), 1);
  EXPECT_EQ(Call(0x2275, {1, 1, 80}), 0);
  EXPECT_EQ(SimInt(0xD1BA), 0x108);
  // The speed count goes in as the room for 8 speeds, and the setting count goes in as 0 yet comes
  // back as 2.
  long settings = 0, speeds = 8;
  std::vector<long> setting(2, 0), speed(8, 0);
  EXPECT_EQ(Call(0x2272, {P(&settings), P(setting.data()), P(&speeds), P(speed.data())}), 0);
  EXPECT_EQ(settings, 2);
  EXPECT_EQ(setting, (std::vector<long>{1, 2}));
  EXPECT_EQ(speed, (std::vector<long>{10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(Call(0x2274, {P(&settings), P(setting.data()), 0, P(speed.data())}), -1);
}

TEST_F(ModuleSettings, DetectedFacesAreReadAndWrittenAsTheirTexts) {
  std::vector<SDK_FaceFrameInfo> faces(16);
  // The count goes in as room for 16 faces and comes back as the 2 the camera reports.
  long count = static_cast<long>(faces.size());
  EXPECT_EQ(Call(0x2166, {P(&count), P(faces.data())}), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(faces[0].lX, 310);
  EXPECT_EQ(faces[1].lLikeness, 55);
  EXPECT_EQ(faces[1].lSelected, 0);
  // Fourteen equal fields make the expected text simple to build: "1," fourteen times, with the
  // closing comma kept.
  SDK_FaceFrameInfo ones{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(Call(0x2167, {P(&ones)}), 0);
  std::string text;
  for (int i = 0; i < 14; ++i) text += "1,";
  const std::vector<uint8_t> sent = std::get<std::vector<uint8_t>>(*camera->property_value(0xD18A));
  const std::vector<uint8_t> one = sim::settings::PtpStringList({text});  // one face, then the dataset's zeros
  // The size has to be asserted first, since the comparison below takes an iterator that far into
  // the sent bytes. Only this leading part is compared.
  ASSERT_GE(sent.size(), one.size());
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + one.size()), one);
  EXPECT_EQ(Call(0x2167, {0}), -1);
}

TEST_F(ModuleSettings, FlashFunctionsWithoutRowsConvertThroughTheirTables) {
  using RepeatSet = long (*)(ZSDK_CameraHandle, long, long, long);
  using RepeatGet = long (*)(ZSDK_CameraHandle, long*, long*, long*);
  // Only the power goes through a table, 5 becoming 3 on the camera; the count and the interval
  // are passed on unchanged. The getter has to turn 3 back into 5.
  EXPECT_EQ(Direct<RepeatSet>("SDK_SetFlashRepeatingMode")(handle, 5, 20, 50), 0);
  EXPECT_EQ(SimInt(0xD123), 3);
  EXPECT_EQ(SimInt(0xD124), 20);
  EXPECT_EQ(SimInt(0xD125), 50);
  long power = 0, count = 0, interval = 0;
  EXPECT_EQ(Direct<RepeatGet>("SDK_GetFlashRepeatingMode")(handle, &power, &count, &interval), 0);
  EXPECT_EQ(std::vector<long>({power, count, interval}), (std::vector<long>{5, 20, 50}));
  EXPECT_EQ(Direct<RepeatSet>("SDK_SetFlashRepeatingMode")(handle, 2, 20, 50), -1);  // no power row for 2
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2312L, kBadParameter));

  using CommanderSet = long (*)(ZSDK_CameraHandle, long, long, long, long, long, long, long);
  using CommanderGet = long (*)(ZSDK_CameraHandle, long*, long*, long*, long*, long*, long*, long*);
  // The arguments are a mode and a light value for each of three groups, then one last setting.
  // Modes 11 and 13 become 4 and 3 through the table. The third group's 7 would give 20 - 7 = 13,
  // but its property stays at 10 because mode 13 does not fire.
  EXPECT_EQ(Direct<CommanderSet>("SDK_SetFlashCommanderMode")(handle, 1, 5, 11, 3, 13, 7, 2), 0);
  EXPECT_EQ(SimInt(0xD126), 1);
  EXPECT_EQ(SimInt(0xD127), 15);  // light tuning: 20 - value
  EXPECT_EQ(SimInt(0xD128), 4);
  EXPECT_EQ(SimInt(0xD129), 17);
  EXPECT_EQ(SimInt(0xD12A), 3);
  EXPECT_EQ(SimInt(0xD12B), 10) << "a group that does not fire gets no level";
  EXPECT_EQ(SimInt(0xD12C), 2);
  // The -5 marks the third group's light value: the getter must leave that output alone when the
  // group does not fire, so the caller's number survives.
  long v[7] = {0, 0, 0, 0, 0, -5, 0};
  EXPECT_EQ(Direct<CommanderGet>("SDK_GetFlashCommanderMode")(handle, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]),
            0);
  EXPECT_EQ(std::vector<long>(v, v + 7), (std::vector<long>{1, 5, 11, 3, 13, -5, 2}));
}

TEST_F(ModuleSettings, MonochromaticColourAndFilmSimulationTune) {
  EXPECT_EQ(Call(0x216A, {-3, 4}), 0);
  EXPECT_EQ(SimInt(0xD104), -3);
  EXPECT_EQ(SimInt(0xD031), 4);
  long warmCool = 0, redGreen = 0;
  EXPECT_EQ(Call(0x216B, {P(&warmCool), P(&redGreen)}), 0);
  EXPECT_EQ(std::make_pair(warmCool, redGreen), std::make_pair(-3L, 4L));
  EXPECT_EQ(Call(0x216B, {P(&warmCool), 0}), -1);
  // From -9 to 9 in steps of 1 there are 19 values for each axis, which fills both arrays exactly;
  // checking the first of one and the last of the other covers both ends.
  long counts[2] = {19, 19}, warmCools[19] = {}, redGreens[19] = {};  // counts in: the room given
  EXPECT_EQ(Call(0x2196, {P(&counts[0]), P(&counts[1]), P(warmCools), P(redGreens)}), 0);
  EXPECT_EQ(std::make_pair(counts[0], counts[1]), std::make_pair(19L, 19L));  // -9 to 9
  EXPECT_EQ(std::make_pair(warmCools[0], redGreens[18]), std::make_pair(-9L, 9L));

  using TuneSet = long (*)(ZSDK_CameraHandle, long, long, long);
  using TuneGet = long (*)(ZSDK_CameraHandle, long, long, long*);
  // The tune belongs to a film simulation, so the function first selects film 3 in 0xD002 and then
  // writes item 2 into 0xD004.
  EXPECT_EQ(Direct<TuneSet>("SDK_SetFilmSimulationTune")(handle, 3, 2, -1), 0);
  EXPECT_EQ(SimInt(0xD002), 3);
  EXPECT_EQ(SimInt(0xD004), -1);
  long tune = 7;
  EXPECT_EQ(Direct<TuneGet>("SDK_GetFilmSimulationTune")(handle, 3, 2, &tune), 0);
  EXPECT_EQ(tune, -1);
  // Film 1 is selected beforehand so that the final check can tell whether the refused call
  // changed the selection. A caller must expect a new film simulation even after -1.
  Put(0xD002, 1);
  EXPECT_EQ(Direct<TuneSet>("SDK_SetFilmSimulationTune")(handle, 3, 4, 2), -1);  // item 4 does not exist
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2123L, kBadParameter));
  EXPECT_EQ(SimInt(0xD002), 3) << "the film simulation is selected before the item is checked";
}

TEST_F(ModuleSettings, CustomSlotsStoreSettingsAndNames) {
  // The first argument chooses the operation. For 4, the other two are packed as 2 * 256 + 3 =
  // 0x203; for 1, only the second argument is written.
  EXPECT_EQ(Call(0x2147, {4, 3, 2}), 0);  // source and destination in one value
  EXPECT_EQ(SimInt(0xD262), 0x203);
  EXPECT_EQ(Call(0x2147, {1, 7, 0}), 0);
  EXPECT_EQ(SimInt(0xD34C), 7);
  EXPECT_EQ(Call(0x219A, {1, 5, 0}), 0);
  EXPECT_EQ(SimInt(0xD25F), 5);
  // An unknown item returns 0 as well, so success from this function does not prove that a setting
  // was stored.
  EXPECT_EQ(Call(0x2147, {5, 1, 1}), 0);  // no such item: nothing written

  // The cast only fits the text to P, which takes a plain pointer; the array is const, so the
  // function must not write to it.
  const char name[] = "STUDIO";
  EXPECT_EQ(Call(0x2198, {3, P(const_cast<char*>(name))}), 0);
  EXPECT_EQ(SimInt(0xD18C), 3);
  EXPECT_EQ(SimText(0xD18D), "STUDIO");
  // Filling the buffer with letters makes the comparison also prove that the getter writes the
  // terminating zero.
  std::vector<char> back(512, 'x');
  EXPECT_EQ(Call(0x2199, {3, P(back.data())}), 0);
  EXPECT_STREQ(back.data(), "STUDIO");
  // The second pair of name functions stores its text in 0xD263 but selects the slot through the
  // same 0xD18C, so each call moves the selection for both pairs.
  EXPECT_EQ(Call(0x219B, {2, P(const_cast<char*>("NIGHT"))}), 0);
  EXPECT_EQ(SimInt(0xD18C), 2);
  EXPECT_EQ(SimText(0xD263), "NIGHT");
  EXPECT_EQ(Call(0x219C, {2, P(back.data())}), 0);
  EXPECT_STREQ(back.data(), "NIGHT");
  EXPECT_EQ(Call(0x2199, {5, 0}), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x2199L, kBadParameter));
  EXPECT_EQ(SimInt(0xD18C), 2) << "refused before the slot is selected";
}

TEST_F(ModuleSettings, FirmwareVersionsOfBodyAndLensAreTexts) {
  using VersionFn = long (*)(ZSDK_CameraHandle, char*);
  struct Case {
    uint16_t property;
    const char* function;
    int64_t device;
    const char* text;
  };
  // The high byte is the major and the low byte the minor version, both printed as hexadecimal
  // digits: 0x1005 gives "10.05" and 0x0A00 gives "A.00". A leading zero is dropped from the major
  // number but kept in the minor.
  const Case cases[] = {
      {0xD153, "SDK_GetFirmwareVersion", 0x0412, "4.12"}, {0xD153, "SDK_GetFirmwareVersion", 0x1005, "10.05"},
      {0xD153, "SDK_GetFirmwareVersion", 0x0A00, "A.00"}, {0xD156, "SDK_GetLensVersion", 0x0120, "1.20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Put(c.property, c.device);
    char text[16];
    // The letters ensure that the text is ended by the function and not by a zero already in the
    // buffer.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(Direct<VersionFn>(c.function)(handle, text), 0);
    EXPECT_STREQ(text, c.text);
  }
  EXPECT_EQ(Direct<VersionFn>("SDK_GetLensVersion")(handle, nullptr), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(0x1042L, kBadParameter));
}

}  // namespace
