// The column's screen controls over the simulated camera: the zoom steps' ends, a frame after live
// view stopped, live view asked in camera priority, the slider while the camera cannot zoom, the
// rows and the shortcut functions taken.
#include <QLabel>
#include <QTest>

#include "camctl/screen_controls_view.h"
#include "column_fixture.h"
#include "liveview_host.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "menu_host.h"
#include "port/appkit/alert.h"
#include "shell/c_button.h"
#include "sim/tether/camera_controls.h"
#include "sim/tether/live_view_roads.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

class ScreenControls : public Column {
 protected:
  void SetUp() override {
    Column::SetUp();
    if (HasFatalFailure()) return;
    screen_ = column_->screenControlsView();
    column_->notifyEvent(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr);
    Settle();
  }
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MenuHost::clearShortcutBusy();
    Column::TearDown();
  }
  // A frame through the column, then what it queued for the screen controls.
  void Frame() {
    int tag = 0;
    column_->notifyEvent(KVT_EVENTTYPE_LIVEVIEW_IMAGE, &tag);
    ASSERT_TRUE(Until([&] { return probe_->HeardWith(KVT_EVENTTYPE_LIVEVIEW_IMAGE, &tag); }));
    Settle();
  }
  ScreenControlsView* screen_ = nullptr;
};

// A step past either end of the slider changes nothing and lets the next shortcut in.
TEST_P(ScreenControls, AStepPastTheSliderEndOnlyClearsTheBusyFlag) {
  const int last = screen_->zoomSlider->maximum();
  for (bool plus : {true, false}) {
    SCOPED_TRACE(plus ? "plus" : "minus");
    screen_->zoomSlider->setValue(plus ? last : 1);
    camera_->clear_journal();
    ASSERT_TRUE(MenuHost::setShortcutBusy());
    if (plus) screen_->onZoomPlus();
    else screen_->onZoomMinus();
    EXPECT_FALSE(MenuHost::shortcutBusy());
    EXPECT_EQ(screen_->zoomSlider->value(), plus ? last : 1);
    EXPECT_TRUE(screen_->btnZoomPlus->isEnabled() || !screen_->isEnabled()) << "no zoom under way";
  }
}

// Once live view was stopped (0x2002) a late frame leaves the switch on preview; a start (0x2001)
// lets frames show live again.
TEST_P(ScreenControls, AFrameAfterLiveViewStoppedKeepsPreview) {
  KVTBase* controller = screen_->kvtController();
  controller->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED, nullptr);
  Settle();
  ASSERT_NO_FATAL_FAILURE(Frame());
  EXPECT_EQ(screen_->btnChangePreview->state(), 1);
  EXPECT_EQ(screen_->btnChangeLiveview->state(), 0);
  EXPECT_TRUE(Screenshot(column_->view(), "screen_controls_preview"));

  controller->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED, nullptr);
  Settle();
  EXPECT_EQ(screen_->btnChangeLiveview->state(), 1);
  EXPECT_TRUE(Screenshot(column_->view(), "screen_controls_live"));
}

// Live asked while the camera has priority asks for the computer's and waits: 0x200F then goes on.
TEST_P(ScreenControls, LiveInCameraPriorityWaitsForThePriorityChange) {
  ASSERT_EQ(object_->GetAppCameraPriorityMode(0, 0), 1) << "the common model opens in camera priority";
  QTest::mouseClick(screen_->btnChangeLiveview, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return screen_->flags()->isWaitForPriorityChanged.load(); }));
  EXPECT_FALSE(KVTCtrlLiveview::GetInstance()->isLiveviewRunning()) << "nothing starts before the change";
  column_->notifyEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET, nullptr);
  EXPECT_FALSE(screen_->flags()->isWaitForPriorityChanged.load()) << "the notice ends the wait";
}

