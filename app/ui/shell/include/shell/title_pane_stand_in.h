#pragma once
// The title pane's services over the shell's camera seam, with a title-bar controller that passes
// every event it is given to its view. Serves until the title-bar controller of the controller
// framework is in place; it announces no switch (no 105 or 106 of its own).
#include <memory>

#include "controllers/kvt_base.h"
#include "shell/shell_camera.h"
#include "shell/title_pane_services.h"

class TitlePainStandInController : public KVTBase {
 public:
  TitlePainStandInController() : KVTBase(KVTKind_TitlePain) {}
  void Update(long event, void*) override { CallView(event); }
};

class ShellTitlePaneServices : public TitlePaneServices {
 public:
  // Takes a reference on the controller for as long as the services live.
  ShellTitlePaneServices(ShellCamera* camera, KVTBase* controller);
  ~ShellTitlePaneServices() override;

  KVTBase* Controller() override { return controller_; }
  bool IsCameraConnect() override;
  long GetAppCameraPriorityMode() override;
  long GetCurrentAppPriorityMode() override { return currentMode_.load(); }
  long SetAppCameraPriorityMode(long mode, bool withEvents, bool apply) override;
  std::string GetCameraNameWithFramework() override;
  void GetBufferCapacity(long* waiting, long* total) override;
  bool IsLiveviewSeanlessSupport() override;
  bool IsPriorityModeIntegrationSupport() override;
  bool IsShootStandby() override;

 private:
  ShellCamera* camera_;
  KVTBase* controller_;
  std::atomic<long> currentMode_{1};
};
