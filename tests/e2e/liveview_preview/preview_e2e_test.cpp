// A captured picture shown zoomed while live view is off, in the live view's column host over the
// real chain on both links: a drag of the hand tool pans the preview's zoomed copy (the guidelines
// out of the way), and the release moves the display point, after which the rebuilt preview shows
// the new part and the guidelines come back; display-point moves during a build give one more
// build at the newest point; without a held picture nothing is rebuilt; a trackpad pans the copy
// and ends as a release.
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QWheelEvent>

#include "camera/camera_data.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/guideline_view.h"
#include "liveview_column_chain.h"
#include "liveview_interaction/preview_hand_tool_view.h"

namespace {

// 640 x 480, grey rising from black at the left edge to white at the right: a column's grey tells
// where in the picture it lies.
std::vector<uint8_t> RampJpeg() {
  QImage picture(640, 480, QImage::Format_RGB32);
  for (int x = 0; x < picture.width(); ++x) {
    const int grey = x * 255 / (picture.width() - 1);
    for (int y = 0; y < picture.height(); ++y) picture.setPixel(x, y, qRgb(grey, grey, grey));
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPG", 95);
  return {buffer.data().begin(), buffer.data().end()};
}

class LiveviewPreview : public liveview_chain::LiveviewColumnChainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenInColumnHost());
    // The captured picture selected in the navigator, shown, then zoomed one slider position.
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    KVTCtrlLiveview* c = Controller();
    jpeg_ = RampJpeg();
    captured_ = new CCameraData();
    captured_->SetData(jpeg_.data(), jpeg_.size(), kImageFormatJpeg, 0, false);
    host_->notifyEvent(KVT_EVENTTYPE_IMAGECAPTURED, captured_);
    ASSERT_TRUE(Until([&] { return !view_->previewHandToolView()->image().isNull(); }));
    zoom_ = c->GetSliderIndexZoom(2);
    ASSERT_GT(zoom_, 100);
    ASSERT_EQ(c->SetZoomValue(zoom_, false, true, true, kRunningNone), 0);
    ASSERT_TRUE(Until([&] { return view_->zooming() == zoom_; }));
    ASSERT_TRUE(view_->isDraggablePreviewHandTool());
  }
  void TearDown() override {
    KVTCtrlLiveview* c = Controller();
    c->HandToolOff();
    c->ClearPostImageData();
    c->SetZoomValue(100, false, false, true, kRunningNone);
    LiveviewColumnChainTest::TearDown();
    if (captured_ != nullptr) captured_->Release();
  }
  static KVTCtrlLiveview* Controller() { return KVTCtrlLiveview::GetInstance(); }
  QPoint Centre() const {
    const QRect image = view_->liveImageView()->ToQt(view_->getValidateImageArea()).toRect();
    const QPoint base = view_->afAreaView()->geometry().topLeft();
    return base + image.center();
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view_->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view_, &event);
  }
  void Trackpad(QPoint pixels) {
    const QPointF at = Centre();
    QWheelEvent event(at, view_->mapToGlobal(at), pixels, pixels * 2, Qt::NoButton, Qt::NoModifier,
                      Qt::ScrollUpdate, false);
    QApplication::sendEvent(view_, &event);
  }
  // The grey of the shown picture's left column: where the visible part begins.
  int LeftGrey() const {
    const QImage& shown = view_->liveImageView()->image();
    return qGray(shown.pixel(2, shown.height() / 2));
  }
  // Sends the display point's event as the controller does after it moved the point.
  static void MoveDisplayPoint(int x) {
    Controller()->m_nDisplayPointX.store(x);
    Controller()->UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
  }
  bool RebuildShown(long before) {
    return Until([&] { return view_->previewBuildsPending() == 0 && view_->previewBuildsShown() > before; });
  }

  std::vector<uint8_t> jpeg_;
  CCameraData* captured_ = nullptr;
  int zoom_ = 0;
};

TEST_P(LiveviewPreview, AHandToolDragPansTheCopyAndTheReleaseShowsThePartItReached) {
  KVTCtrlLiveview* c = Controller();
  auto* guideline = new KVTCtrlGuideline();
  guideline->ShowOnGuideline();
  ASSERT_TRUE(Until([&] { return !view_->guidelineView()->isHidden(); }));
  c->HandToolOn();
  const int leftBefore = LeftGrey();
  const auto pointBefore = c->DisplayPointNow();
  PreviewHandToolView* copy = view_->previewHandToolView();
  const liveview_ui::PointD origin = copy->currentPos();
  const KVTCtrlGuidelineView* lines = view_->guidelineView()->kvtController();
  const double linesBefore = lines->GetValidateImageRect().x;

  // The press finds the guidelines shown: they go, and the press starts the pan.
  const QPoint from = Centre(), to = from + QPoint(-150, 0);
  const int blocked = heard_.Count(kEventControlsBlocked), allowed = heard_.Count(kEventControlsAllowed);
  Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  EXPECT_TRUE(view_->guidelineView()->isHidden());
  EXPECT_TRUE(view_->isPreviewHandtoolDragging());
  EXPECT_TRUE(copy->isVisible());
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), blocked + 1) << "the controls are off while the pan runs";
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), allowed);
  Mouse(QEvent::MouseMove, to, Qt::LeftButton);
  EXPECT_EQ(copy->currentPos().x, origin.x - 150);
  EXPECT_EQ(copy->currentPos().y, origin.y);
  Pump();
  Screenshot(view_, "liveview_preview_hand_tool_dragging");

  const long shown = view_->previewBuildsShown();
  Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
  EXPECT_FALSE(view_->isPreviewHandtoolDragging());
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), allowed + 1);
  const auto point = c->DisplayPointNow();
  EXPECT_GT(point.x, pointBefore.x) << "the copy moved left: the part to the right comes into view";
  EXPECT_LE(point.x, copy->moveMaxX());
  EXPECT_EQ(point.y, pointBefore.y);
  ASSERT_TRUE(RebuildShown(shown));
  EXPECT_FALSE(copy->isVisible());
  EXPECT_GT(LeftGrey(), leftBefore + 10);
  EXPECT_FALSE(view_->guidelineView()->isHidden()) << "the rebuild shows the guidelines again";
  EXPECT_LT(lines->GetValidateImageRect().x, linesBefore) << "the zoomed guidelines moved left with the picture";
  Screenshot(view_, "liveview_preview_panned");
  guideline->ShowOffGuideline();
  guideline->Release();
}

