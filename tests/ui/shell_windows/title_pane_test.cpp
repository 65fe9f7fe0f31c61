// The title pane over scripted services and screens: the camera's name, the buffer bar, the
// priority buttons and the display switch.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/c_button.h"
#include "shell/flat_controls.h"
#include "shell/title_controls_view.h"
#include "controllers/kvt_base.h"
#include "shell_test_support.h"
#include "tether/shortcut_manager.h"

namespace {

using port::appkit::Screen;

// A title-bar controller that passes every event to its view, and services over the scripted camera.
struct ScriptedTitleController : KVTBase {
  ScriptedTitleController() : KVTBase(KVTKind_TitlePain) {}
  void Update(long event, void*) override { CallView(event); }
};

struct ScriptedTitleServices : TitlePaneServices {
  ScriptedShellCamera* camera;
  KVTBase* controller;
  std::atomic<long> current{1};
  ScriptedTitleServices(ScriptedShellCamera* c, KVTBase* k) : camera(c), controller(k) { controller->AddRef(); }
  ~ScriptedTitleServices() override { controller->Release(); }
  KVTBase* Controller() override { return controller; }
  bool IsCameraConnect() override { return camera->connected; }
  long GetAppCameraPriorityMode() override { return camera->priority; }
  long GetCurrentAppPriorityMode() override { return current; }
  long SetAppCameraPriorityMode(long mode, bool, bool apply) override {
    if (apply && camera->SetAppCameraPriorityMode(mode) != 0) return -1;
    current = mode;
    return 0;
  }
  std::string GetCameraNameWithFramework() override {
    if (!camera->connected) return {};
    return camera->product + (camera->wifi ? " (NETWORK)" : " (USB)");
  }
  void GetBufferCapacity(long* waiting, long* total) override { camera->GetBufferCapacity(waiting, total); }
  bool IsLiveviewSeanlessSupport() override { return camera->seamless; }
  bool IsPriorityModeIntegrationSupport() override { return camera->integration; }
  bool IsShootStandby() override { return camera->connected; }
};

Screen MakeScreen(double x, double y, double w, double h, int number) {
  Screen s;
  s.frame = s.visibleFrame = QRectF(x, y, w, h);
  s.number = number;
  return s;
}

struct TitlePane : ::testing::Test {
  ScriptedShellCamera camera;
  std::vector<Screen> screens{MakeScreen(0, 0, 1920, 1080, 1)};
  ScreenSpace space{[this] { return screens; }};
  std::unique_ptr<QMainWindow> window;
  TitleControlsView* view = nullptr;
  ScriptedTitleController* controller = nullptr;

  void SetUp() override {
    ui::InstallTexts();
    UseQtMainQueue();
    CShortcutManager::GetInstance()->ClearCallbacks();
    CShortcutManager::GetInstance()->ClearBusy();
    window = std::make_unique<QMainWindow>();
    window->setMinimumSize(800, 600);
    controller = new ScriptedTitleController();
    auto services = std::make_shared<ScriptedTitleServices>(&camera, controller);
    view = MakeView<TitleControlsView>(services, space, window.get());
    window->setCentralWidget(view);
    view->initializeProperty();
    space.SetFrame(window.get(), QRectF(100, 100, 1000, 700));
    // The view's first look of the name is in before a test changes the camera.
    FinishGlobalWork();
  }
  void TearDown() override {
    window.reset();
    // The services' queued checks read the camera, which goes with the fixture.
    FinishGlobalWork();
    controller->Release();
    Pump();
  }
  void Deliver(long event) {
    controller->Update(event, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return true; }));
    Pump(40);
  }
};

// A camera that reports markup as its name: the pane shows the text as it is, loading nothing.
TEST_F(TitlePane, ACameraNameWithMarkupIsShownAsPlainText) {
  camera.connected = true;
  camera.product = "<b>KV</b><img src=\"/etc/hostname\">";
  Deliver(100);
  const QString shown = QString::fromStdString(camera.product) + " (USB)";
  ASSERT_TRUE(PumpUntil([&] { return view->productionNamelabel()->text() == shown; }));
  EXPECT_EQ(view->productionNamelabel()->textFormat(), Qt::PlainText);
  window->show();
  Pump();
  EXPECT_TRUE(SaveScreenshot(view, "title_pane_markup_name"));
}

TEST_F(TitlePane, NamesTheCameraWithItsLinkAndResetsOnDisconnect) {
  camera.connected = true;
  camera.priority = 1;
  camera.bufferWaiting = 3;
  camera.bufferTotal = 8;
  Deliver(100);
  ASSERT_TRUE(PumpUntil([&] { return view->productionNamelabel()->text() == "KV-T1 (USB)"; }));
  // The priority check runs on its own queue.
  ASSERT_TRUE(PumpUntil([&] { return !view->btnCameraPriority()->isHidden(); }));
  EXPECT_EQ(TitleControlsView::ButtonImageName(view->btnCameraPriority()), "title_selected.png");
  Deliver(111);
  EXPECT_EQ(view->progressBufferStatus()->maximum(), 8);
  EXPECT_EQ(view->progressBufferStatus()->doubleValue(), 3);
  window->show();
  Pump();
  EXPECT_TRUE(SaveScreenshot(view, "title_pane_camera"));

  camera.connected = false;
  Deliver(7);
  ASSERT_TRUE(PumpUntil([&] { return view->productionNamelabel()->text() == ui::Text("TITLEPAIN_PRODUCT_NAME_NO_CAMERA"); }));
  EXPECT_EQ(view->progressBufferStatus()->maximum(), 1);
  EXPECT_EQ(view->progressBufferStatus()->doubleValue(), 0);
  ASSERT_TRUE(PumpUntil([&] { return view->btnCameraPriority()->isHidden(); }));
  camera.wifi = true;
  camera.connected = true;
  Deliver(100);
  ASSERT_TRUE(PumpUntil([&] { return view->productionNamelabel()->text() == "KV-T1 (NETWORK)"; }));
}

