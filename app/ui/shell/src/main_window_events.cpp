// The main window as the hub between the camera object and its columns, and its backup and restore
// buttons.
#include <QFileInfo>
#include <exception>

#include "platform/debuglog.h"
#include "port/appkit/file_panels.h"
#include "port/dispatch.h"
#include "shell/app_base_window_controller.h"
#include "shell/c_button.h"
#include "shell/settings_record.h"
#include "tether/tether_task.h"

namespace {

constexpr long kSharedEvents[] = {105, 106, 108, 114, 115, 116, 118, 120, 121, 122, 8206, 8207, 8208,
                                  0x80000005, 0x80000069, 0x8000006A};
constexpr long kReleaseBusyBit = 0x100;
constexpr long kRestrictedOpenMode = 6;
constexpr long kComputerPriority = 2;

bool IsShared(long event) {
  for (long e : kSharedEvents)
    if (e == event) return true;
  return false;
}

}  // namespace

long AppBaseWindowController::AppBaseWindowControllerCallback(char**, long event, void* user) {
  auto* self = static_cast<AppBaseWindowController*>(user);
  if (!self) return 0;
  try {
    switch (event) {
      case 3: self->ToColumns(3, nullptr, true); break;  // the live view goes to the operation column only
      case 7:
      case 100:
        self->ToColumns(event, nullptr, false);
        self->setBackupRestoreEnabled();
        break;
      case 101:
        self->ToColumns(101, nullptr, true);
        self->setBackupRestoreEnabled();
        break;
      case 102: {
        // Our own reference: the camera object drops its own right after the broadcast.
        CCameraData* image = self->kvCamera_ ? self->kvCamera_->AddRefCurrentImage() : nullptr;
        std::shared_ptr<CameraOperationColumn> operation = self->operation_;
        ShellCamera* camera = self->kvCamera_;
        port::dispatch::GlobalQueue()->Async([operation, camera, image] {
          operation->notifyEvent(102, image);
          if (image) camera->ReleaseImage(image);
        });
        break;
      }
      case 103: self->ToColumns(103, nullptr, false); break;
      case 111:
        self->ToColumns(111, nullptr, false);
        self->setBackupRestoreEnabled();
        break;
      case 119: {
        std::shared_ptr<SettingListColumn> settings = self->settings_;
        port::dispatch::GlobalQueue()->Async([settings] { settings->notifyEvent(119, nullptr); });
        break;
      }
      case 210: self->setBackupRestoreEnabled(); break;
      case 211:
      case 212: {
        const bool backup = event == 211;
        self->PostToMain([self, backup] {
          (backup ? self->btnBackup_ : self->btnRestore_)->iconSet(CButtonBase::kDown);
          self->setBackupRestoreDisabled(backup);
        });
        break;
      }
      default:
        if (IsShared(event)) self->notifyPreferenceCommonEvent(event);
        break;
    }
  } catch (const std::exception& e) {
    debugmsg("AppBaseWindowControllerCallback Exception:[%s]", e.what());
  }
  return 0;
}

// Event 3 and every operation-first event skip the settings column when only the operation column
// wants them (3); the others reach both, on a global queue, so their order between events is not kept.
void AppBaseWindowController::ToColumns(long event, void* param, bool operationFirst, std::function<void()> delivered) {
  std::shared_ptr<SettingListColumn> settings = settings_;
  std::shared_ptr<CameraOperationColumn> operation = operation_;
  auto delivery = std::make_shared<Delivery>(deliveries_);
  port::dispatch::GlobalQueue()->Async([settings, operation, event, param, operationFirst, delivery, delivered] {
    if (event == 3) {
      operation->notifyEvent(3, param);
    } else if (operationFirst) {
      operation->notifyEvent(event, param);
      settings->notifyEvent(event, param);
    } else {
      settings->notifyEvent(event, param);
      operation->notifyEvent(event, param);
    }
    if (delivered) delivered();
  });
}

void AppBaseWindowController::notifyPreferenceCommonEvent(long event) {
  if (event == 105) {
    isBackupRestoreEnable_ = false;
    setBackupRestoreEnabled();
  } else if (event == 106 || event == 0x8000006A) {
    isBackupRestoreEnable_ = true;
    setBackupRestoreEnabled();
  }
  if (!notifityQue_) return;
  std::shared_ptr<SettingListColumn> settings = settings_;
  std::shared_ptr<CameraOperationColumn> operation = operation_;
  // One serial queue: the columns see the shared events in the order the camera object sent them.
  auto delivery = std::make_shared<Delivery>(deliveries_);
  notifityQue_->Async([settings, operation, event, delivery] {
    settings->notifyEvent(event, nullptr);
    operation->notifyEvent(event, nullptr);
  });
}

