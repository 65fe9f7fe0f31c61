// The camera side of the live view's pointer input over the real chain against the simulated
// tethering camera, on both links: a click moves the camera's focus area, a pinch in at the first
// slider position sends nothing, and a click or a wheel step while one runs is dropped.
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview_chain.h"
#include "liveview_interaction/liveview_input_roads.h"
#include "liveview_interaction/liveview_input_steps.h"

namespace {

using liveview_ui::PointD;
using liveview_ui::WheelInput;

class InputSteps : public liveview_chain::LiveviewChainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLiveview());
    nav_ = std::make_unique<KVTCtrlLiveviewNav>();
    KVTCtrlLiveviewNav::LiveSelected().store(true);
  }
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    nav_.reset();
    StopLiveview();
  }
  WheelInput Wheel(double dx, double dy, bool precise, int rotation = 0) {
    WheelInput in;
    in.rotation = rotation;
    in.deltaX = dx, in.deltaY = dy;
    in.hasPreciseDeltas = precise;
    in.position = {static_cast<double>(liveview_->GetDisplayPointX()), static_cast<double>(liveview_->GetDisplayPointY())};
    in.maxX = in.maxY = 3;
    return in;
  }
  liveview_ui::ClickGeometry Geometry() {
    liveview_ui::ClickGeometry geometry;
    geometry.afViewWidth = 640;
    geometry.validAFRect = {0, 0, 640, 426};
    liveview_->GetMovableFocusPoint(&geometry.movableX, &geometry.movableY);
    return geometry;
  }
  static void Post(std::function<void()> work) { port::dispatch::MainQueue()->Async(std::move(work)); }
  std::unique_ptr<KVTCtrlLiveviewNav> nav_;
};

TEST_P(InputSteps, AClickMovesTheCameraFocusArea) {
  const SDK_FocusArea before = object_->GetUserFocusArea();
  const liveview_ui::ClickGeometry geometry = Geometry();
  camera_->clear_journal();
  // Near the top right corner, away from the centre the area starts on.
  liveview_ui::RunClick({600, 400}, liveview_ui::ReadClickAction(false), geometry);
  EXPECT_GE(FocusAreaWrites(), 1);
  const SDK_FocusArea after = object_->GetUserFocusArea();
  EXPECT_TRUE(after.value[0] != before.value[0] || after.value[1] != before.value[1]);
  EXPECT_GT(after.value[0], 0);
  EXPECT_GT(after.value[1], 0);
}

TEST_P(InputSteps, APinchInAtTheFirstSliderPositionSendsNothing) {
  int zoom = 0;
  ASSERT_EQ(liveview_->GetZoomSliderIndex(), 1);
  heard_.Clear();
  EXPECT_FALSE(liveview_ui::PinchZoomTarget(-1, &zoom));
  EXPECT_EQ(heard_.Frames(), "");
  ASSERT_TRUE(liveview_ui::PinchZoomTarget(1, &zoom));
  EXPECT_EQ(zoom, liveview_->GetSliderIndexZoom(2));
}

TEST_P(InputSteps, AClickOrAWheelStepWhileOneRunsIsDropped) {
  liveview_ui::ClickRoad clicks;
  std::vector<bool> clicked;
  // Read before the first click: a camera read on this thread may turn the main queue, which would
  // give the first click's flag back before the second is tried.
  const liveview_ui::ClickGeometry geometry = Geometry();
  camera_->clear_journal();
  // The first click's flag comes back only on the main queue, which this thread turns below.
  ASSERT_TRUE(clicks.Start({600, 400}, false, geometry, Post, [&](bool draw) { clicked.push_back(draw); }));
  EXPECT_FALSE(clicks.Start({40, 20}, false, geometry, Post, [&](bool draw) { clicked.push_back(draw); }));
  ASSERT_TRUE(Until([&] { return !clicked.empty() && clicks.Enabled(); }));
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_GT(object_->GetUserFocusArea().value[0], 0);
  EXPECT_GE(FocusAreaWrites(), 1);

  // A wheel step meanwhile is dropped the same way.
  liveview_ui::WheelRoad wheel;
  std::vector<PointD> stepped;
  const WheelInput step = Wheel(0, 1, false);
  ASSERT_TRUE(wheel.Start(step, Post, [&](PointD p) { stepped.push_back(p); }));
  EXPECT_FALSE(wheel.Start(step, Post, [&](PointD p) { stepped.push_back(p); }));
  ASSERT_TRUE(Until([&] { return !stepped.empty() && !wheel.Busy(); }));
  EXPECT_EQ(stepped.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Links, InputSteps, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
