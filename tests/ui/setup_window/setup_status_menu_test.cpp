// The preferences window reached from the status menu's "Set-up" item and the application menu.
#include <QMenuBar>
#include <QTabBar>

#include "setup_window_fixture.h"
#include "shell/qt_main_menu.h"
#include "shell/status_menu_controller.h"
#include "tether/menu_tables.h"
#include "tether/tether_task.h"

namespace {

// Runs the status menu and the tether task together, so the window is opened through them and not
// built by the fixture's Open.
class SetupFromStatusMenu : public SetupWindowTest {
 protected:
  // The task holds a plain pointer to the status controller, so it must let go before the
  // controller is destroyed. The pump then runs what is still queued, before the base class takes
  // down the rest.
  void TearDown() override {
    task.setShell(nullptr);
    status.reset();
    Pump();
    SetupWindowTest::TearDown();
  }
  // The starting mode is set before the controller is built, and the task is given its shell only
  // once the controller exists.
  void Start(std::uint32_t mode) {
    *StartingModeRetention::GetInstance() = mode;
    StatusMenuController::Options options;
    options.camera = &camera;
    options.task = &task;
    options.window.animate = false;
    options.forceWindowMenu = true;
    status = std::make_unique<StatusMenuController>(options);
    task.setShell(status.get());
    Pump();
  }
  // Declared before the task and the controller, so it is destroyed after both.
  SettingsFolder settings;
  TetherTask task;
  std::unique_ptr<StatusMenuController> status;
};

// Both routes, the status item and the application menu, must lead to the same controller, and it
// is gone after a close as well as after OK.
TEST_F(SetupFromStatusMenu, SetUpOpensOneWindowThatGoesOnceClosed) {
  for (std::uint32_t mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    Start(mode);
    EXPECT_FALSE(status->isShowSetUpMenu());
    QAction* setUp = status->statusItem().ItemWithTag(StatusMenuController::kTagSetup);
    ASSERT_NE(setUp, nullptr);
    setUp->trigger();
    Pump();
    SetupWindowController* setup = status->setupWindowController();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->window()->isVisible());
    EXPECT_TRUE(status->isShowSetUpMenu());
    EXPECT_TRUE(task.isShowSetUpMenu());
    // The application menu's item shows the same window.
    task.doMenuPreferences();
    // The same pointer shows that the second request reused the open window.
    EXPECT_EQ(status->setupWindowController(), setup);
    setup->window()->close();
    Pump();
    EXPECT_EQ(status->setupWindowController(), nullptr);
    EXPECT_FALSE(status->isShowSetUpMenu());
    // Opened again and saved: the controller goes after its own completion has returned.
    task.doMenuPreferences();
    Pump();
    ASSERT_NE(status->setupWindowController(), nullptr);
    // The camera outlives both turns of the loop, so the count is compared with its value just
    // before OK.
    const int writes = camera.recordWrites;
    status->setupWindowController()->btnOK()->click();
    // OK closes the window only after the write has been answered, so the test waits for the
    // controller to go instead of relying on one pump.
    ASSERT_TRUE(PumpUntil([&] { return status->setupWindowController() == nullptr; }));
    EXPECT_EQ(camera.recordWrites, writes + 1);
    // Taken down by hand, in TearDown's order, so the next mode starts with no earlier controller
    // alive.
    task.setShell(nullptr);
    status.reset();
    Pump();
  }
}

// The menus go off only for a switch to the shortcut tab that happens: one refused for a wrong
// address leaves them as they were.
TEST_F(SetupFromStatusMenu, ARefusedSwitchToTheShortcutTabLeavesTheMenusOn) {
  // The stored address is empty, so the text typed below is the whole address; "1.2" has two
  // groups and does not pass the address check.
  StoreConnection(33, 1, "");
  QMenuBar bar;
  shell::QtMainMenu menu(&bar);
  task.setMainMenu(&menu);
  Start(1);
  task.doMenuPreferences();
  Pump();
  SetupWindowController* setup = status->setupWindowController();
  ASSERT_NE(setup, nullptr);
  QTabWidget* tabs = setup->tabFileType();
  int shortcutTab = -1;
  // The tab is found by its object name, so the test does not depend on its position.
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->widget(i)->objectName() == "shortcutSettings") shortcutTab = i;
  ASSERT_GE(shortcutTab, 0);
  QLineEdit* address = setup->txtCameraIPAddress();
  address->setFocus();
  QTest::keyClicks(address, "1.2");
  QTabBar* tabBar = tabs->tabBar();
  // A mouse click on the tab bar takes the way a user would, through whatever may refuse the
  // switch.
  auto clickTab = [&](int index) {
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(index).center());
    Pump();
  };
  TetherMenuItem* application = menu.TopItem(menu_tag::kApplication);
  ASSERT_TRUE(application->IsEnabled());

  clickTab(shortcutTab);
  // The first tab stays current, and the single alert tells the user why.
  EXPECT_EQ(tabs->currentIndex(), 0) << "refused";
  EXPECT_EQ(user.Alerts(), 1);
  EXPECT_TRUE(application->IsEnabled()) << "a refused switch leaves the menus on";

  // Replacing the text with a valid address is enough for the same click to succeed, and leaving
  // the shortcut tab turns the menus on again.
  address->setText("127.0.0.1");
  clickTab(shortcutTab);
  EXPECT_EQ(tabs->currentIndex(), shortcutTab);
  EXPECT_FALSE(application->IsEnabled()) << "off while the shortcut table is shown";
  clickTab(0);
  EXPECT_TRUE(application->IsEnabled());
  setup->window()->close();
  Pump();
  // The menu and its bar are locals of this test, while the task lives until the fixture is
  // destroyed, so the pointer has to be cleared here.
  task.setMainMenu(nullptr);
}

}  // namespace
