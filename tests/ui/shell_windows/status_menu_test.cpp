// The status item and its menu by starting mode, its picture, the shared save-folder request and the
// fatal-error alert, over the scripted camera seam, offscreen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <future>
#include <thread>

#include "platform/utilities.h"
#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "shell_test_support.h"

namespace {

struct StatusMenu : ::testing::Test {
  ScriptedShellCamera camera;
  ScriptedUser user;
  SettingsFolder settings;
  std::unique_ptr<StatusMenuController> controller;

  void SetUp() override {
    ui::InstallTexts();
    UseQtMainQueue();
  }
  void TearDown() override {
    controller.reset();
    Pump();
  }
  void Start(std::uint32_t mode) {
    *StartingModeRetention::GetInstance() = mode;
    StatusMenuController::Options options;
    options.camera = &camera;
    options.window.animate = false;
    options.forceWindowMenu = true;
    controller = std::make_unique<StatusMenuController>(options);
    Pump();
  }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* a : controller->statusItem().Menu()->actions()) titles << a->text();
    return titles;
  }
  // A camera thread raising 110; its answer later.
  std::future<long> AskForFolder() {
    return std::async(std::launch::async, [this] { return camera.Raise(110); });
  }
};

TEST_F(StatusMenu, StandaloneHasSetupAndAboutAndOpensTheMainWindow) {
  Start(1);
  EXPECT_EQ(MenuTitles(), (QStringList{ui::Text("MENU_SETUP"), ui::Text("MENU_ABOUT")}));
  EXPECT_NE(controller->statusItem().ItemWithTag(102), nullptr);
  EXPECT_NE(controller->statusItem().ItemWithTag(103), nullptr);
  EXPECT_EQ(controller->statusItem().ItemWithTag(101), nullptr);
  ASSERT_NE(controller->appBaseWindowController(), nullptr);
  EXPECT_TRUE(controller->isShowProUI());
  EXPECT_EQ(controller->statusImageName(), "StatusItem-OffImage");
  AppBaseWindow* window = controller->appBaseWindowController()->window();
  EXPECT_TRUE(SaveScreenshot(window, "main_window_no_camera"));
  QMenu* menu = controller->statusItem().Menu();
  menu->popup(window->mapToGlobal(QPoint(20, 20)));
  Pump();
  EXPECT_TRUE(SaveScreenshot(menu, "status_menu_standalone"));
  menu->hide();
}

TEST_F(StatusMenu, TerminateSavesTheShownWindowFromAnyThread) {
  Start(1);
  const QString file = settings.dir.filePath("AppSettings.plist");
  EXPECT_FALSE(QFile::exists(file));
  std::thread([&] { controller->terminateUI(); }).join();  // hops to the main thread
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_TRUE(PumpUntil([&] { return QFile::exists(file); }));
}

TEST_F(StatusMenu, LightroomModeOffersOpenFirstAndRaisesOneWindow) {
  Start(0);
  EXPECT_EQ(MenuTitles(), (QStringList{ui::Text("MENU_OPEN"), ui::Text("MENU_SETUP"), ui::Text("MENU_ABOUT")}));
  EXPECT_EQ(controller->appBaseWindowController(), nullptr);
  EXPECT_FALSE(controller->isShowProUI());
  QAction* open = controller->statusItem().ItemWithTag(101);
  ASSERT_NE(open, nullptr);
  open->trigger();
  AppBaseWindowController* first = controller->appBaseWindowController();
  ASSERT_NE(first, nullptr);
  open->trigger();
  EXPECT_EQ(controller->appBaseWindowController(), first);
  EXPECT_TRUE(controller->isShowProUI());
  EXPECT_EQ(camera.DelegateCount(), 2);  // the status controller and the one window

  // Closing in this mode asks nothing and keeps the status item; the next open builds a new window.
  EXPECT_TRUE(first->windowShouldClose());
  EXPECT_EQ(user.Alerts(), 0);
  EXPECT_EQ(controller->appBaseWindowController(), nullptr);
  controller->terminateUI();  // nothing shown: nothing to save
  Pump();
  EXPECT_EQ(camera.DelegateCount(), 1);
  open->trigger();
  EXPECT_NE(controller->appBaseWindowController(), nullptr);
  EXPECT_TRUE(controller->isShowProUI());
}

TEST_F(StatusMenu, PictureFollowsTheCameraObjectNotTheEvent) {
  Start(0);
  struct Step {
    bool connected;
    long event;
    const char* picture;
  } steps[] = {
      {false, 100, "StatusItem-OffImage"},
      {true, 100, "StatusItem-Image"},
      {true, 7, "StatusItem-Image"},
      {false, 7, "StatusItem-OffImage"},
  };
  for (const Step& s : steps) {
    camera.connected = s.connected;
    std::thread([&] { camera.Raise(s.event); }).join();
    Pump();
    EXPECT_EQ(controller->statusImageName(), s.picture) << s.event << " " << s.connected;
  }
}

