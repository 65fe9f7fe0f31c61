// The preferences window's frame: opening, the tabs, the histogram and live-view groups, the checks
// before saving, the save, the close and the camera events.
#include "shell/setup_window_controller.h"

#include <QCloseEvent>

#include "platform/debuglog.h"
#include "platform/files.h"
#include "platform/utilities.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "shell/ip_address_text_validator.h"
#include "shell/linked_application_rule.h"
#include "shell/settings_record.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/texts.h"

namespace {

constexpr int kHistogramRGB = 1;
constexpr int kClickFocus = 1, kClickShoot = 2;
constexpr int kBackColor2 = 1;

struct TabLabel {
  const char* key;
  const char* standaloneKey;  // null: the same in both modes
};
constexpr TabLabel kTabLabels[] = {
    {"SETUP_CONNECTION", nullptr}, {"SETUP_FILE_TYPE", nullptr}, {"SETUP_SEQSHOOT_1", "SETUP_SEQSHOOT_2"},
    {"SETUP_HISTOGRAM", nullptr},  {"SETUP_LIVEVIEW", nullptr},  {"SETUP_SHORTCUT", nullptr},
};

}  // namespace

void SetupWindow::closeEvent(QCloseEvent* event) {
  if (!controller_->isClosed()) controller_->windowShouldClose();
  event->accept();
}

SetupWindowController::SetupWindowController(Options options)
    : options_(options), writer_(port::dispatch::CreateSerialQueue("capdeck.setup.settings")) {
  BuildWindow();
}

SetupWindowController::~SetupWindowController() {
  Unregister();
  alive_.reset();
  // The writes asked for still run, so no OK is lost; their answers find the controller gone.
  writer_.reset();
}

bool SetupWindowController::IsLightroomMode() const { return *StartingModeRetention::GetInstance() == 0; }

