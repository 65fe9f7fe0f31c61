// The camera controller's shooting roads that need a camera state the simulated camera does not
// take (live view running zoomed, release-seamless shooting, a burst, a focus-limiter camera): over
// the camera object on the scripted bundle objects, judged by the ordered calls they logged.
#include <gtest/gtest.h>

#include "controllers/kvt_ctrl_camera.h"
#include "kvt_test_support.h"
#include "scripted_camera_fixture.h"

namespace {


// The controller with its capability cache open to the test.
struct OpenCtrl : KVTCtrlCamera {
  DeviceCapMap& Caps() { return m_mapCaps; }
  DevicePropMap& Values() { return m_mapValues; }
};

class ScriptedShooting : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    scripted::ScriptedCameraTest::SetUp();
    ctrl_ = std::make_unique<OpenCtrl>();
    ctrl_->SetCallback(&ViewRecord::Callback, &view_);
    cam_.values[0xD201] = 0;  // a drive mode the camera reports: single frame
    cam_.values[0xD224] = 0;
    cam_.values[0x500D] = 125;  // a shutter speed, not bulb
    Read("DriveMode");
  }
  // One key read into the camera object's cached condition, as a condition pass would.
  void Read(const char* key) {
    DevicePropValue value;
    camera_->GetDeviceProp(key, &value, 1);
  }
  void TearDown() override {
    ctrl_.reset();
    scripted::ScriptedCameraTest::TearDown();
  }

  ViewRecord view_;
  std::unique_ptr<OpenCtrl> ctrl_;
};

TEST_F(ScriptedShooting, ZoomedLiveViewIsUnzoomedForTheShotAndRestored) {
  cam_.liveView = true;
  camera_->m_lThroughImageZoom = 3;
  camera_->m_lUserAFMode = 0x8002;  // the user shoots in AF-C; live view focuses single point
  cam_.values[0x2202] = 0x8001;     // focus mode AF-S
  EXPECT_EQ(ctrl_->Shoot(), 0);
  // Stopped, unzoomed, the user's AF mode; after the release the live-view AF mode, the zoom and
  // live view back.
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "SetAppStopLiveView", "SetProp 0x3327 1", "SetProp 0x2203 32770",
                             "AppRelease 0x104", "SetProp 0x2203 32769", "SetProp 0x3327 3", "SetAppLiveViewMode 1 1",
                             "SetShootMode 0"}));
  EXPECT_FALSE(ctrl_->IsWillRestartLiveviewFromShoot());
  // The camera object's own 108 comes between this shot's 105 and 106.
  EXPECT_EQ(scripted::Events(), (std::vector<long>{kEventControlsBlocked, kEventReleaseReturned, kEventControlsAllowed}));
}

// The camera object goes and another comes (the tethering service rebuilt) while the process-wide
// controller lives on: it reaches the one of the moment, and none while there is none.
TEST_F(ScriptedShooting, TheControllerReachesTheCameraObjectOfTheMoment) {
  camera_.reset();
  EXPECT_EQ(ctrl_->Shoot(), -1);
  EXPECT_EQ(ctrl_->ShootStop(1), 0);
  camera_ = std::make_unique<CKVCamera>(&service_);
  camera_->m_pCameraServices = &services_;
  profile_ = new scripted::TestProfile;
  camera_->m_pDependent = profile_;
  cam_.log.Clear();
  EXPECT_EQ(ctrl_->Shoot(), 0);
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "AppRelease 0x104", "SetShootMode 0"}));
}

TEST_F(ScriptedShooting, ReleaseSeamlessSingleGivesTheCameraPriorityForTheShot) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  EXPECT_EQ(ctrl_->Shoot(), 0);
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "SetAppCameraPriorityMode 1 500", "AppReleaseEX 0x30003",
                             "SetAppCameraPriorityMode 2 500", "SetShootMode 0"}));
  EXPECT_EQ(cam_.priority, 2);
}

TEST_F(ScriptedShooting, BurstOpensAndADisconnectEndsItFirst) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  cam_.values[0xD201] = 2;  // continuous
  Read("DriveMode");
  EXPECT_EQ(ctrl_->Shoot(), 0);
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "SetAppCameraPriorityMode 1 500", "AppReleaseEX 0x10000",
                             "AppReleaseEX 0x20000", "SetShootMode 4"}));
  EXPECT_TRUE(ctrl_->IsBurstShooting());
  EXPECT_TRUE(ctrl_->IsBurstShootSupport());
  cam_.log.Clear();
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "AppReleaseEX 0x3", "SetAppCameraPriorityMode 2 0"}));
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, KVT_EVENTTYPE_CAMERA_DISCONNECTED}));
}