TEST_F(TitlePane, IntegratedSwitchingHidesTheButtonsAndForcesCameraPriority) {
  camera.connected = true;
  camera.integration = true;
  camera.priority = 2;
  Deliver(100);
  ASSERT_TRUE(PumpUntil([&] { return camera.priority == 1 && view->btnPCPriority()->isHidden(); }));
  EXPECT_TRUE(view->btnCameraPriority()->isHidden());
}

TEST_F(TitlePane, ARefusedSwitchRestoresTheLookAndLeavesTheButtonsOff) {
  camera.connected = true;
  camera.priority = 1;
  // Buttons held off first, so only the connection's priority check, at its very end, turns them on:
  // the switch below comes after it, whatever the speed.
  Deliver(0x80000069);
  ASSERT_FALSE(view->btnPCPriority()->isEnabled());
  Deliver(100);
  ASSERT_TRUE(PumpUntil([&] { return !view->btnPCPriority()->isHidden() && view->btnPCPriority()->isEnabled(); }));
  camera.priorityResult = -1;
  CShortcutManager::GetInstance()->TrySetBusy();
  view->changePriority(view->btnPCPriority());
  ASSERT_TRUE(PumpUntil([&] { return !CShortcutManager::GetInstance()->IsBusy(); }));
  // The buttons' look is put back on the main queue, which may run a moment after the flag clears.
  EXPECT_TRUE(PumpUntil([&] {
    return TitleControlsView::ButtonImageName(view->btnCameraPriority()) == "title_selected.png" &&
           !view->btnPCPriority()->isEnabled();
  }));
  // The same mode again on a camera without seamless live view only re-enables.
  camera.priorityResult = 0;
  const int writes = camera.priorityWrites;
  view->changePriority(view->btnCameraPriority());
  EXPECT_TRUE(view->btnCameraPriority()->isEnabled());
  EXPECT_EQ(camera.priorityWrites, writes);
  // Accepted: the computer look, buttons on.
  view->changePriority(view->btnPCPriority());
  ASSERT_TRUE(PumpUntil([&] { return view->btnPCPriority()->isEnabled(); }));
  EXPECT_EQ(TitleControlsView::ButtonImageName(view->btnPCPriority()), "title_selected.png");
  EXPECT_EQ(camera.priority, 2);
}

TEST_F(TitlePane, DisplaySwitchMovesToTheNextDisplayThatHoldsTheWindow) {
  // Two displays, window on the second: to the first, same relative place and size.
  screens = {MakeScreen(0, 0, 1920, 1080, 1), MakeScreen(1920, 0, 2560, 1440, 2)};
  view->screenParametersChanged();
  Pump();
  EXPECT_TRUE(view->btnChangeDisplay()->isEnabled());
  space.SetFrame(window.get(), QRectF(1920 + 256, 144, 1280, 720));
  view->didPushChangeDisplay();
  EXPECT_EQ(space.Frame(window.get()), QRectF(192, 108, 960, 540 < 600 ? 600 : 540));
  // Three displays, the second too small for the minimum size: the window stays on the first.
  screens = {MakeScreen(0, 0, 1920, 1080, 1), MakeScreen(1920, 0, 640, 480, 2), MakeScreen(2560, 0, 1920, 1080, 3)};
  space.SetFrame(window.get(), QRectF(100, 100, 1000, 700));
  CShortcutManager::GetInstance()->TrySetBusy();
  EXPECT_EQ(TitleControlsView::TitleControlsViewCallback(31, view), 1);
  EXPECT_EQ(space.Frame(window.get()), QRectF(100, 100, 1000, 700));
  EXPECT_FALSE(CShortcutManager::GetInstance()->IsBusy());
  // One display: the button is off.
  screens = {MakeScreen(0, 0, 1920, 1080, 1)};
  view->screenParametersChanged();
  Pump();
  EXPECT_FALSE(view->btnChangeDisplay()->isEnabled());
  EXPECT_EQ(TitleControlsView::TitleControlsViewCallback(5, view), 0);
}

TEST_F(TitlePane, FullScreenWindowLeavesMovesAndReturnsToFullScreen) {
  screens = {MakeScreen(0, 0, 1920, 1080, 1), MakeScreen(1920, 0, 1920, 1080, 2)};
  window->show();
  window->showFullScreen();
  Pump();
  ASSERT_TRUE(view->isFullScreen());
  view->moveWindowRect(screens[1].frame, screens[0].frame);
  Pump();
  EXPECT_TRUE(window->isFullScreen());
}

}  // namespace
