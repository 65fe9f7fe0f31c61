// Capability records, the capability maps and the settings-group lists over scripted bundle
// objects, on the virtual clock.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "caps_bundle_doubles.h"
#include "camera/shutter_speed_names.h"
#include "camera/value_naming.h"
#include "models/camera_dependent.h"
#include "zsdk/zsdk_entry_points.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "scripted_camera_fixture.h"
#include "platform/localized_text.h"
#include "port/clock.h"

namespace {

using capstest::ListScript;

// A profile whose flags and lists each test sets.
class CapsProfile final : public CKVCameraDependent {
 public:
  // Left empty so that the flags and lists come from the tests, through Use and List.
  void SetCameraSupportFunctionDefault() override {}
  // Builds the record form the profile stores: {3, 9, 4} becomes three records, each with the
  // single field _VAL, kept in the order given.
  void List(const std::string& key, std::initializer_list<long> values) {
    KVCapsRecords records;
    for (long v : values) records.push_back({{"_VAL", v}});
    Store(key, records);
  }
};

// The kinds of camera the capability rules tell apart.
enum class Kind {
  kCameraLists,   // the camera reports its lists (with error analysis and priority-mode integration)
  kProfileLists,  // the profile holds many lists (priority-mode integration, colour-temperature steps)
  kDrisk,         // the Drisk model
};

std::vector<std::string> Names(std::initializer_list<const char*> keys) { return {keys.begin(), keys.end()}; }

// The reported device information: the model name and the firmware.
std::string& ReportedModel() {
  // A function-local static, because the device-information entry point is a plain function
  // pointer: the lambda put there can capture nothing and has to reach the name through this
  // function. The value outlives a test, so Use sets it anew.
  static std::string model;
  return model;
}
std::string& ReportedFirmware() {
  static std::string firmware;
  return firmware;
}

// Fixture that replaces the base fixture's profile, forwarding object and camera services with
// doubles that log calls and answer from scripted lists. A test calls Use to choose the kind of
// camera, Schedule for the keys that may be read, SetList for the camera's answers, and then Caps
// or a method of the camera object. Use may be called again within one test to change the kind.
class CameraCaps : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    ScriptedCameraTest::SetUp();
    // Without a text lookup the names stay keys such as KVCamera_AEMode_P, which is what the
    // expectations compare.
    SetTextLookup(nullptr);
    // The camera object owns its profile, so the old one is deleted before its pointer is
    // replaced. profile_ is cleared because it would otherwise point to freed memory.
    delete camera_->m_pDependent;
    profile_ = nullptr;
    caps_ = new CapsProfile;
    camera_->m_pDependent = caps_;
    CKVCamera::m_pfnGetDeviceInfo = [](_KORVANELR_INFO**, ZSDK_DeviceInformation* info) {
      std::snprintf(info->strProductName, sizeof info->strProductName, "%s", ReportedModel().c_str());
      std::snprintf(info->strFirmware, sizeof info->strFirmware, "%s", ReportedFirmware().c_str());
      return 0;
    };
    // Each double is built around the base fixture's own object, so values scripted in cam_ can
    // still be used next to the lists scripted here. The camera object receives raw pointers,
    // while the unique_ptr members keep the doubles.
    forwarding_ = std::make_unique<capstest::ScriptedForwarding>(&forwarder_);
    services2_ = std::make_unique<capstest::ScriptedServices>(&services_);
    CKVCamera::m_pZSDKAPI = forwarding_.get();
    camera_->m_pCameraServices = services2_.get();
  }
  void TearDown() override {
    // The entry point is a static member and would carry over into the next test.
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
    ScriptedCameraTest::TearDown();
  }
  // Starts from cleared flags, so nothing of the previous kind remains set when a test loops over
  // kinds. Lists stored in the profile and keys already scheduled are not removed by this call.
  void Use(Kind kind, const char* firmware = "1.00") {
    caps_->m_Flags1 = {};
    caps_->m_Flags2 = {};
    ReportedModel() = kind == Kind::kDrisk ? DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE) : "Testo";
    ReportedFirmware() = firmware;
    if (kind == Kind::kCameraLists) {
      caps_->m_Flags1.IsUseCameraCapInfoSupport = 1;
      caps_->m_Flags2.IsErrorAnalyseAddictionSupport = 1;
    }
    // Both list kinds have priority-mode integration; the Drisk model is the one left without it.
    if (kind != Kind::kDrisk) caps_->m_Flags1.IsPriorityModeIntegrationSupport = 1;
    if (kind == Kind::kProfileLists) {
      caps_->m_Flags1.IsWBColorTempStepSupport = 1;
      caps_->List("PerformanceSettings", {3, 4, 5, 1, 2});
      caps_->List("CapNumberFocusPoint", {3, 9, 4});
    }
    // Cleared last, so that the log a test compares begins after the set-up.
    forwarding_->ClearLog();
  }
  // Adds keys to those already scheduled. A capability read of a key missing from m_KeyMap answers
  // null without asking the camera, so a test that expects a camera call has to schedule its key
  // first. The map is changed under m_csCamera.
  void Schedule(std::initializer_list<const char*> keys) {
    KorvaneLRLockGuard hold(camera_->m_csCamera);
    for (const char* key : keys) camera_->m_KeyMap.insert(key, false);
  }
  // Wraps the returned record, which the caller owns, so that it is freed at the end of the test's
  // scope. Null means that no record was made. Callers that do not pass error get a local one
  // whose value is dropped.
  std::unique_ptr<DeviceCapInfo> Caps(const char* key, long timeoutMs = 0, signed char avoidForceMode = 0,
                                      long* error = nullptr) {
    long ignored = -7;
    return std::unique_ptr<DeviceCapInfo>(
        camera_->GetCameraCapsInfo(key, error ? error : &ignored, timeoutMs, avoidForceMode));
  }

  CapsProfile* caps_ = nullptr;  // owned by the camera object
  std::unique_ptr<capstest::ScriptedForwarding> forwarding_;
  std::unique_ptr<capstest::ScriptedServices> services2_;
};

