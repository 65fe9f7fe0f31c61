#pragma once
// The preferences window: the connection, file types, sequential shooting (with the linked
// applications in standalone mode), histogram, live-view and shortcut tabs over a private copy of
// the bundle's settings record, read when the window opens and written whole only on OK. A chosen
// save folder is stored at once, and accepted shortcut keys are in force at once in the registry.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "port/dispatch.h"
#include "shell/input_key_text.h"
#include "shell/preference_fields.h"
#include "shell/shell_camera.h"

class TetherTask;
class SetupWindowController;

class SetupWindowControllerDelegate {
 public:
  virtual ~SetupWindowControllerDelegate() = default;
  // Once per window: saved true after a successful save, false when the user closed it. The
  // delegate may release the controller only once this call has returned.
  virtual void closeSetupWindowController(bool saved) = 0;
};

class SetupWindow : public QWidget {
 public:
  explicit SetupWindow(SetupWindowController* controller) : controller_(controller) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SetupWindowController* controller_;
};

class SetupWindowController : public InputKeyTextDelegate {
 public:
  static constexpr long kEventWifiBlocked = 200, kEventWifiReleased = 201;
  static constexpr std::size_t kLongestSaveFolder = 243;  // UTF-8 bytes the OK accepts
  static constexpr std::size_t kLongestChosenPath = 260;   // what a 261-byte field holds
  static constexpr int kWarningShownMs = 5000;
  static constexpr int kShortcutRows = 32;
  static constexpr const char* kShortcutTabIdentifier = "shortcutSettings";

  struct Options {
    ShellCamera* camera = nullptr;
    TetherTask* task = nullptr;  // the application delegate: menus; may be null
  };
  enum class Slot { kJPEG, kHEIF, kRAW };

  explicit SetupWindowController(Options options);
  ~SetupWindowController() override;
  SetupWindowController(const SetupWindowController&) = delete;
  SetupWindowController& operator=(const SetupWindowController&) = delete;

  void setDelegate(SetupWindowControllerDelegate* delegate) { delegate_ = delegate; }
  QWidget* window() const { return window_.get(); }
  // Loads the window the first time, then shows it at the status-window level.
  void showWindow();
  void windowDidLoad();

  // The frame.
  void onOK();
  bool validationCheck(QString* message);
  void showAlertInvalidData(const QString& message);
  void updatePropertyForShortcut(std::vector<std::uint8_t>& record);
  void disableControll();
  bool windowShouldClose();
  bool tabView_shouldSelectTabViewItem(int index);
  void notifyPreferenceWifiEvent(long event);
  static long SetupWindowControllerCallback(char** handle, long event, void* user);
  bool isFinishAction() const { return isFinishAction_; }
  bool isClosed() const { return closed_; }

  // File types and the save folder.
  void onCheckTransfer() { updateButtonState(); }
  void updateButtonState();
  void onCheckSavePCStorage();
  void selectSaveFolder();

  // Linked applications.
  void setLinkApps(bool hide);
  void onLinkSoftwareBrowse(Slot slot);
  void onNotToLink(Slot slot);
  void onWarningHiddenTimer();
  // The stored path of a slot (the field shows the application's name).
  const std::string& linkedPath(Slot slot) const { return slots_[Index(slot)].path; }
  bool isAddQMZJPEGOption() const { return isAddQMZJPEGOption_; }
  bool isAddQMZRAWOption() const { return isAddQMZRAWOption_; }
  int showVersionWarning() const { return showVersionWarning_; }

  // Connection.
  void onConnectType(QCheckBox* sender);
  void onConnectTypeWiFi(QRadioButton* sender);
  void controlTextDidChange();
  void controlTextDidEndEditing();

  // Shortcuts.
  void initShortcutTab();
  void onResetShortcut();
  void setDuplicateKeyTextColor(const QColor& color, int row);
  InputKeyText* keyField(int row) const;
  int currentRowIndex() const { return currentRowIndex_; }
  void delegateInputKeyTextMouseDown(InputKeyText* field, int rowIndex) override;
  void delegateInputKeyTextResignResponder(InputKeyText* field) override;
  bool delegateInputKeyTextChange(const std::string& text) override;

