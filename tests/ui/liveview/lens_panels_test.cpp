// The lens-zoom and focus-limiter panels offscreen on a virtual clock: the marker's place on the
// bar, the focal-length and distance texts, the 3 s show restarted by a second show, the pinned
// limiter panel kept after its timer, and the two layouts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <memory>

#include "controllers/kvt_ctrl_camera.h"
#include "liveview/focus_limiter_view.h"
#include "liveview/lens_zoom_pos_view.h"
#include "port/appkit.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "screenshot.h"
#include "shell/c_button.h"

namespace {

// Both panels live on a virtual clock that starts at zero. The clock is declared before the
// panels, so it is destroyed after them, and their timers never outlive the time source.
class LensPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    // A function-local static runs its initialiser once, so the queue is installed by the first
    // test and shared by the rest of the process.
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    zoom_.reset(MakeView<LensZoomPosView>());
    zoom_->initializeController();
    zoom_->resize(0L);
    limiter_.reset(MakeView<FocusLimiterView>());
    limiter_->initializeController();
    limiter_->resize(0L);
  }
  void TearDown() override {
    zoom_.reset();
    limiter_.reset();
    // The camera controller is a singleton, so a flag left pinned by one test would reach the
    // next. The panels go first and the last Run drains what they left on the queue.
    KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
    camera->m_bFocusLimiterPanelPinned = false;
    Run();
  }
  // Moves the virtual clock on, then waits for the main queue to have run what fell due.
  void Advance(int ms) {
    clock_.advance(std::chrono::milliseconds(ms));
    Run();
  }
  // Posts a block with no delay and pumps Qt events until it has run, so blocks queued ahead of it
  // are done too. The ten-second limit counts real time, because the virtual clock stands still
  // here.
  static void Run() {
    bool reached = false;
    port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(0), [&reached] { reached = true; });
    QElapsedTimer t;
    t.start();
    while (!reached && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(reached);
  }

  // Moves only when a test moves it.
  port::VirtualClock clock_{port::Clock::duration::zero()};
  port::ScopedClock scoped_{clock_};
  std::unique_ptr<LensZoomPosView> zoom_;
  std::unique_ptr<FocusLimiterView> limiter_;
};

TEST_F(LensPanels, TheMarkerRunsFromTheWideEndToTheTeleEnd) {
  LensZoomPointView* bar = zoom_->lensZoomPointView();
  ASSERT_EQ(bar->width(), 300);
  struct Case {
    long current, num;
    double left;
  };
  // The left edges fit 290 x current / (num - 1): step 7 of 8 gives 290, step 1 of 3 gives 145.
  // With num 0 or 1 there is no range to divide by, and the marker stays at 0.
  const Case cases[] = {{0, 0, 0}, {0, 1, 0}, {3, 1, 0}, {0, 8, 0}, {7, 8, 290}, {1, 3, 145}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    bar->setLensZoomPoint(true, c.current, c.num);
    EXPECT_EQ(bar->MarkerRect().left(), c.left);
  }
  bar->setLensZoomPoint(true, 7, 8);
  EXPECT_EQ(bar->MarkerRect().right(), bar->width());
  bar->setLensZoomPoint(false, 7, 8);
  EXPECT_FALSE(bar->isDrawn());
  EXPECT_TRUE(bar->MarkerRect().isEmpty());
}

TEST_F(LensPanels, TextsRoundTheFocalLengthAndNameInfinity) {
  // The focal length comes in hundredths of a millimetre and halves round up: 3549 reads 35, 3550
  // reads 36. Limiter distances are in thousandths, so 1500 reads 1.5.
  EXPECT_EQ(LensZoomPosView::GetLabelString(3549), "35mm");
  EXPECT_EQ(LensZoomPosView::GetLabelString(3550), "36mm");
  EXPECT_EQ(FocusLimiterView::GetLabelString(1500, "m"), "1.5m");
  EXPECT_EQ(FocusLimiterView::GetLabelString(FocusLimiterView::kInfinity, "m"), QString::fromUtf8("\u221E m"));
  EXPECT_EQ(FocusLimiterView::GetLabelString(FocusLimiterView::kInfinity, "ft"), QString::fromUtf8("\u221E ft"));
}