TEST_F(StatusMenu, StatusRefreshEventsSetAndClearTheirBit) {
  Start(0);
  std::thread([&] { camera.Raise(124); }).join();
  Pump();
  EXPECT_TRUE(controller->IsExistAppStatus(2));
  std::thread([&] { camera.Raise(125); }).join();
  Pump();
  EXPECT_FALSE(controller->IsExistAppStatus(2));
}

TEST_F(StatusMenu, TwoWaitersShareOnePanelAndBothGetTheStoredFolder) {
  Start(0);
  QTemporaryDir folder;
  user.paths.push_back(folder.path());
  std::future<long> a = AskForFolder(), b = AskForFolder();
  // Both wait before the main thread turns: their joins are handled one after the other, one panel.
  ASSERT_TRUE(WaitWithoutPump([&] { return controller->saveFolderRequests()->Waiting() == 2; }));
  ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
                                     b.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(a.get(), 1);
  EXPECT_EQ(b.get(), 1);
  EXPECT_EQ(user.Panels(), 1);
  EXPECT_EQ(camera.StoredSavePath(), folder.path().toStdString());
  EXPECT_EQ(camera.recordWrites, 1);
  EXPECT_FALSE(controller->saveFolderRequests()->IsOpen());
}

TEST_F(StatusMenu, CancelReleasesEveryWaiterWithZeroAndStoresNothing) {
  Start(0);
  user.paths.push_back(std::nullopt);
  std::future<long> a = AskForFolder(), b = AskForFolder();
  ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
                                     b.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(a.get(), 0);
  EXPECT_EQ(b.get(), 0);
  EXPECT_EQ(camera.recordWrites, 0);
  EXPECT_EQ(camera.StoredSavePath(), "");
}

TEST_F(StatusMenu, UnwritableFolderAnswersZeroAlertsAndOffersAFreshPanel) {
  Start(1);
  QTemporaryDir good;
  user.paths.push_back(good.path() + "/no/such/folder");
  user.paths.push_back(good.path());
  std::future<long> a = AskForFolder();
  ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(a.get(), 0);
  // The alert, then a second panel nobody waits for; its good folder is stored.
  ASSERT_TRUE(PumpUntil([&] { return user.Panels() == 2 && camera.recordWrites == 1; }));
  EXPECT_EQ(user.alerts.front(), ui::Text("TV_ERROR_FOLDER"));
  EXPECT_EQ(camera.StoredSavePath(), good.path().toStdString());
  EXPECT_EQ(controller->saveFolderRequests()->Waiting(), 0);
}

TEST_F(StatusMenu, StoppingTheShellReleasesAWaiterWithZero) {
  Start(0);
  std::future<long> a = AskForFolder();
  ASSERT_TRUE(WaitWithoutPump([&] { return controller->saveFolderRequests()->Waiting() == 1; }));
  std::shared_ptr<SaveFolderRequests> requests = controller->saveFolderRequests();
  // The stop lands after the waiter counted itself but before the main thread turned to take its
  // join: the stop alone must release it, with no main-queue turn.
  controller.reset();
  const bool released =
      WaitWithoutPump([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  // Let a waiter the stop missed go, so a failure here fails instead of hanging the binary.
  if (!released) PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  ASSERT_TRUE(released);
  EXPECT_EQ(a.get(), 0);
  // Later waiters do not wait at all, and a stopped request shows no panel.
  EXPECT_EQ(requests->WaitForFolder(), 0);
  Pump();
  EXPECT_EQ(user.Panels(), 0);
}

TEST_F(StatusMenu, AWaiterAnsweredBeforeItsJoinRunsOpensNoSecondPanel) {
  Start(0);
  QTemporaryDir folder;
  user.paths.push_back(folder.path());
  std::future<long> a = AskForFolder();
  ASSERT_TRUE(WaitWithoutPump([&] { return controller->saveFolderRequests()->Waiting() == 1; }));
  // The plug-in's own request, on the main thread, answers the camera thread's waiter too.
  controller->selectSaveFolderForPlugin(nullptr, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(a.get(), 1);
  Pump();
  EXPECT_EQ(user.Panels(), 1);
  EXPECT_FALSE(controller->saveFolderRequests()->IsOpen());
}

TEST_F(StatusMenu, FatalErrorHoldsItsThreadUntilTheAlertEnds) {
  Start(0);
  std::future<long> raised = std::async(std::launch::async, [this] { return camera.Raise(117); });
  // Nothing answers while the main thread does not turn.
  EXPECT_EQ(raised.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  ASSERT_TRUE(PumpUntil([&] { return raised.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(raised.get(), 0);
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_EQ(user.alerts.front(), "Capdeck    Application Error");
}

}  // namespace
