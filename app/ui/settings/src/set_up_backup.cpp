// The set-up cell's backup and restore of the camera's settings: the panels, the last folder in the
// application's settings record, and the file written whole or not at all.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>
#include <memory>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "port/appkit/file_panels.h"
#include "port/dispatch.h"
#include "settings/setting_list_value_set_up.h"
#include "settings/set_up_dialogs.h"
#include "shell/settings_record.h"

namespace {

constexpr long kBackupEnable = 210;
constexpr long kBackupRunning = 211;
constexpr long kRestoreRunning = 212;

// On the caller's thread: a worker that holds the controller, or one started for it.
void Broadcast(long event) {
  if (CKVCamera* camera = CameraAtUse().get()) camera->SendCallbackMessage(event);
}

std::vector<std::uint8_t> ReadRecord() {
  std::vector<std::uint8_t> record;
  if (!settings_record::ReadFromBundle(record)) record = settings_record::Blank();
  return record;
}

// The chosen file's folder becomes the next panel's; a path that does not fit the record stores nothing.
// The bundle hands the record on to the camera: it is written on a worker, and then (on main) the
// transfer starts, so the two never reach the camera at once.
void RememberFolder(std::vector<std::uint8_t>& record, const QString& file, std::function<void()> then) {
  const std::string folder = QFileInfo(file).absolutePath().toStdString();
  if (!settings_record::SetBackupRestorePath(record, folder)) {
    then();
    return;
  }
  port::dispatch::GlobalQueue()->Async([written = record, then = std::move(then)] {
    settings_record::WriteToBundle(written);
    port::dispatch::MainQueue()->Async(then);
  });
}

// A refused file never reaches the transfer, whose end (106) re-enables the main window's Backup
// and Restore buttons: they are told here instead, after the message.
void RestoreFailed(const QPointer<QWidget>& owner, const char* key) {
  ShowErrorAndWait(owner, key);
  Broadcast(kBackupEnable);
}

}  // namespace

void SettingListValueSetUp::BroadcastFromWorker(long event) {
  RunWithController<KVTCtrlSetUp>(Controller(), [event](KVTCtrlSetUp*) { Broadcast(event); });
}

void SettingListValueSetUp::didPushBackUpButton(Button sender) {
  if (sender == kSaveBackup) {
    BroadcastFromWorker(kBackupRunning);
    saveCameraSettings();
  } else if (sender == kLoadBackup) {
    BroadcastFromWorker(kRestoreRunning);
    loadCameraSettings();
  }
}

std::string SettingListValueSetUp::getBackupSaveFileName() {
  KVTCtrlSetUp* controller = Controller();
  return controller ? controller->GetBackupSaveFileName() : std::string();
}

void SettingListValueSetUp::saveCameraSettings() {
  auto record = std::make_shared<std::vector<std::uint8_t>>(ReadRecord());
  auto panel = std::make_shared<port::appkit::SavePanel>();
  panel->SetCanCreateDirectories(true);
  panel->SetAllowedFileTypes({"dat"});
  panel->SetNameFieldStringValue(QString::fromStdString(getBackupSaveFileName()));
  panel->SetDirectory(QString::fromStdString(settings_record::BackupRestorePath(*record)));
  QPointer<SettingListValueSetUp> self(this);
  panel->BeginSheetModal(window(), [self, panel, record](long response) {
    if (response != port::appkit::kModalResponseOK) {
      if (self) self->BroadcastFromWorker(kBackupEnable);
      return;
    }
    const std::string file = panel->Path().toStdString();
    RememberFolder(*record, panel->Path(), [self, file] {
      if (self) self->execBackup(file);
    });
  });
}

void SettingListValueSetUp::loadCameraSettings() {
  auto record = std::make_shared<std::vector<std::uint8_t>>(ReadRecord());
  auto panel = std::make_shared<port::appkit::OpenPanel>();
  panel->SetCanChooseFiles(true);
  panel->SetCanChooseDirectories(false);
  panel->SetAllowedFileTypes({"dat"});
  panel->SetDirectory(QString::fromStdString(settings_record::BackupRestorePath(*record)));
  QPointer<SettingListValueSetUp> self(this);
  panel->BeginSheetModal(window(), [self, panel, record](long response) {
    if (response != port::appkit::kModalResponseOK) {
      if (self) self->BroadcastFromWorker(kBackupEnable);
      return;
    }
    const std::string file = panel->Path().toStdString();
    RememberFolder(*record, panel->Path(), [self, file] {
      if (self) self->execRestore(file);
    });
  });
}

void SettingListValueSetUp::execBackup(const std::string& file) {
  QPointer<QWidget> owner(this);
  RunWithController<KVTCtrlSetUp>(Controller(), [owner, file](KVTCtrlSetUp* c) {
    long length = 0;
    std::unique_ptr<unsigned char[]> block(c->GetBackupSettings(&length));
    if (!block || length < 1) {
      ShowErrorAndWait(owner, "Setting_Detail_SetUp_Backup_Save_ErrorMessage");
      return;
    }
    // Written aside and moved into place: an existing file is replaced only by a complete one.
    QSaveFile out(QString::fromStdString(file));
    const bool written = out.open(QIODevice::WriteOnly) &&
                         out.write(reinterpret_cast<const char*>(block.get()), length) == length && out.commit();
    if (!written) ShowErrorAndWait(owner, "Setting_Detail_SetUp_Backup_Save_ErrorMessage");
  });
}

void SettingListValueSetUp::execRestore(const std::string& file) {
  QPointer<QWidget> owner(this);
  RunWithController<KVTCtrlSetUp>(Controller(), [owner, file](KVTCtrlSetUp* c) {
    QFile in(QString::fromStdString(file));
    // A file larger than any settings block is refused before it is read.
    if (!in.open(QIODevice::ReadOnly) || in.size() < 1 || in.size() > KVTCtrlSetUp::kMaxBackupBlock) {
      RestoreFailed(owner, in.isOpen() ? "Setting_Detail_SetUp_Backup_File_ErrorMessage"
                                       : "Setting_Detail_SetUp_Backup_Load_ErrorMessage");
      return;
    }
    QByteArray bytes = in.readAll();
    if (bytes.size() != in.size()) {
      RestoreFailed(owner, "Setting_Detail_SetUp_Backup_Load_ErrorMessage");
      return;
    }
    ErrorSetBackupData error;
    const long result =
        c->SetBackupSettings(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<long>(bytes.size()), &error);
    if (result == 0) return;
    RestoreFailed(owner, error.error == 1 ? "Setting_Detail_SetUp_Backup_File_ErrorMessage"
                                          : "Setting_Detail_SetUp_Backup_Load_ErrorMessage");
  });
}
