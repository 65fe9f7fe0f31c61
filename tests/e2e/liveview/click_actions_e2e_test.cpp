// Clicks on the live image over the real chain against the simulated tethering camera: the release
// codes of a focusing and a shooting click as the camera's journal records them, none in continuous
// AF or on bulb, the controls enabled again on every road, and a focus area the zoomed camera
// refuses leaving the display point where it was.
#include <algorithm>
#include <memory>

#include "camera_chain.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {

using e2e::Entry;

constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kShutterSpeed = 0x500D;
// Where the camera keeps its focus area, by orientation and for the live view.
constexpr uint16_t kFocusAreaCodes[] = {0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD347, 0xD395};

class ClickActionsEndToEnd : public e2e::CameraChainTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    const std::string model = *GetParam() ? GetParam() : ModelNameFor("KV0022");
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(Link::Network, model));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ctrl_ = std::make_unique<KVTCtrlLiveview>();
    ctrl_->setShowCtrl(1);
    DeviceKeyMap keys;
    ctrl_->GetReferenceCameraPropKeys(&keys);
    for (const char* key : {"FocusMode", "ReleaseStatus", "ShutterSpeed"}) keys.insert(key, false);
    object_->SetCmaerakeyMap(keys);
    ASSERT_EQ(ctrl_->StartLiveView(0), 0);
    Poll();
  }
  void TearDown() override {
    if (ctrl_ && object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      ctrl_->StopLiveView(0, 0, 1, 0, kRunningNone);
    ctrl_.reset();
    CameraChainTest::TearDown();
  }
  void Poll() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
  }
  void Set(uint16_t code, int64_t value) {
    ASSERT_TRUE(camera_->set_property_value(code, value));
    Poll();
    camera_->clear_journal();
    heard_.Clear();
  }
  // The controls were disabled and enabled again as often, the last event enabling them (the camera
  // object's own writes may add pairs of their own).
  ::testing::AssertionResult ControlsBackOn() {
    const std::vector<long> controls = heard_.Only({kEventControlsBlocked, kEventControlsAllowed});
    const auto blocked = std::count(controls.begin(), controls.end(), kEventControlsBlocked);
    if (!controls.empty() && controls.front() == kEventControlsBlocked && controls.back() == kEventControlsAllowed &&
        2 * blocked == static_cast<long>(controls.size()))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << heard_.Frames();
  }
  // A click of the mode at the grid centre with the user's size, as the live-view window makes it.
  bool Click(LiveViewDispClickOpeMode mode) {
    SDK_FocusArea area{{0, 0, object_->GetUserFocusArea().value[2]}};
    if (!ctrl_->PreProcessingClickOperation(mode, area.value[2])) return false;
    return mode == kClickFocus ? ctrl_->ClickActionInvokeFocusExecution(area) : ctrl_->ClickActionInvokeShooting(area);
  }

  e2e::EveryImage service_;
  std::unique_ptr<KVTCtrlLiveview> ctrl_;
};

TEST_P(ClickActionsEndToEnd, AFocusingClickReleasesByFocusMode) {
  const bool vorel = object_->IsVorel();
  struct Row {
    int64_t focusMode;
    std::vector<uint16_t> captures;
  } rows[] = {{1, {0xA000, 0x0006}},
              {0x8001, vorel ? std::vector<uint16_t>{0x9100, 0x0001} : std::vector<uint16_t>{0x9300, 0x0005}},
              {0x8002, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.focusMode);
    Set(kFocusMode, row.focusMode);
    EXPECT_EQ(Click(kClickFocus), !row.captures.empty());
    EXPECT_EQ(Captures(), row.captures);  // the second release as the camera's own code
    EXPECT_TRUE(ControlsBackOn());
    EXPECT_TRUE(object_->m_pCameraServices->IsAppStartLiveView());
  }
}

TEST_P(ClickActionsEndToEnd, AShootingClickReleasesWithTheAFLockBitAndNothingOnBulb) {
  Set(sim::commands::kReleaseStatus, sim::commands::kReleaseStatusAFLock);
  EXPECT_TRUE(Click(kClickShoot));
  EXPECT_EQ(Captures(), std::vector<uint16_t>{0x0304});
  EXPECT_TRUE(ControlsBackOn());

  Set(sim::commands::kReleaseStatus, 0);
  Set(kShutterSpeed, sim::commands::kBulbSpeedAllOnes);
  ASSERT_TRUE(object_->IsBulbSupport());
  EXPECT_FALSE(Click(kClickShoot));
  EXPECT_TRUE(Captures().empty());
  EXPECT_TRUE(ControlsBackOn());
}

TEST_P(ClickActionsEndToEnd, AFocusAreaTheZoomedCameraRefusesKeepsTheDisplayPoint) {
  if (object_->IsLiveviewSeanlessSupport() || object_->IsDrisk()) GTEST_SKIP() << "the zoomed camera moves its own point";
  ASSERT_EQ(ctrl_->SetZoomValue(250, false, true, true, kRunningNone), 0);
  ASSERT_TRUE(object_->IsThroughZooming(ctrl_->GetZoomValue()));
  const int x = ctrl_->GetDisplayPointX(), y = ctrl_->GetDisplayPointY();
  for (uint16_t code : kFocusAreaCodes)
    camera_->set_property_behaviour(
        code, sim::PropertyBehaviour{[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) -> uint16_t {
                                       return sim::ptp::rc::GeneralError;
                                     },
                                     nullptr});
  heard_.Clear();
  SDK_FocusArea area{{1, 0, object_->GetUserFocusArea().value[2]}};
  EXPECT_FALSE(ctrl_->ClickActionChangeFocusArea(area, true));
  EXPECT_EQ(ctrl_->GetDisplayPointX(), x);
  EXPECT_EQ(ctrl_->GetDisplayPointY(), y);
  EXPECT_EQ(heard_.Frames(), "106");
}

// The common model, and the model whose single-AF focusing click has codes of its own.
INSTANTIATE_TEST_SUITE_P(Models, ClickActionsEndToEnd, ::testing::Values("", "Kelvo"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param ? info.param : "Common");
                         });

}  // namespace
