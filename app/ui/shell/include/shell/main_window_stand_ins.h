#pragma once
// The camera-operation column's stand-in and the main window's columns: the settings column and that
// stand-in.
#include <QPointer>
#include <memory>

#include "liveview/liveview_column_host.h"
#include "shell/main_window_columns.h"
#include "shell/screen_space.h"
#include "shell/shell_camera.h"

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

MainWindowColumns MakeMainWindowColumns(ShellCamera* camera, const ScreenSpace& screens);

