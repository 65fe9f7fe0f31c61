// The camera going away in the running main window and coming back, over the real chain on both
// links: a release the camera never answered and the release key pressed while no camera is there
// are told on the window, and the camera's return brings back the shooting panel and live view.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>

#include "camctl/screen_controls_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "shell/c_button.h"
#include "liveview_host.h"
#include "main_window_chain.h"
#include "sim/faults.h"
#include "sim/ptp_codes.h"
#include "sim/tether/answer_gate.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

class CameraAway : public MainWindowChain {
 protected:
  // A model whose release button shows (the common model hides it).
  std::string ChainModel() const override { return "Zelko"; }
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MenuHost::clearShortcutBusy();
    MainWindowChain::TearDown();
  }
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }
  AppBaseWindow* Window() { return shell_->appBaseWindowController()->window(); }

  // Control passes to the computer with the title pane's button, and the panel shows.
  void TakeControl() {
    MenuHost::clearShortcutBusy();
    menu_->useDefaultKeys();
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
    ASSERT_TRUE(Until([&] { return PanelReady(); })) << "the panel shows once control is with the computer";
  }
  bool PanelReady() {
    CameraControlsView* panel = Panel();
    return panel->cameraControlBaseView->isVisible() && panel->isCtrlEnable && panel->btnRelease->isVisible() &&
           panel->btnRelease->isEnabled();
  }
  // The zoom and tool buttons whose picture does not tell their state (the disabled picture exactly
  // while disabled), by name.
  static std::string PicturesOffTheirState(ScreenControlsView* s) {
    const std::pair<const char*, CButtonBase*> buttons[] = {
        {"-", s->btnZoomMinus}, {"+", s->btnZoomPlus},  {"1x", s->btnZoomX1},       {"rotate", s->btnRotate},
        {"zoom in", s->btnZoomIn}, {"zoom out", s->btnZoomOut}, {"hand", s->btnHandTool}};
    std::string wrong;
    for (const auto& [name, b] : buttons)
      if (b->isEnabled() == (b->shownSlot() == CButtonBase::kDisable))
        wrong += std::string(name) + (b->isEnabled() ? " (enabled) " : " (disabled) ");
    return wrong;
  }
  bool ZoomAndToolsEnabled(ScreenControlsView* s) {
    return s->btnZoomPlus->isEnabled() && s->btnZoomMinus->isEnabled() && s->btnHandTool->isEnabled();
  }
  bool TitleSaysNoCamera() {
    return Settings()->titleControsView()->productionNamelabel()->text() ==
           ui::Text("TITLEPAIN_PRODUCT_NAME_NO_CAMERA");
  }
  // The warning box the window shows, if any.
  static QMessageBox* Notice() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible()) return box;
    }
    return nullptr;
  }
  // Waits for the box, checks its texts, and closes it with its button as the photographer would.
  void ExpectNoticeAndClose(const QString& informative, const QString& screenshot) {
    ASSERT_TRUE(Until([&] { return Notice() != nullptr; })) << "the photographer is told";
    QMessageBox* box = Notice();
    EXPECT_EQ(box->text().toStdString(), ui::Text("Release_Not_Taken").toStdString());
    EXPECT_EQ(box->informativeText().toStdString(), informative.toStdString());
    EXPECT_TRUE(Screenshot(box, screenshot));
    QPushButton* ok = qobject_cast<QPushButton*>(box->buttons().value(0));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return Notice() == nullptr; }));
  }
};

// The camera stops answering the release and is then unplugged: the release fails, and the window
// says the picture was not taken.
TEST_P(CameraAway, AReleaseTheCameraNeverAnsweredIsTold) {
  ASSERT_NO_FATAL_FAILURE(TakeControl());
  const uint64_t before = camera_->operation_count(sim::ptp::op::InitiateCapture);
  camera_->add_fault({sim::OperationFaultKind::Silence, sim::ptp::op::InitiateCapture, 0, 1});
  QTest::mouseClick(Panel()->btnRelease, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return camera_->operation_count(sim::ptp::op::InitiateCapture) > before; }))
      << "the release reached the camera";
  Unplug();
  ASSERT_NO_FATAL_FAILURE(ExpectNoticeAndClose(ui::Text("Release_Not_Taken_Failed"), "release_not_taken"));
  EXPECT_TRUE(Until([&] { return TitleSaysNoCamera(); }));
  EXPECT_TRUE(Until([&] { return !MenuHost::shortcutBusy(); }));
}

