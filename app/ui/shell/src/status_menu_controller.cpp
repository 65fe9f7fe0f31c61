#include "shell/status_menu_controller.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>

#include "platform/debuglog.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/utilities.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "port/runloop.h"
#include "shell/settings_record.h"
#include "shell/ui_utility.h"
#include "tether/saved_image_writer.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

constexpr const char* kOnImage = "StatusItem-Image";
constexpr const char* kOffImage = "StatusItem-OffImage";
constexpr const char* kFatalErrorText = "Capdeck    Application Error";

bool IsLightroomMode() { return *StartingModeRetention::GetInstance() == 0; }

// The room an image needs in the largest unit that keeps a whole number of it, rounded up: a folder
// short of a fraction of one is still short.
QString SizeText(std::uint64_t bytes) {
  struct Unit {
    std::uint64_t size;
    const char* key;
  };
  static constexpr Unit kUnits[] = {{1000ull * 1000 * 1000, "TV_SIZE_GB"}, {1000 * 1000, "TV_SIZE_MB"},
                                    {1000, "TV_SIZE_KB"}};
  for (const Unit& u : kUnits)
    if (bytes >= u.size) return ui::Text(u.key).arg(static_cast<qulonglong>(bytes / u.size + (bytes % u.size != 0)));
  return ui::Text("TV_SIZE_BYTES").arg(static_cast<qulonglong>(bytes));
}

// Why the folder question is asked: the folder that refused the last image and its reason.
QString SaveFolderTroubleText(const SaveFolderTrouble& trouble) {
  if (trouble.reason == SaveImageResult::kSaved || trouble.folder.empty()) return QString();
  const QString folder = QString::fromStdString(trouble.folder);
  if (trouble.reason == SaveImageResult::kNoRoom) return ui::Text("TV_FOLDER_FULL").arg(folder, SizeText(trouble.bytes));
  return ui::Text("TV_FOLDER_NOT_WRITABLE").arg(folder);
}

}  // namespace

StatusMenuController::StatusMenuController(Options options)
    : options_(std::move(options)), kvCamera_(options_.camera),
      statusItem_(std::make_unique<port::appkit::StatusItem>()) {
  std::weak_ptr<bool> alive = alive_;
  saveFolder_ = SaveFolderRequests::Create([this, alive] {
    if (alive.lock()) OpenSaveFolderPanel();
  });
  SetStatusPicture();
  if (IsLightroomMode())
    statusItem_->AddItem(ui::Text("MENU_OPEN"), kTagOpen, [this] { showLightroomProUI(); });
  statusItem_->AddItem(ui::Text("MENU_SETUP"), kTagSetup, [this] { showProperty(); });
  statusItem_->AddItem(ui::Text("MENU_ABOUT"), kTagAbout, [this] { showAbout(); });
  statusItem_->Menu()->setTitle(ui::Text("STATUS_MENU_TITLE"));
  statusItem_->SetToolTip(ui::Text("APP_BALOON_TEXT"));
  // Every item stays enabled.
  statusItem_->SetValidator([](QAction*) { return true; });
  if (!options_.forceWindowMenu && port::appkit::StatusItem::IsTrayAvailable()) statusItem_->Show(nullptr);
  if (!statusItem_->InTray() && IsLightroomMode()) {
    // No tray, and no main window until asked for: a small window that is always there holds the
    // status menu, so the main window can be opened at all.
    homeWindow_ = std::make_unique<QMainWindow>();
    homeWindow_->setObjectName("ShellHomeWindow");
    homeWindow_->setWindowTitle(ui::Text("STATUS_MENU_TITLE"));
    auto* note = new QLabel(ui::Text("APP_BALOON_TEXT"), homeWindow_.get());
    note->setTextFormat(Qt::PlainText);
    note->setContentsMargins(12, 8, 12, 8);
    homeWindow_->setCentralWidget(note);
    HostMenus(homeWindow_.get());
    homeWindow_->resize(320, 90);
    homeWindow_->show();
  }
  if (kvCamera_) kvCamera_->AddDelegate(this, &CameraCallback, this);
  // The frame-drawing views ask for the crop and mask frames through the interface utilities.
  if (ShellCamera* camera = kvCamera_)
    UIUtility::SetDevicePropReader([camera](DevicePropMap* map) { camera->GetDeviceProp(map); });
  if (!IsLightroomMode()) showLightroomProUI();
}

