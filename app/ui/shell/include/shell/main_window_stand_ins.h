#pragma once
// The columns the main window holds until the real ones exist: a settings column of the title pane
// over an empty list, and an empty camera-operation area.
#include <QPointer>
#include <ctime>
#include <memory>

#include "liveview/liveview_column_host.h"
#include "shell/main_window_columns.h"
#include "shell/screen_space.h"
#include "shell/shell_camera.h"

class QListWidget;
class TitleControlsView;
class KVTBase;

class SettingListStandIn : public SettingListColumn {
 public:
  SettingListStandIn(ShellCamera* camera, ScreenSpace screens);
  ~SettingListStandIn() override;

  QWidget* view() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void restorePropertys() override {}
  void savePropertys() override {}
  void stopProcessing(bool) override {}
  void stopProcessingForShutdown() override {}
  void exitProc() override {}
  void notifyEvent(long event, void* userParam) override;
  void setSettingListVCdelegate(SettingListViewControllerDelegate* delegate) override { delegate_ = delegate; }
  void setDelegateForSequentialShooting(CameraOperationColumn*) override {}
  void reloadData() override {}
  std::string getBackupSaveFileName() override;
  // The settings controllers that write and read the file are not built yet: nothing is written or
  // read, and the window is told at once that backup and restore may run again (event 210).
  void execBackup(const std::string&) override;
  void execRestore(const std::string&) override;

  TitleControlsView* titleControsView() const;

 private:
  ShellCamera* camera_;
  ScreenSpace screens_;
  QPointer<QWidget> view_;
  QPointer<TitleControlsView> title_;
  KVTBase* titleController_ = nullptr;  // one reference of ours, so events reach it after the view goes
  SettingListViewControllerDelegate* delegate_ = nullptr;
};

// The camera-operation column until its controller exists: the live view alone, switched on once
// the camera is there.
class CameraOperationStandIn : public CameraOperationColumn {
 public:
  QWidget* view() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap*) override {}
  void restorePropertys() override { live_.restorePropertys(); }
  void savePropertys() override { live_.savePropertys(); }
  void stopProcessing(bool) override {}
  void stopProcessingForShutdown() override { live_.exitProc(); }
  void exitProc() override { live_.exitProc(); }
  void notifyEvent(long event, void* param) override { live_.notifyEvent(event, param); }
  void hideLiveView(bool hide) override { live_.hideLiveView(hide); }
  void backupRoatation() override { live_.backupRotation(); }
  void restoreRotation() override { live_.restoreRotation(); }
  void setScreenControlPane(double, double) override {}
  void setShootControlPane(double, double) override {}
  void setScreenDisplayPane(double, double) override {}
  void clearZoomAndHandTool() override {}
  std::vector<long> GetSupprotZoomValues() override { return {}; }
  bool IsAreaMoveAvailable() override { return false; }

 private:
  LiveviewColumnHost live_{true};
};

MainWindowColumns MakeStandInColumns(ShellCamera* camera, const ScreenSpace& screens);

