// The camera-operation column alone over the simulated camera: which events reach the controllers
// in its container, frames after its stop, and its layout for the column's widths.
#include <QTest>
#include <condition_variable>
#include <mutex>

#include "camctl/battery_state_disp_view.h"
#include "camctl/camera_operation_controller.h"
#include "camctl/screen_controls_view.h"
#include "camera_controls_fixture.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview.h"

namespace camctl_e2e {
namespace {

// A registrant of the column's container that records what reaches it; it can hold one delivery
// until released.
class Probe : public KVTBase {
 public:
  struct Heard {
    long event;
    void* param;
  };
  void Update(long event, void* param) override {
    std::unique_lock<std::mutex> lock(m_);
    heard_.push_back({event, param});
    changed_.notify_all();
    if (param != nullptr && param == holdOn_) {
      holding_ = true;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(30), [&] { return !holdOn_; });
    }
  }
  void EnableCtrl() override { Count(&enabled_); }
  void DisableCtrl() override { Count(&disabled_); }
  bool HeardWith(long event, void* param) {
    std::lock_guard<std::mutex> lock(m_);
    for (const Heard& h : heard_)
      if (h.event == event && h.param == param) return true;
    return false;
  }
  int enabled() {
    std::lock_guard<std::mutex> lock(m_);
    return enabled_;
  }
  int disabled() {
    std::lock_guard<std::mutex> lock(m_);
    return disabled_;
  }
  void HoldOn(void* param) {
    std::lock_guard<std::mutex> lock(m_);
    holdOn_ = param;
  }
  bool WaitHolding() {
    std::unique_lock<std::mutex> lock(m_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return holding_; });
  }
  void Unhold() {
    std::lock_guard<std::mutex> lock(m_);
    holdOn_ = nullptr;
    changed_.notify_all();
  }

 private:
  void Count(int* n) {
    std::lock_guard<std::mutex> lock(m_);
    ++*n;
  }
  std::mutex m_;
  std::condition_variable changed_;
  std::vector<Heard> heard_;
  int enabled_ = 0, disabled_ = 0;
  void* holdOn_ = nullptr;
  bool holding_ = false;
};

class Column : public PanelChain {
 protected:
  void SetUp() override {
    PanelChain::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ModelNameFor("KV0022")));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    column_ = std::make_unique<CameraOperationController>();
    window_ = Keep(new QWidget);
    window_->resize(1200, 900);
    column_->view()->setParent(window_);
    window_->show();
    probe_ = new Probe;
    column_->container()->RegisterObject(probe_, ~0L, 1);
  }
  void TearDown() override {
    column_.reset();
    if (probe_) probe_->KVTBase::Release();
    PanelChain::TearDown();
  }
  // The live view's bottom edge above the column's bottom edge.
  int LiveViewOriginY() {
    Liveview* live = column_->liveView();
    return column_->view()->height() - (live->y() + live->height());
  }

  QWidget* window_ = nullptr;
  std::unique_ptr<CameraOperationController> column_;
  Probe* probe_ = nullptr;  // one reference of ours
};

