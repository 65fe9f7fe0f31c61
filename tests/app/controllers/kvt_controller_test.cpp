// The controller base's caches without a camera, the camera-setting file, and the media and battery
// controllers' rows over values set as the camera object would leave them.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "controllers/camera_setting_file.h"
#include "controllers/kvt_ctrl_battery.h"
#include "controllers/kvt_ctrl_media_info.h"
#include "kvt_test_support.h"
#include "zsdk/zsdk_entry_points.h"
#include "scoped_temp_dir.h"

namespace {

// Builds a list-form capability record whose names run parallel to its values, so 200 is named
// v200. The tests put the new record straight into a controller's capability map and do not delete
// it themselves.
DeviceCapInfo* ListCaps(std::vector<long> values) {
  auto* caps = new DeviceCapInfo;
  caps->m_nForm = 1;
  caps->m_vecValue = values;
  for (long v : values) caps->m_vecValueName.push_back("v" + std::to_string(v));
  return caps;
}

// Works only on cache entries set by hand: reads answer from them, and whatever would need the
// camera returns -1.
TEST(KVTControllerBase, CachesAnswerWithoutACamera) {
  RecordingCtrl ctrl(KVTKind_Camera, "a", nullptr);
  EXPECT_EQ(ctrl.GetPropValueLong("AEMode"), -1);
  EXPECT_EQ(ctrl.Values().count("AEMode"), 1u);  // a not-valid entry is left
  // The entry left by the read above exists but is not valid, so the result is null even though
  // the key is in the map.
  EXPECT_EQ(ctrl.GetPropValue("AEMode"), nullptr);

  ctrl.Caps()["Sensitivity"] = ListCaps({100, 200, 400});
  ctrl.Values()["Sensitivity"].setLogValue(400);
  // Status 0 marks the entry as valid. The position below is then the index of 400 in {100, 200,
  // 400}, which is 2.
  ctrl.Values()["Sensitivity"].m_lStatus = 0;
  EXPECT_EQ(ctrl.GetCapInfoPos("Sensitivity"), 2);
  EXPECT_EQ(ctrl.SetCapInfoPos("Sensitivity", 3, 5000), -1);  // index = count: no camera call
  EXPECT_EQ(ctrl.GetPropNameToIndex("v200", ctrl.Caps()["Sensitivity"]), 1);
  // An unknown name gives 0, the same answer as the first entry, so a caller cannot tell the two
  // apart from the result.
  EXPECT_EQ(ctrl.GetPropNameToIndex("v800", ctrl.Caps()["Sensitivity"]), 0);

  // 9 is a marker value that shows whether the call wrote to its outputs at all.
  unsigned long min = 9, max = 9;
  ctrl.GetCapInfoRange("Missing", &min, &max);
  EXPECT_EQ(min, 9u);  // no record: untouched
  ctrl.Caps()["Empty"] = ListCaps({});
  // A record without values does write both ends, unlike a missing record. The maximum is
  // ULONG_MAX, the value that 0 - 1 wraps to in an unsigned long.
  ctrl.GetCapInfoRange("Empty", &min, &max);
  EXPECT_EQ(min, 0u);
  EXPECT_EQ(max, ULONG_MAX);

  // Changes only entries that already exist: Sensitivity goes from 400 to 200, while the unknown
  // key is not created. The check uses count because operator[] would insert the key itself.
  ctrl.updateDevicePropWithLongValue("Sensitivity", 200, 0);
  ctrl.updateDevicePropWithLongValue("Never", 1, 0);
  EXPECT_EQ(ctrl.GetPropValueLong("Sensitivity"), 200);
  EXPECT_EQ(ctrl.Values().count("Never"), 0u);
  // Returns -1 without a camera even though 200 is already the cached value.
  EXPECT_EQ(ctrl.SetPropValueLong("Sensitivity", 200, 5000), -1);
  EXPECT_EQ(ctrl.isActive(1, nullptr), 1);
  EXPECT_FALSE(ctrl.isCameraConnect());
}

class CameraSettingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its directory.
    ASSERT_TRUE(tmp_.made());
    path_ = (dir_ / "camera.ini").string();
  }
  std::string Text() {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // loader opens the file.
  void Write(const std::string& text) { std::ofstream(path_) << text; }
  // Must stay declared before dir_, whose initializer reads the path from it; members are
  // initialized in declaration order.
  ScopedTempDir tmp_{"capdeck-setting"};
  const std::filesystem::path dir_ = tmp_.path();
  std::string path_;
};

