// The navigator cell and its zoom frame over the real chain, on both links: drags of the frame in
// each rotation and at the edges of the valid area, the display point sent on release, the
// picture following frames at 100 % and a grey plate while zoomed, the row's height and the
// picture's shift when the live view turns, and the enabling in movie mode.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "camera/kv_camera.h"
#include "cell_chain.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "port/appkit/button.h"
#include "settings/setting_list_value_live_nav.h"

namespace {

using Nav = SettingListValueLiveNav;
constexpr uint16_t kCropMode = 0xD16F;

class NavigatorChain : public e2e::CellChain {
 protected:
  void SetUp() override {
    CellChain::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(MakeList());
    cell_ = OpenCell<Nav>(KVTKind_LiveviewNav);
    ASSERT_NE(cell_, nullptr);
    nav_ = Find<KVTCtrlLiveviewNav>(KVTKind_LiveviewNav);
    ASSERT_NE(nav_, nullptr);
    frame_ = cell_->liveNavFrameView();
    KVTCtrlLiveview::GetInstance()->SetCallback(&e2e::Heard::View, &live_);
  }
  void TearDown() override {
    KVTCtrlLiveview::GetInstance()->SetRotateStat(0, false);
    KVTCtrlLiveview::GetInstance()->ClearCallbackFor(&live_);
    CellChain::TearDown();
  }

  // The navigator zoomed in on the still picture, its frame laid out again.
  void ZoomNavigator(int percent) {
    nav_->SetZoomValue(percent);
    cell_->updateNaviFrame();
    Pump();
  }

  // A drag of the frame by (dx, dy) Qt points from its centre; the pointer's places are taken in
  // the cell, since the frame moves under it.
  void Drag(QPoint by, bool release = true) {
    const QPoint start = frame_->mapTo(cell_, frame_->rect().center());
    QTest::mousePress(frame_, Qt::LeftButton, {}, frame_->mapFrom(cell_, start));
    for (int step = 1; step <= 4; ++step)
      QTest::mouseMove(frame_, frame_->mapFrom(cell_, start + by * step / 4));
    if (release) QTest::mouseRelease(frame_, Qt::LeftButton, {}, frame_->mapFrom(cell_, start + by));
  }
  // The steps the frame's centre gives, before any edge push.
  QPointF CentreSteps() const {
    const QPointF c = frame_->frame().center();
    const QSizeF super = frame_->superviewSize();
    return {std::round((c.x() - super.width() / 2) / frame_->offsetX()),
            std::round((c.y() - super.height() / 2) / frame_->offsetY())};
  }

  Nav* cell_ = nullptr;
  KVTCtrlLiveviewNav* nav_ = nullptr;
  NavigationFrameView* frame_ = nullptr;
  e2e::Heard live_;
};

TEST_P(NavigatorChain, DragsFollowThePointerUprightAndOpposeItUpsideDown) {
  ZoomNavigator(300);
  struct Case {
    int rotation;
    QPoint pointer;  // Qt points, y downwards
    QPointF frameMoves;  // bottom-left frame, y upwards
  };
  const Case cases[] = {
      {0, {20, 10}, {20, -10}},
      {1, {20, 10}, {10, 20}},
      {2, {20, 10}, {-20, 10}},
      {3, {20, 10}, {-10, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    // The live view's own turn as well: a late relayout of the row turns the frame back to it.
    KVTCtrlLiveview::GetInstance()->SetRotateStat(c.rotation, false);
    frame_->setRotateState(c.rotation);
    const QPointF before = frame_->frame().topLeft();
    const int moves = live_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE);
    Drag(c.pointer);
    EXPECT_EQ(frame_->frame().topLeft() - before, c.frameMoves);
    EXPECT_EQ(frame_->movedPoint(), QPointF(0, 0));
    // The release's place reaches the live view on a worker, which then has the frame laid out
    // again on main: that ends before the next case measures (or the test ends).
    ASSERT_TRUE(Until([&] { return live_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE) > moves; }));
    Pump();
  }
}

TEST_P(NavigatorChain, PastTheLeftMarginTheFrameStopsAndAsksOneStepMore) {
  ZoomNavigator(300);
  const double margin = (frame_->superviewSize().width() - frame_->parentFrame().width()) / 2;
  QPointF reported;
  struct Reporter : NaviFrameMoveDelegate {
    NavigationFrameView* frame;
    QPointF* last;
    NaviFrameMoveDelegate* cell;
    void notifyMoseEvent(long event) override {
      *last = frame->movedPoint();
      cell->notifyMoseEvent(event);
    }
  } reporter;
  reporter.frame = frame_;
  reporter.last = &reported;
  reporter.cell = cell_;
  frame_->setNaviMoveDelegate(&reporter);
  Drag({-500, 0}, false);
  EXPECT_EQ(frame_->frame().x(), margin);
  EXPECT_EQ(reported.x(), CentreSteps().x() - 1);
  EXPECT_EQ(reported.y(), CentreSteps().y());
  QTest::mouseRelease(frame_, Qt::LeftButton);
  frame_->setNaviMoveDelegate(cell_);
  // Only the drag's last position goes to the live view, once.
  ASSERT_TRUE(Until([&] { return live_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE) >= 1; }));
  Pump();
  EXPECT_EQ(live_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE), 1);
  const KVTCtrlLiveview::DisplayPointPair point = KVTCtrlLiveview::GetInstance()->DisplayPointNow();
  EXPECT_EQ(QPointF(point.x, point.y), reported);
  EXPECT_EQ(frame_->movedPoint(), QPointF(0, 0));
}

