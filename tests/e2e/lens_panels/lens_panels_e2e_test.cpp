// The lens-zoom and focus-limiter panels in the shooting panel over the real chain, on both links:
// the panel's events swap them (a camera command brings the limiter, a lens zoom the zoom bar), a
// property change reads the lens's zoom position and focal length, and the limiter's end buttons
// set the camera's ends; the limiter's ends read in the camera's focus scale unit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "camctl/camera_controls_view.h"
#include "camera_controls_fixture.h"
#include "liveview/focus_limiter_view.h"
#include "liveview/lens_zoom_pos_view.h"
#include "shell/c_button.h"
#include "sim/tether/lens_controls.h"

namespace {

// A panel the shooting panel drives; Qt owns it as the panel's child.
template <class Panel>
std::shared_ptr<Panel> Unowned(Panel* panel) {
  return std::shared_ptr<Panel>(panel, [](Panel*) {});
}

class LensPanelsChain : public camctl_e2e::PanelChain {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    // A model with a power-zoom lens and the focus limiter.
    ASSERT_NO_FATAL_FAILURE(OpenPanel("Zelko"));
    zoom_ = MakeView<LensZoomPosView>(panel_);
    zoom_->initializeController();
    zoom_->resize(0L);
    zoom_->setDelegate(panel_);
    limiter_ = MakeView<FocusLimiterView>(panel_);
    limiter_->initializeController();
    limiter_->resize(0L);
    panel_->setLensZoomPosView(Unowned<LensZoomPosStrip>(zoom_));
    panel_->setFocusLimiterView(Unowned<FocusLimiterStrip>(limiter_));
  }
  void TearDown() override {
    // The process's camera controller outlives the test: a camera command a test started ends, or
    // the next test's property changes would leave the limiter's state alone.
    Raise(KVT_EVENTTYPE_CAMERA_COMMAND_END);
    camctl_e2e::PanelChain::TearDown();
  }
  void Raise(long event) {
    container_->Update(event, nullptr);
    Settle();
  }

  LensZoomPosView* zoom_ = nullptr;
  FocusLimiterView* limiter_ = nullptr;
};

TEST_P(LensPanelsChain, ACameraCommandBringsTheLimiterAndALensZoomTheZoomBar) {
  Raise(KVT_EVENTTYPE_LENS_ZOOM_START);
  EXPECT_TRUE(zoom_->isVisible());
  EXPECT_FALSE(limiter_->isVisible());
  Raise(KVT_EVENTTYPE_CAMERA_COMMAND_START);
  EXPECT_FALSE(zoom_->isVisible());
  EXPECT_TRUE(limiter_->isVisible());
  Raise(KVT_EVENTTYPE_LENS_ZOOM_START);
  EXPECT_TRUE(zoom_->isVisible());
  EXPECT_FALSE(limiter_->isVisible());
}

TEST_P(LensPanelsChain, APropertyChangeShowsTheLensZoomPositionAndFocalLength) {
  ASSERT_TRUE(SetProperty(sim::tether::kLensZoomPosition, sim::tether::kLensZoomPositions));
  Changed();
  // The tele end's 80.00 mm, which the camera reports in hundredths of a millimetre.
  ASSERT_TRUE(Until([&] { return zoom_->labelFocusLength()->text() == "80mm"; }))
      << zoom_->labelFocusLength()->text().toStdString();
  EXPECT_TRUE(zoom_->lensZoomPointView()->isDrawn());
  // At the tele end the marker touches the bar's right end.
  EXPECT_EQ(zoom_->lensZoomPointView()->MarkerRect().right(), zoom_->lensZoomPointView()->width());
  Raise(KVT_EVENTTYPE_LENS_ZOOM_START);
  EXPECT_TRUE(Screenshot(zoom_, "lens_zoom_panel"));
  Raise(KVT_EVENTTYPE_CAMERA_COMMAND_START);
  EXPECT_TRUE(Screenshot(limiter_, "focus_limiter_panel"));
}

TEST_P(LensPanelsChain, TheEndButtonsSetTheLimiterEndsOnTheCamera) {
  Raise(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
  ASSERT_TRUE(Until([&] { return limiter_->btnFocusLimiterA()->isEnabled(); }));
  limiter_->disPushBtnFocusLimiterA();
  limiter_->disPushBtnFocusLimiterB();
  auto ends = [&] {
    int n = 0;
    for (const e2e::Entry& e : camera_->journal())
      if (e.kind == e2e::Kind::Write && e.code == sim::tether::kFocusLimiterPos) ++n;
    return n;
  };
  EXPECT_TRUE(Until([&] { return ends() == 2; }));
}

// The limiter's ends read as distances in the camera's focus scale unit, and the gauge is the
// unit's: metres, then feet once the camera is set to them.
TEST_P(LensPanelsChain, TheLimiterEndsReadAsDistancesInTheCamerasScaleUnit) {
  struct Row {
    int64_t unit;
    const char *endA, *endB, *gauge, *picture;
  };
  const Row rows[] = {{sim::tether::kScaleMetres, "0.4m", "0.7m", "M_GAUGE_M.png", "focus_limiter_panel_metres"},
                      {sim::tether::kScaleFeet, "0.4ft", "0.7ft", "M_GAUGE_FT.png", "focus_limiter_panel_feet"}};
  // The range between ends A and B (mode 2), whose distances the camera reports.
  ASSERT_TRUE(SetProperty(sim::tether::kFocusLimiterMode, 2));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.picture);
    ASSERT_TRUE(SetProperty(sim::tether::kFocusScaleUnit, r.unit));
    Changed();
    ASSERT_TRUE(Until([&] { return limiter_->lblFocusLimiterA()->text() == r.endA; }))
        << limiter_->lblFocusLimiterA()->text().toStdString();
    EXPECT_EQ(limiter_->lblFocusLimiterB()->text(), r.endB);
    EXPECT_EQ(limiter_->gaugeImageName(), r.gauge);
    Raise(KVT_EVENTTYPE_CAMERA_COMMAND_START);
    EXPECT_TRUE(Screenshot(limiter_, r.picture));
    Raise(KVT_EVENTTYPE_CAMERA_COMMAND_END);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, LensPanelsChain, ::testing::Values(Link::Network, Link::Usb), camctl_e2e::LinkName);

}  // namespace
