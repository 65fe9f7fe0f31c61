// The frame-guide window's live picture over the real chain to the simulated camera, offscreen on
// both links: frames place the preview's grid on the picture and the sliders along it only while
// the navigator's live view is on, a frame smaller than the view is drawn over all of it, a sports
// finder's crop area places the grid while the finder is on, and a common-protocol camera shows the
// sample picture instead.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSlider>
#include <cmath>
#include <memory>
#include <thread>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "frameguide/finder_grid_window_controller.h"
#include "frameguide/frame_guide_drawing.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_host.h"
#include "shell/ui_utility.h"
#include "sim/tether/family_roads.h"
#include "sim/tether/live_view_roads.h"
#include "view_chain.h"

namespace {

using liveview::RectD;

// A model of the maker's own protocol, and one the application treats as a common-protocol camera.
constexpr const char* kMakersModel = "Zelko";
constexpr const char* kCommonModel = "KV0022";
constexpr const char* kSportsFinderModel = "Isken";
using sim::tether::kCropArea;
using sim::tether::kSportsFinderMode;

class FrameGuideLive : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  // reportsLiveViewSize: the camera has "LiveViewImageSize", which places the picture area.
  void Open(const char* model, bool reportsLiveViewSize = true, QSize frame = {640, 480}) {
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
    settings.frameWidth = frame.width();
    settings.frameHeight = frame.height();
    auto liveViewSize = [reportsLiveViewSize](sim::CameraConfig& config) {
      if (reportsLiveViewSize) sim::tether::WithLiveViewImageSize(config);
    };
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model, liveViewSize, settings));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    UIUtility::SetDevicePropReader([this](DevicePropMap* map) { object_->GetDeviceProp(map, 1, kRunningNone); });
    puller_ = std::make_unique<FramePuller>(*object_);
    // The picture area follows the cached image and live-view sizes: one condition pass caches them.
    DeviceKeyMap keys;
    for (const char* name : {"ImageSize", "LiveViewImageSize", "MaskSetting", "SportsFinderMode", "CropAreaFrameInfo"})
      keys.insert(name, false);
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  }
  // The picture area of a view of that size (the live picture's unless named), as the live-view
  // controller places it.
  static RectD PictureArea(float width = 640, float height = 480) {
    float x = 0, y = 0, w = 0, h = 0;
    if (!KVTCtrlLiveview::GetInstance()->GetFrameTransArea(width, height, &x, &y, &w, &h)) return {};
    return {x, y, w, h};
  }
  // The camera's crop area changed, polled, and the change reported as the camera object reports it.
  void CropArea(const std::string& text) {
    ASSERT_TRUE(camera_->set_property_value(kCropArea, sim::PropValue{text}));
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
    std::atomic<bool> done{false};
    std::thread reporter([&] {
      object_->SendCallbackMessage(KVT_EVENTTYPE_PROPERTY_CHANGED);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    reporter.join();
    ASSERT_TRUE(ended);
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
  RectD WholeView() const { return {0, 0, double(Live()->width()), double(Live()->height())}; }
  RectD Grid() const { return Live()->GetFrameGuideGridRect(); }
  void ExpectFrameDrawnOverTheView(QSize frame, QSize bounds);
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
  // Frames come in and show, but with the navigator off the grid stays where it was: the whole view.
  EXPECT_EQ(Live()->targetImageSize(), QSize(640, 480));
  EXPECT_EQ(Grid(), WholeView());
  EXPECT_TRUE(Live()->liveMaskView()->isHidden());

  KVTCtrlLiveviewNav::LiveSelected() = true;
  ASSERT_TRUE(Until([&] { return Grid() != WholeView(); }));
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

// A camera that gives no live-view image size places no picture area: the guide stands on the
// whole picture, its lines drawn across it and the sliders along it.
TEST_P(FrameGuideLive, WithoutAPictureAreaTheGuideCoversTheWholePicture) {
  ASSERT_NO_FATAL_FAILURE(Open(kMakersModel, false));
  KVTCtrlLiveviewNav::LiveSelected() = true;
  OpenWindow();
  for (QCheckBox* pair : {window_->chkHorizon(), window_->chkVertical()})
    if (!pair->isChecked()) pair->click();
  ASSERT_EQ(KVTCtrlLiveview::GetInstance()->StartLiveView(0), 0);
  ASSERT_TRUE(Until([&] { return Live()->framesTaken() >= 3; }));
  Pump();
  EXPECT_TRUE(PictureArea().IsZero());
  const RectD whole = WholeView();
  EXPECT_EQ(Grid(), (RectD{0, 0, 640, 480}));
  // Both pairs of lines, each across the whole picture.
  const frameguide::FinderGridPreview* preview = Live()->gridPreview();
  const std::vector<frameguide::GuideLine> lines = frameguide::PreviewLines(preview->state(), preview->boundsSize());
  ASSERT_EQ(lines.size(), 4u);
  for (const frameguide::GuideLine& line : lines) {
    const bool horizontal = line.from.y == line.to.y;
    EXPECT_EQ(horizontal ? line.to.x - line.from.x : line.to.y - line.from.y, horizontal ? whole.width : whole.height);
    EXPECT_GT(horizontal ? line.from.y : line.from.x, 0);
    EXPECT_LT(horizontal ? line.from.y : line.from.x, horizontal ? whole.height : whole.width);
  }
  const RectD live = FrameOf(Live());
  const RectD h = FrameOf(window_->horizonSlider()), v = FrameOf(window_->verticalSlider());
  EXPECT_EQ(h.height, std::ceil(whole.height * 0.5) + 10);
  EXPECT_EQ(h.y, std::ceil(live.y + whole.height * 0.5) - 5);
  EXPECT_EQ(v.width, std::ceil(whole.width * 0.5) + 10);
  EXPECT_EQ(v.x, live.x - 5);
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_no_picture_area"));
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

// The camera's frames of one size in the window, the grid on the picture; then the frame shown is
// drawn over the whole view: near each corner of the grid the picture has the frame's pixel that a
// stretch of the frame over the view puts there, and the image and mask layers have the bounds
// given (the mask's bands placed for them).
void FrameGuideLive::ExpectFrameDrawnOverTheView(QSize frame, QSize bounds) {
  ASSERT_NO_FATAL_FAILURE(Open(kMakersModel, true, frame));
  KVTCtrlLiveviewNav::LiveSelected() = true;
  OpenWindow();
  // No guide lines over the picture.
  for (QCheckBox* pair : {window_->chkHorizon(), window_->chkVertical()})
    if (pair->isChecked()) pair->click();
  ASSERT_EQ(KVTCtrlLiveview::GetInstance()->StartLiveView(0), 0);
  ASSERT_TRUE(Until([&] { return Live()->framesTaken() >= 3 && Grid() != WholeView(); }));
  Pump();
  EXPECT_EQ(Live()->targetImageSize(), frame);
  const liveview::SizeD b{double(bounds.width()), double(bounds.height())};
  EXPECT_EQ(Live()->liveImageView()->boundsSize(), b);
  EXPECT_EQ(Live()->liveMaskView()->boundsSize(), b);
  const RectD layerArea = PictureArea(float(b.width), float(b.height));
  ASSERT_FALSE(layerArea.IsZero());
  EXPECT_EQ(Live()->liveMaskView()->bands(), frameguide::MaskBands(b, layerArea));
  EXPECT_FALSE(Live()->liveMaskView()->isHidden());
  ASSERT_TRUE(Live()->cropAreaFrameView()->isHidden());
  ASSERT_TRUE(Live()->maskSettingFrameView()->isHidden());

  // The frame's squares are 16 pixels: points at the middle of one are far from its edges.
  const QImage shown = Live()->liveImageView()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), frame);
  const QImage drawn = Live()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const RectD whole = WholeView(), grid = Grid();
  auto middles = [](int frameLength, double viewLength, double from, double to) {
    std::vector<int> at;
    for (int f = 8; f < frameLength; f += 16)
      if (const double v = f * viewLength / frameLength; v >= from + 16 && v <= to - 16) at.push_back(f);
    return at.empty() ? at : std::vector<int>{at.front(), at.back()};
  };
  const double gridTop = whole.height - grid.y - grid.height;  // in the picture's rows, from the top
  const std::vector<int> columns = middles(frame.width(), whole.width, grid.x, grid.x + grid.width);
  const std::vector<int> rows = middles(frame.height(), whole.height, gridTop, gridTop + grid.height);
  ASSERT_EQ(columns.size(), 2u);
  ASSERT_EQ(rows.size(), 2u);
  for (int fx : columns)
    for (int fy : rows) {
      const QPoint view(int(fx * whole.width / frame.width()), int(fy * whole.height / frame.height()));
      const QColor want = shown.pixelColor(fx, fy), got = drawn.pixelColor(view);
      SCOPED_TRACE(testing::Message() << "frame pixel " << fx << "," << fy << " at " << view.x() << "," << view.y());
      EXPECT_NEAR(got.red(), want.red(), 24);
      EXPECT_NEAR(got.green(), want.green(), 24);
      EXPECT_NEAR(got.blue(), want.blue(), 24);
    }
  EXPECT_TRUE(Screenshot(window_->window(), QString("frame_guide_frame_%1x%2").arg(frame.width()).arg(frame.height())));
}

TEST_P(FrameGuideLive, AFrameSmallerThanTheViewShrinksTheImageAndMaskBoundsToItsSize) {
  ExpectFrameDrawnOverTheView({320, 240}, {320, 240});
}

TEST_P(FrameGuideLive, AFrameLargerThanTheViewLeavesTheBounds) { ExpectFrameDrawnOverTheView({800, 600}, {640, 480}); }

// A camera with a sports finder: with the finder on, the guide stands on the camera's crop
// area, and a crop area the camera reports with -1 leaves it where it was.
TEST_P(FrameGuideLive, WithTheSportsFinderOnTheGridFollowsTheCropAreaAndAMinusOneKeepsIt) {
  extra_modules_ = {"KV0014API.bundle"};  // the family's own module reads the crop area
  ASSERT_NO_FATAL_FAILURE(Open(kSportsFinderModel));
  ASSERT_TRUE(object_->IsSportsFinder());
  KVTCtrlLiveviewNav::LiveSelected() = true;
  OpenWindow();
  ASSERT_EQ(KVTCtrlLiveview::GetInstance()->StartLiveView(0), 0);
  ASSERT_TRUE(Until([&] { return Live()->framesTaken() >= 3; }));
  Pump();
  const RectD area = Grid();

  // The finder on, its crop area a quarter in from each side: the grid goes there.
  ASSERT_TRUE(camera_->set_property_value(kSportsFinderMode, int64_t{2}));
  ASSERT_NO_FATAL_FAILURE(CropArea("256,256,512,512,255,255,255,100"));
  ASSERT_TRUE(object_->IsSportsFinderOn());
  ASSERT_TRUE(Until([&] { return Grid() != area; }));
  const RectD crop = Grid();
  EXPECT_NEAR(crop.x + crop.width / 2, WholeView().width / 2, 2);
  EXPECT_NEAR(crop.width, WholeView().width / 2, 2);
  EXPECT_TRUE(Screenshot(window_->window(), "frame_guide_sports_finder"));

  // Reported as -1: the grid stays, through frames and the change report.
  ASSERT_NO_FATAL_FAILURE(CropArea("-1,-1,-1,-1,-1,-1,-1,-1"));
  const long taken = Live()->framesTaken();
  ASSERT_TRUE(Until([&] { return Live()->framesTaken() >= taken + 3; }));
  Pump();
  EXPECT_EQ(Grid(), crop);
  // A crop area again: the grid follows it, so the reports reached the window.
  ASSERT_NO_FATAL_FAILURE(CropArea("0,0,512,512,255,255,255,100"));
  ASSERT_TRUE(Until([&] { return Grid() != crop; }));
  EXPECT_NEAR(Grid().x, 0, 2);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrameGuideLive, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
