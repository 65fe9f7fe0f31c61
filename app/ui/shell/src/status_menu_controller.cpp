#include "shell/status_menu_controller.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/debuglog.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/utilities.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "port/dispatch.h"
#include "port/runloop.h"
#include "shell/settings_record.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

constexpr const char* kOnImage = "StatusItem-Image";
constexpr const char* kOffImage = "StatusItem-OffImage";
constexpr const char* kFatalErrorText = "Capdeck    Application Error";

bool IsLightroomMode() { return *StartingModeRetention::GetInstance() == 0; }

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
  if (kvCamera_) kvCamera_->AddDelegate(this, &CameraCallback, this);
  if (!IsLightroomMode()) showLightroomProUI();
}

StatusMenuController::~StatusMenuController() {
  if (kvCamera_) kvCamera_->RemoveDelegate(this);
  // Every camera thread still waiting for a folder goes on with 0.
  saveFolder_->Stop();
  alive_.reset();
  appBaseWindowController_.reset();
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

// The preferences window comes with a later window set: it is never shown yet.
bool StatusMenuController::isShowSetUpMenu() { return false; }
void StatusMenuController::showSetUpMenu() { showProperty(); }
void StatusMenuController::showProperty() { debugmsg("showProperty: no preferences window in this build"); }
void StatusMenuController::showAbout() { debugmsg("showAbout: no About window in this build"); }
void StatusMenuController::showLightroomStdUI() { debugmsg("showLightroomStdUI: no compact window in this build"); }

void StatusMenuController::showLightroomProUI() {
  if (!appBaseWindowController_) {
    AppBaseWindowController::Options window = options_.window;
    window.camera = kvCamera_;
    window.task = options_.task;
    appBaseWindowController_ = std::make_unique<AppBaseWindowController>(std::move(window));
    appBaseWindowController_->setCloseDelegate(this);
    // Without a tray the status menu lives in the main window's menu bar.
    if (!statusItem_->InTray()) statusItem_->Show(appBaseWindowController_->window(), true);
  }
  appBaseWindowController_->showWindow();
  if (options_.task) options_.task->updateMenuState();
}

void StatusMenuController::closeLightroomProUI(bool) {
  // Called from inside the window controller's own close: it goes once that call has returned.
  AppBaseWindowController* closed = appBaseWindowController_.release();
  if (closed) {
    closed->window()->menuBar()->clear();
    port::dispatch::MainQueue()->Async([closed] { delete closed; });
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
  if (!kvCamera_ || !kvCamera_->ReadSettingsRecord(panelRecord_)) panelRecord_ = settings_record::Blank();
  openPanel_ = std::make_unique<port::appkit::OpenPanel>();
  openPanel_->SetCanChooseDirectories(true);
  openPanel_->SetCanChooseFiles(false);
  openPanel_->SetCanCreateDirectories(true);
  openPanel_->SetDirectory(QString::fromStdString(settings_record::StorageSavePath(panelRecord_)));
  QWidget* sheetWindow = appBaseWindowController_ ? appBaseWindowController_->window() : nullptr;
  if (sheetWindow) port::appkit::SetWindowLevel(sheetWindow, port::appkit::kModalPanelWindowLevel);
  port::appkit::OpenPanel* panel = openPanel_.get();
  std::weak_ptr<bool> alive = alive_;
  panel->BeginSheetModal(sheetWindow, [this, alive, panel](long response) {
    if (alive.lock()) FinishSaveFolderPanel(response, panel->Path());
  });
}

void StatusMenuController::FinishSaveFolderPanel(long response, const QString& path) {
  if (appBaseWindowController_)
    port::appkit::SetWindowLevel(appBaseWindowController_->window(), port::appkit::kStatusWindowLevel);
  if (response == port::appkit::kModalResponseOK) {
    const std::string folder = path.toStdString();
    if (CheckDestination(folder) == 0) {
      // Only a stored folder answers 1: the image writer reads the record again and retries.
      if (settings_record::SetStorageSavePath(panelRecord_, folder) && kvCamera_ &&
          kvCamera_->WriteSettingsRecord(panelRecord_))
        saveFolder_->Accept();
    } else {
      PostToMain([this] {
        port::appkit::Alert alert;
        alert.SetAlertStyle(port::appkit::Alert::Style::kInformational);
        alert.SetMessageText(ui::Text("TV_ERROR_FOLDER"));
        alert.RunModal();
        // A fresh panel for the user; nobody waits for it.
        selectSaveFolderForPlugin(nullptr, nullptr);
      });
    }
  }
  saveFolder_->Finish();
  // The panel is still running its own completion: let it go afterwards.
  if (openPanel_) port::dispatch::MainQueue()->Async([panel = std::shared_ptr<port::appkit::OpenPanel>(std::move(openPanel_))] {});
}

void StatusMenuController::ShowFatalAlert(HANDLE event) {
  port::appkit::Alert alert;
  alert.SetMessageText(kFatalErrorText);
  alert.RunModal();
  SetEvent(event);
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
      // The notice window comes with a later window set.
      return 0;
    case 117: {
      if (port::IsMainThread()) return 0;  // nobody could answer
      HANDLE done = CreateEvent(nullptr, 1, 0, nullptr);
      if (!done) return 0;
      std::weak_ptr<bool> alive = self->alive_;
      port::dispatch::MainQueue()->Async([alive, self, done] {
        if (alive.lock()) self->ShowFatalAlert(done);
        else SetEvent(done);  // the shell is gone: the thread goes on
      });
      WaitForSingleObject(done, INFINITE);
      CloseHandle(done);
      return 0;
    }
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