TEST_P(NavigatorChain, WithMovingDisabledADragMovesNothingAndSendsNothing) {
  ZoomNavigator(300);
  // The cell's rule (controls disabled: no moving) is the enabling test's; here the flag itself, set
  // with no turn of the loop before the drag, so no late notice of the camera's can undo it.
  frame_->setIsEnableMove(false);
  const QRectF before = frame_->frame();
  Drag({-40, 0});
  EXPECT_EQ(frame_->frame(), before);
  frame_->setIsEnableMove(true);
  // A drag allowed again is the only one whose point arrives.
  Drag({-20, 0});
  ASSERT_TRUE(Until([&] { return live_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE) >= 1; }));
  Pump();
  EXPECT_EQ(live_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE), 1);
}

TEST_P(NavigatorChain, TheFrameFollowsTheLivePictureAt100AndShowsAGreyPlateZoomed) {
  ASSERT_NO_FATAL_FAILURE(StartLive());
  ASSERT_TRUE(Until([&] { return cell_->liveImageSubView()->image().size() == QSize(640, 480); }));
  const QImage first = cell_->liveImageSubView()->image();
  EXPECT_TRUE(cell_->labelimageExpansionText()->isHidden());
  // The camera's test frames change from one to the next: the picture follows them.
  ASSERT_TRUE(Until([&] { return cell_->liveImageSubView()->image() != first; }));
  EXPECT_TRUE(Screenshot(cell_, "navigator_100"));

  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  ASSERT_EQ(live->SetZoomValue(200, false, true, true, kRunningNone), 0);
  auto grey = [&] {
    const QImage picture = cell_->liveImageSubView()->image();
    if (picture.isNull()) return false;
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return std::abs(c.alpha() - 128) <= 1 && std::abs(c.red() - 204) <= 1 && c.red() == c.blue();
  };
  ASSERT_TRUE(Until(grey));
  EXPECT_FALSE(cell_->labelimageExpansionText()->isHidden());
  EXPECT_LT(frame_->frame().width(), cell_->liveImageSubView()->frame().width());
  EXPECT_TRUE(Screenshot(cell_, "navigator_zoomed"));
  ASSERT_EQ(live->SetZoomValue(100, false, true, true, kRunningNone), 0);
}

TEST_P(NavigatorChain, ATurnSidewaysShiftsThePictureDownAndAsksForATallerRow) {
  const int header = Outline()->rowForItem(kSettingListHeaderFlag | KVTKind_LiveviewNav);
  auto fromTop = [&] { return cell_->height() - cell_->liveNavBaseView()->frame().top() - Nav::kPictureHeight; };
  ASSERT_EQ(fromTop(), 0);
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  live->Rotate(true);  // 0 -> 1
  ASSERT_TRUE(Until([&] { return Outline()->heightOfRow(header + 1) == Nav::kSidewaysHeight; }));
  ASSERT_TRUE(Until([&] { return cell_->height() == Nav::kSidewaysHeight; }));
  Pump();
  EXPECT_EQ(fromTop(), Nav::kTurnShift);
  EXPECT_EQ(cell_->liveNavBaseView()->geometry(), QRect((cell_->width() - 222) / 2, 0, 222, 296));
  EXPECT_FALSE(cell_->liveNavBaseView()->isHidden());
  EXPECT_EQ(frame_->rotateState(), 1);
  EXPECT_TRUE(Screenshot(cell_, "navigator_sideways"));

  live->Rotate(true);  // 1 -> 2: upright again, turned over
  ASSERT_TRUE(Until([&] { return Outline()->heightOfRow(header + 1) == Nav::kUprightHeight; }));
  ASSERT_TRUE(Until([&] { return cell_->height() == Nav::kUprightHeight; }));
  Pump();
  EXPECT_EQ(fromTop(), 0);
  EXPECT_EQ(cell_->liveNavBaseView()->geometry(), QRect((cell_->width() - 296) / 2, 0, 296, 222));
  EXPECT_EQ(frame_->rotateState(), 2);
}

TEST_P(NavigatorChain, MovieModeDisablesTheSliderAndTheFrame) {
  // The camera's own notices of the opening may still come: enabled once the last has.
  auto enabled = [&] { return cell_->zoomSliderNav()->isEnabled() && frame_->isEnableMove(); };
  for (int i = 0; i < 5 && !enabled(); ++i) {
    Notify(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
    Pump();
  }
  ASSERT_TRUE(enabled());
  service_.m_bMovieMode = 1;
  Notify(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
  Pump();
  EXPECT_FALSE(cell_->zoomSliderNav()->isEnabled());
  EXPECT_FALSE(frame_->isEnableMove());
  service_.m_bMovieMode = 0;
}

INSTANTIATE_TEST_SUITE_P(BothLinks, NavigatorChain, ::testing::Values(Link::Network, Link::Usb), e2e::CellLinkName);

}  // namespace
