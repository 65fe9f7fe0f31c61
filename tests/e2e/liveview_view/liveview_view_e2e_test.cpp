// The live view in its column host over the real chain to the simulated camera, on both links:
// frames every 33 ms reach the image with the frame-rate mean of the last five samples, a zoom to
// 200 % and back adds and removes the scrollers once, frames stay off screen while the frame-guide
// window is open, a broken JPEG keeps the last image, the clipping warning paints the bright and
// dark parts of a frame, a captured picture's histogram is computed once, and a lost camera leaves
// the initial picture.
#include <turbojpeg.h>

#include <QLabel>
#include <QScrollBar>
#include <memory>

#include "camera/camera_data.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_interaction/property_geometry.h"
#include "liveview_host.h"
#include "shown_guidelines.h"
#include "sim/jpeg_maker.h"
#include "view_chain.h"

namespace {

// A 640 x 480 frame: its left half white, its right half black.
std::vector<uint8_t> HalfWhiteJpeg() {
  const int w = 640, h = 480;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::fill_n(&rgb[(static_cast<size_t>(y) * w + x) * 3], 3, x < w / 2 ? 255 : 0);
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_444, 95, 0);
  std::vector<uint8_t> jpeg(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return jpeg;
}

class LiveviewViewChain : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    e2e::ViewChainTest::SetUp();
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    c->m_nRotateStat = 0;
    host_ = std::make_unique<LiveviewColumnHost>();
    pane_ = Keep(host_->view());
    pane_->resize(1060, 660);
    pane_->show();
    Pump();
    view_ = host_->liveView();
    heard_.onEvent = [this](long event) {
      if (ready_) host_->notifyEvent(event, nullptr);
    };
    ready_ = true;
    sim::commands::Settings settings;
    settings.frameWidth = 640;
    settings.frameHeight = 480;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ModelNameFor("KV0022"), {}, settings));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    puller_ = std::make_unique<FramePuller>(*object_);
  }
  void TearDown() override {
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    if (object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      c->StopLiveView(0, 0, 1, 0, kRunningNone);
    if (object_) object_->m_bFinderGridMode = 0;
    puller_.reset();
    ready_ = false;
    host_->exitProc();
    e2e::ViewChainTest::TearDown();
    host_.reset();
  }
  void StartLive() {
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    ASSERT_EQ(c->StartLiveView(0), 0);
    ASSERT_TRUE(Until([&] { return view_->framesShown() >= 3; }));
  }

  e2e::NoImages service_;
  std::unique_ptr<LiveviewColumnHost> host_;
  QWidget* pane_ = nullptr;
  Liveview* view_ = nullptr;
  std::atomic<bool> ready_{false};
  std::unique_ptr<FramePuller> puller_;
};

TEST_P(LiveviewViewChain, FramesShowWithTheMeanOfTheLastFiveRateSamples) {
  ASSERT_NO_FATAL_FAILURE(StartLive());
  EXPECT_EQ(view_->liveImageView()->imageSize(), (liveview::SizeD{640, 480}));
  EXPECT_EQ(view_->liveImageView()->image().width(), 640);
  Screenshot(view_, "liveview_live");
  // Six samples a second apart: the label shows the mean of the last five.
  ASSERT_TRUE(Until([&] { return view_->frameRateSamplesTaken() >= 6; }));
  ASSERT_TRUE(Until([&] {
    const std::deque<double> samples = view_->frameRateSamples();
    double sum = 0;
    for (double s : samples) sum += s;
    return samples.size() == 5 && view_->lbl_rate()->text() == QString::asprintf("%lf", sum / 5);
  }));
}