TEST_F(CameraCaps, ABusyCameraIsAskedOnceWithoutTimeOutAndTwiceInCameraCapabilityMode) {
  // In camera-capability mode a busy camera gets two attempts whatever the time-out. Otherwise the
  // time-out decides: 0 gives one attempt, and 100 ms gives 11, which matches one attempt at the
  // start and one for each 10 ms that follows.
  const struct {
    Kind model;
    long timeoutMs;
    int attempts;
  } cases[] = {{Kind::kProfileLists, 0, 1}, {Kind::kCameraLists, 0, 2}, {Kind::kProfileLists, 100, 11},
               {Kind::kCameraLists, 100, 2}};
  for (const auto& c : cases) {
    Use(c.model);
    Schedule({"AEMode"});
    // The three parts are the values, how many attempts fail first, and the error they fail with.
    // 100 failures are more than any row uses up, so the list is never reached.
    forwarding_->SetList("AEMode", {{6, 1}, 100, capstest::kBusy});
    long error = 0;
    EXPECT_EQ(Caps("AEMode", c.timeoutMs, 0, &error), nullptr) << static_cast<int>(c.model) << " " << c.timeoutMs;
    EXPECT_EQ(forwarding_->Attempts("AEMode"), c.attempts) << static_cast<int>(c.model) << " " << c.timeoutMs;
    EXPECT_EQ(error, capstest::kBusy);
  }
}

TEST_F(CameraCaps, ACameraThatStopsBeingBusyAnswersWithinTheTimeOut) {
  Use(Kind::kProfileLists);
  Schedule({"AEMode"});
  forwarding_->SetList("AEMode", {{4, 6, 99, 1}, 2, capstest::kBusy});
  auto caps = Caps("AEMode", 1000);
  ASSERT_NE(caps, nullptr);
  EXPECT_EQ(forwarding_->Attempts("AEMode"), 4) << "two busy attempts, then the count and the values";
  // Form 1 goes with a list read from the camera. The focus range test below expects form 2, with
  // m_lRange filled, and the fixed FocusMode list has form 0.
  EXPECT_EQ(caps->m_nForm, 1u);
  // The camera reported 4, 6, 99, 1. The values that have a row are put in the order 6, 4, 1; 99
  // has none, so it goes last and its name is empty.
  EXPECT_EQ(caps->m_vecValue, (std::vector<long>{6, 4, 1, 99})) << "AE modes are always sorted into table order";
  EXPECT_EQ(caps->m_vecValueName, Names({"KVCamera_AEMode_P", "KVCamera_AEMode_S", "KVCamera_AEMode_M", ""}));
}

TEST_F(CameraCaps, ForceModeIsTriedOnceUnlessTheCallerAvoidsIt) {
  Use(Kind::kCameraLists);
  Schedule({"DriveMode"});
  forwarding_->SetList("DriveMode", {{4, 2}, 1, capstest::kNeedsForceMode});
  // The 1 forbids force mode: the first refusal ends the read after a single attempt.
  EXPECT_EQ(Caps("DriveMode", 0, 1), nullptr) << "avoided under error analysis";
  EXPECT_EQ(services2_->forceModeSwitches, 0);
  EXPECT_EQ(forwarding_->Attempts("DriveMode"), 1);

  // Scripted again because the read above used up the one refusal; this time the switch to force
  // mode has to get past it.
  forwarding_->SetList("DriveMode", {{4, 2}, 1, capstest::kNeedsForceMode});
  auto caps = Caps("DriveMode", 0, 0);
  ASSERT_NE(caps, nullptr);
  EXPECT_EQ(services2_->forceModeSwitches, 1);
  EXPECT_EQ(caps->m_vecValueName, Names({"KVCamera_DriveMode_S", "KVCamera_DriveMode_CH"}));
}

TEST_F(CameraCaps, KeysWithoutARowFailAtOnce) {
  Use(Kind::kProfileLists);
  // Both keys are scheduled, so the null answers below cannot come from the schedule check.
  Schedule({"TransparentFrameInfo", "ImageFormat"});
  long error = -7;
  forwarding_->SetList("AEMode", {{6}, 100, capstest::kBusy});  // a stale busy error waits in the camera
  // Called directly on the double to leave a busy error behind. A read that looked at the last
  // error without having made a call would take it for its own and retry for 5000 ms.
  forwarding_->KLR_CapAEMode(&error, nullptr);
  forwarding_->ClearLog();
  EXPECT_EQ(Caps("TransparentFrameInfo", 5000), nullptr);
  EXPECT_EQ(Caps("ImageFormat", 5000), nullptr) << "a list only the camera-capability mode reads";
  EXPECT_TRUE(forwarding_->Log().empty()) << "never retried on the stale error number";
}

TEST_F(CameraCaps, TheFocusRangeIsReadInManualFocusAndTheFocusModePutBack) {
  // Row by row: a camera in 0x8002 is switched to manual focus (1), read, and switched back. One
  // already in manual focus is not written at all. If the focus mode cannot be read, there would
  // be nothing to put back, so the range is read in the mode as it stands. In the last row the
  // restore fails twice; the error is asked after each failure and the third write succeeds.
  const struct {
    long mode;
    long readResult;
    int restoreFailures;
    std::vector<std::string> log;
  } cases[] = {
      {0x8002, 0, 0, {"get 0x2202", "set 0x2201 0x1", "cap 0x2259 in 0x1", "set 0x2201 0x8002"}},
      {0x1, 0, 0, {"get 0x2202", "cap 0x2259 in 0x1"}},
      {0x8002, -1, 0, {"get 0x2202", "cap 0x2259 in 0x8002"}},
      {0x8001, 0, 2,
       {"get 0x2202", "set 0x2201 0x1", "cap 0x2259 in 0x1", "set 0x2201 0x8001", "error?", "set 0x2201 0x8001",
        "error?", "set 0x2201 0x8001"}},
  };
  for (const auto& c : cases) {
    Use(Kind::kCameraLists);
    Schedule({"FocusPos"});
    forwarding_->focusMode = c.mode;
    forwarding_->focusModeReadResult = c.readResult;
    forwarding_->focusRestoreFailures = c.restoreFailures;
    auto caps = Caps("FocusPos");
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->m_nForm, 2u);
    // m_lRange holds the range in place of a value list: 64 and 0x10000 in the first two elements
    // and 10 in the fourth.
    EXPECT_EQ(caps->m_lRange[0], 64);
    EXPECT_EQ(caps->m_lRange[1], 0x10000);
    EXPECT_EQ(caps->m_lRange[3], 10);
    EXPECT_EQ(forwarding_->Log(), c.log) << std::hex << c.mode;
    // Checked for each row, since a read that left the camera in manual focus would change the
    // user's setting.
    EXPECT_EQ(forwarding_->focusMode, c.mode) << "the user's focus mode is back";
  }
}