// The exposure mode decides which exposure keys are written: mode 1 aperture and shutter speed,
// mode 6 the bias, mode 2 none of the three. AFMode is written with focus mode 1 and left out with
// focus mode 0.
TEST_F(CameraSettingFile, SavedKeysFollowTheModes) {
  struct Case {
    long aeMode, focusMode;
    std::vector<std::string> present, absent;
  } cases[] = {
      {2, 0, {"AEMode=2", "MeteringMode=", "FocusMode=0"}, {"Aperture", "ShutterSpeed", "ExposureBias", "AFMode"}},
      {1, 1, {"Aperture=", "ShutterSpeed=", "AFMode=5"}, {"ExposureBias"}},
      {6, 1, {"ExposureBias="}, {"Aperture", "ShutterSpeed"}},
  };
  for (const Case& c : cases) {
    // Removes the previous row's file, so a key found below was written by this row.
    std::filesystem::remove(path_);
    ZSDK_DeviceInformation info{};
    std::memset(info.strManufacturer, 'M', sizeof info.strManufacturer);  // unterminated: read bounded
    std::strcpy(info.strProductName, "KV-1");
    std::strcpy(info.strFirmware, "2.10");
    DevicePropMap values;
    // Every exposure key gets a value in every row, so a key missing from the file was left out
    // because of the mode and not for want of a value.
    for (const char* key : {"DynamicRange", "Sensitivity", "Aperture", "ShutterSpeed", "ExposureBias", "MeteringMode"})
      values[key].setLogValue(3);
    values["AEMode"].setLogValue(c.aeMode);
    values["FocusMode"].setLogValue(c.focusMode);
    values["AFMode"].setLogValue(5);
    // The third number is the one looked for below as FocusAreaSize=6.
    SDK_FocusArea area{{4, 5, 6}};
    values["FocusArea"].SetFocusArea(&area);
    SaveCameraSetting(path_.c_str(), &info, &values);
    const std::string text = Text();
    // Only the first ten letters are compared, so the test does not fix how much of the
    // unterminated name is kept.
    EXPECT_NE(text.find("MODEL=" + std::string(255, 'M').substr(0, 10)), std::string::npos);
    EXPECT_NE(text.find(" KV-1"), std::string::npos);
    EXPECT_NE(text.find("VERSION=2.10"), std::string::npos);
    EXPECT_NE(text.find("FocusAreaSize=6"), std::string::npos);
    for (const std::string& key : c.present) EXPECT_NE(text.find(key), std::string::npos) << c.aeMode << key;
    for (const std::string& key : c.absent) EXPECT_EQ(text.find(key), std::string::npos) << c.aeMode << key;
  }
}

