// Panning the zoomed live view over the real chain on both links, on a camera whose teleconverter
// the model's tables know, so a zoomed display point has room to move: a wheel tick and a scroller's
// page click move it one step, the camera hears the focus area there, and the view scrolls with it.
#include <QApplication>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>
#include <string>

#include "liveview_column_chain.h"
#include "sim/tether/live_view_roads.h"

namespace {

class LiveviewPanning : public liveview_chain::LiveviewColumnChainTest {
 protected:
  void SetUp() override {
    cameraConfig_ = sim::tether::WithTeleconverterCodes;
    LiveviewColumnChainTest::SetUp();
    if (HasFatalFailure()) return;
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    zoom_ = c->GetSliderIndexZoom(2);
    const uint64_t refused = camera_->refusal_count(sim::ptp::op::TerminateOpenCapture);
    ASSERT_EQ(c->SetZoomValue(zoom_, false, true, true, kRunningNone), 0);
    // The zoom writes the display point as the focus area with live view stopped for it: no second
    // stop is asked of the camera, which would refuse it.
    EXPECT_EQ(camera_->refusal_count(sim::ptp::op::TerminateOpenCapture), refused);
    ASSERT_TRUE(Until([&] { return view_->zooming() == zoom_ && view_->hasScrollers(); }));
    DrainWorkers();
  }
  void Wheel(QPoint angle) {
    const QPointF at = OverImage(0.5, 0.5);
    QWheelEvent event(at, view_->mapToGlobal(at), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_, &event);
  }
  // The last focus area the camera was given for any orientation, as it took it ("x,y,size"), or empty.
  std::string LastFocusArea() const {
    std::string last;
    for (const e2e::Entry& e : camera_->journal()) {
      const bool area = std::find(std::begin(liveview_chain::kFocusAreaCodes), std::end(liveview_chain::kFocusAreaCodes),
                                  e.code) != std::end(liveview_chain::kFocusAreaCodes);
      if (e.kind == e2e::Kind::Write && area)
        if (const auto* text = std::get_if<std::string>(&e.value)) last = *text;
    }
    return last;
  }
  int zoom_ = 0;
};

TEST_P(LiveviewPanning, AZoomedDisplayPointHasRoomToMove) {
  EXPECT_GT(view_->getMovablePointX(), 0);
  EXPECT_GT(view_->getMovablePointY(), 0);
}

// The step towards the picture's centre on an axis (the zoom starts at the camera's focus area,
// which may lie at an edge already).
int Inwards(int coordinate) { return coordinate > 0 ? -1 : 1; }

// One wheel tick moves the display point one step in y; the camera's focus area follows it and the
// visible part of the picture moves with it.
TEST_P(LiveviewPanning, AWheelTickPansOneStepAndTheCameraHearsIt) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const auto before = c->DisplayPointNow();
  const int step = Inwards(before.y);
  const liveview::PointD scrolled = view_->scrollPoint();
  camera_->clear_journal();
  Wheel({0, 120 * step});
  ASSERT_TRUE(Until([&] { return !view_->isOnScroller(); }));
  DrainWorkers();
  EXPECT_EQ(c->DisplayPointNow().x, before.x);
  EXPECT_EQ(c->DisplayPointNow().y, before.y + step);
  EXPECT_EQ(view_->currentPos().y, before.y + step);
  EXPECT_GE(FocusAreaWrites(), 1) << "the camera hears the new point";
  EXPECT_EQ(LastFocusArea().rfind(std::to_string(before.x) + "," + std::to_string(before.y + step) + ",", 0), 0u)
      << LastFocusArea();
  EXPECT_NE(view_->scrollPoint().y, scrolled.y) << "the view scrolls with it";
  Screenshot(view_, "liveview_panned");
}

// A page click on the horizontal scroller moves x one step; the scroll's end tells the camera.
TEST_P(LiveviewPanning, AScrollerPageClickPansOneStepAndTheScrollEndTellsTheCamera) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const auto before = c->DisplayPointNow();
  const int step = Inwards(before.x);
  const liveview::PointD scrolled = view_->scrollPoint();
  camera_->clear_journal();
  view_->notifyScrollStart();
  view_->onScroller(view_->horizontalScroller(), step > 0 ? Liveview::kScrollerIncrement : Liveview::kScrollerDecrement);
  EXPECT_EQ(view_->currentPos().x, before.x + step);
  EXPECT_NE(view_->scrollPoint().x, scrolled.x) << "the view scrolls with it";
  view_->notifyScrollEnd();
  ASSERT_TRUE(Until([&] { return view_->horizontalScroller()->isEnabled(); }));
  DrainWorkers();
  EXPECT_EQ(c->DisplayPointNow().x, before.x + step);
  EXPECT_GE(FocusAreaWrites(), 1) << "the camera hears the new point";
  EXPECT_EQ(LastFocusArea().rfind(std::to_string(before.x + step) + ",", 0), 0u) << LastFocusArea();
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewPanning, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