// The manual focus of a focus range read is a moment's: a settings block read in it would keep
// manual focus as the user's, one written in it would have its focus mode put back to the old one.
TEST_F(CameraCaps, ASettingsBlockIsNeverTransferredWhileTheFocusRangeReadHoldsManualFocus) {
  Use(Kind::kCameraLists);
  Schedule({"FocusPos"});
  forwarding_->focusMode = 0x8002;
  // Whether another thread could start a transfer now: it may not while the other side runs.
  auto transferFree = [this] {
    // The probe needs a thread of its own: the calling thread may hold the lock already, and its
    // own try_lock would not tell whether others are kept out. get() waits for the answer, so the
    // lock is tested at the moment of the call.
    return std::async(std::launch::async, [this] {
             if (!camera_->m_focusSwitchAndBlockTransfer.try_lock()) return false;
             // Given back at once on the same thread, so the probe does not itself block the
             // transfer it asks about.
             camera_->m_focusSwitchAndBlockTransfer.unlock();
             return true;
           }).get();
  };
  std::thread reader;
  forwarding_->duringFocusRange = [&] {
    EXPECT_FALSE(transferFree()) << "a block transfer may start in manual focus";
    // Started inside the hook, while the range read still holds the lock, but not joined there:
    // the thread waits for that lock, and joining it here would keep both sides waiting forever.
    reader = std::thread([this] {
      long size = 0;
      camera_->GetCameraBackupSettings(nullptr, &size, 0);
      unsigned char block[4] = {};
      camera_->SetCameraBackupSettings(block, sizeof block, 0, nullptr);
    });
  };
  ASSERT_NE(Caps("FocusPos"), nullptr);
  // The log is complete only after this join. Both block calls then show 0x8002, the restored
  // mode, and not the temporary 0x1.
  reader.join();
  EXPECT_EQ(forwarding_->Log(), (std::vector<std::string>{"get 0x2202", "set 0x2201 0x1", "cap 0x2259 in 0x1",
                                                          "set 0x2201 0x8002", "block get in 0x8002",
                                                          "block set in 0x8002"}));

  // And a focus range read waits for a transfer under way.
  forwarding_->duringFocusRange = nullptr;
  forwarding_->duringBlockTransfer = [&] { EXPECT_FALSE(transferFree()) << "a focus switch may start now"; };
  long size = 0;
  EXPECT_EQ(camera_->GetCameraBackupSettings(nullptr, &size, 0), 0);
  // The hook refers to transferFree, a local of this test, so it is removed before that local
  // goes.
  forwarding_->duringBlockTransfer = nullptr;
}

TEST_F(CameraCaps, AnEmptyFocusRangeIsNoRecordAndTheDriskModelHasNone) {
  Use(Kind::kCameraLists);
  Schedule({"FocusPos"});
  // An all-zero range counts as no answer: the read gives null, yet the focus mode has to be back
  // at 0x8002 as after a successful read.
  std::fill(std::begin(forwarding_->focusRange), std::end(forwarding_->focusRange), 0);
  EXPECT_EQ(Caps("FocusPos"), nullptr);
  EXPECT_EQ(forwarding_->focusMode, 0x8002);
  Use(Kind::kDrisk);
  Schedule({"FocusPos"});
  EXPECT_EQ(Caps("FocusPos"), nullptr);
  // For this model the key is turned down before the camera is asked, so not even the focus mode
  // is read or switched.
  EXPECT_TRUE(forwarding_->Log().empty());
}

TEST_F(CameraCaps, NamingFollowsTheCameraCapabilityMode) {
  const struct {
    Kind model;
    std::vector<long> values;
    std::vector<std::string> names;
  } cases[] = {
      {Kind::kCameraLists, {6, 4, 1, 99}, Names({"KVCamera_AEMode_P", "KVCamera_AEMode_S", "KVCamera_AEMode_M", ""})},
      {Kind::kProfileLists, {4, 6, 99, 1}, Names({"KVCamera_AEMode_S", "KVCamera_AEMode_P", "", "KVCamera_AEMode_M"})},
  };
  for (const auto& c : cases) {
    Use(c.model);
    DeviceCapInfo caps;
    // The same four values for both kinds. In camera-capability mode they are sorted and 99, which
    // has no row, goes last; for the profile kind they stay in place and 99 gets an empty name
    // where it stands.
    caps.m_vecValue = {4, 6, 99, 1};
    camera_->SetValue2Name(CapNameValue_AEMode, &caps, false);
    EXPECT_EQ(caps.m_vecValue, c.values) << static_cast<int>(c.model);
    EXPECT_EQ(caps.m_vecValueName, c.names) << static_cast<int>(c.model);
    // A fresh record, because the first call may have reordered the other one. With true as the
    // last argument the order stays for both kinds.
    DeviceCapInfo kept;
    kept.m_vecValue = {4, 6, 99, 1};
    camera_->SetValue2Name(CapNameValue_AEMode, &kept, true);
    EXPECT_EQ(kept.m_vecValue, (std::vector<long>{4, 6, 99, 1})) << "the camera's order kept on request";
  }
}