// The events the main window hands the column, and whether each reaches the container's
// controllers: 105 and 106 as disabling and enabling, frames on the column's own queue, the PC
// priority notice only to the screen-controls panel, and 107 and 109 never.
TEST_P(Column, RoutesEventsByItsTable) {
  struct Case {
    long event;
    bool reaches;
  };
  const Case cases[] = {{2, true},         {3, true},          {7, true},          {100, true},
                        {101, true},       {102, true},        {103, true},        {107, false},
                        {108, true},       {109, false},       {111, true},        {114, false},
                        {115, true},       {116, true},        {118, true},        {119, false},
                        {120, true},       {121, true},        {122, true},        {0x200F, false},
                        {0x2010, false},   {0x80000005, true}, {0x80000069, true}, {0x8000006A, true}};
  // Only the column feeds this container; a frame carries a tag (the others' parameters mean
  // something to the controllers).
  int frame = 0;
  auto param = [&](long event) -> void* { return event == 3 ? &frame : nullptr; };
  for (const Case& c : cases) column_->notifyEvent(c.event, param(c.event));
  // A last frame behind the others on the frame queue: once it arrived, every frame before it did.
  int last = 0;
  column_->notifyEvent(3, &last);
  ASSERT_TRUE(Until([&] { return probe_->HeardWith(3, &last); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(probe_->HeardWith(c.event, param(c.event)), c.reaches);
  }

  const int disabled = probe_->disabled(), enabled = probe_->enabled();
  column_->notifyEvent(105, nullptr);
  column_->notifyEvent(106, nullptr);
  EXPECT_EQ(probe_->disabled(), disabled + 1);
  EXPECT_EQ(probe_->enabled(), enabled + 1);
  EXPECT_FALSE(probe_->HeardWith(105, nullptr));
}

// A frame queued before the stop is dropped by its queued block; nothing reaches the container
// after the stop.
TEST_P(Column, FramesQueuedBeforeTheStopAreDropped) {
  int first = 0, queued = 0, after = 0;
  probe_->HoldOn(&first);
  column_->notifyEvent(3, &first);
  ASSERT_TRUE(probe_->WaitHolding());
  column_->notifyEvent(3, &queued);
  column_->stopProcessingForShutdown();
  column_->notifyEvent(101, &after);
  probe_->Unhold();
  // The column's end runs what its frame queue holds, then joins it.
  column_.reset();
  EXPECT_TRUE(probe_->HeardWith(3, &first));
  EXPECT_FALSE(probe_->HeardWith(3, &queued));
  EXPECT_FALSE(probe_->HeardWith(101, &after));
}

// Each width gives the three parts their size classes; at 476 the live view starts at 250, above
// the 249-high shooting panel; the strip is one row of 26 from 1020, else two of 52.
TEST_P(Column, LaysItsPartsOutForTheWidth) {
  struct Case {
    int width;
    long screenControl, screenDisplay, shootControl;
    int liveViewY, stripHeight;
  };
  const Case cases[] = {{1020, 0, 0, 0, 123, 26}, {1019, 1, 0, 0, 123, 52}, {853, 1, 0, 0, 123, 52},
                        {852, 1, 1, 1, 188, 52},  {524, 2, 1, 1, 188, 52},  {500, 2, 1, 1, 188, 52},
                        {476, 2, 1, 2, 250, 52},  {420, 2, 2, 2, 250, 52}};
  column_->setAnimate(false);
  const int height = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    column_->setScreenControlPane(c.width, height);
    for (int i = 0; i < 3; ++i) {
      column_->setShootControlPane(c.width, height);
      column_->setScreenDisplayPane(c.width, height);
    }
    EXPECT_EQ(column_->windowMode()[0], c.screenControl);
    EXPECT_EQ(column_->windowMode()[1], c.screenDisplay);
    EXPECT_EQ(column_->windowMode()[2], c.shootControl);
    EXPECT_EQ(LiveViewOriginY(), c.liveViewY);
    EXPECT_EQ(column_->screenControlsView()->height(), c.stripHeight);
    EXPECT_EQ(column_->liveView()->width(), c.width - 20);
    // The shooting panel's base sits 15 above the bottom, centred in the column less its margin.
    CameraControlsView* panel = column_->cameraControlsView();
    EXPECT_EQ(height - (panel->y() + panel->height()), 15);
    EXPECT_EQ(panel->x(), (c.width - 20 - panel->width()) / 2);
    if (c.width == 1020 || c.width == 852 || c.width == 476) {
      column_->view()->resize(c.width, height);
      EXPECT_TRUE(Screenshot(column_->view(), QString("camera_operation_column_%1").arg(c.width)));
    }
  }
}

// A size-class change animates once; the same width again applies at once.
TEST_P(Column, TheSameWidthTwiceAnimatesOnce) {
  column_->setScreenControlPane(1100, 800);
  column_->setShootControlPane(1100, 800);
  const std::array<int, 3> before = column_->animationCount();
  for (int i = 0; i < 2; ++i) {
    column_->setScreenControlPane(700, 800);
    column_->setShootControlPane(700, 800);
    column_->setScreenDisplayPane(700, 800);
  }
  EXPECT_EQ(column_->animationCount()[0], before[0] + 1);
  EXPECT_EQ(column_->animationCount()[1], before[1] + 1);
  EXPECT_EQ(column_->animationCount()[2], before[2] + 1);
}

// A dependent window's corner: the live view's bottom-left corner raised by 89 over the wide
// panel, 57 over the middle one and 22 over the narrow one.
TEST_P(Column, PlacesDependentWindowsAboveTheLiveView) {
  column_->setAnimate(false);
  const struct {
    int width, raise;
  } cases[] = {{900, 89}, {600, 57}, {400, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    column_->setScreenControlPane(c.width, 800);
    column_->setShootControlPane(c.width, 800);
    column_->setScreenDisplayPane(c.width, 800);
    Liveview* live = column_->liveView();
    const QPoint corner = live->mapToGlobal(QPoint(0, live->height()));
    EXPECT_EQ(column_->delegateGetWindowOrigin(), QPointF(corner.x(), corner.y() - c.raise));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, Column, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