// With the camera gone, the release key is told rather than dropped.
TEST_P(CameraAway, TheReleaseKeyWithNoCameraIsTold) {
  ASSERT_NO_FATAL_FAILURE(TakeControl());
  Unplug();
  ASSERT_TRUE(Until([&] { return TitleSaysNoCamera() && !Panel()->cameraControlBaseView->isVisible(); }));
  menu_->updateMenuState();
  AppBaseWindow* window = Window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_F12);
  ASSERT_NO_FATAL_FAILURE(ExpectNoticeAndClose(ui::Text("Release_Not_Taken_No_Camera"), "release_key_no_camera"));
  EXPECT_FALSE(MenuHost::shortcutBusy());
}

// Live view runs with the computer in control when the camera goes; once it is back the shooting
// panel and live view come back by themselves, without a press, and the zoom and tool buttons show
// the picture of their state then and while a shot holds them.
TEST_P(CameraAway, TheCamerasReturnBringsBackThePanelAndLiveView) {
  ASSERT_NO_FATAL_FAILURE(TakeControl());
  ScreenControlsView* screen = Column()->screenControlsView();
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  ASSERT_TRUE(Until([&] { return screen->btnChangeLiveview->isEnabled(); }));
  // The frames the camera hands out on request are pulled as the host's service thread does.
  FramePuller puller(*object_, true);
  QTest::mouseClick(screen->btnChangeLiveview, Qt::LeftButton);
  const int framesBefore = heard_.Count(3);
  ASSERT_TRUE(Until([&] { return live->isLiveviewRunning() && heard_.Count(3) > framesBefore + 2; }))
      << "live view runs";

  // Each of the camera's going and coming back has its priority check on the title, whose end
  // enables the controls: the shot below comes after the return's.
  TitleControlsView* title = Settings()->titleControsView();
  const int checks = title->priorityChecksDone();
  Unplug();
  ASSERT_TRUE(Until([&] { return TitleSaysNoCamera() && !Panel()->cameraControlBaseView->isVisible(); }));
  ASSERT_TRUE(Until([&] { return screen->btnChangeLiveview->state() == 0; }));
  ASSERT_TRUE(Until([&] { return title->priorityChecksDone() > checks; })) << "the title's check at the loss";
  EXPECT_TRUE(Screenshot(Window(), "main_window_camera_away"));

  const int opened = heard_.Count(kEventCameraOpened);
  const int checksAway = title->priorityChecksDone();
  Replug();
  ASSERT_TRUE(Until([&] { return heard_.Count(kEventCameraOpened) > opened; })) << "the camera is opened again";
  ASSERT_TRUE(Until([&] { return title->priorityChecksDone() > checksAway; })) << "the title's check at the return";
  EXPECT_TRUE(Until([&] { return PanelReady(); })) << "the shooting panel comes back";
  const int framesBack = heard_.Count(3);
  EXPECT_TRUE(Until([&] {
    return live->isLiveviewRunning() && heard_.Count(3) > framesBack + 2 && screen->btnChangeLiveview->state() == 1;
  })) << "live view comes back";
  // The zoom and tool buttons work again and look so; a shot's disabling shows them disabled.
  EXPECT_TRUE(Until([&] { return ZoomAndToolsEnabled(screen) && PicturesOffTheirState(screen).empty(); }))
      << PicturesOffTheirState(screen);
  EXPECT_TRUE(Screenshot(Window(), "main_window_camera_back"));
  {
    // A shot whose release the camera holds keeps the controls held until it ends.
    sim::tether::AnswerGate gate(*camera_, sim::ptp::op::InitiateCapture);
    QTest::mouseClick(Panel()->btnRelease, Qt::LeftButton);
    EXPECT_TRUE(Until([&] { return gate.arrived() > 0; })) << "the release reached the camera";
    EXPECT_TRUE(Until([&] { return !screen->btnZoomPlus->isEnabled(); })) << "a shot holds the controls";
    EXPECT_EQ(PicturesOffTheirState(screen), "");
    gate.open();
  }
  EXPECT_TRUE(Until([&] { return ZoomAndToolsEnabled(screen); })) << "the controls come back after the shot";
  EXPECT_EQ(PicturesOffTheirState(screen), "");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraAway, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace camctl_e2e
