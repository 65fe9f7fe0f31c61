#include "shell/title_pane_stand_in.h"

ShellTitlePaneServices::ShellTitlePaneServices(ShellCamera* camera, KVTBase* controller)
    : camera_(camera), controller_(controller) {
  if (controller_) controller_->AddRef();
}

ShellTitlePaneServices::~ShellTitlePaneServices() {
  if (controller_) controller_->Release();
}

bool ShellTitlePaneServices::IsCameraConnect() { return camera_ && camera_->IsCameraConnect(); }

long ShellTitlePaneServices::GetAppCameraPriorityMode() { return camera_ ? camera_->GetAppCameraPriorityMode() : -1; }

long ShellTitlePaneServices::SetAppCameraPriorityMode(long mode, bool, bool apply) {
  if (apply) {
    if (!camera_ || camera_->SetAppCameraPriorityMode(mode) != 0) return -1;
  }
  currentMode_ = mode;
  return 0;
}

std::string ShellTitlePaneServices::GetCameraNameWithFramework() {
  std::string maker, product;
  if (!camera_ || !camera_->GetDeviceNames(maker, product) || product.empty()) return {};
  return product + (camera_->IsWifiConnected() ? " (NETWORK)" : " (USB)");
}

void ShellTitlePaneServices::GetBufferCapacity(long* waiting, long* total) {
  if (camera_) {
    camera_->GetBufferCapacity(waiting, total);
    return;
  }
  if (waiting) *waiting = 0;
  if (total) *total = 0;
}

bool ShellTitlePaneServices::IsLiveviewSeanlessSupport() { return camera_ && camera_->IsLiveviewSeanlessSupport(); }

bool ShellTitlePaneServices::IsPriorityModeIntegrationSupport() {
  return camera_ && camera_->IsPriorityModeIntegrationSupport();
}

// Without the camera controller, a connected camera counts as ready.
bool ShellTitlePaneServices::IsShootStandby() { return IsCameraConnect(); }