void StatusMenuController::HostMenus(QMainWindow* window) {
  if (!statusItem_->InTray()) {
    if (options_.mainMenu) {
      // Beside the application menu, "Set-up" and "About" would be its "Preferences…" and "About"
      // a second time: the status menu keeps only what that menu lacks, the host run's "Open".
      for (std::int64_t tag : {kTagSetup, kTagAbout})
        if (QAction* item = statusItem_->ItemWithTag(tag)) item->setVisible(false);
      if (IsLightroomMode()) statusItem_->Show(window, true);
    } else {
      statusItem_->Show(window, true);
    }
  }
  // The menus stay the application's: the window's bar only shows them (and drops them when it goes).
  if (options_.mainMenu) window->menuBar()->addActions(options_.mainMenu->actions());
}

StatusMenuController::~StatusMenuController() {
  // First every camera thread waiting in the callback goes on (a folder request with 0, the fatal
  // alert as dismissed): removing the callback waits for calls under way.
  saveFolder_->Stop();
  ReleaseFatalAlertWaits();
  if (kvCamera_) kvCamera_->RemoveDelegate(this);
  if (kvCamera_) UIUtility::SetDevicePropReader(nullptr);
  alive_.reset();
  notification_.reset();
  cameraStatus_.reset();
  setupWindow_.reset();
  aboutBox_.reset();
  closedWindowController_.reset();
  appBaseWindowController_.reset();
  homeWindow_.reset();
  statusItem_.reset();
}

