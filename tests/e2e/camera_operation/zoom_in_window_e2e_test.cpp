// The live view's zoom in the running main window, as the photographer meets it on the camera of
// each family: View ▸ Zoom ×2.5 and ×1.0, and the screen controls' + and −, each a step the camera
// takes without a stop of a stopped live view (the camera refuses it, and retrying it would hold the
// window for seconds), the camera holding the zoom the strip shows; F12 right after a zoom takes its
// picture and the zoom stays; a zoom the camera refuses is told.
#include <QTest>
#include <functional>
#include <vector>

#include "camctl/screen_controls_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "main_window_chain.h"
#include "tether/tether_service.h"
#include "port/appkit/alert.h"
#include "sim/tether/answer_gate.h"
#include "sim/tether/camera_controls.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

// View ▸ Zoom ×1.0 and ×2.5: the zoom menu's items (its top tag 6).
constexpr int kZoomMenu = 6, kZoomX10Item = 3, kZoomX25Item = 5;

class ZoomInWindow : public MainWindowChain {
 protected:
  // An empty card, so that the pictures taken are the test's.
  void AdjustCamera(sim::CameraConfig& camera) const override { camera.sample_images = 0; }
  // Frames also handed out as objects, as camsim serves them.
  sim::commands::Settings ChainBehaviours() const override {
    sim::commands::Settings behaviours;
    behaviours.framesAsObjects = true;
    return behaviours;
  }
  void TearDown() override {
    KVTCtrlLiveview::GetInstance()->StopLiveView(0, 0, 1, 0, kRunningNone);
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MenuHost::clearShortcutBusy();
    MainWindowChain::TearDown();
  }
  ScreenControlsView* Screen() { return Column()->screenControlsView(); }
  AppBaseWindow* Window() { return shell_->appBaseWindowController()->window(); }

