// The preferences window reached from the status menu's "Set-up" item and the application menu.
#include "setup_window_fixture.h"
#include "shell/status_menu_controller.h"
#include "tether/tether_task.h"

namespace {

class SetupFromStatusMenu : public SetupWindowTest {
 protected:
  void TearDown() override {
    task.setShell(nullptr);
    status.reset();
    Pump();
    SetupWindowTest::TearDown();
  }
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
  SettingsFolder settings;
  TetherTask task;
  std::unique_ptr<StatusMenuController> status;
};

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
    EXPECT_EQ(status->setupWindowController(), setup);
    setup->window()->close();
    Pump();
    EXPECT_EQ(status->setupWindowController(), nullptr);
    EXPECT_FALSE(status->isShowSetUpMenu());
    // Opened again and saved: the controller goes after its own completion has returned.
    task.doMenuPreferences();
    Pump();
    ASSERT_NE(status->setupWindowController(), nullptr);
    const int writes = camera.recordWrites;
    status->setupWindowController()->btnOK()->click();
    ASSERT_TRUE(PumpUntil([&] { return status->setupWindowController() == nullptr; }));
    EXPECT_EQ(camera.recordWrites, writes + 1);
    task.setShell(nullptr);
    status.reset();
    Pump();
  }
}

}  // namespace
