// The status item and its menu by starting mode, its picture, the shared save-folder request and the
// fatal-error alert, over the scripted camera seam, offscreen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <future>
#include <thread>

#include "platform/utilities.h"
#include "port/dispatch.h"
#include "port/clock.h"
#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "shell/tether_application.h"
#include "shell/ui_utility.h"
#include "shell_test_support.h"
#include "tether/saved_image_writer.h"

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
  void Start(std::uint32_t mode, QMenuBar* mainMenu = nullptr) {
    *StartingModeRetention::GetInstance() = mode;
    StatusMenuController::Options options;
    options.camera = &camera;
    options.window.animate = false;
    options.forceWindowMenu = true;
    options.mainMenu = mainMenu;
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
  EXPECT_EQ(camera.mainThreadRecordWrites, 0);  // the record's write reaches the camera
  EXPECT_FALSE(controller->saveFolderRequests()->IsOpen());
}

// The panel comes while no one asked for it: its title and message say what it is for.
TEST_F(StatusMenu, SaveFolderPanelSaysWhyItIsShown) {
  Start(1);
  port::appkit::FilePanel::SetResponder(nullptr);
  controller->selectSaveFolderForPlugin(nullptr, nullptr);
  QPointer<QFileDialog> dialog;
  ASSERT_TRUE(PumpUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    return !dialog.isNull();
  }));
  EXPECT_EQ(dialog->windowTitle(), ui::Text("SAVE_FOLDER_PANEL_TITLE"));
  auto* message = dialog->findChild<QLabel*>("FilePanelMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), ui::Text("SAVE_FOLDER_PANEL_MESSAGE"));
  EXPECT_TRUE(message->isVisible());
  EXPECT_LT(message->geometry().bottom(), dialog->findChild<QWidget*>("lookInCombo")->geometry().top())
      << "the reason stands above the folder list";
  EXPECT_TRUE(SaveScreenshot(dialog, "save_folder_panel"));
  dialog->reject();
  ASSERT_TRUE(PumpUntil([&] { return !controller->saveFolderRequests()->IsOpen(); }));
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

// The folder that refused the last image is named with its reason on the panel, and a folder with
// no room for that image (another folder on the same full disk) is refused before it is stored.
TEST_F(StatusMenu, TheFolderQuestionSaysWhyAndANewFolderMustHaveRoom) {
  Start(1);
  QTemporaryDir refusing, other, elsewhere;
  NoteSaveFolderTrouble({refusing.path().toStdString(), SaveImageResult::kFolderNotWritable, 1000});
  user.paths.push_back(other.path());
  std::future<long> a = AskForFolder();
  ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(a.get(), 1);
  EXPECT_EQ(user.panelMessages.back(), ui::Text("TV_FOLDER_NOT_WRITABLE").arg(refusing.path()));
  EXPECT_EQ(camera.StoredSavePath(), other.path().toStdString());

  const std::uint64_t beyondAnyDisk = std::uint64_t{1} << 62;
  NoteSaveFolderTrouble({other.path().toStdString(), SaveImageResult::kNoRoom, beyondAnyDisk});
  user.paths.push_back(elsewhere.path());
  std::future<long> b = AskForFolder();
  ASSERT_TRUE(PumpUntil([&] { return b.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(b.get(), 0);
  // The alert says why, then a fresh panel is offered.
  ASSERT_TRUE(PumpUntil([&] { return user.Alerts() == 1 && user.Panels() == 3; }));
  const QString needed = ui::Text("TV_SIZE_GB").arg(static_cast<qulonglong>((beyondAnyDisk + 999999999) / 1000000000));
  EXPECT_EQ(user.panelMessages[1], ui::Text("TV_FOLDER_FULL").arg(other.path(), needed));
  EXPECT_EQ(user.alerts.front(), ui::Text("TV_FOLDER_NO_ROOM").arg(elsewhere.path(), needed));
  EXPECT_EQ(camera.StoredSavePath(), other.path().toStdString());
  NoteSaveFolderTrouble({});
}

// The room the image needs is told in the unit that fits it, rounded up: a 6 kB image needs "6 kB",
// not "1 MB".
TEST_F(StatusMenu, TheNeededRoomIsToldInItsUnit) {
  Start(1);
  QTemporaryDir full, other;
  struct Row {
    std::uint64_t bytes;
    QString shown;
  };
  for (const Row& row : {Row{6000, ui::Text("TV_SIZE_KB").arg(6)}, Row{6001, ui::Text("TV_SIZE_KB").arg(7)},
                         Row{512, ui::Text("TV_SIZE_BYTES").arg(512)}, Row{25'300'000, ui::Text("TV_SIZE_MB").arg(26)}}) {
    SCOPED_TRACE(row.shown.toStdString());
    NoteSaveFolderTrouble({full.path().toStdString(), SaveImageResult::kNoRoom, row.bytes});
    user.paths.push_back(other.path());
    std::future<long> a = AskForFolder();
    ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(a.get(), 1);
    EXPECT_EQ(user.panelMessages.back(), ui::Text("TV_FOLDER_FULL").arg(full.path(), row.shown));
  }
  NoteSaveFolderTrouble({});
}

// A folder refused for want of room is told in an alert; an image asking for a folder while it is
// up gets its panel once the alert is answered, never on top of it.
TEST_F(StatusMenu, NoPanelOpensOverTheAlertOfARefusedFolder) {
  Start(1);
  QTemporaryDir full, elsewhere;
  NoteSaveFolderTrouble({full.path().toStdString(), SaveImageResult::kNoRoom, std::uint64_t{1} << 62});
  user.paths.push_back(elsewhere.path());
  std::future<long> during;
  int panelsDuringAlert = -1, alerts = 0;
  port::appkit::Alert::SetResponder([&](const port::appkit::Alert&) {
    if (++alerts > 1) return port::appkit::kAlertFirstButtonReturn;
    const int before = user.Panels();
    during = AskForFolder();
    // A shown alert turns the main queue while it waits for its answer.
    // Its request is open once its join ran, and its panel's opening is then on the main queue.
    EXPECT_TRUE(PumpUntil([&] { return user.Panels() > before || controller->saveFolderRequests()->IsOpen(); }));
    Pump();
    panelsDuringAlert = user.Panels() - before;
    return port::appkit::kAlertFirstButtonReturn;
  });
  std::future<long> refused = AskForFolder();
  ASSERT_TRUE(PumpUntil([&] { return refused.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(refused.get(), 0);
  ASSERT_TRUE(PumpUntil([&] { return during.valid() && during.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(panelsDuringAlert, 0) << "a panel opened over the alert";
  EXPECT_EQ(user.Panels(), 2) << "the request made during the alert had its panel after it";
  EXPECT_EQ(during.get(), 0);  // nothing chosen there
  EXPECT_EQ(alerts, 1);
  NoteSaveFolderTrouble({});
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

TEST_F(StatusMenu, AWaiterGoesOnWithZeroOnceTheMainQueueStops) {
  Start(0);
  std::future<long> a = AskForFolder();
  ASSERT_TRUE(WaitWithoutPump([&] { return controller->saveFolderRequests()->Waiting() == 1; }));
  // The application's loop has ended and the shell is not torn down yet: nothing will ever show
  // the panel, so the camera thread must not wait for it.
  port::dispatch::StopMainQueue();
  const bool released =
      WaitWithoutPump([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  controller.reset();  // lets a waiter the stop missed go, so a failure cannot hang the binary
  port::dispatch::ReopenMainQueue();
  ASSERT_TRUE(released);
  EXPECT_EQ(a.get(), 0);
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

TEST_F(StatusMenu, FatalErrorHoldsItsThreadUntilTheAlertEndsInAStandaloneRun) {
  Start(1);
  std::future<long> raised = std::async(std::launch::async, [this] { return camera.Raise(117); });
  // Nothing answers while the main thread does not turn.
  EXPECT_EQ(raised.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  ASSERT_TRUE(PumpUntil([&] { return raised.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(raised.get(), 0);
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_EQ(user.alerts.front(), "Capdeck    Application Error");
}

// The application ends while a camera thread waits for the fatal alert: the shell's teardown lets
// it go, with no turn of the main loop (none comes after the loop has ended).
TEST_F(StatusMenu, FatalErrorWaitEndsWithTheShellsTeardown) {
  Start(1);
  std::future<long> raised = std::async(std::launch::async, [this] { return camera.Raise(117); });
  ASSERT_TRUE(WaitWithoutPump([&] { return camera.raising.load() == 1; }));
  controller.reset();
  const bool released = raised.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!released) PumpUntil([&] { return raised.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_TRUE(released) << "the camera thread still waited for the alert after the shell was gone";
  EXPECT_EQ(raised.get(), 0);
}

// The application's main menu is built on a bar in no window; it joins the main window's bar, so
// its items and key equivalents are reachable: F12 (the release) pressed in the focused window.
TEST_F(StatusMenu, TheMainMenuAndItsKeysAreReachableInTheMainWindow) {
  QMenuBar mainMenu;
  QMenu* cameraMenu = mainMenu.addMenu("Camera");
  QAction* release = cameraMenu->addAction("Release");
  release->setShortcut(QKeySequence(Qt::Key_F12));
  int released = 0;
  QObject::connect(release, &QAction::triggered, [&] { ++released; });
  Start(1, &mainMenu);
  AppBaseWindow* window = controller->appBaseWindowController()->window();
  EXPECT_TRUE(window->menuBar()->actions().contains(cameraMenu->menuAction()));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_F12);
  EXPECT_EQ(released, 1) << "F12 in the focused main window reaches the release item";
  EXPECT_TRUE(SaveScreenshot(window, "main_window_with_main_menu"));
  // The menus stay the application's when the window goes.
  controller.reset();
  EXPECT_EQ(mainMenu.actions().size(), 1);
  EXPECT_EQ(cameraMenu->actions().size(), 1);
}

// The bar of the application's own window, with the application menu a run builds: every command
// once, and no command that hides windows this desktop could not show again.
TEST_F(StatusMenu, TheWindowsBarNamesEachCommandOnce) {
  for (std::uint32_t mode : {1u, 0u}) {
    SCOPED_TRACE(mode);
    shell::TetherApplication application(nullptr);
    Start(mode, application.menuBar());
    application.task().setShell(controller.get());
    application.task().updateMenuState();
    QMainWindow* window = mode == 1 ? static_cast<QMainWindow*>(controller->appBaseWindowController()->window())
                                    : controller->homeWindow();
    ASSERT_NE(window, nullptr);
    QStringList shown;
    for (QAction* top : window->menuBar()->actions()) {
      if (!top->isVisible() || !top->menu()) continue;
      for (QAction* item : top->menu()->actions())
        if (item->isVisible() && !item->isSeparator()) shown << item->text().section('\t', 0, 0);
    }
    for (const char* key : {"MENU_LRP_ABOUT", "MENU_LRP_PREFERENCES"}) EXPECT_EQ(shown.count(ui::Text(key)), 1) << key;
    for (const char* key : {"MENU_SETUP", "MENU_LRP_HIDEAPP", "MENU_LRP_HIDEOTHER", "MENU_LRP_SHOWALL"})
      EXPECT_FALSE(shown.contains(ui::Text(key))) << key;
    // A host run's window keeps the status menu for "Open", as its picture alone.
    const bool statusInBar = window->menuBar()->actions().contains(controller->statusItem().Menu()->menuAction());
    EXPECT_EQ(statusInBar, mode == 0);
    EXPECT_EQ(shown.contains(ui::Text("MENU_OPEN")), mode == 0);
    if (statusInBar) {
      EXPECT_TRUE(controller->statusItem().Menu()->menuAction()->text().isEmpty());
      window->menuBar()->setActiveAction(controller->statusItem().Menu()->menuAction());
      Pump();
      EXPECT_TRUE(SaveScreenshot(window, "status_menu_open_in_home_window"));
      controller->statusItem().Menu()->hide();
    }
    application.task().setShell(nullptr);
    controller.reset();
    Pump();
  }
}

// A host run on a desktop without a tray: a small window that is always there holds the status
// menu (and the main menu), and the main window opens from it.
TEST_F(StatusMenu, AHostRunWithoutATrayKeepsTheStatusMenuInASmallWindow) {
  QMenuBar mainMenu;
  QMenu* cameraMenu = mainMenu.addMenu("Camera");
  Start(0, &mainMenu);
  QMainWindow* home = controller->homeWindow();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isVisible());
  EXPECT_TRUE(home->menuBar()->actions().contains(controller->statusItem().Menu()->menuAction()));
  EXPECT_TRUE(home->menuBar()->actions().contains(cameraMenu->menuAction()));
  EXPECT_EQ(controller->appBaseWindowController(), nullptr);
  EXPECT_TRUE(SaveScreenshot(home, "status_menu_home_window"));
  controller->statusItem().ItemWithTag(StatusMenuController::kTagOpen)->trigger();
  Pump();
  ASSERT_NE(controller->appBaseWindowController(), nullptr);
  EXPECT_TRUE(controller->isShowProUI());
  // Closing the main window in a host run leaves the small window and its menu.
  controller->appBaseWindowController()->window()->close();
  Pump();
  EXPECT_TRUE(home->isVisible());
  EXPECT_NE(controller->statusItem().ItemWithTag(StatusMenuController::kTagOpen), nullptr);
}

// The frame-drawing views' queries reach the camera the shell runs with (and no other once it is
// gone).
TEST_F(StatusMenu, TheFrameQueriesAskTheShellsCamera) {
  camera.maskSetting = 3;
  Start(0);
  EXPECT_EQ(UIUtility::getMaskSettingValue(), 3);
  controller.reset();
  EXPECT_EQ(UIUtility::getMaskSettingValue(), 1) << "not reported without a shell";
}

// A save-folder request while the main window is open: the panel is a sheet on the window, whose
// own level stays normal, so it is never above other applications' windows afterwards.
TEST_F(StatusMenu, ASaveFolderRequestLeavesTheMainWindowsLevelAlone) {
  Start(1);
  AppBaseWindow* window = controller->appBaseWindowController()->window();
  const QVariant before = window->property("windowLevel");
  QTemporaryDir folder;
  user.paths.push_back(folder.path());
  std::future<long> a = AskForFolder();
  ASSERT_TRUE(PumpUntil([&] { return a.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(a.get(), 1);
  EXPECT_EQ(window->property("windowLevel"), before);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the main window stays above everything";
  EXPECT_TRUE(window->isVisible());
}

// The image writer asks again every half second while it cannot write: after a cancel, the asks are
// answered no without a panel for the hold-off, and only then is the panel shown again.
TEST_F(StatusMenu, ACancelledPanelIsNotBroughtBackByItselfForAWhile) {
  port::VirtualClock virtualClock(std::chrono::milliseconds(1));
  port::ScopedClock scoped(virtualClock);
  Start(0);
  user.paths.push_back(std::nullopt);
  auto ask = [&] {
    std::future<long> answer = AskForFolder();
    EXPECT_TRUE(PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return answer.get();
  };
  EXPECT_EQ(ask(), 0);
  EXPECT_EQ(user.Panels(), 1);
  virtualClock.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(ask(), 0);
  virtualClock.advance(std::chrono::milliseconds(StatusMenuController::kReaskHoldOffMs - 1000));
  EXPECT_EQ(ask(), 0);
  EXPECT_EQ(user.Panels(), 1) << "the panel came back by itself right after the cancel";
  virtualClock.advance(std::chrono::milliseconds(1000));
  QTemporaryDir folder;
  user.paths.push_back(folder.path());
  EXPECT_EQ(ask(), 1);
  EXPECT_EQ(user.Panels(), 2);
}

// The main window's close road (what its close event runs) turns the loop further down (a wait
// that keeps it turning): the window survives until control is back in the loop the close came
// from.
TEST_F(StatusMenu, TheMainWindowIsNotDeletedInsideItsOwnClose) {
  Start(0);
  controller->statusItem().ItemWithTag(StatusMenuController::kTagOpen)->trigger();
  Pump();
  ASSERT_NE(controller->appBaseWindowController(), nullptr);
  AppBaseWindowController* closing = controller->appBaseWindowController();
  QPointer<QWidget> window = closing->window();
  bool done = false, aliveInside = false;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(closing->windowShouldClose());
    QCoreApplication::processEvents();
    aliveInside = !window.isNull();
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(aliveInside) << "deleted while its close was still under way";
  EXPECT_TRUE(PumpUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
  }));
}

// A host's run ends on its own after a fatal error: the camera thread that tells it never waits on
// a window that nobody in such a run may answer.
TEST_F(StatusMenu, FatalErrorInAHostRunHoldsNoThread) {
  Start(0);
  std::future<long> raised = std::async(std::launch::async, [this] { return camera.Raise(117); });
  ASSERT_EQ(raised.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(raised.get(), 0);
  EXPECT_EQ(user.Alerts(), 0);
}

}  // namespace
