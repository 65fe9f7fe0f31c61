#pragma once
// The application delegate: decides the starting mode, keeps the main menu and its shortcuts in
// step with the main window and the camera, and routes menu commands. It knows no toolkit: the menu,
// the shell and the camera state come in through the interfaces of tether_menu.h and tether_shell.h.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tether/menu_tables.h"
#include "tether/shortcut_manager.h"
#include "tether/shutdown_application.h"
#include "tether/tether_menu.h"
#include "tether/tether_shell.h"
#include "tether/tether_task_service.h"

// The name a parent started as the tether host carries (or starts with, cut by the kernel).
extern const char* const STARTING_LIGHTROOM;

class TetherTask {
 public:
  TetherTask() = default;
  // Releases the service if still there (under the lock), the power assertion, and joins the
  // shut-down threads.
  ~TetherTask();
  TetherTask(const TetherTask&) = delete;
  TetherTask& operator=(const TetherTask&) = delete;

  // Starting mode: 0 when the parent's name holds STARTING_LIGHTROOM, else 1 (also when unknown).
  static std::uint32_t StartingModeForParent(const std::optional<std::string>& parentName);
  // Decides the process's starting mode from the real parent and keeps it in StartingModeRetention.
  void checkStartingMode();

  // Borrowed neighbours, set before launching finishes.
  void setMainMenu(TetherMainMenu* menu) { m_mainMenu = menu; }
  void setDockMenu(TetherMenu* menu) { m_dockMenu = menu; }
  void setShell(TetherShellServices* shell) { m_shell = shell; }
  void setDelegateTetherTask(TetherTaskDelegate* delegate) { m_delegate = delegate; }
  void setCameraSource(MenuCameraSource* camera) { m_camera = camera; }
  TetherMainMenu* mainMenu() const { return m_mainMenu; }

  // Life cycle. The service, created by the caller in init; null once shutting down.
  void setTetherService(std::unique_ptr<TetherTaskService> service);
  bool hasTetherService();
  // Runs work with the service under the delegate's lock, so the service cannot go meanwhile;
  // nothing once it is gone.
  void withTetherService(const std::function<void(TetherTaskService& service)>& work);
  // How the application is asked to terminate (posted to the main queue when called elsewhere).
  void setTerminateRequest(std::function<void()> terminate) { m_terminate = std::move(terminate); }
  // Power assertion hooks: taken at launch, released when the delegate goes.
  void setCaffeinate(std::function<bool()> enable, std::function<bool()> disable);

  // Launching's end: false when the service failed to start and the shut-down has run.
  bool finishLaunching();
  void execShutdown();
  void shutdownForPlugin();
  // The host's standard input ended.
  void readHandleIsFinished();
  // The application's quit request: granted only once the service is gone.
  bool applicationShouldTerminate();
  void willShutdown();
  // done, when given, runs once the camera has been told (the power layer then lets the sleep go on).
  void receiveSleepNote(const std::string& name, std::function<void()> done = {});
  void receiveWakeupNote(const std::string& name);
  void receiveSleepNotification();
  void receiveWakeupNotification();
  // The host's "shutdown": execShutdown on its own thread; data is the delegate.
  static void shutdownCallback(void* data);
  // Waits for every shut-down and notification thread started so far.
  void joinWorkers();
  // Runs work on a thread of its own that the delegate joins.
  void startWorker(std::function<void()> work);

  // Menu titles and state.
  void setMenuLocalizeName(TetherMenu* submenu);
  void setMenuItemLocalizeName(TetherMenu* submenu, int tag, const char* key);
  void updateMenuState();
  void setLRPMenuState(bool shown);
  void setCameraMenuState(bool shown, bool connected, bool priority, const MenuCameraState& camera);
  void setViewMenuState(bool shown);
  void updateAllMenuEnabled(bool enabled);
  void setMenuEnabled(TetherControl* control, bool enabled);
  void setMenuItemEnabled(TetherMenu* submenu, int tag, bool enabled);
  void setMenuItemHidden(TetherMenu* submenu, int tag, bool hidden);
  void setMenuBackupRestoreEnabled(bool enabled);
  void setDisableViewMenu();
  // While shown with a camera: the zoom and hand items as their buttons are now.
  void followViewTools();
  void setZoomMenuItemHidden(TetherMenu* submenu, int tag, const std::vector<long>& zoomValues, long zoomValue);
  // Area moves change nothing in the menus.
  void updateViewMenuAreaMoveState() {}
  // Camera events 100 (opened) and 7 (closed) refresh the menus on the main queue; data is the delegate.
  static long TetherTaskMenuCallback(void* handle, long event, void* data);

  // Menu commands.
  void doMenuPreferences();
  void doMenuAbout();
  void doMenuControlPanel();
  void doMenuCameraStatus();
  void doMenuBackup();
  void doMenuRestore();
  void doMenuTetherEnd();
  bool isShowSetUpMenu();
  TetherMenu* applicationDockMenu();
  bool applicationShouldHandleReopen(bool hasVisibleWindows);

  // Shortcuts: the registry's keys put on the items that carry them (the record is not read).
  void updateMenuShortcutKey(const std::uint8_t* record = nullptr);
  // The rows' items in submenu (their top tags are not checked).
  void setShortcutKeys(TetherMenu* submenu, std::span<const MenuShortcutRow> rows);
  void setShortcutKey(TetherMenuItem* item, ShortcutFunction function);
  // The action of a shortcut-carrying item whose own function is function.
  void doMenuAction(TetherMenuItem* item, ShortcutFunction function);
  // Launch: the shortcut table from the settings record, when it was read, then onto the menu.
  void loadShortcuts(const std::uint8_t* record, std::size_t size, bool recordRead);

 private:
  TetherMenuItem* Item(int topTag, int tag);
  void ForEachTopItem(bool enabled);

  // The delegate's lock; on the main thread its wait keeps the main loop turning, so that a
  // shut-down holding it can finish its blocking hop to the main thread.
  std::unique_lock<std::mutex> lockDelegate();
  void endService();
  void requestTerminate();

  std::mutex m_lock;
  std::unique_ptr<TetherTaskService> m_tetherService;
  std::function<void()> m_terminate;
  std::function<bool()> m_caffeinateEnable, m_caffeinateDisable;
  bool m_caffeinated = false;
  std::mutex m_workersLock;
  std::vector<std::thread> m_workers;

  TetherMainMenu* m_mainMenu = nullptr;
  TetherMenu* m_dockMenu = nullptr;
  TetherShellServices* m_shell = nullptr;
  TetherTaskDelegate* m_delegate = nullptr;
  MenuCameraSource* m_camera = nullptr;
};

// The delegate once launching has finished; null before and after.
extern std::atomic<TetherTask*> gTetherTask;