void AppBaseWindowController::setBackupRestoreEnabled() {
  long status = 0;
  bool connected = false, movie = false, permitted = false;
  if (kvCamera_) {
    if (!kvCamera_->GetCameraReleaseStatus(&status)) status = 0;
    permitted = kvCamera_->GetAppCameraPriorityMode() == kComputerPriority ||
                kvCamera_->IsPriorityModeIntegrationSupport() || kvCamera_->GetOpenExCameraMode() == kRestrictedOpenMode;
    connected = kvCamera_->IsCameraConnect();
    movie = kvCamera_->IsMovieMode();
  }
  PostToMain([this, status, connected, movie, permitted] {
    const bool enabled = connected && !movie && isBackupRestoreEnable_ && (status & kReleaseBusyBit) == 0 && permitted;
    btnBackup_->SetEnabled(enabled);
    btnRestore_->SetEnabled(enabled);
    if (options_.task) options_.task->setMenuBackupRestoreEnabled(enabled);
  });
}

void AppBaseWindowController::setBackupRestoreDisabled(bool backup) {
  btnBackup_->setExec(backup);
  btnRestore_->setExec(!backup);
  if (options_.task) options_.task->setMenuBackupRestoreEnabled(false);
}

void AppBaseWindowController::onBtnBackup() {
  setBackupRestoreDisabled(true);
  PostToMain([this] { btnBackup_->iconSet(CButtonBase::kDown); });
  std::vector<std::uint8_t> record;
  if (!kvCamera_ || !kvCamera_->ReadSettingsRecord(record)) record = settings_record::Blank();
  auto panel = std::make_shared<port::appkit::SavePanel>();
  panel->SetCanCreateDirectories(true);
  panel->SetAllowedFileTypes({"dat"});
  panel->SetNameFieldStringValue(QString::fromStdString(settings_->getBackupSaveFileName()));
  panel->SetDirectory(QString::fromStdString(settings_record::BackupRestorePath(record)));
  std::weak_ptr<bool> alive = alive_;
  panel->BeginSheetModal(window_.get(), [this, alive, panel, record](long response) mutable {
    if (alive.lock()) FinishBackupPanel(response, panel->Path().toStdString(), true, record);
  });
}

void AppBaseWindowController::onBtnRestore() {
  setBackupRestoreDisabled(false);
  PostToMain([this] { btnRestore_->iconSet(CButtonBase::kDown); });
  std::vector<std::uint8_t> record;
  if (!kvCamera_ || !kvCamera_->ReadSettingsRecord(record)) record = settings_record::Blank();
  auto panel = std::make_shared<port::appkit::OpenPanel>();
  panel->SetCanChooseFiles(true);
  panel->SetCanChooseDirectories(false);
  panel->SetAllowedFileTypes({"dat"});
  panel->SetDirectory(QString::fromStdString(settings_record::BackupRestorePath(record)));
  std::weak_ptr<bool> alive = alive_;
  panel->BeginSheetModal(window_.get(), [this, alive, panel, record](long response) mutable {
    if (alive.lock()) FinishBackupPanel(response, panel->Path().toStdString(), false, record);
  });
}

void AppBaseWindowController::FinishBackupPanel(long response, const std::string& path, bool backup,
                                                std::vector<std::uint8_t>& record) {
  if (response != port::appkit::kModalResponseOK) {
    setBackupRestoreEnabled();
    return;
  }
  const std::string folder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
  auto run = [this, path, backup] {
    if (backup) settings_->execBackup(path);
    else settings_->execRestore(path);
  };
  if (!settings_record::SetBackupRestorePath(record, folder) || !kvCamera_) {
    run();
    return;
  }
  // Writing the record reaches the camera (its card choice goes with it): on a worker, then the
  // backup or restore starts on main as before.
  ShellCamera* camera = kvCamera_;
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::GlobalQueue()->Async([camera, record, alive, run] {
    camera->WriteSettingsRecord(record);
    PostIfAlive(alive, run);
  });
}
