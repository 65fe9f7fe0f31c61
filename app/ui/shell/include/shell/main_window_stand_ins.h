#pragma once
// The camera-operation column's stand-in and the main window's columns: the settings column and that
// stand-in.
#include <QPointer>
#include <memory>

#include "liveview/liveview_column_host.h"
#include "shell/main_window_columns.h"
#include "shell/screen_space.h"
#include "shell/shell_camera.h"

class KVTContainerCameraOperation;
class CameraControlsView;
class LensZoomPosView;
class FocusLimiterView;

// The camera-operation column until its controller exists: the live view, switched on once the
// camera is there, over the shooting panel, whose camera controller gets the camera events through
// the column's container.
class CameraOperationStandIn : public CameraOperationColumn {
 public:
  CameraOperationStandIn();
  ~CameraOperationStandIn() override;

  QWidget* view() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void restorePropertys() override { live_.restorePropertys(); }
  void savePropertys() override { live_.savePropertys(); }
  void stopProcessing(bool) override {}
  void stopProcessingForShutdown() override { live_.exitProc(); }
  void exitProc() override;
  void notifyEvent(long event, void* param) override;
  void hideLiveView(bool hide) override { live_.hideLiveView(hide); }
  void backupRoatation() override { live_.backupRotation(); }
  void restoreRotation() override { live_.restoreRotation(); }
  void setScreenControlPane(double, double) override {}
  void setShootControlPane(double, double) override {}
  void setScreenDisplayPane(double, double) override {}
  void clearZoomAndHandTool() override {}
  std::vector<long> GetSupprotZoomValues() override { return {}; }
  bool IsAreaMoveAvailable() override { return false; }

  CameraControlsView* cameraControlsView() const;

 private:
  LiveviewColumnHost live_{true};
  QPointer<QWidget> view_;
  QPointer<CameraControlsView> controls_;
  QPointer<LensZoomPosView> lensZoomPos_;
  QPointer<FocusLimiterView> focusLimiter_;
  KVTContainerCameraOperation* container_;  // one reference of ours
};

MainWindowColumns MakeMainWindowColumns(ShellCamera* camera, const ScreenSpace& screens);