// A click on the zoomed preview's scroller moves the picture by a step; the scroll's end gives the
// controller the display point the click reached, and the rebuilt preview shows that part.
TEST_P(LiveviewPreview, AScrollerClickEndsAtThePointItReached) {
  KVTCtrlLiveview* c = Controller();
  LiveviewScroller* scroller = view_->horizontalScroller();
  ASSERT_TRUE(Until([&] { return scroller->isVisible() && scroller->isEnabled() && view_->getMovablePointX() > 0; }));
  const auto before = c->DisplayPointNow();
  const int leftBefore = LeftGrey();
  const long shown = view_->previewBuildsShown();
  // The scroller's far arrow: one step to the right.
  const QPointF arrow(scroller->width() - 3, scroller->height() / 2.0);
  for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                      std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
    QMouseEvent event(type, arrow, scroller->mapToGlobal(arrow), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(scroller, &event);
  }
  ASSERT_TRUE(Until([&] { return scroller->isEnabled() && !view_->isOnScroller(); }));
  ASSERT_GT(view_->currentPos().x, before.x) << "the click moved the view's point";
  ASSERT_TRUE(Until([&] { return c->DisplayPointNow().x != before.x; }));
  EXPECT_EQ(c->DisplayPointNow().x, view_->currentPos().x) << "the controller hears the point the click reached";
  EXPECT_EQ(c->DisplayPointNow().y, before.y);
  ASSERT_TRUE(RebuildShown(shown));
  EXPECT_GT(LeftGrey(), leftBefore) << "the part to the right shows";
}

TEST_P(LiveviewPreview, MovesDuringABuildGiveOneMoreBuildAtTheNewestPoint) {
  const int max = view_->previewHandToolView()->moveMaxX();
  ASSERT_GT(max, 0);
  MoveDisplayPoint(0);
  ASSERT_TRUE(RebuildShown(view_->previewBuildsShown()));
  const int centred = LeftGrey();
  // Three moves while main is busy: the first build waits for main to crop its picture, so it
  // finds the newer requests at its next checkpoint and gives up; one more build follows.
  const long shown = view_->previewBuildsShown();
  for (int x : {-max, max / 2, max}) MoveDisplayPoint(x);
  ASSERT_TRUE(RebuildShown(shown));
  DrainWorkers();
  EXPECT_EQ(view_->previewBuildsPending(), 0);
  EXPECT_EQ(view_->previewBuildsShown(), shown + 1);
  EXPECT_GT(LeftGrey(), centred + 10) << "the newest point's part is shown";
}

TEST_P(LiveviewPreview, WithoutAHeldPictureNothingIsRebuilt) {
  const qint64 picture = view_->liveImageView()->image().cacheKey();
  const long shown = view_->previewBuildsShown();
  Controller()->ClearPostImageData();
  MoveDisplayPoint(view_->previewHandToolView()->moveMaxX());
  ASSERT_TRUE(Until([&] { return view_->previewBuildsPending() == 0; }));
  DrainWorkers();
  EXPECT_EQ(view_->previewBuildsShown(), shown);
  EXPECT_EQ(view_->liveImageView()->image().cacheKey(), picture);
}

TEST_P(LiveviewPreview, ATrackpadPansTheCopyAndEndsAsARelease) {
  KVTCtrlLiveview* c = Controller();
  PreviewHandToolView* copy = view_->previewHandToolView();
  const liveview_ui::PointD origin = copy->currentPos();
  const auto pointBefore = c->DisplayPointNow();
  const long shown = view_->previewBuildsShown();
  const int allowed = heard_.Count(kEventControlsAllowed);
  // The first event starts the pan; each later one moves the copy.
  for (int i = 0; i < 3; ++i) Trackpad({-40, 0});
  EXPECT_TRUE(view_->isPreviewHandtoolDragging());
  EXPECT_TRUE(copy->isVisible());
  EXPECT_EQ(copy->currentPos().x, origin.x - 80);
  // A moment after the last event the pan ends as a release does.
  ASSERT_TRUE(Until([&] { return !view_->isPreviewHandtoolDragging(); }));
  EXPECT_GT(c->DisplayPointNow().x, pointBefore.x);
  ASSERT_TRUE(RebuildShown(shown));
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), allowed + 1);
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewPreview, ::testing::Values(Link::Network, Link::Usb),
                         liveview_chain::LinkName);

}  // namespace
