// The live view over the real chain on both links, on a camera that reports its live-view image
// size: the guidelines stand on the picture the camera records (the live image less the black belts
// of its image size at that live-view size), and the live view's width picks the size the camera
// sends.
#include <functional>
#include <variant>

#include "liveview_column_chain.h"
#include "liveview_interaction/property_geometry.h"
#include "shown_guidelines.h"
#include "sim/tether/live_view_roads.h"

namespace {

using sim::tether::kLiveViewImageSize;

// The recorded share of the live image's height on the model's 3:2 picture (its image size 1), by
// live-view size class: black belts above and below of 44 of 768 lines, 28 of 480 and 14 of 240.
double RecordedHeightShare(int64_t sizeClass) {
  switch (sizeClass) {
    case 1: return (768.0 - 2 * 44) / 768;
    case 2: return (480.0 - 2 * 28) / 480;
    case 3: return (240.0 - 2 * 14) / 240;
    default: return 1;
  }
}

class LiveImageSize : public liveview_chain::LiveviewColumnChainTest {
 protected:
  void SetUp() override {
    cameraConfig_ = sim::tether::WithLiveViewImageSize;
    LiveviewColumnChainTest::SetUp();
  }
  int64_t CameraSize() const {
    const std::optional<sim::PropValue> v = camera_->property_value(kLiveViewImageSize);
    const int64_t* size = v ? std::get_if<int64_t>(&*v) : nullptr;
    return size ? *size : -1;
  }
  // The class a live view this wide asks for: the smallest up to 320 points, the middle one up to 640.
  static int64_t ClassFor(double width) { return width <= 320 ? 3 : width <= 640 ? 2 : 1; }
  double ImageWidth() const { return view_->liveImageView()->boundsSize().width; }
};

// The live view's width picks the size the camera sends, narrower and back.
TEST_P(LiveImageSize, TheLiveViewsWidthPicksTheSizeTheCameraSends) {
  ASSERT_TRUE(Until([&] { return CameraSize() == ClassFor(ImageWidth()); })) << CameraSize() << " at " << ImageWidth();
  EXPECT_EQ(ClassFor(ImageWidth()), 1);
  for (int paneWidth : {300, 600, 1060}) {
    SCOPED_TRACE(paneWidth);
    pane_->resize(paneWidth, 660);
    Pump();
    ASSERT_TRUE(Until([&] { return CameraSize() == ClassFor(ImageWidth()); })) << CameraSize() << " at " << ImageWidth();
    DrainWorkers();
  }
  const std::vector<int64_t> sizes = Writes(kLiveViewImageSize);
  EXPECT_GE(sizes.size(), 2u) << "the camera was told each new class";
}

// The guidelines stand on the recorded picture: the live image's whole width, its height less the
// belts of the camera's live-view size (the visible-angle ratio widens both alike).
TEST_P(LiveImageSize, GuidelinesStandOnThePictureTheCameraRecords) {
  ASSERT_TRUE(Until([&] { return CameraSize() == ClassFor(ImageWidth()); }));
  DrainWorkers();
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const ShownGuidelines guides(view_);
  ASSERT_TRUE(guides.Settle([&](const std::function<bool()>& done) { return Until(done); }));
  Pump();
  double liveWidth = 0, liveHeight = 0;
  c->GetCurrentLiveImageSize(&liveWidth, &liveHeight);
  ASSERT_GT(liveWidth, 0);
  const liveview::SizeD bounds = view_->liveImageView()->boundsSize();
  const liveview_ui::RectD fitted = liveview_ui::FitImageRect({liveWidth, liveHeight}, {0, 0, bounds.width, bounds.height});
  const KVTCtrlGuidelineView::Rect r = guides.Rect();
  EXPECT_NEAR(r.height / r.width, fitted.height * RecordedHeightShare(CameraSize()) / fitted.width, 1e-6);
  Screenshot(view_, "liveview_guidelines_on_the_recorded_picture");
}

INSTANTIATE_TEST_SUITE_P(Links, LiveImageSize, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
