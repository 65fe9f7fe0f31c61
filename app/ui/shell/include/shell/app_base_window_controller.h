#pragma once
// The main window: the settings column on the left, a separator with the column's show/hide button,
// the camera-operation column on the right, and the backup and restore buttons. It restores its
// frame only on the display it was saved on, routes camera events to the columns (the shared ones in
// order through one serial queue), dispatches keyboard shortcuts, and asks before a standalone run
// ends.
#include <QMainWindow>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "controllers/win_layout.h"
#include "port/dispatch.h"
#include "shell/main_window_columns.h"
#include "shell/screen_space.h"
#include "shell/shell_camera.h"
#include "shell/window_notice.h"
#include "tether/tether_shell.h"

class CButton;
class QLabel;
namespace port::appkit {
class Alert;
}
class TetherTask;
class AppBaseWindowController;

class AppBaseWindowControllerDelegate {
 public:
  virtual ~AppBaseWindowControllerDelegate() = default;
  // The window has closed; the controller may be released (later: the call comes from inside it).
  virtual void closeLightroomProUI(bool closed) = 0;
};

// The window itself hands its events to the controller.
class AppBaseWindow : public QMainWindow {
 public:
  explicit AppBaseWindow(AppBaseWindowController* controller);
  // The controller is going: no resize reaches it any more.
  void StopResizeTracking();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AppBaseWindowController* controller_;
  bool tracking_ = true;
};

class AppBaseWindowController : public TetherTaskDelegate, public SettingListViewControllerDelegate {
 public:
  using ColumnsFactory = std::function<MainWindowColumns(ShellCamera* camera, const ScreenSpace& screens)>;
  struct Options {
    ShellCamera* camera = nullptr;
    TetherTask* task = nullptr;  // the application delegate (may be null in tests)
    ColumnsFactory columns;      // null: the stand-ins
    ScreenSpace screens;
    bool animate = true;  // false: layout changes apply at once (tests)
  };

  // The frame of the window as built, before any saved frame (bottom-left, on the primary display).
  static constexpr double kInitialWidth = 1180, kInitialHeight = 760;
  static constexpr double kMinimumWidth = 900, kMinimumHeight = 600;
  // The settings column's width and the margin the camera-operation panes leave.
  static constexpr double kSettingColumnWidth = 377, kPaneMargin = 20;
  static constexpr int kLayoutKey = 99999;

  explicit AppBaseWindowController(Options options);
  ~AppBaseWindowController() override;

  AppBaseWindow* window() const { return window_.get(); }
  void setCloseDelegate(AppBaseWindowControllerDelegate* delegate) { closeDelegate_ = delegate; }
  void showWindow();

  // Construction, from the window's load (the constructor runs it).
  void initializeControllrer();
  void savePropertys();
  void saveWindowPosition();
  void stopProcessingForShutdown();
  // The close road: false when the user cancelled the end of a standalone run.
  bool windowShouldClose();
  // The question a standalone run's end asks: two buttons, the text in the accessory.
  static void FillEndQuestion(port::appkit::Alert& alert, QLabel& accessory);

  // Layout. Qt tells no start or end of a drag of the window's edge, so every resize step is one of
  // its own: the live picture is hidden as the window changes size and shown again once the step's
  // layout has run.
  void windowWillResize();
  void windowDidResize();
  void resizeProcess();
  void didPushHiddenButton();
  bool isSettingColumnHidden() const { return isHidden_; }
  void expandSetting() override;
  void contractSetting() override;
  void initExpandSettingList();
  // The connection notice the opened window sends its columns a second after it finds a camera
  // (which, as a real connection does, resets focus bracketing) is still to come or on its way.
  bool isConnectNoticePending() const { return connectNoticesPending_->load() > 0; }

  // Camera events.
  static long AppBaseWindowControllerCallback(char** handle, long event, void* user);
  void notifyPreferenceCommonEvent(long event);
  void setBackupRestoreEnabled();
  void setBackupRestoreDisabled(bool backup);

