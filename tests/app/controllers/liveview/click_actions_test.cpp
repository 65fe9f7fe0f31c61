// What a click on the live image does to the camera over the scripted bundle: the focus-area move,
// focusing and shooting there with their release codes, the focus-bracketing end point, and the
// controls disabled by the preparation enabled again on every road.
#include <gtest/gtest.h>

#include <algorithm>

#include "bracketing_picker_fake.h"
#include "focus_tools_fixture.h"

namespace liveview_test {
namespace {

class ClickActions : public FocusToolsTest {
 protected:
  void SetUp() override {
    FocusToolsTest::SetUp();
    ctrl_->RegisterLiveviewNavLink(&navLink_);
    KVTCtrlLiveviewNav::LiveSelected() = true;
    PutZoomTable();
    SetImageSize(3);
    // The single-point grid of the wide code at 4:3 and frame size 1, read whole.
    profile_->Put("AFAreaPoint", {{{"_VAL", camera_->GetFocusPoint25X()}, {"_PARAM1", camera::kAFModeSinglePoint},
                                   {"_PARAM2", 4}, {"_PARAM3", 3}, {"_PARAM4", 1}, {"AFAREA_POINT_X", 25},
                                   {"AFAREA_POINT_Y", 17}, {"AFAREA_RANGE_MAX_X", 12}, {"AFAREA_RANGE_MIN_X", -12},
                                   {"AFAREA_RANGE_MAX_Y", 8}, {"AFAREA_RANGE_MIN_Y", -8}}});
    SetUserArea(0, 0, 1);
    SetFocusModes(camera::kFocusManual, camera::kAFModeSinglePoint);
    cam_.liveView = true;
    cam_.log.Clear();
  }
  void SetFocusModes(long focusMode, long afMode) {
    EditCondition([&](KVCAMERA_CONDITION& c) {
      c.FocusMode = focusMode, c.FocusModeStatus = 0;
      for (int angle = 0; angle < 5; ++angle) c.AFMode[angle] = afMode, c.AFModeStatus[angle] = 0;
      c.NumberFocusPoint = camera_->GetFocusPoint25X(), c.NumberFocusPointStatus = 0;
    });
    cam_.values[0x2202] = focusMode;  // read directly around a half press
    for (long angle = 0; angle < 5; ++angle) SetFocusArea(angle, SDK_FocusArea{{0, 0, 1}});
  }
  std::vector<std::string> Releases() { return CallsStartingWith({"AppRelease"}); }
  // The controls were disabled and enabled again, in that order, as often.
  ::testing::AssertionResult ControlsBackOn() {
    const std::vector<long>& events = scripted::Events();
    const auto disabled = std::count(events.begin(), events.end(), KVT_EVENTTYPE_CONTROL_DISABLE);
    const auto enabled = std::count(events.begin(), events.end(), KVT_EVENTTYPE_CONTROL_ENABLE);
    const auto lastDisable = std::find(events.rbegin(), events.rend(), KVT_EVENTTYPE_CONTROL_DISABLE);
    const auto lastEnable = std::find(events.rbegin(), events.rend(), KVT_EVENTTYPE_CONTROL_ENABLE);
    if (disabled == 1 && enabled == 1 && lastEnable < lastDisable) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << disabled << " disabled, " << enabled << " enabled";
  }
};

TEST_F(ClickActions, FocusingReleasesByFocusModeAndModel) {
  struct Row {
    long focusMode;
    bool vorel;
    std::vector<std::string> releases;
    bool result;
  } rows[] = {
      {camera::kFocusManual, false, {"AppRelease 0xa000", "AppRelease 0x10"}, true},
      {camera::kAFModeSinglePoint, false, {"AppRelease 0x9300", "AppRelease 0x20"}, true},
      {camera::kAFModeSinglePoint, true, {"AppRelease 0x9100", "AppRelease 0x1"}, true},
      {0x8002, false, {}, false},  // continuous AF: nothing to release
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.focusMode + (row.vorel ? 1 : 0));
    if (row.vorel) ReportVorel();
    SetFocusModes(row.focusMode, camera::kAFModeSinglePoint);
    cam_.log.Clear();
    scripted::Events().clear();
    ASSERT_TRUE(ctrl_->PreProcessingClickOperation(kClickFocus, 1));
    SDK_FocusArea area{{2, 1, 1}};
    EXPECT_EQ(ctrl_->ClickActionInvokeFocusExecution(area), row.result);
    EXPECT_EQ(Releases(), row.releases) << LogText();
    EXPECT_TRUE(ControlsBackOn());
    Model() = "Testo";
  }
}

TEST_F(ClickActions, ShootingReleasesWithTheReleaseStatusBitAndNothingOnBulb) {
  struct Row {
    long releaseStatus;
    bool bulb;
    std::vector<std::string> releases;
  } rows[] = {{0, false, {"AppRelease 0x104"}},
              {0x8000, false, {"AppRelease 0x304"}},
              {0x4000, false, {"AppRelease 0x104"}},
              {0, true, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.releaseStatus + row.bulb);
    EditCondition([&](KVCAMERA_CONDITION& c) {
      c.ReleaseStatus = row.releaseStatus, c.ReleaseStatusStatus = 0;
      c.base.shutterSpeedExtension = row.bulb ? 1 : 0, c.base.shutterSpeedResult = 0;
    });
    cam_.log.Clear();
    scripted::Events().clear();
    ASSERT_TRUE(ctrl_->PreProcessingClickOperation(kClickShoot, 1));
    SDK_FocusArea area{{2, 1, 1}};
    EXPECT_EQ(ctrl_->ClickActionInvokeShooting(area), !row.bulb);
    EXPECT_EQ(Releases(), row.releases) << LogText();
    EXPECT_TRUE(ControlsBackOn());
    EXPECT_TRUE(InOrder({"SetShootMode 1", "SetShootMode 0"})) << LogText();
  }
}

TEST_F(ClickActions, MovingTheFocusAreaSendsItOnlyInsideTheRange) {
  struct Row {
    long x, y;
    bool sent;
  } rows[] = {{2, 1, true}, {12, -8, true}, {13, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    cam_.log.Clear();
    scripted::Events().clear();
    ASSERT_TRUE(ctrl_->PreProcessingClickOperation(kClickMoveFocusArea, 1));
    SDK_FocusArea area{{row.x, row.y, 1}};
    EXPECT_EQ(ctrl_->ClickActionMoveFocusArea(area), row.sent);
    const std::string sent = "SetProp 0x2205 1 {" + std::to_string(row.x) + "," + std::to_string(row.y) + ",1}";
    EXPECT_EQ(CallsStartingWith({"SetProp 0x2205"}),
              row.sent ? std::vector<std::string>{sent} : std::vector<std::string>{});
    EXPECT_TRUE(ControlsBackOn());
    EXPECT_TRUE(cam_.liveView);  // started again
  }
}

TEST_F(ClickActions, ARefusedFocusAreaOnAZoomedNonSeamlessModelKeepsTheDisplayPoint) {
  profile_->Put("ZoomAFAreaRange", {{{"_VAL", 3}, {"_PARAM1", 250}, {"AFAREA_RANGE_X", 10}, {"AFAREA_RANGE_Y", 6}}});
  ctrl_->m_nZoomValue = 250;
  ctrl_->m_nDisplayPointX = 3, ctrl_->m_nDisplayPointY = 1;
  cam_.failures[0x2205].Always(0x2019);
  SDK_FocusArea area{{2, -1, 1}};
  EXPECT_FALSE(ctrl_->ClickActionChangeFocusArea(area, true));
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 3);
  EXPECT_EQ(ctrl_->GetDisplayPointY(), 1);
  EXPECT_FALSE(CallsStartingWith({"SetProp 0x2205"}).empty());
  // Accepted: the zoomed view follows the area (a single point on the wide grid moves one to one).
  cam_.failures[0x2205].Always(0);
  EXPECT_TRUE(ctrl_->ClickActionChangeFocusArea(area, true));
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 2);
  EXPECT_EQ(ctrl_->GetDisplayPointY(), -1);
  // While AF-area editing is on, live view is left as it is; the display point is still clamped.
  // (The editing window runs its own live view: a stopped one is not started by the click.)
  ctrl_->m_bAFAreaOn = true;
  ctrl_->m_nDisplayPointX = 9;
  cam_.liveView = false;
  cam_.log.Clear();
  EXPECT_TRUE(ctrl_->ClickActionChangeFocusArea(area, false));
  EXPECT_TRUE(CallsStartingWith({"SetAppStartLiveView", "SetAppStopLiveView"}).empty());
  EXPECT_FALSE(cam_.liveView);
  ctrl_->m_bAFAreaOn = false;
}

