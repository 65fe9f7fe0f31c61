// The shooting-settings controller's camera-wide road over the real chain against the simulated
// tethering camera: the drive mode changed under the camera's priority on a release-seamless model.
#include <algorithm>
#include <memory>

#include "camera_chain.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"

namespace {

using e2e::Entry;
using e2e::Kind;
constexpr uint16_t kPriority = 0xD207;
constexpr uint16_t kDriveMode = 0xD201;
// A profile that takes its optional functions (release-seamless shooting) from the camera.
constexpr const char* kCameraListsModel = "Zelko";

class SettingsRoads : public e2e::CameraChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void Open(const std::string& model) {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
  }
  template <class Ctrl>
  std::unique_ptr<Ctrl> Make() {
    auto ctrl = std::make_unique<Ctrl>();
    ctrl->SetCallback(&e2e::Heard::View, &view_);
    ctrl->Update(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr);
    ctrl->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    camera_->clear_journal();
    view_.Clear();
    heard_.Clear();
    return ctrl;
  }
  void TearDown() override {
    KVTCtrlCamera::GetInstance()->Release();  // it keeps the camera object it was made with
    CameraChainTest::TearDown();
  }
  std::vector<Entry> Only(std::initializer_list<uint16_t> codes) const {
    std::vector<Entry> out;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Write && std::find(codes.begin(), codes.end(), e.code) != codes.end()) out.push_back(e);
    return out;
  }
  static Entry Write(uint16_t code, int64_t value) { return {Kind::Write, code, value}; }

  e2e::NoImages service_;
  e2e::Heard view_;
};

TEST_P(SettingsRoads, SeamlessDriveModeChangeUnderTheCamerasPriority) {
  ASSERT_NO_FATAL_FAILURE(Open(kCameraListsModel));
  ASSERT_TRUE(object_->IsReleaseSeamlessSupport());
  ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 500, false, kRunningNone), 0);
  auto ctrl = Make<KVTCtrlShootingSettings>();
  ctrl->SetDriveMode(3);
  EXPECT_EQ(Only({kPriority, kDriveMode}), (std::vector<Entry>{Write(kPriority, 1), Write(kDriveMode, 3), Write(kPriority, 2)}));
  EXPECT_EQ(ctrl->GetDriveMode(), 3);
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), heard_.Count(kEventControlsAllowed));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SettingsRoads, ::testing::Values(Link::Network, Link::Usb),
                         [](const auto& info) { return info.param == Link::Network ? "PtpIp" : "Usb"; });

}  // namespace
