#pragma once
// The shell's spine: the status item with its menu and its picture of the camera's presence, the
// owner of the main window, and the listener for the camera events that concern the whole
// application (connection, the save-folder request, the fatal error). It carries the two hand-over
// points of shut-down: terminateUI and the main window's close.
#include <QMainWindow>
#include <QPixmap>
#include <memory>
#include <mutex>
#include <vector>

#include "port/appkit/file_panels.h"
#include "port/appkit/status_item.h"
#include "port/dispatch.h"
#include "shell/about_box.h"
#include "shell/app_base_window_controller.h"
#include "shell/notification_window_controller.h"
#include "shell/save_folder_requests.h"
#include "shell/setup_window_controller.h"
#include "shell/shell_camera.h"
#include "shell/tenvora_camera_status.h"
#include "tether/tether_shell.h"

class TetherTask;

class StatusMenuController : public TetherShellServices,
                             public AppBaseWindowControllerDelegate,
                             public AboutBoxDelegate,
                             public Tenvora_CameraStatusDeleagte,
                             public SetupWindowControllerDelegate {
 public:
  static constexpr std::int64_t kTagOpen = 101, kTagSetup = 102, kTagAbout = 103;
  static constexpr std::uint64_t kStatusRefresh = 2;
  // After a cancelled folder panel, how long further save-folder requests are answered no without
  // showing the panel again (the image writer re-asks every 500 ms while it cannot write).
  static constexpr std::int64_t kReaskHoldOffMs = 30000;

  struct Options {
    ShellCamera* camera = nullptr;
    TetherTask* task = nullptr;
    // How the main window is built (its camera and delegate are filled in here).
    AppBaseWindowController::Options window;
    // The menu goes into the main window even where a tray exists (tests).
    bool forceWindowMenu = false;
    // The application's main menu, built on a bar in no window: its menus join the menu bar of
    // every window of the shell that hosts menus, so its items and key equivalents are reachable.
    QMenuBar* mainMenu = nullptr;
  };

  // The status item and menu, the camera callback; in standalone mode the main window at once.
  explicit StatusMenuController(Options options);
  ~StatusMenuController() override;

  // TetherShellServices.
  bool isShowProUI() override;
  bool isShowSetUpMenu() override;
  void showSetUpMenu() override;
  void showAbout() override;
  void showLightroomProUI() override;
  void terminateUI() override;

  void showLightroomStdUI() override;
  void showProperty();
  void cameraConnect();
  void cameraDisconnect();
  // Joins (or starts) the save-folder request; either argument may be null.
  void selectSaveFolderForPlugin(HANDLE event, signed char* result);
  bool IsExistAppStatus(std::uint64_t mask) const { return (appStatus_.load() & mask) != 0; }
  std::uint64_t appStatus() const { return appStatus_.load(); }
  static QPixmap setAppIconImage(const char* name);
  void writeLogFile(const char*) {}

  // AppBaseWindowControllerDelegate.
  void closeLightroomProUI(bool closed) override;
  // AboutBoxDelegate: the box has closed and goes once the loop is back.
  void close_AboutBox() override;
  // Tenvora_CameraStatusDeleagte: the compact window closes and goes once the loop is back.
  void closeTVCameraStatus(Tenvora_CameraStatus* controller) override;
  // SetupWindowControllerDelegate: the window has closed and goes once the loop is back.
  void closeSetupWindowController(bool saved) override;

  static long CameraCallback(char** handle, long event, void* user);

  port::appkit::StatusItem& statusItem() { return *statusItem_; }
  // The picture's name shown now ("StatusItem-Image" or "StatusItem-OffImage").
  const QString& statusImageName() const { return statusImageName_; }
  AppBaseWindowController* appBaseWindowController() const { return appBaseWindowController_.get(); }
  // Without a tray in a host run: the small window that is always there, holding the status menu
  // and the main menu; null otherwise.
  QMainWindow* homeWindow() const { return homeWindow_.get(); }
  const std::shared_ptr<SaveFolderRequests>& saveFolderRequests() const { return saveFolder_; }
  AboutBox* aboutBox() const { return aboutBox_.get(); }
  Tenvora_CameraStatus* cameraStatus() const { return cameraStatus_.get(); }
  // The preferences window while it is open, else null.
  SetupWindowController* setupWindowController() const { return setupWindow_.get(); }
  // Made on the first notice, then kept.
  NotificationWindowController* notificationWindowController() const { return notification_.get(); }

 private:
  void SetStatusPicture();
  // The status menu (without a tray) and the main menu in window's menu bar.
  void HostMenus(QMainWindow* window);
  void OpenSaveFolderPanel();
  void FinishSaveFolderPanel(long response, const QString& path);
  void ReleasePanel();
  // Event 117 on a camera thread: the alert on main, the thread held until it is dismissed (or the
  // shell stops, or the main queue did).
  long WaitForFatalAlert();
  void ShowFatalAlert(const std::shared_ptr<port::dispatch::MainAnswer>& dismissed);
  void ReleaseFatalAlertWaits();
  void PostToMain(std::function<void()> work);
  void ShowNotification(bool show);

  Options options_;
  ShellCamera* kvCamera_;
  std::unique_ptr<port::appkit::StatusItem> statusItem_;
  QString statusImageName_;
  std::unique_ptr<QMainWindow> homeWindow_;
  std::unique_ptr<AppBaseWindowController> appBaseWindowController_;
  std::unique_ptr<AppBaseWindowController> closedWindowController_;  // closed, going once the loop returns
  std::unique_ptr<AboutBox> aboutBox_;
  std::unique_ptr<Tenvora_CameraStatus> cameraStatus_;
  std::unique_ptr<SetupWindowController> setupWindow_;
  std::unique_ptr<NotificationWindowController> notification_;
  std::shared_ptr<SaveFolderRequests> saveFolder_;
  std::unique_ptr<port::appkit::OpenPanel> openPanel_;  // while shown
  std::vector<std::uint8_t> panelRecord_;             // the record read when it opened
  std::int64_t lastCancelMs_ = -1;                    // port::now_ms() of the last cancel, or -1
  // From a refused folder until its alert is answered; a request meanwhile opens its panel after it.
  bool refusalShowing_ = false;
  bool panelAfterRefusal_ = false;
  std::atomic<std::uint64_t> appStatus_{0};
  // The camera threads held by event 117, shared with them.
  struct FatalAlertWaits {
    std::mutex lock;
    std::vector<std::shared_ptr<port::dispatch::MainAnswer>> waiting;
    bool released = false;
  };
  std::shared_ptr<FatalAlertWaits> fatalAlerts_ = std::make_shared<FatalAlertWaits>();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