void SetupWindowController::PostToMain(std::function<void()> work) {
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

void SetupWindowController::Unregister() {
  if (registered_ && options_.camera) options_.camera->RemoveDelegate(this);
  registered_ = false;
}

void SetupWindowController::showWindow() {
  if (!loaded_) windowDidLoad();
  port::appkit::SetWindowLevel(window_.get(), port::appkit::kStatusWindowLevel);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void SetupWindowController::windowDidLoad() {
  loaded_ = true;
  if (!options_.camera || !options_.camera->ReadSettingsRecord(mPropInfo_)) {
    debugmsg("Settings Read Error");
    mPropInfo_ = settings_record::Blank();
  }
  opened_ = settings_record::ReadPreferenceFields(mPropInfo_);
  bAppSaveSubFolder_ = opened_.bAppSaveSubFolder;
  bPluSaveSubFolder_ = opened_.bPluSaveSubFolder;
  // Reopening puts the stored keys back in force.
  CopyTableToRegistry();
  if (options_.camera) {
    options_.camera->AddDelegate(this, &SetupWindowControllerCallback, this);
    registered_ = true;
  }
  window_->setWindowTitle(ui::Text("SETUP_TITLE"));
  const bool lightroom = IsLightroomMode();
  for (int i = 0; i < static_cast<int>(std::size(kTabLabels)); ++i) {
    const TabLabel& tab = kTabLabels[i];
    tabFileType_->setTabText(i, ui::Text(!lightroom && tab.standaloneKey ? tab.standaloneKey : tab.key));
  }
  initConnection();
  isFinishAction_ = false;
  currentTab_ = tabFileType_->currentIndex();
  QObject::connect(tabFileType_, &QTabWidget::currentChanged, [this](int index) {
    if (revertingTab_) return;
    if (tabView_shouldSelectTabViewItem(index)) {
      currentTab_ = index;
      return;
    }
    revertingTab_ = true;
    tabFileType_->setCurrentIndex(currentTab_);
    revertingTab_ = false;
  });
  initFileType();
  initSequentialShooting();
  initLinkApps();
  initHistogramAndLiveView();
  initShortcutTab();
  btnShortcutReset_->setText(ui::Text("SETUP_SHORTCUT_Reset"));
}

void SetupWindowController::initHistogramAndLiveView() {
  lblHistogram_Description1_->setText(ui::Text("SETUP_HISTOGRAM_DESCRIPTION_1"));
  radioBtnHistogram_BrightnessValue_->setText(ui::Text("SETUP_HISTOGRAM_BrightnessValue"));
  radioBtnHistogram_RGBValue_->setText(ui::Text("SETUP_HISTOGRAM_RGBLevelValue"));
  lblLiveView_Description1_->setText(ui::Text("SETUP_LIVEVIEW_DESCRIPTION_1"));
  radioClickMove_->setText(ui::Text("SETUP_LIVEVIEW_CLICK_OPERATION_FOCUS_AREA_MOVE"));
  radioClickFocus_->setText(ui::Text("SETUP_LIVEVIEW_CLICK_OPERATION_FOCUS"));
  radioClickShoot_->setText(ui::Text("SETUP_LIVEVIEW_CLICK_OPERATION_SHOOT"));
  lblLiveView_Description2_->setText(ui::Text("SETUP_LIVEVIEW_DESCRIPTION_2"));
  radioBackColor1_->setText(ui::Text("SETUP_LIVEVIEW_IMAGEAREA_BACKCOLOR_1"));
  radioBackColor2_->setText(ui::Text("SETUP_LIVEVIEW_IMAGEAREA_BACKCOLOR_2"));
  // Any stored value but the known ones opens on the first choice.
  (opened_.hgDispMode == kHistogramRGB ? radioBtnHistogram_RGBValue_ : radioBtnHistogram_BrightnessValue_)
      ->setChecked(true);
  const int click = opened_.lvDispClickOpeMode;
  (click == kClickFocus ? radioClickFocus_ : click == kClickShoot ? radioClickShoot_ : radioClickMove_)->setChecked(true);
  (opened_.lvImageAreaBackColor == kBackColor2 ? radioBackColor2_ : radioBackColor1_)->setChecked(true);
}

bool SetupWindowController::validationCheck(QString* message) {
  const std::size_t folderBytes = txtSavePCFolderPath_->text().toUtf8().size();
  if (folderBytes > kLongestSaveFolder) {
    if (message)
      *message = QString::asprintf("Sequential Shooting path is long (limit %d characters)",
                                   static_cast<int>(kLongestSaveFolder));
    return false;
  }
  if (AddressFails()) {
    if (message) *message = ui::Text("SETUP_CONNECTION_ERROR_IPADDRESS");
    return false;
  }
  // A folder typed into the field gets the test the folder panel gives a chosen one; the stored
  // folder (empty: the default one) is taken as it is.
  const std::string folder = txtSavePCFolderPath_->text().toStdString();
  if (!folder.empty() && folder != opened_.StorageSavePath && CheckDestination(folder) != 0) {
    if (message) *message = ui::Text("TV_ERROR_FOLDER");
    return false;
  }
  return true;
}

void SetupWindowController::showAlertInvalidData(const QString& message) {
  // The alert takes the focus from the address field: that is no end of editing to check. The
  // window keeps its level: the alert is its own, in front of it on this desktop, and a level change
  // would re-create the shown window.
  alerting_ = true;
  port::appkit::Alert alert;
  alert.SetAlertStyle(port::appkit::Alert::Style::kWarning);
  alert.SetMessageText(message);
  alert.SetParentWindow(window_.get());
  alert.RunModal();
  alerting_ = false;
}

void SetupWindowController::updatePropertyForShortcut(std::vector<std::uint8_t>& record) {
  if (record.size() < kShortcutTableRecordOffset + kShortcutTableBytes ||
      mPropInfo_.size() < kShortcutTableRecordOffset + kShortcutTableBytes)
    return;
  std::copy_n(mPropInfo_.begin() + kShortcutTableRecordOffset, kShortcutTableBytes,
              record.begin() + kShortcutTableRecordOffset);
  CopyTableToRegistry();
}

PreferenceFields SetupWindowController::FieldsFromControls() const {
  PreferenceFields f = opened_;
  f.TransferJPEG = chkTransferJPEG_->isChecked();
  f.TransferRAW = chkTransferRAW_->isChecked();
  f.CardJPEG = chkCardJPEG_->isChecked();
  f.CardRAW = chkCardRAW_->isChecked();
  f.FolderSync = false;
  const bool lightroom = IsLightroomMode();
  if (lightroom) {
    f.StorageSave = chkSavePCStorage_->isChecked();
    f.bPluSaveSubFolder = chkSavePCStorage_->isChecked() && chkSaveSubFolder_->isChecked();
    f.bAppSaveSubFolder = bAppSaveSubFolder_;
  } else {
    f.bAppSaveSubFolder = chkSaveSubFolder_->isChecked();
    f.bPluSaveSubFolder = bPluSaveSubFolder_;
  }
  f.StorageSavePath = txtSavePCFolderPath_->text().toStdString();
  f.hgDispMode = radioBtnHistogram_RGBValue_->isChecked() ? kHistogramRGB : 0;
  f.lvDispClickOpeMode = radioClickFocus_->isChecked() ? kClickFocus : radioClickShoot_->isChecked() ? kClickShoot : 0;
  f.lvImageAreaBackColor = radioBackColor2_->isChecked() ? kBackColor2 : 0;
  const bool local = radioBtnWiFi_Local_->isChecked();
  f.ConnectType = (chkConnectType_USB_->isChecked() ? 1 : 0) + (chkConnectType_WiFi_->isChecked() ? (local ? 16 : 32) : 0);
  f.WiFiDetectionMethod = local ? 0 : 1;
  // An address the check passed, or none; a wrong one left in an unused field keeps the stored one.
  const std::string address = txtCameraIPAddress_->text().toStdString();
  if (address.empty() || checkInputIPAddressText(address)) f.CameraIPAddress = address;
  if (!lightroom) {
    f.JPEGAppPath = slots_[Index(Slot::kJPEG)].path;
    f.HEIFAppPath = slots_[Index(Slot::kHEIF)].path;
    f.RAWAppPath = slots_[Index(Slot::kRAW)].path;
    f.JPEGAppOption = isAddQMZJPEGOption_ ? kQMZJPEGOption : "";
    f.RAWAppOption = isAddQMZRAWOption_ ? kQMZRAWOption : "";
  }
  return f;
}

void SetupWindowController::onOK() {
  QString message;
  if (!validationCheck(&message)) {
    showAlertInvalidData(message);
    return;
  }
  if (isFinishAction_) return;
  isFinishAction_ = true;
  std::vector<std::uint8_t> record = mPropInfo_;
  if (!settings_record::WritePreferenceFields(FieldsFromControls(), record)) {
    // Only a text longer than its field gets here; the checks above keep them short.
    isFinishAction_ = false;
    ShowSaveFailedAlert();
    return;
  }
  // The table goes into the record and the registry here on main; the writer gets its own copy.
  updatePropertyForShortcut(record);
  ShellCamera* camera = options_.camera;
  std::weak_ptr<bool> alive = alive_;
  writer_->Async([this, alive, camera, record = std::move(record)]() mutable {
    const bool written = camera && camera->WriteSettingsRecord(record);
    port::dispatch::MainQueue()->Async([this, alive, written, record = std::move(record)]() mutable {
      if (alive.lock()) FinishSave(written, std::move(record));
    });
  });
}

void SetupWindowController::ShowSaveFailedAlert() {
  showAlertInvalidData(ui::Text("SETUP_SAVE_ERROR"));
}

void SetupWindowController::FinishSave(bool written, std::vector<std::uint8_t> record) {
  if (!written) {
    debugmsg("Settings Save Error");
    isFinishAction_ = false;
    // The files may hold the new values already while the camera refused the card choice: the
    // user is told, and may press OK again.
    ShowSaveFailedAlert();
    return;
  }
  Unregister();
  disableControll();
  closed_ = true;
  window_->hide();
  // The delegate may let this controller go (later, once this call is back in the loop): what
  // comes after it uses nothing of the controller.
  TetherTask* task = options_.task;
  if (delegate_) delegate_->closeSetupWindowController(true);
  if (task) {
    task->updateMenuShortcutKey(record.data());
    task->updateAllMenuEnabled(true);
  }
}

void SetupWindowController::disableControll() {
  QWidget* const controls[] = {
      btnOK_, chkTransferJPEG_, chkTransferRAW_, chkCardJPEG_, chkCardRAW_, lblSeqShoot_, chkSavePCStorage_,
      btnChoiceSavePCFolderPath_, chkSaveSubFolder_, btnOKSequential_, radioBtnHistogram_BrightnessValue_,
      radioBtnHistogram_RGBValue_, btnOKHistogram_, radioClickMove_, radioClickFocus_, radioClickShoot_,
      radioBackColor1_, radioBackColor2_, btnOKLiveview_, chkConnectType_USB_, chkConnectType_WiFi_,
      radioBtnWiFi_Local_, radioBtnWiFi_IP_, txtCameraIPAddress_, btnOKConnection_,
  };
  for (QWidget* control : controls) control->setEnabled(false);
}

bool SetupWindowController::windowShouldClose() {
  if (closed_) return true;
  closed_ = true;
  Unregister();
  window_->hide();
  TetherTask* task = options_.task;
  if (delegate_) delegate_->closeSetupWindowController(false);
  if (task) task->updateAllMenuEnabled(true);
  return true;
}

bool SetupWindowController::tabView_shouldSelectTabViewItem(int index) {
  QWidget* target = tabFileType_->widget(index);
  const bool shortcuts = target && target->objectName() == kShortcutTabIdentifier;
  if (AddressFails()) {
    ShowAddressAlert();
    return false;
  }
  if (isFinishAction_) return false;
  // Only a switch that happens turns the menus off (or on): a refused one stays on a tab whose
  // menus are as they were.
  if (options_.task) options_.task->updateAllMenuEnabled(!shortcuts);
  return true;
}

long SetupWindowController::SetupWindowControllerCallback(char**, long event, void* user) {
  if (event != kEventWifiBlocked && event != kEventWifiReleased) return 0;
  auto* self = static_cast<SetupWindowController*>(user);
  // Removing the registration waits for a call under way, so self is whole here; the block checks
  // it is still there when it runs.
  self->PostToMain([self, event] { self->notifyPreferenceWifiEvent(event); });
  return 0;
}
