// The screen controls in the running main window over the real chain: the window's gate for the zoom
// shortcuts lets in the crop step (crop mode on) and the model's own steps the screen controls ask;
// on the common protocol the zoom and tool groups go while live view is selected; 1x pressed again
// while its zoom runs starts no second one; an enabling that comes while an older one waits for the
// camera is the one that holds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "camctl/screen_controls_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "main_window_chain.h"
#include "platform/critical_section.h"
#include "port/dispatch.h"
#include "shell/app_base_window_controller.h"
#include "shell/c_button.h"
#include "sim/tether/answer_gate.h"
#include "sim/tether/camera_controls.h"
#include "sim/tether/live_view_roads.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kCropModeCode = 0xD16F;

struct GateRow {
  int function;
  bool allowed;
};

class ZoomShortcutGate : public MainWindowChain {
 protected:
  void Check(const std::vector<GateRow>& rows, bool wenda) {
    CKVCamera* kv = CKVCamera::GetInstance();
    ASSERT_NE(kv, nullptr);
    AppBaseWindowController* window = shell_->appBaseWindowController();
    // The column has read the camera's steps once the unmagnified one shows.
    ASSERT_TRUE(Until([&] { return window->IsShortcutAllowed(13); }));
    ASSERT_TRUE(kv->IsCropModeSupport());
    // Crop mode on, and one condition pass that reads it, as the polling thread makes.
    ASSERT_TRUE(SetProperty(kCropModeCode, 1));
    DeviceKeyMap keys = object_->GetCmaerakeyMap();
    keys.insert("CropMode", true);
    object_->SetCmaerakeyMap(keys);
    Poll();
    ASSERT_TRUE(kv->IsCropModeOn());
    ASSERT_EQ(kv->IsWenda(), wenda);
    for (const GateRow& r : rows) EXPECT_EQ(window->IsShortcutAllowed(r.function), r.allowed) << r.function;
  }
};

class CropModeGate : public ZoomShortcutGate {
 protected:
  std::string ChainModel() const override { return "Vesko"; }
};

class WendaGate : public ZoomShortcutGate {
 protected:
  std::string ChainModel() const override { return "Wenda"; }
};

// Crop steps 130, 200, 660, 1310, 1970 in place of 160, 250, 800, 1600, 2400; no 1200 among them.
TEST_P(CropModeGate, LetsInTheCropStepsTheScreenControlsAsk) {
  Check({{14, true}, {15, true}, {18, true}, {21, true}, {22, true}, {20, false}}, false);
}

// Wenda's own crop steps 680 and 1400 at the sixth and ninth shortcuts; no 1970 either.
TEST_P(WendaGate, LetsInTheModelsOwnCropSteps) {
  Check({{16, true}, {18, true}, {21, true}, {22, false}}, true);
}

class CommonProtocolControls : public MainWindowChain {
 protected:
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MainWindowChain::TearDown();
  }
};

// A tool that was on is turned off with its button and the zoom buttons are disabled while live view
// is selected; with preview selected both groups come back.
TEST_P(CommonProtocolControls, HideZoomAndToolsWhileLiveIsSelected) {
  ASSERT_TRUE(CKVCamera::GetInstance()->IsCommonCamera());
  ScreenControlsView* screen = Column()->screenControlsView();
  ASSERT_NE(screen, nullptr);
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  for (bool liveSelected : {true, false}) {
    SCOPED_TRACE(liveSelected);
    // The tool is taken with preview selected: with live selected, any buffer read on its way would
    // turn it off again before the test looks.
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    screen->btnHandTool->setState(1);
    screen->didPushHandTool();
    ASSERT_TRUE(Until([&] { return live->m_bHandTool.load(); }));
    KVTCtrlLiveviewNav::LiveSelected().store(liveSelected);
    screen->setControlEnable(true);
    EXPECT_EQ(screen->zoomView->isHidden(), liveSelected);
    EXPECT_EQ(screen->toolView->isHidden(), liveSelected);
    EXPECT_EQ(live->m_bHandTool.load(), !liveSelected);
    EXPECT_EQ(screen->btnHandTool->state(), liveSelected ? 0 : 1);
    EXPECT_EQ(screen->btnZoomX1->isEnabled(), !liveSelected);
    // With live selected the enabling turned the tool off itself; a second off pressed then would
    // run on a worker after the next row's on.
    if (!liveSelected) {
      screen->btnHandTool->setState(0);
      screen->didPushHandTool();
      ASSERT_TRUE(Until([&] { return !live->m_bHandTool.load(); }));
    }
  }
}

// A model whose screen controls zoom its live view, with nothing else in the window writing to it
// while the zoom runs.
class ZoomX1InWindow : public MainWindowChain {
 protected:
  std::string ChainModel() const override { return "Vesko"; }
  void TearDown() override {
    KVTCtrlLiveview::GetInstance()->StopLiveView(0, 0, 1, 0, kRunningNone);
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MainWindowChain::TearDown();
  }
  // Every press's work on the workers has ended, and what it posted to main has run.
  bool Idle(ScreenControlsView* screen) {
    const bool idle = Until([&] { return screen->workInFlight() == 0; });
    Pump();
    return idle;
  }
  int ZoomWrites() const {
    int n = 0;
    for (const sim::JournalEntry& e : camera_->journal())
      if (e.kind == sim::JournalEntry::Kind::Write && e.code == sim::tether::kThroughImageZoom) ++n;
    return n;
  }
};

