#pragma once
// What the main window asks of its two columns: the settings column on the left and the
// camera-operation column on the right.
#include <QPointF>
#include <memory>
#include <string>
#include <vector>

#include "camera/device_key_map.h"

class QWidget;

// The settings column tells the window when a group opens or closes.
class SettingListViewControllerDelegate {
 public:
  virtual ~SettingListViewControllerDelegate() = default;
  virtual void expandSetting() = 0;
  virtual void contractSetting() = 0;
};

class MainWindowColumn {
 public:
  virtual ~MainWindowColumn() = default;
  // The column's view; the window places it and Qt owns it from then on.
  virtual QWidget* view() = 0;
  // Adds the camera properties the column shows to the polling set.
  virtual void GetReferenceCameraPropKeys(DeviceKeyMap* keys) = 0;
  virtual void restorePropertys() = 0;
  virtual void savePropertys() = 0;
  // true lets the column work, false stops it.
  virtual void stopProcessing(bool run) = 0;
  virtual void stopProcessingForShutdown() = 0;
  virtual void exitProc() = 0;
  // Camera events and the window's own; on any thread but the main one.
  virtual void notifyEvent(long event, void* userParam) = 0;
};

class CameraOperationColumn;

class SettingListColumn : public MainWindowColumn {
 public:
  virtual void setSettingListVCdelegate(SettingListViewControllerDelegate* delegate) = 0;
  virtual void setDelegateForSequentialShooting(CameraOperationColumn* column) = 0;
  virtual void reloadData() = 0;
  // The suggested backup file name (a plain name, no folder).
  virtual std::string getBackupSaveFileName() = 0;
  virtual void execBackup(const std::string& file) = 0;
  virtual void execRestore(const std::string& file) = 0;
};

class CameraOperationColumn : public MainWindowColumn {
 public:
  virtual void hideLiveView(bool hide) = 0;
  // The live-view rotation state kept across a layout change.
  virtual void backupRoatation() = 0;
  virtual void restoreRotation() = 0;
  virtual void setScreenControlPane(double width, double height) = 0;
  virtual void setShootControlPane(double width, double height) = 0;
  virtual void setScreenDisplayPane(double width, double height) = 0;
  virtual void clearZoomAndHandTool() = 0;
  // Live-view magnifications ×100 the camera offers.
  virtual std::vector<long> GetSupprotZoomValues() = 0;
  virtual bool IsAreaMoveAvailable() = 0;
  // Where a dependent window (focus bracketing) puts its top-left corner, in screen coordinates.
  virtual QPointF delegateGetWindowOrigin() = 0;
};

struct MainWindowColumns {
  std::unique_ptr<SettingListColumn> settings;
  std::unique_ptr<CameraOperationColumn> operation;
};
