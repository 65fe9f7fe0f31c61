// The frame-guide window's live picture over the real chain to the simulated camera, offscreen on
// both links: frames place the preview's grid on the picture and the sliders along it only while
// the navigator's live view is on, and a common-protocol camera shows the sample picture instead.
#include <gtest/gtest.h>

#include <QSlider>
#include <cmath>
#include <memory>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "frameguide/finder_grid_window_controller.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_host.h"
#include "shell/ui_utility.h"
#include "view_chain.h"

namespace {

using liveview::RectD;

// A model of the maker's own protocol, and one the application treats as a common-protocol camera.
constexpr const char* kMakersModel = "Zelko";
constexpr const char* kCommonModel = "KV0022";
constexpr uint16_t kLiveViewImageSize = 0xD174;

class FrameGuideLive : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void Open(const char* model) {
    KVTCtrlLiveview::GetInstance()->m_nRotateStat = 0;
    host_ = std::make_unique<LiveviewColumnHost>();
    Keep(host_->view())->resize(1060, 660);
    host_->view()->show();
    Pump();
    heard_.onEvent = [this](long event) {
      if (ready_) host_->notifyEvent(event, nullptr);
    };
    ready_ = true;
    sim::commands::Settings settings;
    settings.frameWidth = 640;
    settings.frameHeight = 480;
    // The camera reports its live-view image size, which places the picture area.
    auto liveViewSize = [](sim::CameraConfig& config) {
      sim::ReplaceProperty(config.properties,
                           sim::PropertyModel::Integer(kLiveViewImageSize, sim::ptp::DataType::UInt16, true, 2)
                               .Enumeration({sim::PropValue(int64_t{1}), sim::PropValue(int64_t{2})}));
    };
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model, liveViewSize, settings));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    UIUtility::SetDevicePropReader([this](DevicePropMap* map) { object_->GetDeviceProp(map, 1, kRunningNone); });
    puller_ = std::make_unique<FramePuller>(*object_);
    // The picture area follows the cached image and live-view sizes: one condition pass caches them.
    DeviceKeyMap keys;
    for (const char* name : {"ImageSize", "LiveViewImageSize", "MaskSetting", "SportsFinderMode"})
      keys.insert(name, false);
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  }
  // The picture area of a view of the live picture's size, as the live-view controller places it.
  static RectD PictureArea() {
    float x = 0, y = 0, w = 0, h = 0;
    if (!KVTCtrlLiveview::GetInstance()->GetFrameTransArea(640, 480, &x, &y, &w, &h)) return {};
    return {x, y, w, h};
  }
  void TearDown() override {
    window_.reset();
    Pump();
    KVTCtrlLiveviewNav::LiveSelected() = false;
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    if (object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      c->StopLiveView(0, 0, 1, 0, kRunningNone);
    puller_.reset();
    ready_ = false;
    UIUtility::SetDevicePropReader(nullptr);
    if (host_) host_->exitProc();
    e2e::ViewChainTest::TearDown();
    host_.reset();
  }
  void OpenWindow() {
    window_ = std::make_unique<FinderGridWindowController>();
    window_->window()->show();
    Pump();
  }
  FinderGridLiveview* Live() const { return window_->liveview(); }
  RectD Grid() const { return Live()->GetFrameGuideGridRect(); }
  // A widget's frame in the window's bottom-left geometry.
  static RectD FrameOf(const QWidget* w) {
    const QRect g = w->geometry();
    return {double(g.x()), double(w->parentWidget()->height() - g.y() - g.height()), double(g.width()),
            double(g.height())};
  }

  e2e::NoImages service_;
  std::unique_ptr<LiveviewColumnHost> host_;
  std::atomic<bool> ready_{false};
  std::unique_ptr<FramePuller> puller_;
  std::unique_ptr<FinderGridWindowController> window_;
};

TEST_P(FrameGuideLive, FramesPlaceTheGridOnThePictureOnlyWhileTheNavigatorIsLive) {
  ASSERT_NO_FATAL_FAILURE(Open(kMakersModel));
  ASSERT_FALSE(object_->IsCommonCamera());
  KVTCtrlLiveviewNav::LiveSelected() = false;
  OpenWindow();
  ASSERT_EQ(KVTCtrlLiveview::GetInstance()->StartLiveView(0), 0);
  ASSERT_TRUE(Until([&] { return Live()->framesTaken() >= 3; }));
  Pump();
  // Frames come in and show, but with the navigator off the grid stays where it was.
  EXPECT_EQ(Live()->targetImageSize(), QSize(640, 480));
  EXPECT_TRUE(Grid().IsZero());
  EXPECT_TRUE(Live()->liveMaskView()->isHidden());

  KVTCtrlLiveviewNav::LiveSelected() = true;
  ASSERT_TRUE(Until([&] { return !Grid().IsZero(); }));
  const RectD area = PictureArea();
  ASSERT_FALSE(area.IsZero());
  EXPECT_EQ(Grid(), area);
  EXPECT_FALSE(Live()->liveMaskView()->isHidden());
  EXPECT_EQ(Live()->liveImageView()->image().size(), QSize(640, 480));
  const RectD live = FrameOf(Live());
  const RectD h = FrameOf(window_->horizonSlider()), v = FrameOf(window_->verticalSlider());
  // The sliders run from the middle of the grid to 5 points past its top and left edges.
  EXPECT_EQ(h.height, std::ceil(area.height * 0.5) + 10);
  EXPECT_EQ(h.y, std::ceil(live.y + area.y + area.height * 0.5) - 5);
  EXPECT_EQ(v.width, std::ceil(area.width * 0.5) + 10);
  EXPECT_EQ(v.x, live.x + area.x - 5);
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_live"));

  // The grid stays put while the navigator is off again, frames or not.
  KVTCtrlLiveviewNav::LiveSelected() = false;
  const long taken = Live()->framesTaken();
  ASSERT_TRUE(Until([&] { return Live()->framesTaken() >= taken + 3; }));
  Pump();
  EXPECT_EQ(Grid(), area);
}

TEST_P(FrameGuideLive, ACommonProtocolCameraShowsTheSamplePictureAndTakesNoFrames) {
  ASSERT_NO_FATAL_FAILURE(Open(kCommonModel));
  ASSERT_TRUE(object_->IsCommonCamera());
  KVTCtrlLiveviewNav::LiveSelected() = true;
  OpenWindow();
  // The sample is fitted to the width and centred; the grid is the sample's area.
  const QImage& shown = Live()->liveImageView()->image();
  EXPECT_EQ(shown.size(), QSize(640, 480));
  const RectD grid = Grid();
  EXPECT_EQ(grid.x, 0);
  EXPECT_EQ(grid.width, 640);
  EXPECT_GT(grid.height, 0);
  EXPECT_DOUBLE_EQ(grid.y, (480 - grid.height) / 2);
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_common_camera"));
  // Its live-image controller is never registered for frames.
  EXPECT_EQ(window_->finderGridWindowContainer()->findWithAll(KVTKind_FinderGridLiveview), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrameGuideLive, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