// The camera holds its answer to the first press's stop of live view, so the second press meets
// that zoom still under way: the camera is asked for one stop, one zoom and one restart. The
// buttons' actions are called as a click calls them, whatever the enabling shows meanwhile.
TEST_P(ZoomX1InWindow, PressedTwiceWhileItsZoomRunsZoomsOnce) {
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  // The connection's first condition pass rebuilds the capability cache, with a stop and restart of
  // live view of its own, and stores its modes after that: it is not counted as the zoom's.
  ASSERT_TRUE(Until([&] {
    KVCAMERA_CONDITION condition;
    object_->CopyCondition(&condition);
    return condition.AEMode != -1;
  })) << "the first condition pass has stored the camera's modes";
  ScreenControlsView* screen = Column()->screenControlsView();
  ASSERT_NE(screen, nullptr);
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  screen->didPushChangeLiveView(screen->btnChangeLiveview);
  ASSERT_TRUE(Until([&] { return live->isLiveviewRunning(); }));
  ASSERT_TRUE(Idle(screen));
  // Zoomed in first, so 1x has a zoom to undo.
  screen->zoomSlider->setValue(2);
  screen->didChangeZoom();
  ASSERT_TRUE(Idle(screen));
  ASSERT_GT(live->GetZoomValue(), 100);
  ASSERT_TRUE(live->isLiveviewRunning());

  camera_->clear_journal();
  const uint64_t stops = camera_->operation_count(sim::ptp::op::TerminateOpenCapture);
  const uint64_t starts = camera_->operation_count(sim::ptp::op::InitiateOpenCapture);
  {
    sim::tether::AnswerGate gate(*camera_, sim::ptp::op::TerminateOpenCapture);
    screen->didPushZoomX1();
    ASSERT_TRUE(Until([&] { return gate.arrived() == 1; })) << "the first press stops live view";
    screen->didPushZoomX1();
    // The second press has ended, dropped or run, while the first's stop is still unanswered: only
    // the first press's work is left. (Waiting for the shared workers to drain instead could not end:
    // reads from the window wait behind the held stop.)
    ASSERT_TRUE(Until([&] { return screen->workInFlight() == 1; }));
    ASSERT_EQ(gate.arrived(), 1);
    gate.open();
    ASSERT_TRUE(Idle(screen));
  }
  EXPECT_EQ(live->GetZoomValue(), 100);
  EXPECT_EQ(camera_->operation_count(sim::ptp::op::TerminateOpenCapture) - stops, 1u);
  EXPECT_EQ(ZoomWrites(), 1);
  EXPECT_EQ(camera_->operation_count(sim::ptp::op::InitiateOpenCapture) - starts, 1u);
  EXPECT_EQ(screen->scaleFactor->text(), "x 1.0");
}


// The screen controls of a model that zooms its live view, in the main window.
class EnablingInWindow : public MainWindowChain {
 protected:
  std::string ChainModel() const override { return "Vesko"; }
  static bool Enabled(const ScreenControlsView* s) {
    for (const QWidget* w : std::initializer_list<const QWidget*>{s->btnChangeLiveview, s->btnChangePreview,
                                                                  s->btnZoomMinus, s->btnZoomPlus, s->btnZoomX1,
                                                                  s->btnRotate, s->btnZoomIn, s->btnHandTool})
      if (!w->isEnabled()) return false;
    return true;
  }
};

// The column hears a 105 and its 106 while a worker holds the camera's profile: the disabling asks
// the profile on main, which turns the main loop until the lock is free, and the enabling posted
// after it runs meanwhile. The enabling, the later notice, is what the controls show.
TEST_P(EnablingInWindow, AnEnablingThatComesWhileTheDisablingWaitsHolds) {
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  CameraOperationController* column = Column();
  ScreenControlsView* screen = column->screenControlsView();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([&] { return screen->workInFlight() == 0 && Enabled(screen); }));

  std::mutex lock;
  std::condition_variable changed;
  bool held = false, release = false;
  auto let = [&](bool& flag) {
    std::lock_guard<std::mutex> hold(lock);
    flag = true;
    changed.notify_all();
  };
  auto wait = [&](const bool& flag) {
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_for(hold, std::chrono::seconds(30), [&] { return flag; });
  };
  auto released = [&] {
    std::lock_guard<std::mutex> hold(lock);
    return release;
  };
  // Both notices reach the column off the main thread, as the main window hands them on, and are
  // posted to main before it turns.
  std::thread([column] {
    column->notifyEvent(KVT_EVENTTYPE_CONTROL_DISABLE, nullptr);
    column->notifyEvent(KVT_EVENTTYPE_CONTROL_ENABLE, nullptr);
  }).join();
  std::thread holder([&] {
    KorvaneLRLockGuard profile(object_->m_csDependent);
    let(held);
    wait(release);
  });
  const bool profileHeld = wait(held);
  // Queued behind the enabling: once it runs, the enabling has begun too and the lock goes.
  port::dispatch::MainQueue()->Async([&] { let(release); });
  const bool ran = Until(released);
  let(release);
  holder.join();
  ASSERT_TRUE(profileHeld);
  ASSERT_TRUE(ran);
  // What the two notices posted has run, its camera questions on workers too (bounded: no later
  // notice comes that could hide a lost enabling).
  EXPECT_TRUE(Until([&] { return screen->workInFlight() == 0 && Enabled(screen); }))
      << "the controls stay disabled after the 106";
}

INSTANTIATE_TEST_SUITE_P(BothLinks, EnablingInWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, ZoomX1InWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, CommonProtocolControls, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, CropModeGate, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, WendaGate, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