class BracketingPick : public ClickActions {
 protected:
  void SetUp() override {
    ClickActions::SetUp();
    picker_ = std::make_unique<Picker>(camera_.get());
    ctrl_->RegisterKVTCtrlSequentialShootingControl(picker_.get());
    picker_->picker2 = true;
    SetFocusModes(camera::kAFModeSinglePoint, camera::kAFModeSinglePoint);
    scripted::Events().clear();
  }
  void TearDown() override {
    ctrl_->RegisterKVTCtrlSequentialShootingControl(nullptr);
    ClickActions::TearDown();
  }
  void Pick(SDK_FocusArea area) {
    ASSERT_TRUE(ctrl_->PreProcessingClickOperation(kClickFocusBracketing, 1));
    ctrl_->ClickActionInvokeFocusExecutionFocusBKTMode(area);
  }
  std::unique_ptr<Picker> picker_;
};

TEST_F(BracketingPick, APickFocusesManuallyThereRecordsTheEndPointAndPutsTheSettingsBack) {
  Pick(SDK_FocusArea{{3, 2, 1}});
  EXPECT_EQ(picker_->recorded, std::vector<int>{2});
  EXPECT_FALSE(picker_->picker2);
  EXPECT_EQ(Releases(), (std::vector<std::string>{"AppRelease 0xa000", "AppRelease 0x10"}));
  // Manual focus for the pick, the area, the releases, then AF-S and the user's area again.
  EXPECT_TRUE(InOrder({"SetProp 0x2201 1", "SetProp 0x2205 1 {3,2,1}", "AppRelease 0xa000", "SetProp 0x2201 32769",
                       "SetProp 0x2205 1 {0,0,1}"})) << LogText();
  EXPECT_TRUE(ControlsBackOn());
  EXPECT_TRUE(cam_.liveView);
}

TEST_F(BracketingPick, AFailedOrAbortedPickRestoresThePickersAndEnablesTheControls) {
  // Outside the wide grid: aborted before anything is sent.
  Pick(SDK_FocusArea{{13, 0, 1}});
  EXPECT_TRUE(picker_->picker2);
  EXPECT_TRUE(picker_->recorded.empty());
  EXPECT_TRUE(CallsStartingWith({"SetProp"}).empty());
  EXPECT_TRUE(ControlsBackOn());
  EXPECT_TRUE(cam_.liveView);
  // The camera refuses the area: no release, the focus mode put back.
  scripted::Events().clear();
  cam_.log.Clear();
  cam_.failures[0x2205].Always(0x2019);
  Pick(SDK_FocusArea{{3, 2, 1}});
  EXPECT_TRUE(picker_->picker2);
  EXPECT_TRUE(Releases().empty());
  EXPECT_TRUE(InOrder({"SetProp 0x2201 1", "SetProp 0x2201 32769"})) << LogText();
  EXPECT_TRUE(ControlsBackOn());
}

}  // namespace
}  // namespace liveview_test
