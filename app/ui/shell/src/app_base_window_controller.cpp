// The main window's construction, saving, stopping and closing.
#include "shell/app_base_window_controller.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "controllers/liveview/zoom_step.h"
#include "platform/utilities.h"
#include "port/appkit/alert.h"
#include "port/appkit/key_equivalent.h"
#include "shell/c_button.h"
#include "shell/main_window_stand_ins.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/texts.h"

void AppBaseWindow::closeEvent(QCloseEvent* event) {
  // A close the controller itself started has been agreed to already.
  if (controller_->closing_ || controller_->windowShouldClose()) {
    event->accept();
    return;
  }
  event->ignore();
}

void AppBaseWindow::keyPressEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat())
    if (auto key = port::appkit::KeyEquivalentOf(*event)) {
      controller_->keyDown(key->keyCode, key->modifierFlags);
      return;
    }
  QMainWindow::keyPressEvent(event);
}

void AppBaseWindow::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat())
    if (auto key = port::appkit::KeyEquivalentOf(*event)) controller_->keyUp(key->keyCode, key->modifierFlags);
  QMainWindow::keyReleaseEvent(event);
}

AppBaseWindow::AppBaseWindow(AppBaseWindowController* controller) : controller_(controller) {}

void AppBaseWindow::StopResizeTracking() { tracking_ = false; }

void AppBaseWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!tracking_) return;
  controller_->windowWillResize();
  controller_->windowDidResize();
}

AppBaseWindowController::AppBaseWindowController(Options options)
    : options_(std::move(options)), kvCamera_(options_.camera), window_(std::make_unique<AppBaseWindow>(this)) {
  if (!options_.columns) options_.columns = &MakeMainWindowColumns;
  MainWindowColumns columns = options_.columns(kvCamera_, options_.screens);
  settings_ = std::move(columns.settings);
  operation_ = std::move(columns.operation);
  BuildViews();
  initializeControllrer();
  liveview::ZoomStep::SetReleaseRunner(this, [this] { runHeldRelease(); });
}

AppBaseWindowController::~AppBaseWindowController() {
  // What follows can turn the main loop (queues and views waiting for their work).
  window_->StopResizeTracking();
  liveview::ZoomStep::ClearReleaseRunner(this);
  if (kvCamera_) kvCamera_->RemoveDelegate(this);
  // A closed window let go already; a new one may hold the place by now.
  if (options_.task && !closing_) options_.task->setDelegateTetherTask(nullptr);
  alive_.reset();
  port::dispatch::WaitUntil([deliveries = deliveries_] { return deliveries->load() == 0; });
  // Work already on the serial queue runs out before the columns go.
  notifityQue_.reset();
  if (proControlPanel_) proControlPanel_->Release();
  window_.reset();
}

void AppBaseWindowController::showWindow() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void AppBaseWindowController::initializeControllrer() {
  const double builtWidth = kInitialWidth, builtHeight = kInitialHeight;
  proControlPanel_ = new KVTWinScreenControlPane();
  const QRectF built = options_.screens.Frame(window_.get());
  proControlPanel_->SetPos(static_cast<long>(built.x()), static_cast<long>(built.y()));
  proControlPanel_->SetSize(static_cast<long>(built.width()), static_cast<long>(built.height()));
  const std::vector<port::appkit::Screen> screens = options_.screens.Screens();
  const int present = options_.screens.IndexOf(built);
  if (present >= 0) {
    const port::appkit::Screen& s = screens[present];
    proControlPanel_->m_Display_X = static_cast<long>(s.frame.x());
    proControlPanel_->m_Display_Y = static_cast<long>(s.frame.y());
    proControlPanel_->m_Display_Width = static_cast<long>(s.frame.width());
    proControlPanel_->m_Display_Height = static_cast<long>(s.frame.height());
    proControlPanel_->m_DisplayID = s.number;
    proControlPanel_->m_DisplayVenderNumber = s.vendorNumber;
  }
  proControlPanel_->PropertyRegisterRestore(kLayoutKey);
  restoreWindowFrame(builtWidth, builtHeight);
  // Before the callback is in place: the callback posts shared events to it from camera threads.
  notifityQue_ = port::dispatch::CreateSerialQueue("com.capdeck.mainwindow.eventnotify");
  if (kvCamera_) kvCamera_->AddDelegate(this, &AppBaseWindowControllerCallback, this);
  window_->setWindowTitle(ui::Text("MAIN_WINDOW_TITLE"));

  std::vector<std::uint8_t> record;
  if (kvCamera_ && kvCamera_->ReadSettingsRecord(record))
    CShortcutManager::GetInstance()->LoadFromRecord(record.data(), record.size());
  if (options_.task) options_.task->setDelegateTetherTask(this);

  settings_->setSettingListVCdelegate(this);
  DeviceKeyMap keys;
  settings_->GetReferenceCameraPropKeys(&keys);
  operation_->GetReferenceCameraPropKeys(&keys);
  if (kvCamera_) kvCamera_->SetCmaerakeyMap(keys);
  settings_->restorePropertys();
  operation_->restorePropertys();
  settings_->stopProcessing(true);
  operation_->stopProcessing(true);
  initExpandSettingList();
  isHidden_ = false;
  SetSeparatorImages();
  operation_->hideLiveView(false);
  setBackupRestoreEnabled();
  btnBackup_->setButtonFileNames("btn_backup_enable.png", "btn_backup_hover.png", "btn_backup_press.png",
                                 "btn_backup_disable.png");
  btnRestore_->setButtonFileNames("btn_restore_enable.png", "btn_restore_hover.png", "btn_restore_press.png",
                                  "btn_restore_disable.png");
  isBackupRestoreEnable_ = true;
  settings_->setDelegateForSequentialShooting(operation_.get());
}