TEST_F(ScriptedShooting, AFailedCacheRefreshEndsASeamlessShotWithoutEvents) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.values.erase(0x500D);  // the shutter (and its bulb mark) cannot be read for the shot
  EXPECT_EQ(ctrl_->Shoot(), -1);
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "SetShootMode 0"}));
  EXPECT_TRUE(cam_.log.Texts("App").empty());
  EXPECT_TRUE(scripted::Events().empty());
}

TEST_F(ScriptedShooting, WithoutAReadableDriveModeTheSeamlessRoadIsNotTaken) {
  Flags1().IsReleaseSeamlessSupport = 1;
  camera_->resetCameraCondition();
  KVCAMERA_CONDITION blank;
  std::memset(&blank, 0xFF, sizeof blank);
  camera_->StoreCondition(blank);
  EXPECT_EQ(ctrl_->Shoot(), 0);
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "AppRelease 0x104", "SetShootMode 0"}));
  EXPECT_TRUE(cam_.log.Texts("AppReleaseEX").empty());
}

TEST_F(ScriptedShooting, FocusModeOnZoomedLiveViewWithoutTheUserAreaWritesNothing) {
  cam_.liveView = true;
  camera_->m_lThroughImageZoom = 3;
  view_.Take();
  ctrl_->SetFocusMode(0x8002);  // the focus mode cannot be read: no user area
  EXPECT_TRUE(LoggedInOrder({"SetAppStopLiveView", "SetProp 0x3327 1", "SetProp 0x3327 3", "SetAppStartLiveView"}));
  EXPECT_TRUE(cam_.log.Texts("SetProp 0x2201").empty());  // no focus mode written
  EXPECT_EQ(view_.Take().back(), KVT_EVENTTYPE_PROPERTY_CHANGED);
}

TEST_F(ScriptedShooting, NoLockStillUndoesTheTemporaryWideGrid) {
  Read("ReleaseStatus");
  camera_->m_bTemporaryFocusPoint = 1;
  EXPECT_TRUE(ctrl_->UnlockAFAELock());
  // No release; the narrow grid's focus-point count written back.
  EXPECT_TRUE(cam_.log.Texts("AppRelease").empty());
  EXPECT_TRUE(LoggedInOrder({"SetProp 0x2257 1"}));
  EXPECT_EQ(camera_->m_bTemporaryFocusPoint.load(), 0);

  // Switching on needs single-point AF: with AF-C nothing happens, live view is left running.
  cam_.log.Clear();
  cam_.liveView = true;
  KVCAMERA_CONDITION condition;
  camera_->CopyCondition(&condition);
  for (int angle = 0; angle < 5; ++angle) {
    condition.AFMode[angle] = 0x8002;
    condition.AFModeStatus[angle] = 0;
  }
  condition.NumberFocusPoint = 1;
  condition.NumberFocusPointStatus = 0;
  camera_->StoreCondition(condition);
  ctrl_->SetTemporaryFocusPoint25X(true, false);
  EXPECT_TRUE(cam_.log.Texts().empty());
  EXPECT_EQ(camera_->m_bTemporaryFocusPoint.load(), 0);
}

TEST_F(ScriptedShooting, PowerZoomStepsStopAtBothEnds) {
  DeviceCapInfo*& slot = ctrl_->Caps()["LensZoomPos"];
  delete slot;
  slot = new DeviceCapInfo;
  *slot->m_pValueList3 = DeviceCapValueList3{{0, 25, 50, 75, 100}, {1600, 2300, 3500, 5500, 8000}, {}};
  const struct {
    long from;
    LensZoomLevel level;
    long to;
  } rows[] = {{99, kLensZoomTeleLarge, 100}, {100, kLensZoomTeleSmall, 100}, {1, kLensZoomWideLarge, 0},
              {0, kLensZoomWideSmall, 0},    {50, kLensZoomTeleSmall, 51},   {50, kLensZoomWideLarge, 47}};
  for (const auto& row : rows) {
    cam_.values[0xD38C] = row.from;
    cam_.log.Clear();
    scripted::Events().clear();
    ctrl_->LensZoomMove(row.level);
    EXPECT_EQ(cam_.log.Texts("SetLensZoomPos"), std::vector<std::string>{"SetLensZoomPos " + std::to_string(row.to)})
        << row.from;
    EXPECT_EQ(scripted::Events().front(), kEventControlsBlocked);
    EXPECT_EQ(scripted::Events().back(), kEventControlsAllowed);
  }
  cam_.values.erase(0xD38C);  // no readable position: nothing at all
  cam_.log.Clear();
  scripted::Events().clear();
  ctrl_->LensZoomMove(kLensZoomTeleSmall);
  EXPECT_TRUE(cam_.log.Texts("SetLensZoomPos").empty());
  EXPECT_TRUE(scripted::Events().empty());
}