// Numbers follow the C prefixes: 0x3 is 3 and 010 is octal 8. Text without digits loads as 0, but
// the word Error and a number too large for a long leave the key out. Exposure mode 5 is dropped
// while the other keys of that file still load.
TEST_F(CameraSettingFile, LoadReadsNumbersAndSkipsWhatItMust) {
  struct Case {
    std::string file;
    long aeMode;  // -1: absent
    std::vector<std::pair<std::string, long>> loaded;
    std::vector<std::string> absent;
  } cases[] = {
      {"[CONDITION]\nAEMode=0x3\nSensitivity=010\n", 3, {{"Sensitivity", 8}}, {"Aperture"}},
      {"[CONDITION]\nAEMode=5\nFocusMode=1\nAFMode=2\n", -1, {{"FocusMode", 1}, {"AFMode", 2}}, {}},
      {"[CONDITION]\nAEMode=4\nAperture=Error\nShutterSpeed=abc\n", 4, {{"ShutterSpeed", 0}}, {"Aperture"}},
      {"[CONDITION]\nAEMode=1\nExposureBias=99999999999999999999999\n", 1, {}, {"ExposureBias"}},
  };
  for (const Case& c : cases) {
    Write(c.file);
    DevicePropMap values;
    // Loading replaces the map's contents: an entry from before the call must be gone afterwards.
    values["Stale"].setLogValue(1);
    LoadCameraSetting(path_.c_str(), &values);
    EXPECT_EQ(values.count("Stale"), 0u);
    if (c.aeMode == -1) {
      EXPECT_EQ(values.count("AEMode"), 0u) << c.file;
    } else {
      // Checked before the value is read, because operator[] would insert a missing key and hide
      // its absence.
      ASSERT_EQ(values.count("AEMode"), 1u) << c.file;
      EXPECT_EQ(values["AEMode"].LongValue(), c.aeMode);
    }
    for (const auto& [key, value] : c.loaded) {
      ASSERT_EQ(values.count(key), 1u) << c.file << key;
      EXPECT_EQ(values[key].LongValue(), value) << key;
    }
    for (const std::string& key : c.absent) EXPECT_EQ(values.count(key), 0u) << c.file << key;
  }
  DevicePropMap none;
  LoadCameraSetting((dir_ / "missing.ini").c_str(), &none);
  EXPECT_TRUE(none.empty());
}

// The media controller with its two entries set by hand.
class MediaCtrl : public KVTCtrlMediaInfo {
 public:
  // Fills the status and first count of the three slots and marks both entries valid. The entries
  // must already be in the map, since the results of find are used unchecked.
  void Set(std::array<long, 3> status, std::array<long, 3> count) {
    _MEDIA_STATUS s{};
    _MEDIA_CAPACITY c{};
    for (int i = 0; i < 3; ++i) {
      s.slot[i] = status[i];
      c.slot[i][0] = count[i];
    }
    m_mapMediaProps.find("MediaStatus")->second.SetMediaStatus(&s);
    m_mapMediaProps.find("MediaStatus")->second.m_lStatus = 0;
    m_mapMediaProps.find("MediaCapacity")->second.SetMediaCapacity(&c);
    m_mapMediaProps.find("MediaCapacity")->second.m_lStatus = 0;
  }
};

TEST(KVTCtrlMediaInfoRows, CountsAndTexts) {
  MediaCtrl media;
  EXPECT_EQ(media.GetMediaStatusSD1(), -1);
  EXPECT_EQ(media.GetMediaCapacitySD2(), -1);
  EXPECT_EQ(media.GetMediaCapacitySD3Str(), "");
  // The slot status decides before the count does: status 1 shows the count, while status 7 shows
  // 0 although 180 is stored.
  media.Set({1, 7, 1}, {250, 180, 99999});
  EXPECT_EQ(media.GetMediaCapacitySD1Str(), "250");
  EXPECT_EQ(media.GetMediaCapacitySD2Str(), "0");
  EXPECT_EQ(media.GetMediaCapacitySD3Str(), "99999");
  // An empty text has two sources here: status 1 with a count of 0, and status 2 whatever the
  // count, here 5.
  media.Set({1, 1, 2}, {99999, 0, 5});
  EXPECT_EQ(media.GetMediaCapacitySD1Str(), "99999");  // not the model that reports 99999 as unknown
  EXPECT_EQ(media.GetMediaCapacitySD2Str(), "");
  EXPECT_EQ(media.GetMediaCapacitySD3Str(), "");
  EXPECT_FALSE(media.IsInsertedUSBMedia());  // no camera: no USB-media recording

  ViewRecord view;
  media.SetCallback(&ViewRecord::Callback, &view);
  // Event 2 is not passed on and leaves the values alone; event 7 below is passed on and makes the
  // capacity read -1 again.
  media.Update(2, nullptr);
  EXPECT_TRUE(view.Take().empty());
  EXPECT_EQ(media.GetMediaCapacitySD1(), 99999);
  media.Update(7, nullptr);
  EXPECT_EQ(view.Take(), (std::vector<long>{7}));
  EXPECT_EQ(media.GetMediaCapacitySD1(), -1);

  media.setShowCtrl(1);
  DeviceKeyMap keys;
  media.GetReferenceCameraPropKeys(&keys);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[2].name, "MediaRecord");
}

