#pragma once
// The title pane's services over the title-bar controller of the controller framework, with the
// camera's support flags from the shell's camera seam.
#include "shell/shell_camera.h"
#include "shell/title_pane_services.h"

class KVTCtrlTitlePain;

class TitlePainServices : public TitlePaneServices {
 public:
  // Takes a reference on the controller for as long as the services live.
  TitlePainServices(KVTCtrlTitlePain* controller, ShellCamera* camera);
  ~TitlePainServices() override;

  KVTBase* Controller() override;
  bool IsCameraConnect() override;
  long GetAppCameraPriorityMode() override;
  long GetCurrentAppPriorityMode() override;
  long SetAppCameraPriorityMode(long mode, bool withEvents, bool apply) override;
  std::string GetCameraNameWithFramework() override;
  void GetBufferCapacity(long* waiting, long* total) override;
  bool IsLiveviewSeanlessSupport() override;
  bool IsPriorityModeIntegrationSupport() override;
  // Without the camera panel's controller, a connected camera counts as ready to shoot.
  bool IsShootStandby() override;
  bool WantsComputerForLiveView() override;

 private:
  KVTCtrlTitlePain* controller_;
  ShellCamera* camera_;
};
