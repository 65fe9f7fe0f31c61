// The live view's tools in its column host over the real chain on both links, driven by Qt mouse
// events: the cursor follows the tool and the readout the pointer; the zoom tools zoom one slider
// position at the click and none before the first; the hand tool's snapshot follows a drag and
// the release sends a display point within the movable range; a zoom-tool click the camera refuses
// is told.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "liveview/hand_tool_image_layer.h"
#include "port/appkit/alert.h"
#include "sim/tether/camera_controls.h"
#include "ui/texts.h"
#include "liveview_column_chain.h"

namespace {

class LiveviewTools : public liveview_chain::LiveviewColumnChainTest {
 protected:
  void TearDown() override {
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    c->ZoomInToolOff();
    c->ZoomOutToolOff();
    c->HandToolOff();
    LiveviewColumnChainTest::TearDown();
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view_->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view_, &event);
  }
  void MoveOver(QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, view_->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &event);
  }
  // The zoom tool's click has zoomed or given up. (The simulated camera takes some 20 s to zoom,
  // and over its USB link sends no more frames after a zoom that keeps live view running.)
  bool ZoomSettled(int zoom) {
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    return Until([&] { return !c->m_bZoomRequesting.load() && c->GetZoomValue() == zoom; }, 90);
  }
};

TEST_P(LiveviewTools, TheCursorFollowsTheToolAndTheReadoutThePointer) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  struct Row {
    void (KVTCtrlLiveview::*on)();
    unsigned long cursor;
  } rows[] = {{&KVTCtrlLiveview::HandToolOn, Liveview::kCursorOpenHand},
              {&KVTCtrlLiveview::ZoomInToolOn, Liveview::kCursorZoomIn},
              {&KVTCtrlLiveview::ZoomOutToolOn, Liveview::kCursorZoomOut}};
  for (const Row& r : rows) {
    (c->*r.on)();
    view_->setCursor(Liveview::kCursorArrow);
    MoveOver(OverImage(0.3, 0.6));
    EXPECT_EQ(view_->currentCursorType(), r.cursor);
    ASSERT_TRUE(Until([&] { return !view_->isHistogramCalcProcessing(); }));
  }
  const liveview::RectD image = view_->liveImageView()->getImageRect();
  EXPECT_NEAR(c->m_fReadoutPointX.load(), 0.3 * view_->liveImageView()->boundsSize().width - image.x, 2);
  EXPECT_NEAR(c->m_fReadoutPointY.load(), 0.6 * view_->liveImageView()->boundsSize().height - image.y, 2);
  Screenshot(view_, "liveview_zoom_out_tool");
  c->ZoomOutToolOff();
  MoveOver(OverImage(0.5, 0.5));
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorArrow);
  // Leaving the view ends the readout, also in the middle of a drag.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view_, &leave);
  EXPECT_EQ(c->m_fReadoutPointX.load(), -1.0f);
  EXPECT_EQ(c->m_fReadoutPointY.load(), -1.0f);
}

// One zoom for both tools: the simulated camera is slow to zoom.
TEST_P(LiveviewTools, TheZoomToolStepsOneSliderPositionAndTheHandToolPansWithinTheRange) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  ASSERT_EQ(c->GetZoomSliderIndex(), 1);
  const QPoint centre = OverImage(0.5, 0.5);
  c->ZoomOutToolOn();
  Send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, centre, Qt::NoButton);
  ASSERT_TRUE(ZoomSettled(100)) << "zoom-out at the first position stays there";
  EXPECT_EQ(c->GetZoomSliderIndex(), 1);
  EXPECT_FALSE(view_->isDraggableHandTool());
  c->ZoomInToolOn();
  const int next = c->GetSliderIndexZoom(2);
  Send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, centre, Qt::NoButton);
  ASSERT_TRUE(ZoomSettled(next));
  EXPECT_EQ(c->GetZoomSliderIndex(), 2);
  Screenshot(view_, "liveview_zoom_in_tool_zoomed");

  c->HandToolOn();
  ASSERT_TRUE(view_->isDraggableHandTool());
  Send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorClosedHand);
  DrainWorkers();
  Send(QEvent::MouseMove, centre + QPoint(-300, 200), Qt::LeftButton);
  Screenshot(view_, "liveview_hand_tool_dragging");
  Send(QEvent::MouseButtonRelease, centre + QPoint(-300, 200), Qt::NoButton);
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorOpenHand);
  ASSERT_TRUE(Until([&] { return !view_->isLiveviewHandtoolProcessing(); }));
  DrainWorkers();
  // Clamped to the movable range; the snapshot, if the camera gave a frame area, is gone.
  const int halfX = view_->getMovablePointX() / 2, halfY = view_->getMovablePointY() / 2;
  const auto point = c->DisplayPointNow();
  EXPECT_LE(std::abs(point.x), halfX);
  EXPECT_LE(std::abs(point.y), halfY);
  EXPECT_TRUE(view_->handToolImageView()->image().isNull());
  EXPECT_EQ(view_->handToolImageView()->frame().x, 0);
  EXPECT_EQ(view_->handToolImageView()->frame().y, 0);
}

TEST_P(LiveviewTools, AZoomToolClickTheCameraRefusesIsTold) {
  std::vector<QString> told;
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert& alert) {
    told.push_back(alert.MessageText());
    return 1000L;
  });
  camera_->set_property_behaviour(
      sim::tether::kThroughImageZoom,
      sim::PropertyBehaviour{[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) -> uint16_t {
                               return sim::ptp::rc::GeneralError;
                             },
                             nullptr});
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  ASSERT_EQ(c->GetZoomSliderIndex(), 1);
  c->ZoomInToolOn();
  const QPoint centre = OverImage(0.5, 0.5);
  Send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, centre, Qt::NoButton);
  ASSERT_TRUE(ZoomSettled(100)) << "the refused zoom keeps live view unzoomed";
  ASSERT_TRUE(Until([&] { return !told.empty(); })) << "the refusal is told";
  EXPECT_EQ(told.front(), ui::Text("LiveView_Zoom_Refused"));
  EXPECT_EQ(c->GetZoomSliderIndex(), 1);
  port::appkit::Alert::SetResponder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewTools, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