TEST_F(CameraCaps, CameraListsAreNamedAndOrderedPerKey) {
  Use(Kind::kCameraLists);
  Schedule({"ShutterSpeed", "Sensitivity", "WBColorTemp", "ImageSize", "FaceEyeDetectionSetting", "DynamicRange",
            "Aperture"});
  forwarding_->SetList("ShutterSpeed", {{1587401, 122, 44194, 1000000}});
  forwarding_->SetList("Sensitivity", {{-10, 100, 200}});
  forwarding_->SetList("WBColorTemp", {{5000, 2500, 10000}});
  // ImageSize and FaceEyeDetectionSetting are scripted under a number instead of their key; the
  // reads of those two keys below are answered from these lists.
  forwarding_->SetList("0x2180", {{4, 14, 999}});
  forwarding_->SetList("0x223d", {{1, 2}});
  forwarding_->SetList("DynamicRange", {{100, 65535}});
  forwarding_->SetList("Aperture", {{280, 1100, 95}});

  auto shutter = Caps("ShutterSpeed");
  ASSERT_NE(shutter, nullptr);
  EXPECT_EQ(shutter->m_vecValue, (std::vector<long>{122, 1000000, 1587401, 44194}));
  EXPECT_EQ(shutter->m_vecValueName, Names({"KVCamera_ShutterSpeed_1_8000", "KVCamera_ShutterSpeed_1",
                                            "KVCamera_ShutterSpeed_1P5", ""}))
      << "the camera-capability copy lists 1587401 once, without its 1P6 row";
  auto iso = Caps("Sensitivity");
  ASSERT_NE(iso, nullptr);
  // Sensitivities come out in descending order, which puts the negative value last; the colour
  // temperatures below come out ascending.
  EXPECT_EQ(iso->m_vecValue, (std::vector<long>{200, 100, -10}));
  auto kelvin = Caps("WBColorTemp");
  ASSERT_NE(kelvin, nullptr);
  EXPECT_EQ(kelvin->m_vecValue, (std::vector<long>{2500, 5000, 10000}));
  auto sizes = Caps("ImageSize");
  ASSERT_NE(sizes, nullptr);
  // 14 comes before 4 because the order is that of the name table, not of the numbers. 999 has no
  // row and ends the list without a name.
  EXPECT_EQ(sizes->m_vecValue, (std::vector<long>{14, 4, 999}));
  EXPECT_EQ(sizes->m_vecValueName, Names({"KVCamera_ImageSize_L_4_3", "KVCamera_ImageSize_M_3_2", ""}));
  auto eye = Caps("FaceEyeDetectionSetting");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->m_vecValue, (std::vector<long>{1, 2})) << "face/eye lists keep the camera's order";
  EXPECT_EQ(eye->m_vecValueName, Names({"KVCamera_FaceEyeDetection_OFF", "KVCamera_FaceEyeDetection_AUTO"}));
  auto aperture = Caps("Aperture");
  ASSERT_NE(aperture, nullptr);
  // The values are f-numbers times 100: 280 gives 2.8, 1100 gives 11 without decimals, and 95
  // gives 0.95.
  EXPECT_EQ(aperture->m_vecValueName, Names({"2.8", "11", "0.95"}));
}

TEST_F(CameraCaps, ProfileListsOutsideCameraCapabilityMode) {
  Use(Kind::kProfileLists);
  Schedule({"PerformanceSettings", "WBColorTemp", "Mode", "FocusMode"});
  forwarding_->SetList("WBColorTemp", {{5000, 2500}});
  auto performance = Caps("PerformanceSettings");
  ASSERT_NE(performance, nullptr);
  // The list comes from the profile, where Use stored it as 3, 4, 5, 1, 2; it is not sorted on the
  // way.
  EXPECT_EQ(performance->m_vecValue, (std::vector<long>{3, 4, 5, 1, 2}));
  EXPECT_EQ(performance->m_vecValueName[0], "KVCamera_Performance_Boost_LowLight");
  auto kelvin = Caps("WBColorTemp");
  ASSERT_NE(kelvin, nullptr);
  EXPECT_EQ(kelvin->m_vecValueName, Names({"2500K", "5000K"})) << "colour-temperature steps are formatted";
  auto focus = Caps("FocusMode");
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->m_nForm, 0u);
  // The same three modes would be expected whatever the camera reports, as the list is fixed here.
  // No list is scripted for this key.
  EXPECT_EQ(focus->m_vecValue, (std::vector<long>{0x8001, 0x8002, 1}));
  const std::vector<std::string> log = forwarding_->Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "cap 0x2209"), 0) << "the fixed list needs no camera call";
}

TEST_F(CameraCaps, DriskAFListsChangeAfterFirmware311) {
  // 3.11 still has the old list and 3.12 is the first with the new one. The two indices are
  // positions in that list: in {0x8001, 2} the value 2 is at 1 and 0x8003 is absent, hence -1; in
  // the new list 0x8003 is at 2 and the value 2 is absent.
  const struct {
    const char* firmware;
    std::vector<long> values;
    long multiIndex, wideIndex;
  } cases[] = {{"3.11", {0x8001, 2}, 1, -1}, {"3.12", {0x8001, 0x8002, 0x8003}, -1, 2}};
  for (const auto& c : cases) {
    Use(Kind::kDrisk, c.firmware);
    DeviceCapMap map;
    camera_->GetFocusSettingCaps(&map);
    ASSERT_NE(map["AFMode"], nullptr) << c.firmware;
    EXPECT_EQ(map["AFMode"]->m_vecValue, c.values) << c.firmware;
    EXPECT_EQ(camera_->GetCmbIndex(0x2204, 2), c.multiIndex) << c.firmware;
    EXPECT_EQ(camera_->GetCmbIndex(0x2204, 0x8003), c.wideIndex) << c.firmware;
    ASSERT_NE(map["FaceDetectionSetting"], nullptr);
    EXPECT_EQ(map["NumberFocusPoint"], nullptr) << "the Drisk model leaves the focus points alone";
  }
}

TEST_F(CameraCaps, ComboIndicesByGetFunction) {
  Use(Kind::kProfileLists);
  EXPECT_EQ(camera_->GetCmbIndex(0x4004, 4), 3);
  EXPECT_EQ(TableRows(CapNameValue_DateTimeDispFormat), 4u);
  // -1 covers both kinds of miss: a value that is not in the list here, and a function number
  // without a list in the next line.
  EXPECT_EQ(camera_->GetCmbIndex(0x2136, 7), -1);
  EXPECT_EQ(camera_->GetCmbIndex(0x1234, 1), -1);
  EXPECT_EQ(camera_->GetCmbIndex(0x2202, 0x8002), 1) << "with priority-mode integration AF-C is listed";
  EXPECT_EQ(camera_->GetCmbIndex(0x2256, 1), 3);
  // The index follows the AF mode list {0x8001, 0x8002, 0x8003} expected for this kind, so the
  // last entry is at 2.
  EXPECT_EQ(camera_->GetCmbIndex(0x2204, 0x8003), 2);
}

