// The lens-zoom strip of the running main window on "Elvar", whose power-zoom lens it follows: from
// the first layout on it lies within the column, centred under the live view, before any resize.
#include "camctl/camera_operation_controller.h"
#include "liveview/lens_zoom_pos_view.h"
#include "liveview/liveview.h"
#include "main_window_chain.h"

namespace camctl_e2e {
namespace {

class LensZoomStripInWindow : public MainWindowChain {
 protected:
  std::string ChainModel() const override { return "Elvar"; }
  void SetUp() override {
    extra_modules_ = {"KV0023API.bundle"};
    ASSERT_NO_FATAL_FAILURE(MainWindowChain::SetUp());
  }
};

TEST_P(LensZoomStripInWindow, TheStripLiesWithinTheColumnFromTheStart) {
  CameraOperationController* column = Column();
  ASSERT_NE(column, nullptr);
  LensZoomPosView* strip = column->lensZoomPosView();
  ASSERT_NE(strip, nullptr);
  QWidget* area = strip->parentWidget();
  ASSERT_NE(area, nullptr);
  QWidget* live = column->liveView();
  ASSERT_NE(live, nullptr);
  // The layout's frames are set by its animations' ends; the live view has its size then.
  ASSERT_TRUE(Until([&] { return live->width() > 0 && strip->width() > 0; }));
  Pump();
  const QRect frame = strip->geometry();
  EXPECT_GE(frame.left(), 0) << "the strip's W end is cut off";
  EXPECT_LE(frame.right(), area->width());
  const int liveCentre = live->x() + live->width() / 2;
  EXPECT_LE(frame.left(), liveCentre);
  EXPECT_GE(frame.right(), liveCentre) << "the strip stands under the live view";
  EXPECT_TRUE(Screenshot(area, "lens_zoom_strip_at_start_elvar"));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, LensZoomStripInWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