// A zoom the camera refuses while live view runs: the slider and the scale go back to the zoom the
// camera kept, and a notice on the window tells the photographer so.
TEST_P(ScreenControls, ARefusedZoomIsToldAndTheSliderGoesBack) {
  std::vector<QString> told;
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert& alert) {
    told.push_back(alert.MessageText());
    return 1000L;
  });
  ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
  ASSERT_EQ(KVTCtrlLiveview::GetInstance()->StartLiveView(0), 0);
  camera_->set_property_behaviour(
      sim::tether::kThroughImageZoom,
      sim::PropertyBehaviour{[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) -> uint16_t {
                               return sim::ptp::rc::GeneralError;
                             },
                             nullptr});
  screen_->zoomSlider->setValue(1);
  Settle();
  ASSERT_TRUE(screen_->btnZoomPlus->isEnabled());
  QTest::mouseClick(screen_->btnZoomPlus, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return !told.empty() && screen_->btnZoomPlus->isEnabled(); })) << "the refusal is told";
  EXPECT_EQ(told.front(), ui::Text("LiveView_Zoom_Refused"));
  EXPECT_EQ(KVTCtrlLiveview::GetInstance()->GetZoomValue(), 100);
  EXPECT_EQ(screen_->zoomSlider->value(), 1);
  EXPECT_EQ(screen_->scaleFactor->text(), "x 1.0");
  KVTCtrlLiveview::GetInstance()->StopLiveView(0, 0, 1, 0, kRunningNone);
  port::appkit::Alert::SetResponder(nullptr);
}

// While the camera cannot zoom (pre-AF on with live view running) a move of the slider asks for its
// first place: the zoom stays whole and the scale reads so; once the camera can, the same move zooms.
TEST_P(ScreenControls, TheSliderAsksForItsFirstPlaceWhileTheCameraCannotZoom) {
  // Pre-AF (0xD34B): while it is on the camera cannot zoom its live view.
  constexpr uint16_t kPreAFMode = 0xD34B;
  constexpr int64_t kPreAFOn = 1, kPreAFOff = 2;
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
  ASSERT_EQ(c->StartLiveView(0), 0);
  FramePuller puller(*object_, true);
  // The key the column polls for its zoom rule.
  DeviceKeyMap keys;
  keys.insert("PreAFMode", false);
  object_->SetCmaerakeyMap(keys);
  struct Row {
    int64_t preAF;
    bool canZoom;
  };
  const Row rows[] = {{kPreAFOn, false}, {kPreAFOff, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.canZoom ? "can zoom" : "cannot zoom");
    ASSERT_TRUE(camera_->set_property_value(kPreAFMode, r.preAF));
    Poll();
    ASSERT_EQ(object_->CanZoom(), r.canZoom);
    screen_->zoomSlider->setValue(3);
    screen_->didChangeZoom();
    ASSERT_TRUE(Until([&] { return screen_->btnZoomPlus->isEnabled(); }));
    DrainWorkers();
    const int expected = r.canZoom ? c->GetSliderIndexZoom(3) : 100;
    EXPECT_EQ(c->GetZoomValue(), expected);
    EXPECT_EQ(screen_->scaleFactor->text(), QString::asprintf("x %.1f", expected / 100.0));
  }
  c->StopLiveView(0, 0, 1, 0, kRunningNone);
}

// One row of 26 from 1020 points, two rows of 52 below.
TEST_P(ScreenControls, OneRowFromTheWideClassElseTwo) {
  for (int sizeClass : {0, 1, 2}) {
    SCOPED_TRACE(sizeClass);
    screen_->setScreenControlPane(sizeClass);
    EXPECT_EQ(screen_->height(), sizeClass == 0 ? 26 : 52);
    EXPECT_EQ(screen_->toolView->y() == 0, sizeClass == 0);
    EXPECT_TRUE(Screenshot(screen_, sizeClass == 0 ? "screen_controls_one_row" : "screen_controls_two_rows"));
  }
}

// The panel takes its own functions only: answering for another's (the area moves, the release)
// would tell the registry a handler will clear the busy flag, and none would.
TEST_P(ScreenControls, TakesOnlyItsOwnShortcutFunctions) {
  struct Case {
    int function;
    long taken;
  };
  const Case cases[] = {{0, 0}, {9, 0}, {10, 0}, {13, 1}, {20, 1}, {22, 1}, {23, 0}, {26, 0}, {29, 1}, {31, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    ASSERT_TRUE(MenuHost::setShortcutBusy());
    EXPECT_EQ(ScreenControlsView::ScreenControlsViewCallback(c.function, screen_), c.taken);
    if (c.taken) {
      ASSERT_TRUE(Until([] { return !MenuHost::shortcutBusy(); })) << "the handler clears the flag";
    }
    MenuHost::clearShortcutBusy();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ScreenControls, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