TEST_F(CameraCaps, GroupFillersGiveEmptyMapsTheirKeySets) {
  Use(Kind::kProfileLists);
  // Pointers to member functions let one loop run the group fillers. Just the keys are compared: a
  // filler adds its whole key set even where a key has no record.
  const struct {
    void (CKVCamera::*fill)(DeviceCapMap*);
    std::vector<std::string> keys;
  } cases[] = {
      {&CKVCamera::GetImageQualitySettingsCaps,
       Names({"AIAssist", "BlackImageTone", "BlueEffect", "ClarityMode", "Color", "ColorMonochrome", "ColorSpace",
              "DRangePriorityEx", "DynamicRange", "FilmSimulation", "GrainEffect", "HighLightTone", "ImageFormat",
              "ImageQuality", "ImageSize", "LocalToneMapping", "LongExposureNR", "NoiseReducation",
              "PortraitEnhancer", "RAWCompression", "Shadowing", "ShadowTone", "Sharpness", "SmoothSkinEffect",
              "WideDynamicRange"})},
      {&CKVCamera::GetFocusSettingCaps,
       Names({"AFMode", "FaceDetectionSetting", "FaceEyeDetectionSetting", "FocusLimiterMode", "FocusMode",
              "FocusSizeSingle", "FocusSizeZone", "NumberFocusPoint", "SubjectDetectionSetting"})},
      {&CKVCamera::GetShootingSettingsCaps,
       Names({"CropMode", "DigitalTeleconverter", "DriveMode", "ISMode", "MeteringMode", "SportsFinderMode"})},
      {&CKVCamera::GetSetUpCaps,
       Names({"DateTimeDispFormat", "DispMMode", "FrameGuideMode", "LensZoomSpeed", "MaskSetting",
              "PerformanceSettings", "TransparentFrameInfo"})},
      {&CKVCamera::GetBatteryCaps, Names({"BatteryDisplayType"})},
  };
  for (const auto& c : cases) {
    DeviceCapMap map;
    (camera_.get()->*c.fill)(&map);
    std::vector<std::string> keys;
    for (const auto& e : map) keys.push_back(e.first);
    std::vector<std::string> expected = c.keys;
    // The lists above are written for reading; the map gives its keys in byte order. ShadowTone,
    // for example, comes before Shadowing there, because a capital T is lower than a small i.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
  }
}

TEST_F(CameraCaps, FixedListsOutsideCameraCapabilityMode) {
  Use(Kind::kProfileLists);
  DeviceCapMap focus;
  camera_->GetFocusSettingCaps(&focus);
  ASSERT_NE(focus["FaceEyeDetectionSetting"], nullptr);
  // The value 1 appears twice, as OFF and as OFFOFF, so these two entries can be told apart by
  // position or name but not by value.
  EXPECT_EQ(focus["FaceEyeDetectionSetting"]->m_vecValue, (std::vector<long>{2, 3, 4, 1, 1}));
  EXPECT_EQ(focus["FaceEyeDetectionSetting"]->m_vecValueName[3], "KVCamera_FaceEyeDetection_OFF");
  EXPECT_EQ(focus["FaceEyeDetectionSetting"]->m_vecValueName[4], "KVCamera_FaceEyeDetection_OFFOFF");
  ASSERT_NE(focus["NumberFocusPoint"], nullptr);
  EXPECT_EQ(focus["AFMode"]->m_vecValue, (std::vector<long>{0x8001, 0x8002, 0x8003}));

  DeviceCapMap shooting;
  camera_->GetShootingSettingsCaps(&shooting);
  ASSERT_NE(shooting["MeteringMode"], nullptr);
  EXPECT_EQ(shooting["MeteringMode"]->m_vecValue, (std::vector<long>{1, 3, 4, 2}));
  // Counted before the lookup in the next line, since operator[] would add a missing key and hide
  // the difference between an absent key and a key without a record.
  EXPECT_EQ(shooting.count("DigitalTeleconverter"), 1u);
  EXPECT_EQ(shooting["DigitalTeleconverter"], nullptr);
}

TEST_F(CameraCaps, FocusPointTableFromTheProfile) {
  Use(Kind::kProfileLists);
  // The caller owns the array, so it is held in a unique_ptr for arrays. No length is returned:
  // the rows end at the first one whose nameKey is null.
  std::unique_ptr<CapsNameValue[]> points(camera_->GetCapsNumberFocusPoint());
  std::vector<std::string> keys;
  for (const CapsNameValue* row = points.get(); row->nameKey; ++row) keys.push_back(row->nameKey);
  // The profile holds three values, 3, 9 and 4, but the table has two rows: a value without a row
  // of its own is left out.
  EXPECT_EQ(keys, Names({"KVCamera_FocusPoint_13X9", "KVCamera_FocusPoint_25X17"}));
  EXPECT_FALSE(camera_->GetFocusAreaCameraCapInfo(nullptr));
  // The assignment binds before the comma, so the lambda writes 0 to *connected and then returns
  // 0: the call succeeds and reports that no camera is there.
  CKVCamera::m_pfnIsCameraConnect = [](_KORVANELR_INFO**, char* connected) { return *connected = 0, 0; };
  std::unique_ptr<CapsNameValue[]> none(camera_->GetCapsNumberFocusPoint());
  EXPECT_EQ(none[0].nameKey, nullptr) << "without a camera only the end row";
}

TEST_F(CameraCaps, MapsFromTheEmptyCacheKeepTheDefaultKeysWithoutRecords) {
  Use(Kind::kProfileLists);
  DeviceCapMap map;
  // The 1 asks for the cached records. The cache is still empty, so the map gets its default keys
  // with null records and no camera call is made.
  camera_->GetDeviceCaps(&map, 1, kRunningNone, 0);
  EXPECT_EQ(map.size(), 43u);
  EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](const auto& e) { return e.second == nullptr; }));
  EXPECT_TRUE(forwarding_->Log().empty());
}