  // Outlets.
  QTabWidget* tabFileType() const { return tabFileType_; }
  QCheckBox* chkConnectType_USB() const { return chkConnectType_USB_; }
  QCheckBox* chkConnectType_WiFi() const { return chkConnectType_WiFi_; }
  QRadioButton* radioBtnWiFi_Local() const { return radioBtnWiFi_Local_; }
  QRadioButton* radioBtnWiFi_IP() const { return radioBtnWiFi_IP_; }
  QLineEdit* txtCameraIPAddress() const { return txtCameraIPAddress_; }
  QLabel* lblConnectDescription() const { return lblConnectDescription_; }
  QLabel* lblInformation() const { return lblInformation_; }
  QPushButton* btnOKConnection() const { return btnOKConnection_; }
  QCheckBox* chkTransferJPEG() const { return chkTransferJPEG_; }
  QCheckBox* chkTransferRAW() const { return chkTransferRAW_; }
  QCheckBox* chkCardJPEG() const { return chkCardJPEG_; }
  QCheckBox* chkCardRAW() const { return chkCardRAW_; }
  QCheckBox* chkFolderSync() const { return chkFolderSync_; }
  QPushButton* btnOK() const { return btnOK_; }
  QLabel* lblSeqShoot() const { return lblSeqShoot_; }
  QCheckBox* chkSavePCStorage() const { return chkSavePCStorage_; }
  QLineEdit* txtSavePCFolderPath() const { return txtSavePCFolderPath_; }
  QPushButton* btnChoiceSavePCFolderPath() const { return btnChoiceSavePCFolderPath_; }
  QCheckBox* chkSaveSubFolder() const { return chkSaveSubFolder_; }
  QPushButton* btnOKSequential() const { return btnOKSequential_; }
  QGroupBox* boxLinkSoftware() const { return boxLinkSoftware_; }
  QLineEdit* linkSoftwarePath(Slot slot) const { return slots_[Index(slot)].field; }
  QPushButton* linkSoftwareBrowse(Slot slot) const { return slots_[Index(slot)].browse; }
  QPushButton* notToLink(Slot slot) const { return slots_[Index(slot)].unlink; }
  QLabel* lblLinkSoftwareVersionWarningMessage() const { return lblVersionWarning_; }
  QLabel* lblLinkSoftwareSetWarningMessage() const { return lblSetWarning_; }
  QRadioButton* radioBtnHistogram_BrightnessValue() const { return radioBtnHistogram_BrightnessValue_; }
  QRadioButton* radioBtnHistogram_RGBValue() const { return radioBtnHistogram_RGBValue_; }
  QPushButton* btnOKHistogram() const { return btnOKHistogram_; }
  QRadioButton* radioBtnLiveView_ClickOpe_FocusAreaMove() const { return radioClickMove_; }
  QRadioButton* radioBtnLiveView_ClickOpe_Focus() const { return radioClickFocus_; }
  QRadioButton* radioBtnLiveView_ClickOpe_Shoot() const { return radioClickShoot_; }
  QRadioButton* radioBtnLiveView_ImageAreaBKColor_1() const { return radioBackColor1_; }
  QRadioButton* radioBtnLiveView_ImageAreaBKColor_2() const { return radioBackColor2_; }
  QPushButton* btnOKLiveview() const { return btnOKLiveview_; }
  QTableWidget* tblShortcut() const { return tblShortcut_; }
  QPushButton* btnShortcutReset() const { return btnShortcutReset_; }

