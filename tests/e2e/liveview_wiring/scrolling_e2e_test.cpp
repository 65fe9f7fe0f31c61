// Scrolling and zooming the live view in its column host over the real chain on both links: a
// pinch through the view zooms one slider position and none past the first; a wheel tick or a
// page click without room changes nothing; a scroll's end while a step is under way gives the
// scrollers back; the keyboard's area move goes to the AF frame while the AF area shows.
#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include "liveview_column_chain.h"
#include "shortcut_probe.h"

namespace {

class LiveviewScrolling : public liveview_chain::LiveviewColumnChainTest {
 protected:
  void Pinch(double magnification) {
    const QPointF at = OverImage(0.5, 0.5);
    for (const auto& [type, value] : {std::pair{Qt::BeginNativeGesture, 0.0}, std::pair{Qt::ZoomNativeGesture, magnification},
                                      std::pair{Qt::EndNativeGesture, 0.0}}) {
      QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, view_->mapToGlobal(at), value,
                                QPointF());
      QApplication::sendEvent(view_, &event);
    }
  }
  void Wheel(QPoint angle, QPoint pixels = {}) {
    const QPointF at = OverImage(0.5, 0.5);
    QWheelEvent event(at, view_->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view_, &event);
  }
  KVTCtrlLiveview* Controller() { return KVTCtrlLiveview::GetInstance(); }
};

TEST_P(LiveviewScrolling, APinchZoomsOneSliderPositionAndNoneBeforeTheFirst) {
  KVTCtrlLiveview* c = Controller();
  ASSERT_EQ(c->GetZoomSliderIndex(), 1);
  heard_.Clear();
  Pinch(-0.4);
  EXPECT_FALSE(view_->isMagnifying());
  DrainWorkers();
  EXPECT_EQ(c->GetZoomValue(), 100);
  EXPECT_EQ(heard_.Frames(), "") << "no controls-disabled and -enabled pair";
  const int next = c->GetSliderIndexZoom(2);
  Pinch(0.25);
  // The simulated camera takes some 20 s to zoom.
  ASSERT_TRUE(Until([&] { return !view_->isMagnifying() && c->GetZoomValue() == next; }, 90));
  ASSERT_TRUE(Until([&] { return view_->zooming() == next; })) << "the zoomed frames reach the view";
  EXPECT_TRUE(view_->hasScrollers());
  Screenshot(view_, "liveview_zoomed_by_pinch");
}

TEST_P(LiveviewScrolling, WheelTicksAndPageClicksWithoutRoomChangeNothing) {
  KVTCtrlLiveview* c = Controller();
  const auto before = c->DisplayPointNow();
  const liveview::PointD pos = view_->currentPos();
  ASSERT_EQ(view_->getMovablePointX(), 0);
  for (const QPoint angle : {QPoint(0, 120), QPoint(0, -120), QPoint(120, 0)}) {
    Wheel(angle);
    EXPECT_TRUE(view_->isOnScroller()) << "a step runs";
    // Another tick while it runs is dropped, and the flag comes back.
    Wheel(angle);
    ASSERT_TRUE(Until([&] { return !view_->isOnScroller(); }));
  }
  // A trackpad's 5 points do not count either.
  Wheel({}, {0, 5});
  ASSERT_TRUE(Until([&] { return !view_->isOnScroller(); }));
  for (int part : {Liveview::kScrollerDecrement, Liveview::kScrollerIncrement})
    for (LiveviewScroller* scroller : {view_->horizontalScroller(), view_->verticalScroller()})
      view_->onScroller(scroller, part);
  DrainWorkers();
  EXPECT_EQ(view_->currentPos(), pos);
  EXPECT_EQ(c->DisplayPointNow().x, before.x);
  EXPECT_EQ(c->DisplayPointNow().y, before.y);
}

TEST_P(LiveviewScrolling, AScrollEndWhileAStepRunsGivesTheScrollersBack) {
  // The step's worker has run, its flag not yet given back on main, when the scroll end's worker
  // looks at it.
  Wheel({0, 120});
  ASSERT_TRUE(view_->isOnScroller());
  port::dispatch::StopGlobalQueues();
  view_->notifyScrollEnd();
  EXPECT_FALSE(view_->horizontalScroller()->isEnabled());
  port::dispatch::StopGlobalQueues();
  Pump();
  EXPECT_FALSE(view_->isOnScroller());
  EXPECT_TRUE(view_->horizontalScroller()->isEnabled());
  EXPECT_TRUE(view_->verticalScroller()->isEnabled());
}

TEST_P(LiveviewScrolling, TheAreaMoveShortcutMovesTheAFFrameWhileTheAFAreaShows) {
  // Zoomed area move: the scrollers enabled, the controller's move runs and the flag comes back.
  ASSERT_TRUE(shortcut_probe::TrySetBusy());
  EXPECT_TRUE(shortcut_probe::Call(23));
  ASSERT_TRUE(Until([&] { return !shortcut_probe::IsBusy(); }));
  // Scrollers disabled: nothing but the flag.
  view_->update(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
  ASSERT_TRUE(Until([&] { return !view_->horizontalScroller()->isEnabled(); }));
  ASSERT_TRUE(shortcut_probe::TrySetBusy());
  camera_->clear_journal();
  shortcut_probe::Call(24);
  EXPECT_FALSE(shortcut_probe::IsBusy());
  view_->update(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
  // A click puts the focus area on the grid, then the AF frame moves a cell and the camera hears it.
  camera_->clear_journal();
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, OverImage(0.5, 0.5));
  ASSERT_TRUE(Until([&] { return view_->clickRoadEnabled() && FocusAreaWrites() >= 1; }));
  DrainWorkers();
  Controller()->ShowOnAFArea();
  ASSERT_TRUE(Until([&] { return view_->afAreaView()->isVisible(); }));
  ASSERT_TRUE(Until([&] { return !view_->afAreaView()->isUpdating(); }));
  DrainWorkers();
  // A cell right, or left when the frame is at the right edge already.
  camera_->clear_journal();
  for (int function : {26, 25}) {
    ASSERT_TRUE(shortcut_probe::TrySetBusy());
    shortcut_probe::Call(function);
    ASSERT_TRUE(Until([&] { return !shortcut_probe::IsBusy(); }));
    DrainWorkers();
    if (FocusAreaWrites() >= 1) break;
  }
  EXPECT_GE(FocusAreaWrites(), 1);
  Controller()->ShowOffAFArea();
  ASSERT_TRUE(Until([&] { return !view_->afAreaView()->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewScrolling, ::testing::Values(Link::Network, Link::Usb),
                         liveview_chain::LinkName);

}  // namespace
