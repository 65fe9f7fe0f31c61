// The title pane over the real chain against the simulated tethering camera, on both links: the
// camera's name with its connection, and the switch between camera and computer priority as the
// writes the camera received and the events the application heard; the copyright texts written and
// read back.
#include <atomic>

#include "camera_chain.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_ctrl_image_info.h"
#include "controllers/kvt_ctrl_title.h"

namespace {

// Stands for the camera panel the title pane enables or hides after a switch.
struct CameraPanel : KVTBase {
  void EnableCtrl() override { ++enabled; }
  void HideCtrl() override { ++hidden; }
  std::atomic<int> enabled{0}, hidden{0};
};

class TitlePriority : public e2e::CameraChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
    title_ = std::make_unique<KVTCtrlTitlePain>();
    title_->SetCameraController(&panel_);
    title_->Update(kEventCameraOpened, nullptr);
    camera_->clear_journal();
    heard_.Clear();
  }
  void TearDown() override {
    title_.reset();
    CameraChainTest::TearDown();
  }
  std::vector<int64_t> PriorityWrites() const { return Writes(sim::tether::kPriorityMode); }

  e2e::NoImages service_;
  CameraPanel panel_;
  std::unique_ptr<KVTCtrlTitlePain> title_;
};

TEST_P(TitlePriority, NamesTheCameraWithItsConnection) {
  ZSDK_DeviceInformation info{};
  ASSERT_EQ(title_->GetDeviceInfo(&info), 0);
  const std::string name = title_->GetCameraNameWithFramework();
  EXPECT_EQ(name.rfind(info.strManufacturer, 0), 0u) << name;
  EXPECT_NE(name.find(info.strProductName), std::string::npos) << name;
  const std::string suffix = GetParam() == Link::Usb ? "(USB)" : "(NETWORK)";
  EXPECT_TRUE(name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      << name;
  EXPECT_TRUE(title_->IsCameraConnect());
}

TEST_P(TitlePriority, SwitchesToTheComputerAndBack) {
  ASSERT_EQ(title_->GetCurrentAppPriorityMode(), 1);
  ASSERT_EQ(title_->SetAppCameraPriorityMode(2, true, true), 0);
  EXPECT_EQ(title_->GetCurrentAppPriorityMode(), 2);
  EXPECT_EQ(camera_->property_value(sim::tether::kPriorityMode), sim::PropValue(int64_t{2}));
  EXPECT_EQ(heard_.Controls().front(), kEventControlsBlocked);
  EXPECT_EQ(heard_.Controls().back(), kEventControlsAllowed);
  EXPECT_EQ(heard_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET), 1);
  EXPECT_EQ(panel_.enabled.load(), 1);

  heard_.Clear();
  ASSERT_EQ(title_->SetAppCameraPriorityMode(1, true, true), 0);
  EXPECT_EQ(title_->GetCurrentAppPriorityMode(), 1);
  EXPECT_EQ(camera_->property_value(sim::tether::kPriorityMode), sim::PropValue(int64_t{1}));
  EXPECT_EQ(PriorityWrites().back(), 1);
  EXPECT_EQ(heard_.Controls().back(), kEventControlsAllowed);
  EXPECT_EQ(heard_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET), 0);
  // With priority integration the camera panel stays usable in camera priority too.
  EXPECT_EQ(panel_.enabled.load(), 2);
  EXPECT_EQ(panel_.hidden.load(), 0);
}

TEST_P(TitlePriority, ARefusedSwitchKeepsCameraPriorityAndStillEnds) {
  camera_->with_state([](sim::CameraState& s) {
    s.property_behaviours[sim::tether::kPriorityMode].on_set = [](sim::CameraState&, sim::PropertyModel&,
                                                                  sim::PropValue&) -> uint16_t {
      return sim::ptp::rc::DeviceBusy;
    };
    return 0;
  });
  EXPECT_EQ(title_->SetAppCameraPriorityMode(2, true, true), -1);
  EXPECT_EQ(title_->GetCurrentAppPriorityMode(), 1);
  EXPECT_EQ(camera_->property_value(sim::tether::kPriorityMode), sim::PropValue(int64_t{1}));
  const std::vector<long> controls = heard_.Controls();
  ASSERT_GE(controls.size(), 3u);
  EXPECT_EQ(controls.front(), kEventControlsBlocked);
  EXPECT_EQ(controls[controls.size() - 2], kEventConditionChanged);
  EXPECT_EQ(controls.back(), kEventControlsAllowed);
  EXPECT_EQ(heard_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET), 0);
}

TEST_P(TitlePriority, CopyrightWrittenReadBackAndAnOverLongOneRefused) {
  // The image-information controller names no key to poll: the texts are polled because the shown
  // camera controller names them, and the main window polls what its shown controllers name.
  KVTCtrlCamera* cameraCtrl = KVTCtrlCamera::GetInstance();
  cameraCtrl->setShowCtrl(1);
  DeviceKeyMap keys;
  KVTCtrlImageInfomation().GetReferenceCameraPropKeys(&keys);
  EXPECT_EQ(keys.size(), 0u);
  cameraCtrl->GetReferenceCameraPropKeys(&keys);
  cameraCtrl->Release();  // it keeps the camera object it was made with
  object_->SetCmaerakeyMap(keys);
  KVTCtrlImageInfomation info;
  ASSERT_EQ(info.SetCopyright1("Studio North"), 0);
  EXPECT_EQ(info.GetCopyright1(), "Studio North");
  EXPECT_EQ(camera_->property_value(0xD215), sim::PropValue(std::string("Studio North")));
  const std::size_t writes = camera_->journal().size();
  heard_.Clear();
  EXPECT_EQ(info.SetCopyright2(std::string(300, 'x')), -1);
  EXPECT_EQ(camera_->journal().size(), writes);  // nothing reached the camera
  EXPECT_EQ(info.GetCopyright1(), "Studio North");
  EXPECT_EQ(info.GetCopyright2(), "");
  const std::vector<long> controls = heard_.Controls();
  ASSERT_FALSE(controls.empty());
  EXPECT_EQ(controls.front(), kEventControlsBlocked);
  EXPECT_EQ(controls.back(), kEventControlsAllowed);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, TitlePriority, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