TEST_F(CameraCaps, ChangeReadsInCameraCapabilityModeOnlyMakeTheKeyPresent) {
  Use(Kind::kCameraLists);
  Schedule({"ISMode"});
  DeviceCapMap map;
  // A record placed beforehand has to survive: the pointer is compared, so replacing it by an
  // equal copy would fail too.
  map["ISMode"] = new DeviceCapInfo;
  DeviceCapInfo* kept = map["ISMode"];
  EXPECT_EQ(camera_->GetPropertyCapsForDevicePropChange(&map, "ISMode"), 0);
  EXPECT_EQ(map["ISMode"], kept);
  // CropMode is neither scheduled nor scripted, yet the call succeeds and adds the key.
  EXPECT_EQ(camera_->GetPropertyCapsForDevicePropChange(&map, "CropMode"), 0);
  EXPECT_EQ(map.count("CropMode"), 1u);
  EXPECT_TRUE(forwarding_->Log().empty());
}

// The live-view calls of a capability read, in order.
std::vector<std::string> LiveViewCalls(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  // rfind with position 0 is a test for a prefix. The first prefix takes in the stop (0x3302) and
  // the start (0x3301), the second the zoom writes with their value; the zoom read has to match
  // exactly.
  for (const std::string& line : log)
    if (line.rfind("set 0x330", 0) == 0 || line.rfind("set 0x3327", 0) == 0 || line == "get 0x3328") out.push_back(line);
  return out;
}

TEST_F(CameraCaps, ACacheRebuildInLiveViewStopsItAndTakesTheZoomToOneAndBack) {
  // The full sequence stops live view, reads the zoom (3), sets it to 1 for the reads, puts 3 back
  // and starts live view. A camera with seamless live view skips all but the zoom read, unless
  // interval shooting is running.
  const struct {
    bool seamless;
    RunningFunction fn;
    std::vector<std::string> calls;
  } cases[] = {
      {false, kRunningNone, {"set 0x3302", "get 0x3328", "set 0x3327 0x1", "set 0x3327 0x3", "set 0x3301"}},
      {true, kRunningNone, {"get 0x3328"}},
      {true, kRunningIntervalShooting, {"set 0x3302", "get 0x3328", "set 0x3327 0x1", "set 0x3327 0x3", "set 0x3301"}},
  };
  for (const auto& c : cases) {
    Use(Kind::kCameraLists);
    caps_->m_Flags2.IsLiveviewSeanlessSupport = c.seamless;
    Schedule({"AEMode"});
    services2_->liveView = true;
    forwarding_->zoom = 3;
    forwarding_->SetList("AEMode", {{6, 4}});
    camera_->GetCameraCaps(c.fn, 0);
    EXPECT_EQ(LiveViewCalls(forwarding_->Log()), c.calls) << c.seamless << " " << c.fn;
    // The cache is shared between threads and is read under its lock, which is released at the end
    // of each round, before the next rebuild.
    KorvaneLRLockGuard hold(camera_->m_csCapsCache);
    // The size is checked before the lookups below, because looking up a missing key would add it
    // and change the count.
    EXPECT_EQ(camera_->m_CapsCache.size(), 46u);
    ASSERT_NE(camera_->m_CapsCache["AEMode"], nullptr);
    EXPECT_EQ(camera_->m_CapsCache["AEMode"]->m_vecValueName, Names({"KVCamera_AEMode_P", "KVCamera_AEMode_S"}));
    EXPECT_EQ(camera_->m_CapsCache["TransparentFrameInfo"], nullptr);
  }
}

// A rebuild asked while a zoom on another thread holds the restart of live view neither stops nor
// starts live view (it would land inside the zoom's) and keeps the cache; the next condition pass
// rebuilds it.
TEST_F(CameraCaps, ARebuildAskedWhileAZoomHoldsTheRestartIsMadeByTheNextPass) {
  Use(Kind::kCameraLists);
  Schedule({"AEMode"});
  services2_->liveView = true;
  forwarding_->zoom = 3;
  forwarding_->SetList("AEMode", {{6, 4}});
  {
    // Taken by this thread, while the rebuild below runs on another one and so meets a restart
    // held elsewhere. The inner scope ends the hold, and the cache lock with it, before the
    // condition pass.
    CKVCamera::LiveViewRestartHold hold(*camera_, true, 1000);
    std::thread pass([&] { camera_->GetCameraCaps(kRunningNone, 1); });
    // Joined while the hold still lasts, so the rebuild has certainly been turned away before the
    // log and the cache are checked.
    pass.join();
    EXPECT_TRUE(LiveViewCalls(forwarding_->Log()).empty());
    KorvaneLRLockGuard cache(camera_->m_csCapsCache);
    EXPECT_TRUE(camera_->m_CapsCache.empty());
  }
  KVCAMERA_CONDITION record;
  std::memset(&record, 0, sizeof record);
  // The condition read makes up for the postponed rebuild; no second call to GetCameraCaps is
  // needed.
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  EXPECT_EQ(LiveViewCalls(forwarding_->Log()),
            Names({"set 0x3302", "get 0x3328", "set 0x3327 0x1", "set 0x3327 0x3", "set 0x3301"}));
  KorvaneLRLockGuard cache(camera_->m_csCapsCache);
  EXPECT_EQ(camera_->m_CapsCache.size(), 46u);
  ASSERT_NE(camera_->m_CapsCache["AEMode"], nullptr);
  EXPECT_EQ(camera_->m_CapsCache["AEMode"]->m_vecValueName, Names({"KVCamera_AEMode_P", "KVCamera_AEMode_S"}));
}

TEST_F(CameraCaps, ARefreshOfOneKeyPutsTheZoomBack) {
  const struct {
    long zoom;
    std::vector<std::string> calls;
  } cases[] = {{1, {}}, {4, {"set 0x3327 0x1", "set 0x3327 0x4"}}};
  for (const auto& c : cases) {
    Use(Kind::kProfileLists);
    Schedule({"ExposureBias"});
    // The zoom to put back is taken from this member: the expected calls contain no read of
    // 0x3328, and live view is not stopped either. At zoom 1 there is nothing to change, so no
    // call is expected.
    camera_->m_lThroughImageZoom = c.zoom;
    forwarding_->SetList("ExposureBias", {{-10, 0, 10}});
    DeviceCapMap map;
    EXPECT_EQ(camera_->UpdateCameraCapsInfo("ExposureBias", &map), 0);
    EXPECT_EQ(LiveViewCalls(forwarding_->Log()), c.calls) << c.zoom;
    ASSERT_NE(map["ExposureBias"], nullptr);
    EXPECT_EQ(map["ExposureBias"]->m_vecValueName,
              Names({"KVCamera_ExposureBias_-1_3", "KVCamera_ExposureBias_0", "KVCamera_ExposureBias_1_3"}));
  }
}