  // Control with the computer, the window active with the default keys, live view on through the
  // screen controls' Live button and its first frames drawn, the camera (which comes zoomed) at the
  // x1.0 the strip shows.
  void LiveViewOn() {
    MenuHost::clearShortcutBusy();
    menu_->useDefaultKeys();
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
    ScreenControlsView* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Until([&] { return screen->btnChangeLiveview->isEnabled(); }));
    QTest::mouseClick(screen->btnChangeLiveview, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return KVTCtrlLiveview::GetInstance()->isLiveviewRunning(); }));
    ASSERT_TRUE(Idle());
    ASSERT_EQ(CameraZoom(), 1) << "the camera holds the strip's x1.0";
    if (ShowsRelease()) {
      CameraControlsView* panel = Column()->cameraControlsView();
      menu_->updateMenuState();
      ASSERT_TRUE(Until([&] {
        return panel->btnRelease->isVisible() && panel->btnRelease->isEnabled() && menu_->action(2, 1)->isEnabled();
      })) << "the release is offered";
    }
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  // The shooting panel's release (and the menu's with it) shows on all but the common model.
  virtual bool ShowsRelease() const { return true; }
  virtual bool ReleasesAfterTheZoom() const { return ShowsRelease(); }
  // Every press's work on the workers has ended, and what it posted to main has run.
  bool Idle() {
    const bool idle = Until([&] { return Screen()->workInFlight() == 0 && !MenuHost::shortcutBusy(); });
    Pump();
    return idle;
  }
  void Choose(int item) {
    menu_->updateMenuState();
    QAction* action = menu_->action(kZoomMenu, item);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(Until([&] { return action->isEnabled(); })) << "the zoom item is offered";
    action->trigger();
  }
  // A click once the button is offered again (the controls are held while a shot or a zoom runs).
  void Click(QWidget* button) {
    ASSERT_TRUE(Until([&] { return button->isEnabled(); })) << "the button is offered";
    QTest::mouseClick(button, Qt::LeftButton);
  }
  int64_t CameraZoom() const {
    const auto value = camera_->property_value(sim::tether::kThroughImageZoom);
    return value ? std::get<int64_t>(*value) : -1;
  }
  // The camera's through-image zoom for a percentage, as the model's tables give it.
  static int64_t ThroughZoomOf(int percent) {
    long through = -1;
    EXPECT_TRUE(KVTCtrlLiveview::GetInstance()->ConvertZoomValue(percent, &through, nullptr));
    return through;
  }
  static QString Scale(int percent) { return QString::asprintf("x %.1f", percent / 100.0); }
  // The stops of live view the camera refused: a stop of a stopped live view, which the host retries.
  uint64_t RefusedStops() const { return camera_->refusal_count(sim::ptp::op::TerminateOpenCapture); }

  // One zoom step by a road: it asks the camera for no stop of a stopped live view, the camera holds
  // the zoom, the strip shows it and live view runs on.
  template <class Road>
  void Step(const char* road, int percent, Road press) {
    SCOPED_TRACE(road);
    const uint64_t refused = RefusedStops();
    press();
    KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
    ASSERT_TRUE(Until([&] { return live->GetZoomValue() == percent; })) << "the zoom is taken";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(RefusedStops() - refused, 0u) << "no stop of a stopped live view";
    EXPECT_TRUE(Until([&] { return CameraZoom() == ThroughZoomOf(percent); })) << "the camera holds the zoom";
    EXPECT_EQ(Screen()->scaleFactor->text(), Scale(percent));
    EXPECT_EQ(Screen()->zoomSlider->value(), live->GetZoomSliderIndex());
    EXPECT_TRUE(Until([&] { return live->isLiveviewRunning(); })) << "live view runs on";
  }

  // F12 in the window takes one picture, once the window answers again after the zoom (its
  // controls enabled: a press in the instant before is not taken). Counted by the camera: the
  // picture may leave the card again as soon as it has been read.
  void Release(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(Until([&] { return Column()->cameraControlsView()->isCtrlEnable; })) << "the controls answer again";
    const uint32_t made = PicturesMade();
    QTest::keyClick(Window(), Qt::Key_F12);
    ASSERT_TRUE(Until([&] { return PicturesMade() == made + 1; })) << "F12 released";
    ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy() && !Column()->cameraControlsView()->isShooting; }));
    // Live view back in the window, as the photographer sees it before the next press.
    ASSERT_TRUE(Until([&] {
      return CameraLiveView() && KVTCtrlLiveview::GetInstance()->isLiveviewRunning() &&
             Screen()->btnChangeLiveview->state() == 1;
    })) << "live view is back after the shot";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(PicturesMade(), made + 1) << "one press, one picture";
  }
  bool CameraLiveView() {
    return camera_->with_state([](sim::CameraState& state) { return state.open_capture; });
  }

  // Zoom ×2.5 and back by the menu, then by the screen controls where the model shows them while live
  // view is selected, the camera holding each step; the last zoom still held after a picture.
  void ZoomsAndBack() {
    ASSERT_NO_FATAL_FAILURE(LiveViewOn());
    ScreenControlsView* screen = Screen();
    const int step = KVTCtrlLiveview::GetInstance()->GetSliderIndexZoom(2);
    ASSERT_NE(ThroughZoomOf(250), 1) << "×2.5 is a zoom of the camera";
    ASSERT_NO_FATAL_FAILURE(Step("View ▸ Zoom ×2.5", 250, [&] { Choose(kZoomX25Item); }));
    ASSERT_NO_FATAL_FAILURE(Step("View ▸ Zoom ×1.0", 100, [&] { Choose(kZoomX10Item); }));
    if (screen->zoomView->isHidden()) return;
    ASSERT_NO_FATAL_FAILURE(Step("+", step, [&] { Click(screen->btnZoomPlus); }));
    if (ReleasesAfterTheZoom()) {
      ASSERT_NO_FATAL_FAILURE(Release("zoomed"));
      EXPECT_TRUE(Until([&] { return CameraZoom() == ThroughZoomOf(step); })) << "the zoom is back after the shot";
      EXPECT_EQ(screen->scaleFactor->text(), Scale(step));
    }
    ASSERT_NO_FATAL_FAILURE(Step("−", 100, [&] { Click(screen->btnZoomMinus); }));
  }

  // The pictures the camera has made.
  uint32_t PicturesMade() const { return tether_->commands->counters().capturesMade; }

  // F12 pressed while a zoom step waits for the camera's answer to its zoom, the step asked by the
  // menu (the shortcut registry busy) or by "+" (the release item held with the controls): the press
  // is carried out once the step has ended, one picture, and the zoom stays.
  void ReleaseDuringAZoomStep(bool byMenu) {
    ASSERT_NO_FATAL_FAILURE(LiveViewOn());
    ScreenControlsView* screen = Screen();
    if (!byMenu && screen->zoomView->isHidden()) return;
    const int percent = byMenu ? 250 : KVTCtrlLiveview::GetInstance()->GetSliderIndexZoom(2);
    const uint32_t made = PicturesMade();
    {
      sim::tether::AnswerGate gate(*camera_, sim::ptp::op::SetDevicePropValue);
      if (byMenu) {
        ASSERT_NO_FATAL_FAILURE(Choose(kZoomX25Item));
      } else {
        ASSERT_NO_FATAL_FAILURE(Click(screen->btnZoomPlus));
      }
      ASSERT_TRUE(Until([&] { return gate.arrived() > 0; })) << "the zoom step writes to the camera";
      QTest::keyClick(Window(), Qt::Key_F12);
      Pump();
      gate.open();
    }
    ASSERT_TRUE(Until([&] { return PicturesMade() > made; })) << "F12 pressed during the zoom took its picture";
    ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy() && !Column()->cameraControlsView()->isShooting; }));
    ASSERT_TRUE(Until([&] { return CameraLiveView(); })) << "the camera's live view is back after the shot";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(PicturesMade(), made + 1) << "one press, one picture";
    EXPECT_EQ(KVTCtrlLiveview::GetInstance()->GetZoomValue(), percent);
    EXPECT_TRUE(Until([&] { return CameraZoom() == ThroughZoomOf(percent); })) << "the zoom is held";
    EXPECT_EQ(screen->scaleFactor->text(), Scale(percent));
    EXPECT_TRUE(Until([&] { return KVTCtrlLiveview::GetInstance()->isLiveviewRunning(); })) << "live view runs on";
  }

  // The camera refuses every zoom: the menu's and the + button's step each say so and the strip
  // stays at the zoom the camera kept.
  void RefusedZoomIsTold() {
    std::vector<QString> told;
    port::appkit::Alert::SetResponder([&](const port::appkit::Alert& alert) {
      told.push_back(alert.MessageText());
      return 1000L;
    });
    ASSERT_NO_FATAL_FAILURE(LiveViewOn());
    camera_->set_property_behaviour(
        sim::tether::kThroughImageZoom,
        sim::PropertyBehaviour{[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) -> uint16_t {
                                 return sim::ptp::rc::GeneralError;
                               },
                               nullptr});
    ScreenControlsView* screen = Screen();
    struct Road {
      const char* name;
      bool shown;
      std::function<void()> press;
    };
    const Road roads[] = {
        {"View ▸ Zoom ×2.5", true, [&] { Choose(kZoomX25Item); }},
        {"+", !screen->zoomView->isHidden(), [&] { Click(screen->btnZoomPlus); }},
    };
    for (const Road& road : roads) {
      if (!road.shown) continue;
      SCOPED_TRACE(road.name);
      told.clear();
      road.press();
      ASSERT_TRUE(Until([&] { return !told.empty(); })) << "the refusal is told";
      ASSERT_TRUE(Idle());
      EXPECT_EQ(told.front(), ui::Text("LiveView_Zoom_Refused"));
      EXPECT_EQ(KVTCtrlLiveview::GetInstance()->GetZoomValue(), 100);
      EXPECT_EQ(CameraZoom(), 1);
      EXPECT_EQ(screen->scaleFactor->text(), Scale(100));
      EXPECT_EQ(screen->zoomSlider->value(), 1);
    }
    port::appkit::Alert::SetResponder(nullptr);
  }
};