// The guidelines stand on the live image's recording area (the live image size without its black
// belts, fitted to the view), widened by how much more the live image sees than the recording.
TEST_P(LiveviewViewChain, GuidelinesStandOnTheRecordingAreaWidenedByTheLiveImagesField) {
  ASSERT_NO_FATAL_FAILURE(StartLive());
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  // A property change reads the camera's capabilities, its visible-angle ratio among them.
  DeviceKeyMap keys;
  keys.insert("ViveAngleRatio", false);
  object_->SetCmaerakeyMap(keys);
  host_->notifyEvent(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  ASSERT_TRUE(Until([&] { return c->GetVisibleAngleRatio() > 1; })) << "the live image sees more than it records";
  const double ratio = c->GetVisibleAngleRatio();
  double liveWidth = 0, liveHeight = 0;
  c->GetCurrentLiveImageSize(&liveWidth, &liveHeight);
  ASSERT_GT(liveWidth, 0);
  const liveview::SizeD bounds = view_->liveImageView()->boundsSize();
  const liveview_ui::RectD fitted = liveview_ui::FitImageRect({liveWidth, liveHeight}, {0, 0, bounds.width, bounds.height});
  // The part without black belts: the whole of it when the camera tells none.
  double vw = 0, vh = 0;
  if (!c->GetValidateImageArea(fitted.width, fitted.height, &vw, &vh, false)) {
    vw = fitted.width;
    vh = fitted.height;
  }
  const double w = vw * ratio, h = vh * ratio;
  const liveview::RectD expected{fitted.x + (fitted.width - w) / 2, fitted.y + (fitted.height - h) / 2, w, h};

  const ShownGuidelines guides(view_);
  ASSERT_TRUE(guides.Settle([&](const std::function<bool()>& done) { return Until(done); }));
  Pump();
  const KVTCtrlGuidelineView::Rect r = guides.Rect();
  EXPECT_NEAR(r.x, expected.x, 1e-6);
  EXPECT_NEAR(r.y, expected.y, 1e-6);
  EXPECT_NEAR(r.width, expected.width, 1e-6);
  EXPECT_NEAR(r.height, expected.height, 1e-6);
  Screenshot(view_, "liveview_live_guidelines");
}

TEST_P(LiveviewViewChain, ZoomTo200AddsBothScrollersOnceAndBackRemovesThem) {
  ASSERT_NO_FATAL_FAILURE(StartLive());
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const int adds = view_->scrollerAdds(), removals = view_->scrollerRemovals();
  ASSERT_EQ(c->SetZoomValue(200, false, true, true, kRunningNone), 0);
  ASSERT_TRUE(Until([&] { return view_->zooming() == 200; }));
  const long shown = view_->framesShown();
  ASSERT_TRUE(Until([&] { return view_->framesShown() >= shown + 5; }));
  EXPECT_EQ(view_->scrollerAdds(), adds + 1);
  EXPECT_TRUE(view_->hasScrollers());
  EXPECT_FALSE(view_->horizontalScroller()->isHidden());
  Screenshot(view_, "liveview_zoomed");
  ASSERT_EQ(c->SetZoomValue(100, false, true, true, kRunningNone), 0);
  ASSERT_TRUE(Until([&] { return view_->zooming() == 100; }));
  EXPECT_EQ(view_->scrollerRemovals(), removals + 1);
  EXPECT_FALSE(view_->hasScrollers());
  const KVTCtrlLiveview::DisplayPointPair point = c->DisplayPointNow();
  EXPECT_EQ(view_->currentPos(), (liveview::PointD{double(point.x), double(point.y)}));
}

TEST_P(LiveviewViewChain, FramesStayOffScreenWhileTheFrameGuideWindowIsOpen) {
  ASSERT_NO_FATAL_FAILURE(StartLive());
  object_->m_bFinderGridMode = 1;
  Pump();
  const long shown = view_->framesShown();
  // Frames are still taken in (the target image follows them) but not shown.
  std::shared_ptr<const liveview::LivePicture> target = view_->targetImage();
  ASSERT_TRUE(Until([&] { return view_->targetImage() != target; }));
  target = view_->targetImage();
  ASSERT_TRUE(Until([&] { return view_->targetImage() != target; }));
  Pump();
  EXPECT_EQ(view_->framesShown(), shown);
  object_->m_bFinderGridMode = 0;
  ASSERT_TRUE(Until([&] { return view_->framesShown() > shown; }));
}

TEST_P(LiveviewViewChain, ABrokenFrameKeepsTheLastImage) {
  ASSERT_NO_FATAL_FAILURE(StartLive());
  std::vector<uint8_t> broken = sim::MakeJpeg(640, 480, 3, 80);
  broken.resize(broken.size() / 3);
  const std::vector<uint8_t> good = HalfWhiteJpeg();
  tether_->commands->set_frames({good});
  ASSERT_TRUE(Until([&] {
    const QImage& image = view_->liveImageView()->image();
    return !image.isNull() && image.pixelColor(10, 10).red() > 240 && image.pixelColor(630, 10).red() < 15;
  }));
  const uint32_t served = tether_->commands->counters().framesServed;
  tether_->commands->set_frames({broken});
  // Good frames still under way show first; from then on, broken ones only, none is shown.
  ASSERT_TRUE(Until([&] { return tether_->commands->counters().framesServed >= served + 10; }));
  Pump();
  const long shown = view_->framesShown();
  ASSERT_TRUE(Until([&] { return tether_->commands->counters().framesServed >= served + 20; }));
  Pump();
  EXPECT_EQ(view_->framesShown(), shown);
  const QImage& image = view_->liveImageView()->image();
  EXPECT_GT(image.pixelColor(10, 10).red(), 240);
  tether_->commands->set_frames({});
}

TEST_P(LiveviewViewChain, ClippingWarningPaintsBrightRedAndDarkBlue) {
  KVTCtrlHistogram* histogram = new KVTCtrlHistogram();
  KVTCtrlWhiteBlackWarn* warn = new KVTCtrlWhiteBlackWarn();
  tether_->commands->set_frames({HalfWhiteJpeg()});
  ASSERT_NO_FATAL_FAILURE(StartLive());
  warn->ShowOnWhiteBlackWarn();
  ASSERT_TRUE(Until([&] {
    const QImage& image = view_->liveImageView()->image();
    return !image.isNull() && image.pixelColor(320 / 2, 240) == QColor(255, 0, 0) &&
           image.pixelColor(320 + 160, 240) == QColor(0, 0, 255);
  }));
  Screenshot(view_, "liveview_warning");
  // Dark is painted only inside the recording area: the belts above and below stay black.
  EXPECT_EQ(view_->liveImageView()->image().pixelColor(480, 3), QColor(0, 0, 0));
  // The target image for readouts stays unpainted.
  std::shared_ptr<const liveview::LivePicture> target = view_->targetImage();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->pixels[(240 * target->width + 160) * 4 + 1], 255);
  warn->ShowOffWhiteBlackWarn();
  ASSERT_TRUE(Until([&] { return view_->liveImageView()->image().pixelColor(160, 240).green() > 240; }));
  tether_->commands->set_frames({});
  warn->Release();
  histogram->Release();
}