// A group opens and closes on the main thread while the live view's frames ask on their queue (the
// thread sanitizer's runs see the two meet).
TEST(KVTBaseShowFlag, OpenedAndAskedOnTwoThreads) {
  KVTBase controller(269);
  std::atomic<bool> stop{false};
  std::thread asker([&] {
    while (!stop) (void)controller.isShowCtrl();
  });
  // The last pass has i = 999, and 999 % 2 is 1, which is the value expected after the join.
  for (int i = 0; i < 1000; ++i) controller.setShowCtrl(static_cast<signed char>(i % 2));
  stop = true;
  asker.join();
  EXPECT_EQ(controller.isShowCtrl(), 1);
}

// The same event 7 that clears the values when a callback is set leaves them in place here, so the
// count of 12 is still readable.
TEST(KVTCtrlMediaInfoRows, DisconnectWithoutAViewKeepsTheValues) {
  MediaCtrl media;
  media.Set({1, 0, 0}, {12, 0, 0});
  media.Update(7, nullptr);
  EXPECT_EQ(media.GetMediaCapacitySD1(), 12);
}

class BatteryCtrl : public KVTCtrlBattery {
 public:
  // The key must be one the controller already holds. After event 7 the map is empty, and find
  // would return end(), which must not be dereferenced.
  void Set(const char* key, long value) {
    auto it = m_mapBatteryProps.find(key);
    it->second.setLogValue(value);
    it->second.m_lStatus = 0;
  }
  DeviceCapMap& Caps() { return m_mapCaps; }
  std::size_t Keys() { return m_mapBatteryProps.size(); }
};

TEST(KVTCtrlBatteryRows, LevelsRatiosAndDisplayType) {
  BatteryCtrl battery;
  EXPECT_EQ(battery.Keys(), 8u);
  EXPECT_EQ(battery.GetBatteryInfo(), 0);
  // The two readers treat -1 differently: the body battery reports it as it is, the grip turns it
  // into 0.
  battery.Set("Battery", -1);
  battery.Set("BatteryGrip", -1);
  battery.Set("GripBattery2Ratio", 80);
  EXPECT_EQ(battery.GetBatteryInfo(), -1);
  EXPECT_EQ(battery.GetBatteryGripInfo(), 0);
  EXPECT_EQ(battery.GetBatteryGrip2Ratio(), 80);
  EXPECT_EQ(battery.GetBatteryDisplayType(), 0);
  // The display type is the first value of the capability list, so {3, 1} gives 3; without a list
  // it is 0.
  battery.Caps()["BatteryDisplayType"] = ListCaps({3, 1});
  EXPECT_EQ(battery.GetBatteryDisplayType(), 3);

  ViewRecord view;
  battery.SetCallback(&ViewRecord::Callback, &view);
  // Event 7 empties the value map, so ratios read 0 until event 100 brings the eight keys back.
  battery.Update(7, nullptr);
  EXPECT_EQ(battery.Keys(), 0u);
  EXPECT_EQ(battery.GetBatteryGrip2Ratio(), 0);
  battery.Update(101, nullptr);  // capabilities re-read (none without a camera), values not
  // The hand-made list {3, 1} was dropped by the re-read, so the answer falls back to 0.
  EXPECT_EQ(battery.GetBatteryDisplayType(), 0);
  battery.Update(100, nullptr);
  EXPECT_EQ(battery.Keys(), 8u);
  battery.Update(2, nullptr);
  // All four events reach the view in the order sent, including 2, which the media controller
  // keeps to itself.
  EXPECT_EQ(view.Take(), (std::vector<long>{7, 101, 100, 2}));
}

}  // namespace
