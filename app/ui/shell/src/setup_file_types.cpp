// The preferences' file types (what is transferred and what the card records) and the sequential
// shots' folder with its sub-folder option, stored apart for the two starting modes.
#include "platform/debuglog.h"
#include "platform/files.h"
#include "port/appkit/alert.h"
#include "port/appkit/file_panels.h"
#include "port/appkit/geometry.h"
#include "shell/settings_record.h"
#include "shell/setup_window_controller.h"
#include "ui/texts.h"

void SetupWindowController::initFileType() {
  lblDescription1_->setText(ui::Text("SETUP_DESCRIPTION_1"));
  // With no camera the label falls back to the JPEG text.
  const bool heif = options_.camera && options_.camera->IsTransferHEIF();
  chkTransferJPEG_->setText(ui::Text(heif ? "SETUP_FILETYPE_TRANSFER_JPEGHEIF" : "SETUP_FILETYPE_TRANSFER_JPEG"));
  chkTransferRAW_->setText(ui::Text("SETUP_FILETYPE_TRANSFER_RAW"));
  lblDescription1_1_->setText(ui::Text("SETUP_DESCRIPTION_1_1"));
  lblDescription2_->setText(ui::Text("SETUP_DESCRIPTION_2"));
  chkCardJPEG_->setText(ui::Text("SETUP_FILETYPE_CARD_JPEGHEIF"));
  chkCardRAW_->setText(ui::Text("SETUP_FILETYPE_CARD_RAW"));
  chkTransferJPEG_->setChecked(opened_.TransferJPEG);
  chkTransferRAW_->setChecked(opened_.TransferRAW);
  chkCardJPEG_->setChecked(opened_.CardJPEG);
  chkCardRAW_->setChecked(opened_.CardRAW);
  // The box takes the stored value but stays hidden, and FieldsFromControls stores FolderSync as
  // false whatever it shows.
  chkFolderSync_->setChecked(opened_.FolderSync);
  chkFolderSync_->hide();
  lblFolderSyncDescription_->hide();
  btnOK_->setText(ui::Text("SETUP_OK"));
  updateButtonState();
}

void SetupWindowController::updateButtonState() {
  const bool jpeg = chkTransferJPEG_->isChecked(), raw = chkTransferRAW_->isChecked();
  // The last transfer type checked cannot be unchecked; with none (only stored data does that) OK is off.
  chkTransferJPEG_->setEnabled(!(jpeg && !raw));
  // With RAW checked and JPEG not, RAW is locked on and JPEG stays free; checking JPEG as well
  // frees both boxes.
  chkTransferRAW_->setEnabled(!(raw && !jpeg));
  btnOK_->setEnabled(jpeg || raw);
}

void SetupWindowController::initSequentialShooting() {
  const bool lightroom = IsLightroomMode();
  lblSeqShoot_->setText(ui::Text(lightroom ? "SETUP_SEQSHOOT_DESCRIPTION_1" : "SETUP_SEQSHOOT_DESCRIPTION_2"));
  chkSavePCStorage_->setText(ui::Text("SETUP_SEQSHOOT_SavePCStorage"));
  chkSavePCStorage_->setVisible(lightroom);
  txtSavePCFolderPath_->setPlaceholderText(ui::Text("SETUP_SEQSHOOT_SavePCStorage_Placeholder"));
  btnChoiceSavePCFolderPath_->setText(ui::Text("SETUP_SEQSHOOT_ChoiceSavePCFolderPath"));
  chkSaveSubFolder_->setText(ui::Text("SETUP_SEQSHOOT_SaveSubFolder"));
  chkSavePCStorage_->setChecked(opened_.StorageSave);
  txtSavePCFolderPath_->setText(QString::fromStdString(opened_.StorageSavePath));
  // One box stands for two stored flags: bAppSaveSubFolder_ outside IsLightroomMode(),
  // bPluSaveSubFolder_ inside it. In the second case it means something just while storage saving
  // is on, so otherwise it is cleared and disabled.
  if (!lightroom) {
    chkSaveSubFolder_->setChecked(bAppSaveSubFolder_);
  } else if (opened_.StorageSave) {
    chkSaveSubFolder_->setChecked(bPluSaveSubFolder_);
  } else {
    chkSaveSubFolder_->setChecked(false);
    chkSaveSubFolder_->setEnabled(false);
  }
}

// Turning storage saving off also drops the sub-folder choice; turning it on again enables the box
// but leaves it unchecked.
void SetupWindowController::onCheckSavePCStorage() {
  if (!IsLightroomMode()) return;
  if (chkSavePCStorage_->isChecked()) {
    chkSaveSubFolder_->setEnabled(true);
  } else {
    chkSaveSubFolder_->setChecked(false);
    chkSaveSubFolder_->setEnabled(false);
  }
}

void SetupWindowController::selectSaveFolder() {
  // The panel is shared with its own callback, which reads the chosen path after this method has
  // returned.
  auto panel = std::make_shared<port::appkit::OpenPanel>();
  panel->SetCanChooseDirectories(true);
  panel->SetCanChooseFiles(false);
  panel->SetCanCreateDirectories(true);
  panel->SetDirectory(txtSavePCFolderPath_->text());
  // The controller may be destroyed while the panel is open. Its destructor resets alive_, so a
  // late answer finds the token expired and does not touch this.
  std::weak_ptr<bool> alive = alive_;
  panel->BeginSheetModal(window_.get(), [this, alive, panel](long response) {
    if (alive.lock()) FinishSaveFolder(response, panel->Path());
  });
}

void SetupWindowController::FinishSaveFolder(long response, const QString& path) {
  if (response != port::appkit::kModalResponseOK) return;
  const std::string folder = path.toStdString();
  // A path the record's field cannot hold is not taken.
  if (folder.size() > kLongestChosenPath) return;
  // Zero means the folder can be used; for another result the alert runs and the panel opens
  // again, with the text field still holding the previous folder.
  if (CheckDestination(folder) != 0) {
    port::appkit::Alert alert;
    alert.SetAlertStyle(port::appkit::Alert::Style::kInformational);
    alert.SetMessageText(ui::Text("TV_ERROR_FOLDER"));
    alert.SetParentWindow(window_.get());
    window_->raise();
    alert.RunModal();
    // Asked again, once this panel's answer has unwound.
    PostToMain([this] { selectSaveFolder(); });
    return;
  }
  // opened_ keeps the old path, so validationCheck tests a new folder once more when OK is
  // pressed, and FieldsFromControls then takes the path from this field.
  txtSavePCFolderPath_->setText(path);
  // Stored at once in a freshly read record, only the folder changed; after any save asked before.
  ShellCamera* camera = options_.camera;
  // The block captures the camera and the folder but not this, because writes already queued still
  // run after the controller is destroyed.
  writer_->Async([camera, folder] {
    std::vector<std::uint8_t> fresh;
    // The steps run in this order and stop at the first failure, so a record that could not be
    // read or changed is not written back. A failure is logged without an alert.
    if (!camera || !camera->ReadSettingsRecord(fresh) || !settings_record::SetStorageSavePath(fresh, folder) ||
        !camera->WriteSettingsRecord(fresh))
      debugmsg("Settings Save Error");
  });
}