TEST_F(CameraCaps, TheFocusRangeEntryOfTheCacheIsRefreshedAlone) {
  Use(Kind::kCameraLists);
  services2_->liveView = true;
  forwarding_->zoom = 2;
  Schedule({"FocusPos"});
  camera_->GetFocusPosCaps();
  EXPECT_EQ(LiveViewCalls(forwarding_->Log()),
            Names({"set 0x3302", "get 0x3328", "set 0x3327 0x1", "set 0x3327 0x2", "set 0x3301"}));
  KorvaneLRLockGuard hold(camera_->m_csCapsCache);
  // The cache was empty before, so a size of 1 shows that no other key was read along with the
  // focus range.
  EXPECT_EQ(camera_->m_CapsCache.size(), 1u);
  ASSERT_NE(camera_->m_CapsCache["FocusPos"], nullptr);
  EXPECT_EQ(camera_->m_CapsCache["FocusPos"]->m_nForm, 2u);
}

TEST_F(CameraCaps, MapsFromTheCacheCopyItsRecords) {
  Use(Kind::kProfileLists);
  Schedule({"DynamicRange"});
  forwarding_->SetList("DynamicRange", {{100, 200}});
  // Leaves an ExposureBias entry in the cache, checked at the end, although that key is not
  // scheduled.
  camera_->UpdateExposureBiasCaps();
  {
    KorvaneLRLockGuard hold(camera_->m_csCapsCache);
    long error = 0;
    // The record goes straight into the cache, which keeps the raw pointer from then on. The inner
    // scope releases the lock before GetDeviceCaps reads the cache.
    camera_->m_CapsCache["DynamicRange"] = camera_->GetCameraCapsInfo("DynamicRange", &error, 0, 0);
  }
  DeviceCapMap map;
  map["DynamicRange"] = nullptr;
  map["AEMode"] = nullptr;
  camera_->GetDeviceCaps(&map, 1, kRunningNone, 0);
  ASSERT_NE(map["DynamicRange"], nullptr);
  EXPECT_EQ(map["DynamicRange"]->m_vecValue, (std::vector<long>{100, 200}));
  KorvaneLRLockGuard hold(camera_->m_csCapsCache);
  EXPECT_NE(map["DynamicRange"], camera_->m_CapsCache["DynamicRange"]) << "a copy, owned by the map";
  // AEMode was asked for but has no cached record, so its entry stays null.
  EXPECT_EQ(map["AEMode"], nullptr);
  EXPECT_EQ(camera_->m_CapsCache.count("ExposureBias"), 1u);
}

// A shooting thread saving the user's modes and rebuilding the cache while a controller reads
// copies of both (what the thread sanitizer build checks).
TEST_F(CameraCaps, ModeListsAndTheCacheAreSharedAcrossThreads) {
  Use(Kind::kCameraLists);
  Schedule({"Mode", "AEMode"});
  forwarding_->SetList("Mode", {{2, 3, 129}});
  forwarding_->SetList("AEMode", {{6, 4}});
  // Atomic because one thread sets it while the other polls it. The controller keeps reading until
  // the 20 rounds are over, so that reads and writes overlap.
  std::atomic<bool> done{false};
  std::thread shooting([&] {
    for (int i = 0; i < 20; ++i) {
      camera_->SaveUserModeCaps();
      camera_->GetCameraCaps(kRunningNone, 0);
    }
    done = true;
  });
  std::thread controller([&] {
    while (!done) {
      std::vector<long> values;
      std::vector<std::string> names;
      camera_->GetUserModeCapsValue(values);
      camera_->GetUserModeCapsNames(names);
      DeviceCapMap map;
      camera_->GetDeviceCaps(&map, 1, kRunningNone, 0);
    }
  });
  shooting.join();
  controller.join();
  // Read again after both threads have ended. The copies taken in the loop are not compared, as
  // they may date from before the first save.
  std::vector<long> values;
  std::vector<std::string> names;
  camera_->GetUserModeCapsValue(values);
  camera_->GetUserModeCapsNames(names);
  EXPECT_EQ(values, (std::vector<long>{2, 3, 129}));
  EXPECT_EQ(names, Names({"KVCamera_Mode_StillC1", "KVCamera_Mode_StillC2", "KVCamera_Mode_StillFilter"}));
}

TEST_F(CameraCaps, ExposureModesAreTheFourFixedOnes) {
  Use(Kind::kProfileLists);
  // Starts with 99 to show that the call replaces what the caller's list holds instead of adding
  // to it.
  std::vector<long> values{99};
  std::vector<std::string> names;
  camera_->GetAllAEModeCaps(values, names);
  EXPECT_EQ(values, (std::vector<long>{6, 4, 3, 1}));
  EXPECT_EQ(names, Names({"KVCamera_AEMode_P", "KVCamera_AEMode_S", "KVCamera_AEMode_A", "KVCamera_AEMode_M"}));
  // Starts as x, so the empty name for drive mode -1 must have been written by the call.
  std::string name = "x";
  camera_->SetUserDriveMode(-1);
  camera_->GetUserDriveModeName(name);
  EXPECT_EQ(name, "");
  camera_->SetUserDriveMode(2);
  camera_->GetUserDriveModeName(name);
  EXPECT_EQ(name, "KVCamera_DriveMode_CH");
}

TEST_F(CameraCaps, KeysOutsideTheScheduleHaveNoCapabilities) {
  Use(Kind::kProfileLists);
  // The camera would answer this list at once, so the null below comes from the missing key alone.
  // The same script then succeeds as soon as AEMode is scheduled.
  forwarding_->SetList("AEMode", {{6}, 0, 0});
  long error = -7;
  EXPECT_EQ(Caps("AEMode", 5000, 0, &error), nullptr);
  // error keeps its initial -7: a key outside the schedule returns before anything is written to
  // it.
  EXPECT_EQ(error, -7);
  EXPECT_TRUE(forwarding_->Log().empty()) << "no camera call for a key that is not polled";
  Schedule({"AEMode"});
  EXPECT_NE(Caps("AEMode"), nullptr);
}

