#pragma once
// The set-up group's cell: card formatting, the camera clock, the menu resets, the display mode, the
// frame-guide window, backup and restore of the camera's settings to a ".dat" file, the media folder
// (its menu follows the camera while open), the file-name prefixes and the performance, power-zoom
// speed, mask and hard-switch pop-ups. Camera reads and writes run on workers; the main thread only
// applies what they read, shows the dialogs and keeps the typed texts.
#include <QPointer>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frameguide/finder_grid_window_controller.h"
#include "port/appkit/pop_up_button.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/setting_list_cell_hooks.h"
#include "settings/settings_cell_support.h"
#include "shell/flat_views.h"

class QLabel;
class QLineEdit;
class CustomBorderButton;
class CustomPopUpButton;
class KVTCtrlSetUp;

extern const CategoryLockList SETUP_LOCKOBJ_LIST;

#pragma pack(push, 1)
// One folder of the camera's media as the folder list gives it.
struct _SDK_FOLDER_INFO {
  char strFolderName[6];
  long lFolderNumber;
  long lMaxFrameNumber;
  long lStatus;
};
#pragma pack(pop)
static_assert(sizeof(_SDK_FOLDER_INFO) == 30);
static_assert(offsetof(_SDK_FOLDER_INFO, lFolderNumber) == 6);
static_assert(offsetof(_SDK_FOLDER_INFO, lMaxFrameNumber) == 14);
static_assert(offsetof(_SDK_FOLDER_INFO, lStatus) == 22);

// What the three text fields accept: upper case, the allowed characters, at most max of them.
struct SetUpFieldRule {
  bool underscore;
  int max;
};
inline constexpr SetUpFieldRule kFolderNameRule{true, 5};
inline constexpr SetUpFieldRule kSRGBPrefixRule{false, 4};
inline constexpr SetUpFieldRule kAdobeRGBPrefixRule{false, 3};
QString FilterSetUpField(const QString& text, SetUpFieldRule rule);

// A folder-menu item's title and whether it can be chosen.
QString FolderMenuTitle(const _SDK_FOLDER_INFO& info);
bool FolderMenuItemEnabled(const _SDK_FOLDER_INFO& info);