// A captured picture as the camera object hands it on with event 102.
CCameraData* CapturedJpeg(const std::vector<uint8_t>& jpeg) {
  auto* image = new CCameraData();
  image->SetData(const_cast<uint8_t*>(jpeg.data()), jpeg.size(), kImageFormatJpeg, 0, false);
  return image;
}

TEST_P(LiveviewViewChain, CapturedImageIsMeasuredOnceAndTheWarningLeavesItUnmeasured) {
  KVTCtrlHistogram* histogram = new KVTCtrlHistogram();
  KVTCtrlWhiteBlackWarn* warn = new KVTCtrlWhiteBlackWarn();
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const std::vector<uint8_t> jpeg = HalfWhiteJpeg();
  CCameraData* image = CapturedJpeg(jpeg);
  auto shows = [&](QColor left) {
    return Until([&] {
      const QImage& shown = view_->liveImageView()->image();
      return !shown.isNull() && shown.pixelColor(160, 240) == left;
    });
  };
  // With the warning on the picture is shown painted and its histogram is left for later.
  warn->ShowOnWhiteBlackWarn();
  host_->notifyEvent(KVT_EVENTTYPE_IMAGECAPTURED, image);
  ASSERT_TRUE(shows(QColor(255, 0, 0)));
  EXPECT_FALSE(c->m_bPostHistogramReady.load());
  Screenshot(view_, "liveview_captured_warning");
  // Without it the histogram is computed once and marked done.
  warn->ShowOffWhiteBlackWarn();
  host_->notifyEvent(KVT_EVENTTYPE_IMAGECAPTURED, image);
  ASSERT_TRUE(shows(QColor(255, 255, 255)));
  EXPECT_TRUE(c->m_bPostHistogramReady.load());
  Screenshot(view_, "liveview_captured");
  const uint64_t whites = histogram->m_Histogram[KVTCtrlHistogram::kY][255];
  EXPECT_GT(whites, 300u * 480u);  // the left half, but for the columns the compression blurs
  // The same picture shown again (the navigator resized) restores it instead of counting again.
  histogram->m_Histogram[KVTCtrlHistogram::kY][255] = 1;
  host_->notifyEvent(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr);
  EXPECT_EQ(histogram->m_Histogram[KVTCtrlHistogram::kY][255], whites);
  Pump();
  image->Release();
  warn->Release();
  histogram->Release();
}

TEST_P(LiveviewViewChain, DisconnectionShowsTheInitialPicture) {
  // The photographer shows the frame rate: the view reads the setting when it is set up.
  _KORVANELR_PROPERTY settings{};
  ASSERT_EQ(object_->m_pPropertyIF->ReadProperty(&settings), 0);
  settings.DisplayFramerate = 1;
  ASSERT_EQ(object_->m_pPropertyIF->WriteProperty(&settings), 0);
  view_->initializeProperty();
  ASSERT_TRUE(view_->isDispFPS());
  ASSERT_NO_FATAL_FAILURE(StartLive());
  ASSERT_TRUE(view_->targetImage());
  ASSERT_TRUE(Until([&] { return !view_->lbl_rate()->text().isEmpty(); }));
  ASSERT_FALSE(view_->lbl_rate()->isHidden());
  Unplug();
  ASSERT_TRUE(Until([&] { return heard_.Count(kEventCameraClosed) >= 1; }, 90));
  ASSERT_TRUE(Until([&] { return !view_->targetImage(); }));
  Pump();
  EXPECT_FALSE(view_->hasScrollers());
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorArrow);
  EXPECT_EQ(view_->liveImageView()->image().pixelColor(320, 240), QColor(40, 40, 40));  // the initial plate
  // The last rate goes with the frames: no number stands over the initial picture.
  EXPECT_TRUE(view_->lbl_rate()->isHidden());
  EXPECT_TRUE(view_->lbl_rate()->text().isEmpty());
  Screenshot(view_, "liveview_disconnected");
}

INSTANTIATE_TEST_SUITE_P(BothLinks, LiveviewViewChain, ::testing::Values(Link::Network, Link::Usb),
                         [](const auto& info) { return info.param == Link::Usb ? "Usb" : "Network"; });

}  // namespace