  // Keyboard: a key's virtual code and modifier flags as the platform reports them.
  void keyDown(std::uint16_t keyCode, std::uint64_t modifierFlags);
  void keyUp(std::uint16_t keyCode, std::uint64_t modifierFlags);
  void execShortcut(const std::string& keyText, bool isKeyUp);
  // Whether the function may run from a key press in the window now.
  bool IsShortcutAllowed(int function);
  const std::string& execKeyDownString() const { return execKeyDownString_; }
  // A release pressed while a zoom step held the window, carried out once the step has ended.
  void runHeldRelease();

  // Backup and restore.
  void onBtnBackup();
  void onBtnRestore();

  // TetherTaskDelegate.
  void delegateTetherEnd() override;
  void delegateExecBackup() override { onBtnBackup(); }
  void delegateExecRestore() override { onBtnRestore(); }
  std::vector<long> delegateTetherTaskSupportZoomArray();
  bool delegateTetherTaskUpdateAreaMoveMenuState();

  SettingListColumn* settingListViewController() const { return settings_.get(); }
  CameraOperationColumn* cameraOperationController() const { return operation_.get(); }
  CButton* btnSeparator() const { return btnSeparator_; }
  CButton* btnBackup() const { return btnBackup_; }
  CButton* btnRestore() const { return btnRestore_; }
  KVTWinScreenControlPane* proControlPanel() const { return proControlPanel_; }
  double frameWidth() const { return frameWidth_; }

 private:
  friend class AppBaseWindow;
  void BuildViews();
  void PlaceViews();
  void restoreWindowFrame(double builtWidth, double builtHeight);
  void SetSeparatorImages();
  void SendPaneSizes(double width, double height);
  void AnimateViews(const std::vector<std::pair<QWidget*, QRect>>& targets, int ms, bool easeOut, bool linear,
                    std::function<void()> done);
  void ToggleFullScreen();
  bool IsFullScreen() const;
  // Runs work on the main queue while this controller lives.
  void PostToMain(std::function<void()> work);
  // From another queue, where this controller may be gone: the token is checked on the main thread.
  static void PostIfAlive(const std::weak_ptr<bool>& alive, std::function<void()> work);
  // `delivered` runs once both columns have had the event.
  void ToColumns(long event, void* param, bool operationFirst, std::function<void()> delivered = {});
  // After the backup or restore panel: the chosen file's folder stored in the record, the file to
  // the settings column; a cancel re-evaluates the buttons.
  void FinishBackupPanel(long response, const std::string& path, bool backup, std::vector<std::uint8_t>& record);

  Options options_;
  ShellCamera* kvCamera_;
  std::unique_ptr<AppBaseWindow> window_;
  std::shared_ptr<SettingListColumn> settings_;
  std::shared_ptr<CameraOperationColumn> operation_;
  QWidget* verticalSeparator_ = nullptr;
  CButton* btnSeparator_ = nullptr;
  CButton* btnBackup_ = nullptr;
  CButton* btnRestore_ = nullptr;
  double frameWidth_ = 0, frameHeight_ = 0;
  KVTWinScreenControlPane* proControlPanel_ = nullptr;
  bool isResizing_ = false;
  std::atomic<bool> isBackupRestoreEnable_{false};
  std::shared_ptr<port::dispatch::Queue> notifityQue_;
  std::string execKeyDownString_;
  // The last press toggled full screen: the one press the window saw and did not judge.
  bool fullScreenPress_ = false;
  // The release's key pressed with no camera: told on the window.
  WindowNotice releaseNotice_;
  bool isHidden_ = false;
  bool closing_ = false;
  AppBaseWindowControllerDelegate* closeDelegate_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Events on their way to the columns on other queues: the controller's end waits for them, so no
  // column still talks to the camera object once the window is gone.
  std::shared_ptr<std::atomic<int>> deliveries_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> connectNoticesPending_ = std::make_shared<std::atomic<int>>(0);
  // Counts one delivery for as long as it lives.
  class Delivery {
   public:
    explicit Delivery(std::shared_ptr<std::atomic<int>> count) : count_(std::move(count)) { ++*count_; }
    Delivery(Delivery&& other) noexcept = default;
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    Delivery& operator=(Delivery&&) = delete;
    ~Delivery() {
      if (!count_) return;
      --*count_;
      port::dispatch::WakeWaiters();
    }

   private:
    std::shared_ptr<std::atomic<int>> count_;
  };
};