TEST_F(CameraCaps, FunctionLocksComeFromTheCachedCondition) {
  // IsFunctionLock is true for lock 2 and 3 whatever the API list and the flag say.
  // IsFunctionAllLock needs lock 2 together with the API entry 0x4042 and the flag. The category
  // check needs lock 3 with the same two, and the bit set in the category field: 0x1010 contains
  // 0x10.
  const struct {
    long lock, cat1, cat2;
    bool api, flag;
    bool functionLock, allLock, category2Bit4;
  } cases[] = {
      {3, 0x1, 0x1010, true, true, true, false, true},
      {2, 0x1, 0x1010, true, true, true, true, false},
      {2, 0x1, 0x1010, true, false, true, false, false},
      {3, 0x1, 0x1010, false, true, true, false, false},
      {1, 0x1, 0x1010, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    Use(Kind::kCameraLists);
    camera_->m_AvailableAPI = c.api ? std::vector<long>{0x4042} : std::vector<long>{};
    caps_->m_Flags2.IsFunctionLockSupport = c.flag;
    KVCAMERA_CONDITION condition;
    // Copied, changed and stored back, so that the fields not named here keep their cached values.
    camera_->CopyCondition(&condition);
    condition.FunctionLock = c.lock;
    condition.FunctionLockStatus = 0;
    condition.FunctionCategoryLock1 = c.cat1;
    condition.FunctionCategoryLock2 = c.cat2;
    condition.FunctionCategoryLock3 = 0;
    condition.FunctionCategoryLockStatus = 0;
    camera_->StoreCondition(condition);
    EXPECT_EQ(camera_->IsFunctionLock(), c.functionLock) << c.lock;
    EXPECT_EQ(camera_->IsFunctionAllLock(), c.allLock) << c.lock;
    EXPECT_EQ(camera_->IsFunctionCategoryLock("FunctionCategoryLock2", 0x10), c.category2Bit4) << c.lock;
    // 0x1010 has the bit 0x10 but not 0x20. A mask counts as locked only if all its bits are set,
    // so 0x30 is not locked in any row.
    EXPECT_FALSE(camera_->IsFunctionCategoryLock("FunctionCategoryLock2", 0x30));
  }
}

TEST_F(CameraCaps, TheUsersDriveModeIsSavedWithItsList) {
  Use(Kind::kCameraLists);
  Schedule({"DriveMode"});
  // The current drive mode is scripted in cam_, its list in forwarding_; saving with true reads
  // both.
  cam_.values[0xD201] = 4;
  forwarding_->SetList("DriveMode", {{4, 2, 3}});
  EXPECT_EQ(camera_->SaveUserDriveMode(true), 0);
  long mode = 0;
  camera_->GetUserDriveModeValue(mode);
  EXPECT_EQ(mode, 4);
  std::vector<long> values;
  std::vector<std::string> names;
  camera_->GetUserDriveModeCapsValue(values);
  camera_->GetUserDriveModeCapsNames(names);
  EXPECT_EQ(values, (std::vector<long>{4, 2, 3}));
  EXPECT_EQ(names, Names({"KVCamera_DriveMode_S", "KVCamera_DriveMode_CH", "KVCamera_DriveMode_CL"}));

  cam_.values[0xD201] = 2;
  EXPECT_EQ(camera_->SaveUserDriveMode(false), 0);
  camera_->GetUserDriveModeValue(mode);
  EXPECT_EQ(mode, 2);
  camera_->GetUserDriveModeCapsValue(values);
  EXPECT_EQ(values.size(), 3u) << "without the list the saved one stays";

  forwarding_->SetList("DriveMode", {{}, 0, 0});
  // An empty list makes the save fail, and the failure also clears what was saved before: the mode
  // becomes -1 though the camera still reports 2, and the list is emptied.
  EXPECT_EQ(camera_->SaveUserDriveMode(true), -1);
  camera_->GetUserDriveModeValue(mode);
  EXPECT_EQ(mode, -1);
  camera_->GetUserDriveModeCapsValue(values);
  EXPECT_TRUE(values.empty());
}

TEST_F(CameraCaps, AFCIsReplacedByAFSForAShotAndPutBack) {
  Use(Kind::kCameraLists);
  Schedule({"FocusMode"});
  // Only AF-C (0x8002) is replaced; AF-S and manual focus are not written. The AF-C row has to
  // stay last, because the restore below relies on the marker 0x8001 that it leaves behind.
  const struct {
    long mode;
    bool written;
  } cases[] = {{0x8001, false}, {1, false}, {0x8002, true}};
  for (const auto& c : cases) {
    forwarding_->focusMode = c.mode;
    forwarding_->ClearLog();
    // 1 stands for nothing replaced. It is set again for each row, so a marker left by an earlier
    // row cannot pass for a new one.
    camera_->m_lFocusModeReplaced = 1;
    EXPECT_EQ(camera_->SetFocusModeAFSByAFC(), 0);
    const std::vector<std::string> log = forwarding_->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "set 0x2201 0x8001"), c.written ? 1 : 0) << std::hex << c.mode;
    EXPECT_EQ(camera_->m_lFocusModeReplaced, c.written ? 0x8001 : 1);
  }
  // On a common model both restores write AF-C; the marker stays.
  caps_->m_bCommonModel = 1;
  forwarding_->ClearLog();
  EXPECT_EQ(camera_->SetFocusModeAFCFromAFS(), 0);
  // The second restore writes again because the first does not reset the marker; hence the two
  // writes of 0x8002 counted below.
  EXPECT_EQ(camera_->SetFocusModeAFCFromAFS(), 0);
  const std::vector<std::string> log = forwarding_->Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "set 0x2201 0x8002"), 2);
  EXPECT_EQ(camera_->m_lFocusModeReplaced, 0x8001);
  camera_->m_lFocusModeReplaced = 1;
  forwarding_->ClearLog();
  EXPECT_EQ(camera_->SetFocusModeAFCFromAFS(), 0);
  EXPECT_TRUE(forwarding_->Log().empty()) << "nothing was replaced";
}

}  // namespace