class SettingListValueSetUp : public NSTableBaseCellView,
                              public port::appkit::MenuDelegate,
                              public CustomTextFieldDelegate,
                              public FinderGridWindowDelegate,
                              public SettingListDelegateResetting {
 public:
  using PopUpButton = port::appkit::PopUpButton;
  // The camera-value pop-ups in reading order.
  enum Value { kDispMMode, kPerformance, kLensZoomSpeed, kMaskSetting, kHardSwitch, kValues };
  enum Button {
    kFormat1,
    kFormat2,
    kFormat3,
    kDateTime,
    kResetShooting,
    kResetSetUp,
    kFinderGrid,
    kSaveBackup,
    kLoadBackup,
    kSetFolderName,
    kSetSRGB,
    kSetAdobeRGB,
    kButtons
  };
  enum Field { kFolderName, kSRGBName, kAdobeRGBName, kFields };

  explicit SettingListValueSetUp(Key key, QWidget* parent = nullptr);
  ~SettingListValueSetUp() override;

  void initializeProperty(void* controller) override;
  void update(long event) override;
  void setControlEnable(bool flag);
  void updateCameraSettings();
  void updateBufferCapacity();
  void setCurrentItem(QObject* sender);
  bool IsAllLock(bool flag) const { return facts_.locks.IsAllLock(flag); }
  bool IsCategoryLock(int row) const { return facts_.locks.IsCategoryLock(row); }

  void didPushMemoryFormatButton(Button sender);
  void didPushDateTimeButton();
  void didPushResetButton(Button sender);
  void didPushFinderGridButton();
  void closeFinderGridWindow() override;
  void resetDelegate() override;

  // Backup and restore: the buttons, and the entry the main window reaches through the list.
  void didPushBackUpButton(Button sender);
  void saveCameraSettings();
  void loadCameraSettings();
  std::string getBackupSaveFileName();
  void execBackup(const std::string& file);
  void execRestore(const std::string& file);
  void setBackupRestoreOnly() { m_bBackupRestoreOnly = true; }

  // Folders and prefixes.
  void updateFolderName();
  void updateSRGBFileName();
  void updateAdobeRGBFileName();
  void setFoldernameControlEnable(bool enabled);
  void setSRGBFilenameControlEnable(bool enabled);
  void setAdobeRGBFilenameControlEnable(bool enabled);
  void didPushSetFolderNameButton();
  void didPushSetsRGBFileNameButton();
  void didPushSetAdobeRGBFileNameButton();
  void selectedFolderValue(QAction* item);
  void becomeFocusTextField(CustomTextField* field) override;
  void disabledTextField(CustomTextField* field) override;
  void didEndEditing(CustomTextField* field);

  void MenuWillOpen(QMenu* menu) override;
  void MenuDidClose(QMenu* menu) override;

  PopUpButton* popUp(Value which) const { return popUps_[which]; }
  QLabel* valueLabel(Value which) const { return valueLabels_[which]; }
  CustomBorderButton* button(Button which) const { return buttons_[which]; }
  CustomTextField* field(Field which) const { return fields_[which]; }
  QLineEdit* txtFolderNumber() const { return txtFolderNumber_; }
  PopUpButton* popBtnFolderSelect() const { return popBtnFolderSelect_; }
  QLabel* lblFormat() const { return lblFormat_; }
  QLabel* lblDateTimeDispFormat() const { return lblDateTimeDispFormat_; }
  QLabel* lblReset() const { return lblReset_; }
  QLabel* lblBackupSettings() const { return lblBackupSettings_; }
  QLabel* lblSelectMediaFolder() const { return lblSelectMediaFolder_; }
  QLabel* lblFrameGuideMode() const { return lblFrameGuideMode_; }
  // The open frame-guide window's controller; null while none is open.
  FinderGridWindowController* frameGuideWindow() const { return frameGuideWindow_.get(); }
  bool folderRefreshRunning() const { return !m_bStopThread; }

  // True while a card format runs, for every set-up cell.
  static std::atomic<bool> execButtonPressed;

 protected:
  void cancelMenuTracking() override;
  // Return and Escape in the text fields do nothing; leaving a field ends its edit.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The camera facts the enable rule reads, from the last reload.
  struct Facts {
    bool movie = false;
    long priorityMode = 0;
    bool priorityIntegration = false;
    bool saveRestore = false;
    bool drisk = false;
    std::array<bool, 3> slotUsable{};
    std::array<bool, kValues> supported{};
    bool useCameraCaps = false;
    bool commonCamera = false;
    bool selectMediaFolder = false;
    bool seamlessRelease = false;
    bool releaseBlocks = false;
    CellLockFacts locks;
  };
  struct Reload;
  struct FolderReading;
  static Facts ReadFacts(KVTCtrlSetUp* controller);
  void Apply(const Reload& reload);
  void didChangeValue(Value which);
  void LoadValueMenu(Value which);
  int ValueOfMenu(const QMenu* menu) const;
  KVTCtrlSetUp* Controller() const;
  void ClearFolderTexts();
  void ApplyFolderReading(const FolderReading& reading);
  // The folder controls' flag; on the reading worker, which must not reach the cell.
  static bool FolderFlag(KVTCtrlSetUp* c);
  void onTextChanged(Field which);
  // The event to the camera object's listeners, from a worker that holds the controller meanwhile.
  void BroadcastFromWorker(long event);

  // The folder menu (the reading of the list holds folderLock_; main never takes it).
  void OpenFolderMenu();
  bool ReadFolderList(KVTCtrlSetUp* c, const char* countError);
  void FillFolderMenu();
  void FolderRefreshLoop(KVTCtrlSetUp* c);
  void StopFolderRefresh();
  void setMenuItemForFolderInfo(QAction* item, const _SDK_FOLDER_INFO& info);
  void setSelectedMenuItemForFolderInfo(long index);
  bool isCurrentIndex(const _SDK_FOLDER_INFO& info) const;
  void clearFolderInfo();

  std::array<PopUpButton*, kValues> popUps_{};
  std::array<QLabel*, kValues> valueLabels_{};
  std::array<CustomBorderButton*, kButtons> buttons_{};
  std::array<CustomTextField*, kFields> fields_{};
  PopUpButton* popBtnFolderSelect_;
  QLineEdit* txtFolderNumber_;
  QLabel* lblFormat_;
  QLabel* lblDateTimeDispFormat_;
  QLabel* lblReset_;
  QLabel* lblFrameGuideMode_;
  QLabel* lblBackupSettings_;
  QLabel* lblSelectMediaFolder_;
  QLabel* lblEditFileName_;
  QLabel* lblsRGB_;
  QLabel* lblAdobeRGB_;
  QLabel* lblAdobeRGB__;
  Facts facts_;
  std::unique_ptr<FinderGridWindowController> frameGuideWindow_;

  // The folder list: read on a worker under folderLock_, shown by the main thread.
  std::mutex folderLock_;
  long m_lNumFolders = 0;
  std::unique_ptr<_SDK_FOLDER_INFO[]> m_pFolderInfo;
  long m_lCurrentIndex = 0;
  std::atomic<bool> m_bStopThread{true};
  std::atomic<bool> folderLoopEnded_{true};
  std::thread folderThread_;
  // The refresh loop's interruptible pause.
  std::mutex pauseLock_;
  std::condition_variable pauseWake_;

  std::atomic<bool> m_bBackupRestoreOnly{false};  // set on main, read by the controller's callbacks on workers
  QString m_OldFolderNumber, m_OldFolderName, m_SetFolderNumber, m_SetFolderName;
};
