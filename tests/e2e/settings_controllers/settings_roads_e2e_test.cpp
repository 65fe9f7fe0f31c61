// The settings controllers' camera-wide roads over the real chain against the simulated tethering
// camera: the drive mode changed under the camera's priority on a release-seamless model, the
// image size changed while live view runs zoomed, and the camera's settings saved to a file and
// put back.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "camera_chain.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "scoped_temp_dir.h"

namespace {

using e2e::Entry;
using e2e::Kind;
constexpr uint16_t kPriority = 0xD207;
constexpr uint16_t kDriveMode = 0xD201;
constexpr uint16_t kImageSizeText = 0x5003;
constexpr uint16_t kFilmSimulation = 0xD001;
constexpr uint16_t kThroughZoom = 0xD01B;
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
  // The polling schedule the main window builds from its shown controllers (the camera column's
  // among them), then one full condition pass: capabilities are read only for polled keys, and the
  // controllers' values come from the condition the pass leaves.
  void Poll(std::initializer_list<KVTBase*> shown) {
    DeviceKeyMap keys;
    KVTCtrlCamera* column = KVTCtrlCamera::GetInstance();
    column->setShowCtrl(true);
    column->GetReferenceCameraPropKeys(&keys);
    for (KVTBase* ctrl : shown) {
      ctrl->setShowCtrl(true);
      ctrl->GetReferenceCameraPropKeys(&keys);
    }
    object_->SetCmaerakeyMap(keys);
    ConditionPass();
  }
  void ConditionPass() {
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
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

// Accepted while live view runs zoomed at 250 %: the value cache is refilled whole from the
// camera object's condition, the live-view controller hears 101 and is back at 100 %, and the one
// 105/106 frame is the controller's own.
TEST_P(SettingsRoads, ImageSizeChangedWhileZoomed) {
  ASSERT_NO_FATAL_FAILURE(Open(kCameraListsModel));
  ASSERT_TRUE(object_->IsUseCameraCapInfoSupport());
  ASSERT_FALSE(object_->IsLiveviewSeanlessSupport());
  KVTCtrlImageQualitySettings ctrl;
  ctrl.SetCallback(&e2e::Heard::View, &view_);
  ASSERT_NO_FATAL_FAILURE(Poll({&ctrl}));
  ctrl.Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  // Lists the camera reports are read when the view is about to show them.
  EXPECT_TRUE(ctrl.GetImageSizeDeviceCapValues().empty());
  ASSERT_EQ(ctrl.UpdateCameraCapsInfoIsImageQualitySettings("ImageSize"), 0);
  const std::vector<long> sizes = ctrl.GetImageSizeDeviceCapValues();
  ASSERT_GE(sizes.size(), 2u);
  const long before = ctrl.GetImageSize();
  ASSERT_NE(before, -1);
  const long wanted = sizes.front() != before ? sizes.front() : sizes.back();
  const std::optional<sim::PropValue> sizeText = camera_->property_value(kImageSizeText);

  // A change the camera object's condition holds but the controller's cache does not yet; made
  // before zooming, since a pass that reads capabilities takes the camera's zoom out.
  const long film = ctrl.GetFilmSimulation() == 5 ? 6 : 5;
  ASSERT_TRUE(camera_->set_property_value(kFilmSimulation, int64_t{film}));
  ASSERT_NO_FATAL_FAILURE(ConditionPass());
  ASSERT_NE(ctrl.GetFilmSimulation(), film);
  ASSERT_EQ(object_->StartLiveView(10000, 0, kRunningNone), 0);
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  ASSERT_EQ(liveview->SetZoomValue(250, false, false, false, kRunningNone), 0);
  ASSERT_EQ(camera_->property_value(kThroughZoom), sim::PropValue{int64_t{2}});

  e2e::Heard liveviewHeard;
  liveview->SetCallback(&e2e::Heard::View, &liveviewHeard);
  camera_->clear_journal();
  heard_.Clear();
  view_.Clear();
  ctrl.SetImageSize(static_cast<unsigned long>(wanted));
  liveview->SetCallback(nullptr, nullptr);

  EXPECT_NE(camera_->property_value(kImageSizeText), sizeText);
  EXPECT_EQ(ctrl.GetImageSize(), wanted);
  EXPECT_EQ(ctrl.GetFilmSimulation(), film);
  EXPECT_EQ(liveviewHeard.Count(KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
  EXPECT_EQ(liveview->GetZoomValue(), 100);
  EXPECT_EQ(camera_->property_value(kThroughZoom), sim::PropValue{int64_t{1}});
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_PROPERTY_CHANGED), 0);  // no refresh of its own
}

// The block read under the camera's own priority, saved under the proposed name, a setting changed
// on the camera, the file's block written back: the camera's settings are as they were, and each
// direction is one 105/106 frame.
TEST_P(SettingsRoads, SettingsSavedToAFileAndPutBack) {
  ASSERT_NO_FATAL_FAILURE(Open(kCameraListsModel));
  auto ctrl = Make<KVTCtrlSetUp>();
  ASSERT_NO_FATAL_FAILURE(Poll({ctrl.get()}));  // the AF/AE unlock reads the polled release status
  const std::map<uint16_t, sim::PropValue> before = tether_->settingsBlock->settings();
  heard_.Clear();
  long length = 0;
  std::unique_ptr<unsigned char[]> block(ctrl->GetBackupSettings(&length));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(length, static_cast<long>(tether_->settingsBlock->block().size()));
  EXPECT_EQ(heard_.Frames(), "105 106");

  ScopedTempDir folder("capdeck-backup");
  ASSERT_TRUE(folder.made());
  const std::string name = ctrl->GetBackupSaveFileName();
  EXPECT_NE(name.find(std::string("_") + kCameraListsModel + "_"), std::string::npos) << name;
  EXPECT_TRUE(name.ends_with(".dat")) << name;
  const std::filesystem::path file = folder.path() / name;
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(block.get()), length);
    ASSERT_TRUE(out.good());
  }

  const int64_t film = std::get<int64_t>(before.at(kFilmSimulation)) == 5 ? 6 : 5;
  ASSERT_TRUE(camera_->set_property_value(kFilmSimulation, film));
  ASSERT_NE(tether_->settingsBlock->settings(), before);
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(saved.size(), static_cast<std::size_t>(length));
  heard_.Clear();
  ErrorSetBackupData error;
  error.error = 9;
  EXPECT_EQ(ctrl->SetBackupSettings(saved.data(), length, &error), 0);
  EXPECT_EQ(error.error, 0);
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_EQ(tether_->settingsBlock->settings(), before);
  EXPECT_EQ(tether_->settingsBlock->blocks_taken(), 1u);
  EXPECT_EQ(camera_->property_value(kPriority), sim::PropValue{int64_t{1}});  // the camera's again
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SettingsRoads, ::testing::Values(Link::Network, Link::Usb),
                         [](const auto& info) { return info.param == Link::Network ? "PtpIp" : "Usb"; });

}  // namespace