TEST_F(ScriptedShooting, UserModesUnderReleaseSeamlessAndPCPriority) {
  ctrl_->Caps()["Mode"] = new DeviceCapInfo;
  ctrl_->Caps()["Mode"]->m_vecValue = {1, 2, 3};
  EXPECT_EQ(ctrl_->GetModeDeviceCapValues(0), (std::vector<long>{1, 2, 3}));
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  camera_->m_UserModeCapsValue = {7, 8};
  camera_->m_UserModeCapsName = {"seven", "eight"};
  EXPECT_EQ(ctrl_->GetModeDeviceCapValues(0), (std::vector<long>{7, 8}));
  EXPECT_EQ(ctrl_->GetModeDeviceCapNames(0), (std::vector<std::string>{"seven", "eight"}));
}

TEST_F(ScriptedShooting, UnchangedModeStillSetsTheExposureMode) {
  Read("ReleaseStatus");
  ctrl_->Caps()["AEMode"] = new DeviceCapInfo;
  ctrl_->Caps()["AEMode"]->m_vecValue = {1, 3, 4, 6};
  ctrl_->Values()["Mode"].setLogValue(2);
  ctrl_->Values()["Mode"].m_lStatus = 0;
  view_.Take();
  ctrl_->SetModeAndAEMode(2, 2);  // exposure mode 2 is not offered: a refresh, no write
  EXPECT_TRUE(cam_.log.Texts("SetMode").empty());
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED});
  EXPECT_EQ(scripted::Events(), (std::vector<long>{kEventControlsBlocked, kEventControlsAllowed}));
}

TEST_F(ScriptedShooting, CustomSizeOfAPlainWhiteBalanceWritesNothing) {
  view_.Take();
  ctrl_->SetCustomWBSize(1, 3);
  EXPECT_TRUE(cam_.log.Texts("SetProp").empty());
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED});
  SDK_CustomWBArea area{};
  EXPECT_EQ(ctrl_->SetCustomWBMode(0x8007, &area), -1);
  EXPECT_EQ(ctrl_->GetCustomWBSize(0x8008), 1);  // the camera cannot give the area
}

// Events 115 and 116 by the camera's focus limiter, priority and the panel's pin.
struct CommandRow {
  const char* name;
  bool limiter;
  long priority;
  bool pinned;
  bool running;
  std::vector<long> notices;
};

class CommandEvents : public ScriptedShooting, public ::testing::WithParamInterface<CommandRow> {};

TEST_P(CommandEvents, StartAndEnd) {
  const CommandRow& row = GetParam();
  if (row.limiter) Flags1().IsFocusLimiterSupport = 1;
  cam_.priority = row.priority;
  ctrl_->m_bFocusLimiterPanelPinned = row.pinned;
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_COMMAND_START, nullptr);
  EXPECT_EQ(ctrl_->IsCameraCommandRunning(), row.running);
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_COMMAND_END, nullptr);
  EXPECT_FALSE(ctrl_->IsCameraCommandRunning());
  EXPECT_EQ(view_.Take(), row.notices);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandEvents,
    ::testing::Values(CommandRow{"NoLimiter", false, 2, false, false, {}},
                      CommandRow{"CameraPriority", true, 1, false, false, {}},
                      CommandRow{"PCPriority", true, 2, false, true, {115, KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW}},
                      CommandRow{"Pinned", true, 2, true, true, {}}),
    [](const ::testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.name); });

TEST_F(ScriptedShooting, PropertyChangeLeavesTheLimiterAloneWhileACommandRuns) {
  Flags1().IsFocusLimiterSupport = 1;
  cam_.priority = 2;
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_COMMAND_START, nullptr);
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ctrl_->GetFocusLimiterMode(), -1);
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED});

  // Under camera priority without integrated switching the panel is reset, the mode forced to 1.
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_COMMAND_END, nullptr);
  cam_.priority = 1;
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ctrl_->GetFocusLimiterMode(), 1);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, KVT_EVENTTYPE_PROPERTY_CHANGED}));
}

}  // namespace