QPixmap StatusMenuController::setAppIconImage(const char* name) {
  QPixmap image = ui::Image(name);
  return image.isNull() ? image : image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void StatusMenuController::SetStatusPicture() {
  statusImageName_ = kvCamera_ && kvCamera_->IsCameraConnect() ? kOnImage : kOffImage;
  // The picture keeps its own colours (not a template).
  statusItem_->SetImage(ui::Image(statusImageName_, statusImageName_ == kOnImage ? ui::ImageState::kSelected
                                                                                 : ui::ImageState::kDisabled));
}

void StatusMenuController::PostToMain(std::function<void()> work) {
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

bool StatusMenuController::isShowProUI() {
  return appBaseWindowController_ && appBaseWindowController_->window()->isVisible();
}

bool StatusMenuController::isShowSetUpMenu() { return setupWindow_ && setupWindow_->window()->isVisible(); }
void StatusMenuController::showSetUpMenu() { showProperty(); }

void StatusMenuController::showProperty() {
  if (!setupWindow_) {
    SetupWindowController::Options setup;
    setup.camera = kvCamera_;
    setup.task = options_.task;
    setupWindow_ = std::make_unique<SetupWindowController>(setup);
    setupWindow_->setDelegate(this);
  }
  setupWindow_->showWindow();
}

void StatusMenuController::closeSetupWindowController(bool) {
  // Called from inside the window's own close or save: it goes once control is back in the loop.
  if (!setupWindow_) return;
  setupWindow_->setDelegate(nullptr);
  port::dispatch::MainQueue()->Async([setup = std::shared_ptr<SetupWindowController>(std::move(setupWindow_))] {});
}
void StatusMenuController::showAbout() {
  if (!aboutBox_) {
    aboutBox_ = std::make_unique<AboutBox>();
    aboutBox_->setDelegate(this);
    port::appkit::SetWindowLevel(aboutBox_->window(), port::appkit::kFloatingWindowLevel);
  }
  QWidget* box = aboutBox_->window();
  box->show();
  box->raise();
  box->activateWindow();
}

void StatusMenuController::close_AboutBox() {
  // Called from inside the box's own close: it goes once control is back in the loop.
  if (!aboutBox_) return;
  aboutBox_->setDelegate(nullptr);
  port::dispatch::MainQueue()->Async([box = std::shared_ptr<AboutBox>(std::move(aboutBox_))] {});
}

void StatusMenuController::ShowNotification(bool show) {
  if (!show) {
    if (notification_) notification_->showNotify(false);
    return;
  }
  if (!notification_) {
    notification_ = std::make_unique<NotificationWindowController>(options_.window.screens);
    port::appkit::SetWindowLevel(notification_->window(), port::appkit::kStatusWindowLevel);
  }
  notification_->resetTimer();
  notification_->showNotify(true);
}
void StatusMenuController::showLightroomStdUI() {
  if (cameraStatus_) {
    cameraStatus_->window()->setVisible(true);
  } else {
    cameraStatus_ = std::make_unique<Tenvora_CameraStatus>(kvCamera_, options_.window.screens);
    cameraStatus_->setTVdelegate(this);
    port::appkit::SetWindowLevel(cameraStatus_->window(), port::appkit::kModalPanelWindowLevel);
  }
  cameraStatus_->showWindow();
}

void StatusMenuController::closeTVCameraStatus(Tenvora_CameraStatus* controller) {
  // Called from inside the window's own exit button: it goes once control is back in the loop.
  if (!cameraStatus_ || cameraStatus_.get() != controller) return;
  cameraStatus_->setTVdelegate(nullptr);
  cameraStatus_->window()->hide();
  port::dispatch::MainQueue()->Async([closed = std::shared_ptr<Tenvora_CameraStatus>(std::move(cameraStatus_))] {});
}

void StatusMenuController::showLightroomProUI() {
  if (!appBaseWindowController_) {
    AppBaseWindowController::Options window = options_.window;
    window.camera = kvCamera_;
    window.task = options_.task;
    appBaseWindowController_ = std::make_unique<AppBaseWindowController>(std::move(window));
    appBaseWindowController_->setCloseDelegate(this);
    // Without a tray the status menu lives in the main window's menu bar, with the main menu.
    HostMenus(appBaseWindowController_->window());
  }
  appBaseWindowController_->showWindow();
  if (options_.task) options_.task->updateMenuState();
}

void StatusMenuController::closeLightroomProUI(bool) {
  // Called from inside the window controller's own close: it goes once that call has returned.
  AppBaseWindowController* closed = appBaseWindowController_.release();
  if (closed) {
    closed->window()->menuBar()->clear();
    // As deleteLater: once control is back in the loop the close came from, never in a loop that
    // turns further down this road (a wait that keeps the loop turning, a modal question); at the
    // latest with this controller.
    closedWindowController_.reset(closed);
    auto* holder = new QObject;
    std::weak_ptr<bool> alive = alive_;
    QObject::connect(holder, &QObject::destroyed, [this, alive, closed] {
      if (alive.lock() && closedWindowController_.get() == closed) closedWindowController_.reset();
    });
    holder->deleteLater();
  }
  if (options_.task) options_.task->updateMenuState();
  // The panels' callbacks go with the window; the table stays.
  CShortcutManager::GetInstance()->ClearCallbacks();
  if (!IsLightroomMode() && options_.task) options_.task->shutdownForPlugin();
}

void StatusMenuController::terminateUI() {
  if (!port::IsMainThread()) {
    PostToMain([this] { terminateUI(); });
    return;
  }
  if (!isShowProUI()) return;
  appBaseWindowController_->savePropertys();
  appBaseWindowController_->stopProcessingForShutdown();
}

void StatusMenuController::cameraConnect() {
  PostToMain([this] { SetStatusPicture(); });
}

void StatusMenuController::cameraDisconnect() {
  PostToMain([this] { SetStatusPicture(); });
}

void StatusMenuController::selectSaveFolderForPlugin(HANDLE event, signed char* result) {
  saveFolder_->Join(event, result);
}

void StatusMenuController::OpenSaveFolderPanel() {
  // Not over the alert that says why the last folder was refused: after it.
  if (refusalShowing_) {
    panelAfterRefusal_ = true;
    return;
  }
  // The image writer asks again every half second while no file can be written: right after the
  // user said no, the asks are answered no without a panel for a while.
  if (lastCancelMs_ >= 0 && port::now_ms() - lastCancelMs_ < kReaskHoldOffMs) {
    saveFolder_->Finish();
    return;
  }
  if (!kvCamera_ || !kvCamera_->ReadSettingsRecord(panelRecord_)) panelRecord_ = settings_record::Blank();
  openPanel_ = std::make_unique<port::appkit::OpenPanel>();
  // The panel comes unasked, while a camera waits: it says why, naming the folder that refused the
  // image where the writer noted one.
  openPanel_->SetTitle(ui::Text("SAVE_FOLDER_PANEL_TITLE"));
  const QString trouble = SaveFolderTroubleText(LastSaveFolderTrouble());
  openPanel_->SetMessage(trouble.isEmpty() ? ui::Text("SAVE_FOLDER_PANEL_MESSAGE") : trouble);
  openPanel_->SetCanChooseDirectories(true);
  openPanel_->SetCanChooseFiles(false);
  openPanel_->SetCanCreateDirectories(true);
  openPanel_->SetDirectory(QString::fromStdString(settings_record::StorageSavePath(panelRecord_)));
  // A sheet on the main window (transient for it); the main window's own level stays as it is.
  QWidget* sheetWindow = appBaseWindowController_ ? appBaseWindowController_->window() : nullptr;
  port::appkit::OpenPanel* panel = openPanel_.get();
  std::weak_ptr<bool> alive = alive_;
  panel->BeginSheetModal(sheetWindow, [this, alive, panel](long response) {
    if (alive.lock()) FinishSaveFolderPanel(response, panel->Path());
  });
}

void StatusMenuController::FinishSaveFolderPanel(long response, const QString& path) {
  lastCancelMs_ = response == port::appkit::kModalResponseOK ? -1 : port::now_ms();
  if (response == port::appkit::kModalResponseOK) {
    const std::string folder = path.toStdString();
    // A folder on the same full disk would be asked about again at once: it must have room now.
    const SaveFolderTrouble trouble = LastSaveFolderTrouble();
    const SaveImageResult room = CheckSaveFolder(folder, trouble.bytes);
    if (CheckDestination(folder) == 0 && room == SaveImageResult::kSaved) {
      if (settings_record::SetStorageSavePath(panelRecord_, folder) && kvCamera_) {
        // Writing the record reaches the camera: on a worker. Only a stored folder answers 1: the
        // image writer reads the record again and retries.
        ShellCamera* camera = kvCamera_;
        std::vector<std::uint8_t> record = panelRecord_;
        std::shared_ptr<SaveFolderRequests> requests = saveFolder_;
        port::dispatch::GlobalQueue()->Async([camera, record, requests] {
          const bool stored = camera->WriteSettingsRecord(record);
          port::dispatch::MainQueue()->Async([requests, stored] {
            if (stored) requests->Accept();
            requests->Finish();
          });
        });
        ReleasePanel();
        return;
      }
    } else {
      refusalShowing_ = true;
      PostToMain([this, room, path, trouble] {
        port::appkit::Alert alert;
        alert.SetAlertStyle(port::appkit::Alert::Style::kInformational);
        alert.SetMessageText(room == SaveImageResult::kNoRoom
                                 ? ui::Text("TV_FOLDER_NO_ROOM").arg(path, SizeText(trouble.bytes))
                                 : ui::Text("TV_ERROR_FOLDER"));
        alert.SetParentWindow(appBaseWindowController_ ? appBaseWindowController_->window() : nullptr);
        alert.RunModal();
        refusalShowing_ = false;
        // The panel of a request made while the alert was up; else a fresh one nobody waits for.
        if (std::exchange(panelAfterRefusal_, false))
          OpenSaveFolderPanel();
        else
          selectSaveFolderForPlugin(nullptr, nullptr);
      });
    }
  }
  saveFolder_->Finish();
  ReleasePanel();
}

void StatusMenuController::ReleasePanel() {
  // The panel is still running its own completion: let it go afterwards.
  if (openPanel_) port::dispatch::MainQueue()->Async([panel = std::shared_ptr<port::appkit::OpenPanel>(std::move(openPanel_))] {});
}

void StatusMenuController::ShowFatalAlert(const std::shared_ptr<port::dispatch::MainAnswer>& dismissed) {
  port::appkit::Alert alert;
  alert.SetMessageText(kFatalErrorText);
  alert.SetParentWindow(appBaseWindowController_ ? appBaseWindowController_->window() : nullptr);
  alert.RunModal();
  dismissed->Answer();
}

long StatusMenuController::WaitForFatalAlert() {
  if (port::IsMainThread()) return 0;  // nobody could answer
  if (IsLightroomMode()) {
    // The host's run ends on its own after this and the host sees its channel close: no window
    // that nobody may answer, and no camera thread waiting on one.
    debugmsg("fatal error in a tether run: the run ends");
    return 0;
  }
  auto dismissed = port::dispatch::MainAnswer::Create();
  // Once released, the waiting thread touches only what it holds itself: the controller may be gone.
  const std::shared_ptr<FatalAlertWaits> waits = fatalAlerts_;
  {
    std::lock_guard<std::mutex> g(waits->lock);
    if (waits->released) return 0;
    waits->waiting.push_back(dismissed);
  }
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::MainQueue()->Async([this, alive, dismissed] {
    if (alive.lock()) ShowFatalAlert(dismissed);
  });
  dismissed->Wait();
  std::lock_guard<std::mutex> g(waits->lock);
  waits->waiting.erase(std::remove(waits->waiting.begin(), waits->waiting.end(), dismissed), waits->waiting.end());
  return 0;
}

void StatusMenuController::ReleaseFatalAlertWaits() {
  std::lock_guard<std::mutex> g(fatalAlerts_->lock);
  fatalAlerts_->released = true;
  for (const auto& waiting : fatalAlerts_->waiting) waiting->Release();
}

long StatusMenuController::CameraCallback(char**, long event, void* user) {
  auto* self = static_cast<StatusMenuController*>(user);
  if (!self) return 0;
  switch (event) {
    case 7: self->cameraDisconnect(); return 0;
    case 100: self->cameraConnect(); return 0;
    case 110: return self->saveFolder_->WaitForFolder();
    case 112:
    case 113:
      self->PostToMain([self, event] { self->ShowNotification(event == 112); });
      return 0;
    case 117: return self->WaitForFatalAlert();
    case 124:
    case 125:
      self->PostToMain([self, event] {
        if (event == 124) self->appStatus_ |= kStatusRefresh;
        else self->appStatus_ &= ~kStatusRefresh;
        self->statusItem_->Update();
      });
      return 0;
    default:
      return 0;
  }
}