// The main job's camera: no seamless live view, so each zoom step stops and restarts it.
class ZelkoZoom : public ZoomInWindow {
 protected:
  std::string ChainModel() const override { return "Zelko"; }
};
// Seamless live view: the camera zooms with live view running.
class ElvarZoom : public ZoomInWindow {
 protected:
  std::string ChainModel() const override { return "Elvar"; }
};
// The common protocol: the zoom is the menu's while live view is selected.
class CommonZoom : public ZoomInWindow {
 protected:
  bool ShowsRelease() const override { return false; }
};

TEST_P(ZelkoZoom, ZoomsAndBackWithTheCameraHoldingIt) { ZoomsAndBack(); }
TEST_P(ElvarZoom, ZoomsAndBackWithTheCameraHoldingIt) { ZoomsAndBack(); }
TEST_P(CommonZoom, ZoomsAndBackWithTheCameraHoldingIt) { ZoomsAndBack(); }
TEST_P(ZelkoZoom, ARefusedZoomIsTold) { RefusedZoomIsTold(); }
TEST_P(ZelkoZoom, F12DuringAMenuZoomTakesOnePicture) { ReleaseDuringAZoomStep(true); }
TEST_P(ElvarZoom, F12DuringAMenuZoomTakesOnePicture) { ReleaseDuringAZoomStep(true); }
TEST_P(ZelkoZoom, F12DuringAPlusZoomTakesOnePicture) { ReleaseDuringAZoomStep(false); }
TEST_P(ElvarZoom, F12DuringAPlusZoomTakesOnePicture) { ReleaseDuringAZoomStep(false); }
TEST_P(ElvarZoom, ARefusedZoomIsTold) { RefusedZoomIsTold(); }
TEST_P(CommonZoom, ARefusedZoomIsTold) { RefusedZoomIsTold(); }

INSTANTIATE_TEST_SUITE_P(BothLinks, ZelkoZoom, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, ElvarZoom, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, CommonZoom, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