 private:
  struct LinkSlot {
    QLabel* label = nullptr;
    QLineEdit* field = nullptr;  // shows the application's name
    QPushButton* unlink = nullptr;
    QPushButton* browse = nullptr;
    std::string path;  // what is stored
  };
  struct ShortcutRow {
    QString title;
    std::string value;
    bool readOnly = false;
    int function = 0;
    int linkFunction = 32;
  };
  static std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }

  void BuildWindow();
  QWidget* BuildConnectionTab();
  QWidget* BuildFileTypeTab();
  QWidget* BuildSequentialTab();
  QGroupBox* BuildLinkSoftwareBox();
  QWidget* BuildHistogramTab();
  QWidget* BuildLiveViewTab();
  QWidget* BuildShortcutTab();
  QPushButton* MakeOKButton(QWidget* parent);

  void initConnection();
  void initFileType();
  void initSequentialShooting();
  void initLinkApps();
  void initHistogramAndLiveView();
  void FillShortcutTable();

  // The fields of every group from the controls, over the values read at opening.
  PreferenceFields FieldsFromControls() const;
  void FinishSave(bool written, std::vector<std::uint8_t> record);
  void ShowSaveFailedAlert();
  // The address is looked at only while it is used: the network box on and the address radio chosen.
  bool AddressInUse() const;
  bool AddressFails() const;
  void ShowAddressAlert();
  void ChooseSaveFolder();
  void FinishSaveFolder(long response, const QString& path);
  void LinkChosenApplication(Slot slot, const std::string& chosenPath);
  void SetSlot(Slot slot, const std::string& path, const std::string& name);
  void HideWarnings(int versionWarningOf);
  void StartWarningTimer();
  void CopyTableToRegistry();
  void SetShortcutKey(int entry, const std::string& key);
  void PostToMain(std::function<void()> work);
  void Unregister();
  bool IsLightroomMode() const;

  Options options_;
  SetupWindowControllerDelegate* delegate_ = nullptr;
  std::unique_ptr<SetupWindow> window_;
  bool loaded_ = false;
  bool closed_ = false;
  bool registered_ = false;
  bool alerting_ = false;  // an alert of this window is shown
  std::vector<std::uint8_t> mPropInfo_;  // the working copy of the record
  PreferenceFields opened_;              // its fields as read at opening
  bool bAppSaveSubFolder_ = false, bPluSaveSubFolder_ = false;
  bool isFinishAction_ = false;
  bool isAddQMZJPEGOption_ = false, isAddQMZRAWOption_ = false;
  int showVersionWarning_ = 0;
  std::uint64_t warningHiddenTimer_ = 0;  // the pending timer's number, 0 for none
  std::uint64_t lastTimer_ = 0;
  std::vector<ShortcutRow> shortcutDataArray_;
  int currentRowIndex_ = -1;
  bool bInputTextEditing_ = false;
  int currentTab_ = 0;
  bool revertingTab_ = false;
  // Writes of the record run one after another, off the main thread, in the order they were asked.
  std::shared_ptr<port::dispatch::Queue> writer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  QTabWidget* tabFileType_ = nullptr;
  QCheckBox* chkConnectType_USB_ = nullptr;
  QCheckBox* chkConnectType_WiFi_ = nullptr;
  QRadioButton* radioBtnWiFi_Local_ = nullptr;
  QRadioButton* radioBtnWiFi_IP_ = nullptr;
  QLineEdit* txtCameraIPAddress_ = nullptr;
  QLabel* lblConnectDescription_ = nullptr;
  QLabel* lblInformation_ = nullptr;
  QPushButton* btnOKConnection_ = nullptr;
  QLabel* lblDescription1_ = nullptr;
  QLabel* lblDescription1_1_ = nullptr;
  QLabel* lblDescription2_ = nullptr;
  QCheckBox* chkTransferJPEG_ = nullptr;
  QCheckBox* chkTransferRAW_ = nullptr;
  QCheckBox* chkCardJPEG_ = nullptr;
  QCheckBox* chkCardRAW_ = nullptr;
  QCheckBox* chkFolderSync_ = nullptr;
  QLabel* lblFolderSyncDescription_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QLabel* lblSeqShoot_ = nullptr;
  QCheckBox* chkSavePCStorage_ = nullptr;
  QLineEdit* txtSavePCFolderPath_ = nullptr;
  QPushButton* btnChoiceSavePCFolderPath_ = nullptr;
  QCheckBox* chkSaveSubFolder_ = nullptr;
  QPushButton* btnOKSequential_ = nullptr;
  QGroupBox* boxLinkSoftware_ = nullptr;
  std::array<LinkSlot, 3> slots_{};
  QLabel* lblVersionWarning_ = nullptr;
  QLabel* lblSetWarning_ = nullptr;
  QLabel* lblHistogram_Description1_ = nullptr;
  QRadioButton* radioBtnHistogram_BrightnessValue_ = nullptr;
  QRadioButton* radioBtnHistogram_RGBValue_ = nullptr;
  QPushButton* btnOKHistogram_ = nullptr;
  QLabel* lblLiveView_Description1_ = nullptr;
  QRadioButton* radioClickMove_ = nullptr;
  QRadioButton* radioClickFocus_ = nullptr;
  QRadioButton* radioClickShoot_ = nullptr;
  QLabel* lblLiveView_Description2_ = nullptr;
  QRadioButton* radioBackColor1_ = nullptr;
  QRadioButton* radioBackColor2_ = nullptr;
  QPushButton* btnOKLiveview_ = nullptr;
  QTableWidget* tblShortcut_ = nullptr;
  QPushButton* btnShortcutReset_ = nullptr;
};
