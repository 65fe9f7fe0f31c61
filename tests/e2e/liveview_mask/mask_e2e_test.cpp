// The mask bands of the live view in its column host over the real chain on both links: with live
// view running they cover the image outside the camera's picture area in the background colour and
// follow a new size of the view; a captured preview forces them on while the captured picture
// alone leaves them off; the image view can show the picture area alone in black.
#include "camera/camera_data.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "sim/jpeg_maker.h"
#include "liveview_column_chain.h"

namespace {

constexpr uint16_t kLiveViewImageSize = 0xD174;

class LiveviewMask : public liveview_chain::LiveviewColumnChainTest {
 protected:
  // The camera reports its live-view image size, which places the picture area.
  LiveviewMask() {
    cameraConfig_ = [](sim::CameraConfig& config) {
      sim::ReplaceProperty(config.properties,
                           sim::PropertyModel::Integer(kLiveViewImageSize, sim::ptp::DataType::UInt16, true, 2)
                               .Enumeration({sim::PropValue(int64_t{1}), sim::PropValue(int64_t{2})}));
    };
  }
  static KVTCtrlLiveview* Controller() { return KVTCtrlLiveview::GetInstance(); }
  std::optional<liveview::RectD> Area(liveview::SizeD view) {
    float x = 0, y = 0, w = 0, h = 0;
    if (!Controller()->GetFrameTransArea(float(view.width), float(view.height), &x, &y, &w, &h)) return std::nullopt;
    return liveview::RectD{x, y, w, h};
  }
  bool MaskFits() {
    return Until([&] {
      const liveview::SizeD bounds = view_->liveMaskView()->boundsSize();
      const QImage& mask = view_->liveMaskView()->image();
      return !view_->liveMaskView()->isHidden() && mask.width() == int(bounds.width) && mask.height() == int(bounds.height);
    });
  }
};

TEST_P(LiveviewMask, BandsCoverTheImageOutsideThePictureAreaAndFollowTheViewsSize) {
  double before = 0;
  for (const QSize pane : {QSize(1060, 660), QSize(760, 640)}) {
    pane_->resize(pane);
    ASSERT_TRUE(Until([&] { return view_->liveMaskView()->boundsSize().width != before; }));
    before = view_->liveMaskView()->boundsSize().width;
    ASSERT_TRUE(MaskFits()) << pane.width();
    const liveview::SizeD bounds = view_->liveMaskView()->boundsSize();
    const std::optional<liveview::RectD> area = Area(bounds);
    ASSERT_TRUE(area);
    // The camera's picture is wider than the view's: bands above and below it, none at the sides.
    ASSERT_GT(area->y, 4);
    ASSERT_EQ(area->x, 0);
    const QImage& mask = view_->liveMaskView()->image();
    const int middle = mask.height() / 2, top = int(area->y) / 2;
    EXPECT_EQ(mask.pixelColor(mask.width() / 2, top), view_->backgroundColor()) << "above the picture";
    EXPECT_EQ(mask.pixelColor(mask.width() / 2, mask.height() - 1 - top), view_->backgroundColor()) << "below it";
    EXPECT_EQ(mask.pixelColor(mask.width() / 2, middle).alpha(), 0) << "over the picture";
    EXPECT_EQ(mask.pixelColor(1, middle).alpha(), 0);
    EXPECT_EQ(mask.pixelColor(mask.width() - 2, middle).alpha(), 0);
    Screenshot(view_, QString("liveview_mask_bands_%1").arg(pane.width()));
  }
}

TEST_P(LiveviewMask, TheBandsShowWithTheLiveImageSelected) {
  ASSERT_TRUE(MaskFits());
  for (const bool live : {false, true}) {
    KVTCtrlLiveviewNav::LiveSelected().store(live);
    view_->update(KVT_EVENTTYPE_SETTINGS_WRITTEN);
    ASSERT_TRUE(Until([&] { return view_->liveMaskView()->isHidden() != live; })) << live;
  }
}

TEST_P(LiveviewMask, APreviewForcesTheBandsOnAndACapturedPictureLeavesThemOff) {
  ASSERT_TRUE(MaskFits());
  KVTCtrlLiveview* c = Controller();
  c->StopLiveView(0, 0, 1, 0, kRunningNone);
  ASSERT_TRUE(Until([&] { return !c->isLiveviewRunning(); }));
  KVTCtrlLiveviewNav::LiveSelected().store(false);
  // The camera's property changes, which set the bands by the live-image switch alone, are kept
  // from the view meanwhile.
  ready_ = false;
  DrainWorkers();
  // A size of its own: the picture without a camera image is 640 x 480.
  const std::vector<uint8_t> jpeg = sim::MakeJpeg(600, 400, 7);
  for (const bool preview : {true, false}) {
    auto* picture = new CCameraData();
    picture->SetData(const_cast<uint8_t*>(jpeg.data()), jpeg.size(), kImageFormatJpeg, 0, false);
    picture->SetPreview(preview);
    const qint64 shown = view_->liveImageView()->image().cacheKey();
    host_->notifyEvent(KVT_EVENTTYPE_IMAGECAPTURED, picture);
    ASSERT_TRUE(Until([&] {
      const QImage& now = view_->liveImageView()->image();
      return now.cacheKey() != shown && now.width() == 600;
    })) << preview;
    Pump();
    EXPECT_EQ(view_->liveMaskView()->isHidden(), !preview) << preview;
    c->ClearPostImageData();
    picture->Release();
  }
}

TEST_P(LiveviewMask, TheImageViewCanShowThePictureAreaAloneInBlack) {
  ASSERT_TRUE(MaskFits());
  KVTCtrlLiveview* c = Controller();
  c->StopLiveView(0, 0, 1, 0, kRunningNone);
  ASSERT_TRUE(Until([&] { return !c->isLiveviewRunning(); }));
  DrainWorkers();
  const liveview::SizeD bounds = view_->liveImageView()->boundsSize();
  const std::optional<liveview::RectD> area = Area(bounds);
  ASSERT_TRUE(area);
  view_->fillRectImageView();
  const QImage& shown = view_->liveImageView()->image();
  ASSERT_EQ(shown.size(), QSize(int(bounds.width), int(bounds.height)));
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, int(area->y) / 2).alpha(), 0);
  Screenshot(view_, "liveview_picture_area_filled");
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewMask, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