void AppBaseWindowController::initExpandSettingList() {
  ++*connectNoticesPending_;
  PostToMain([this, pending = connectNoticesPending_] {
    settings_->reloadData();
    if (!kvCamera_ || !kvCamera_->IsCameraConnect()) {
      --*pending;
      return;
    }
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(1000, window_.get(), [this, alive, pending] {
      if (!alive.lock()) return;
      ToColumns(100, nullptr, false, [pending] { --*pending; });
      setBackupRestoreEnabled();
    });
  });
}

void AppBaseWindowController::savePropertys() {
  settings_->savePropertys();
  operation_->savePropertys();
  saveWindowPosition();
}

void AppBaseWindowController::stopProcessingForShutdown() {
  settings_->stopProcessingForShutdown();
  operation_->stopProcessingForShutdown();
  settings_->exitProc();
  operation_->exitProc();
}

bool AppBaseWindowController::windowShouldClose() {
  if (closing_) return true;
  if (*StartingModeRetention::GetInstance() == 1) {
    port::appkit::Alert alert;
    QLabel accessory;
    FillEndQuestion(alert, accessory);
    alert.SetParentWindow(window_.get());
    if (alert.RunModal() == port::appkit::kAlertSecondButtonReturn) return false;
  }
  closing_ = true;
  operation_->clearZoomAndHandTool();
  savePropertys();
  settings_->stopProcessing(false);
  operation_->stopProcessing(false);
  settings_->exitProc();
  operation_->exitProc();
  if (options_.task) options_.task->setDelegateTetherTask(nullptr);
  if (kvCamera_) kvCamera_->RemoveDelegate(this);
  window_->hide();
  if (closeDelegate_) closeDelegate_->closeLightroomProUI(true);
  return true;
}

void AppBaseWindowController::FillEndQuestion(port::appkit::Alert& alert, QLabel& accessory) {
  alert.SetMessageText(QString());
  alert.AddButton(ui::Text("CAPDECK_END_OK"));
  alert.AddButton(ui::Text("CAPDECK_END_CANCEL"));
  accessory.setText(ui::Text("CAPDECK_END"));
  accessory.setObjectName("CAPDECK_END");
  accessory.setAlignment(Qt::AlignCenter);
  accessory.setMinimumHeight(34);
  QFont font = accessory.font();
  font.setPointSize(13);
  accessory.setFont(font);
  // The alert has no message text of its own to widen it: the question sets the width, on one line.
  constexpr int kQuestionMargin = 24;
  accessory.setMinimumWidth(accessory.fontMetrics().horizontalAdvance(accessory.text()) + kQuestionMargin);
  alert.SetAccessoryView(&accessory);
}

void AppBaseWindowController::delegateTetherEnd() { windowShouldClose(); }

std::vector<long> AppBaseWindowController::delegateTetherTaskSupportZoomArray() {
  return operation_->GetSupprotZoomValues();
}

bool AppBaseWindowController::delegateTetherTaskUpdateAreaMoveMenuState() { return operation_->IsAreaMoveAvailable(); }

void AppBaseWindowController::PostToMain(std::function<void()> work) { PostIfAlive(alive_, std::move(work)); }

void AppBaseWindowController::PostIfAlive(const std::weak_ptr<bool>& alive, std::function<void()> work) {
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}