TEST_F(LensPanels, ASecondShowWithinThreeSecondsRestartsTheCount) {
  struct Delegate : LensZoomPosViewDelegate {
    void notifyFirePanelHideTimer(LensZoomPosStrip*) override { ++told; }
    int told = 0;
  } delegate;
  zoom_->setDelegate(&delegate);
  // The first show is due to end at 3000 ms. The second, at 2000, moves that to 5000, so the panel
  // is still up at 3500 and the delegate hears of one hiding, not two.
  zoom_->temporaryShowPanel();
  EXPECT_TRUE(zoom_->isVisible());
  Advance(2000);
  zoom_->temporaryShowPanel();
  Advance(1500);  // the first timer has fallen due and does nothing
  EXPECT_TRUE(zoom_->isVisible());
  EXPECT_EQ(delegate.told, 0);
  Advance(1500);
  EXPECT_FALSE(zoom_->isVisible());
  EXPECT_FALSE(zoom_->hasHideTimer());
  EXPECT_EQ(delegate.told, 1);
  // A forced show stops the count.
  zoom_->temporaryShowPanel();
  zoom_->forceShowPanel();
  Advance(4000);
  EXPECT_TRUE(zoom_->isVisible());
  // The delegate is a local of this test while the panel lives until TearDown, so it must be
  // detached before it goes out of scope.
  zoom_->setDelegate(nullptr);
}

TEST_F(LensPanels, APinnedLimiterPanelStaysAfterItsTimer) {
  KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
  limiter_->temporaryShowPanel();
  Advance(3000);
  EXPECT_FALSE(limiter_->isVisible());
  // The mode is set before the call, and the assertion confirms that the pair left the panel
  // pinned. Without that the rest would only repeat the unpinned case above.
  camera->m_lFocusLimiterMode = 2;
  camera->SendFocusLimiterShow(false);
  ASSERT_TRUE(camera->IsFocusLimiterPanelPinned());
  limiter_->temporaryShowPanel();
  Advance(3000);
  EXPECT_TRUE(limiter_->isVisible());
  EXPECT_FALSE(limiter_->hasPanelTimer());
  // TearDown clears the pinned flag but not the mode, so the test puts the singleton's mode back
  // itself.
  camera->m_lFocusLimiterMode = -1;
}

TEST_F(LensPanels, MarkersComeForwardWhenAnEndIsSetAndHideThreeSecondsAfter) {
  limiter_->forcedShowMarker(2);
  EXPECT_EQ(limiter_->lastSelectMarker(), 2);
  // isVisibleTo asks about the marker relative to its panel, so the answer does not depend on the
  // panel itself being on screen.
  EXPECT_TRUE(limiter_->markerAView()->isVisibleTo(limiter_.get()));
  limiter_->temporaryShowMarker();
  // One millisecond short of three seconds, then the last one, pins the limit to exactly 3000 ms.
  Advance(2999);
  EXPECT_TRUE(limiter_->markerBView()->isVisibleTo(limiter_.get()));
  Advance(1);
  EXPECT_FALSE(limiter_->markerBView()->isVisibleTo(limiter_.get()));
}

TEST_F(LensPanels, EachSizeClassHasItsLayoutAndPictures) {
  struct Case {
    long windowType;
    QRect bar, buttonA;
    const char* gauge;
    const char* name;
  };
  const Case cases[] = {{0, QRect(26, 19, 300, 6), QRect(311, 14, 30, 10), "M_GAUGE_M.png", "large"},
                        {LensZoomPosView::kCompact, QRect(23, 24, 150, 3), QRect(38, 3, 24, 8), "S_GAUGE_M.png",
                         "compact"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two panels go from large to compact, so the second row also checks that a resize
    // replaces the earlier layout completely enough for the bar, button and gauge.
    zoom_->resize(c.windowType);
    limiter_->resize(c.windowType);
    EXPECT_EQ(zoom_->lensZoomPointView()->geometry(), c.bar);
    EXPECT_EQ(limiter_->btnFocusLimiterA()->geometry(), c.buttonA);
    EXPECT_EQ(limiter_->gaugeImageName(), c.gauge);
    zoom_->lensZoomPointView()->setLensZoomPoint(true, 3, 8);
    zoom_->labelFocusLength()->setText(LensZoomPosView::GetLabelString(3500));
    zoom_->forceShowPanel();
    limiter_->forcedShowPanel();
    limiter_->forcedShowMarker(1);
    EXPECT_TRUE(SaveScreenshot(zoom_.get(), QString("lens_zoom_panel_") + c.name));
    EXPECT_TRUE(SaveScreenshot(limiter_.get(), QString("focus_limiter_panel_") + c.name));
  }
}

}  // namespace
