// The settings-group controllers over the real chain against the simulated tethering camera, on
// both links: a setter's write as the camera received it, a refused write and a missing capability
// record each ending in a refresh the view hears.
#include <algorithm>

#include "camera_chain.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"

namespace {

using e2e::Entry;
constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kAFMode = 0x501C;       // the current orientation's
constexpr uint16_t kThroughZoom = 0xD01B;

class FocusCaches : public KVTCtrlFocusSetting {
 public:
  void DropCaps(const char* key) {
    KorvaneLRLockGuard guard(m_csCaps);
    auto it = m_mapCaps.find(key);
    if (it == m_mapCaps.end()) return;
    delete it->second;
    m_mapCaps.erase(it);
  }
};

class SettingsControllers : public e2e::CameraChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
    focus_ = std::make_unique<FocusCaches>();
    focus_->SetCallback(&e2e::Heard::View, &view_);
    focus_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    camera_->clear_journal();
    view_.Clear();
    heard_.Clear();
  }
  void TearDown() override {
    focus_.reset();
    KVTCtrlCamera::GetInstance()->Release();  // it keeps the camera object it was made with
    CameraChainTest::TearDown();
  }

  e2e::NoImages service_;
  e2e::Heard view_;
  std::unique_ptr<FocusCaches> focus_;
};

TEST_P(SettingsControllers, FocusModeWrittenRefusedAndWithoutARecord) {
  ASSERT_FALSE(focus_->GetFocusModeDeviceCapValues().empty());
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, int64_t{0x8001}));

  focus_->SetFocusMode(1);
  EXPECT_EQ(Writes(kFocusMode), (std::vector<int64_t>{1}));
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 1);
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), 1);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_PROPERTY_CHANGED), 0);

  // The camera refuses the next write: the view is refreshed to the camera's real value.
  camera_->with_state([](sim::CameraState& state) {
    state.property_behaviours[kFocusMode].on_set = [](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) {
      return sim::ptp::rc::AccessDenied;
    };
    return 0;
  });
  camera_->clear_journal();
  DeviceKeyMap keys;
  keys.insert("FocusMode", false, false);
  object_->SetCmaerakeyMap(keys);
  KVCAMERA_CONDITION record;
  ASSERT_EQ(object_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);  // the camera object's copy
  focus_->SetFocusMode(0x8002);
  EXPECT_TRUE(Writes(kFocusMode).empty());
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
  EXPECT_EQ(focus_->GetFocusMode(), 1);

  // Without a capability record nothing is sent.
  view_.Clear();
  focus_->DropCaps("FocusMode");
  heard_.Clear();
  focus_->SetFocusMode(0x8001);
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 0);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
}

// On a camera without seamless live view, an AF-mode change while zoomed goes through the user's
// settings: zoom out, the new mode, the live-view settings (single point) again, zoom back.
TEST_P(SettingsControllers, ZoomedAFModeChangeStepsThroughTheUserSettings) {
  ASSERT_FALSE(object_->IsLiveviewSeanlessSupport());
  ASSERT_EQ(object_->StartLiveView(10000, 0, kRunningNone), 0);
  object_->m_lThroughImageZoom.store(2);
  KVTCtrlLiveview::GetInstance()->SetZoomValue(250, false, false, false, 0);
  camera_->clear_journal();
  heard_.Clear();
  focus_->SetAFMode(0x8002);
  std::vector<std::pair<uint16_t, int64_t>> steps;
  for (const Entry& e : camera_->journal())
    if ((e.code == kThroughZoom || e.code == kAFMode) && std::holds_alternative<int64_t>(e.value))
      steps.emplace_back(e.code, std::get<int64_t>(e.value));
  // Back to the whole image for the next test (the live-view controller zooms the camera out too).
  KVTCtrlLiveview::GetInstance()->SetZoomValue(100, false, false, false, 0);
  const std::vector<std::pair<uint16_t, int64_t>> wanted = {
      {kThroughZoom, 1}, {kAFMode, 0x8002}, {kAFMode, 0x8001}, {kThroughZoom, 2}};
  auto at = steps.begin();
  for (const auto& step : wanted) {
    at = std::find(at, steps.end(), step);
    ASSERT_NE(at, steps.end()) << std::hex << step.first << " " << step.second;
  }
  EXPECT_EQ(steps.back(), (std::pair<uint16_t, int64_t>{kThroughZoom, 2}));
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), heard_.Count(kEventControlsBlocked));
  EXPECT_FALSE(object_->IsAFSettingProcessing());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SettingsControllers, ::testing::Values(Link::Network, Link::Usb),
                         [](const auto& info) { return info.param == Link::Network ? "PtpIp" : "Usb"; });

}  // namespace
