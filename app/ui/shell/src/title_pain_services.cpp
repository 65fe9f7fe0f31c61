#include "shell/title_pain_services.h"

#include "controllers/kvt_ctrl_title.h"

TitlePainServices::TitlePainServices(KVTCtrlTitlePain* controller, ShellCamera* camera)
    : controller_(controller), camera_(camera) {
  controller_->AddRef();
}

TitlePainServices::~TitlePainServices() { controller_->Release(); }

KVTBase* TitlePainServices::Controller() { return controller_; }
bool TitlePainServices::IsCameraConnect() { return controller_->IsCameraConnect(); }
long TitlePainServices::GetAppCameraPriorityMode() { return controller_->GetAppCameraPriorityMode(); }
long TitlePainServices::GetCurrentAppPriorityMode() { return controller_->GetCurrentAppPriorityMode(); }
long TitlePainServices::SetAppCameraPriorityMode(long mode, bool withEvents, bool apply) {
  return controller_->SetAppCameraPriorityMode(mode, withEvents, apply);
}
std::string TitlePainServices::GetCameraNameWithFramework() { return controller_->GetCameraNameWithFramework(); }
void TitlePainServices::GetBufferCapacity(long* waiting, long* total) {
  if (waiting) *waiting = 0;
  if (total) *total = 0;
  controller_->GetBufferCapacity(waiting, total);
}
bool TitlePainServices::IsLiveviewSeanlessSupport() { return camera_ && camera_->IsLiveviewSeanlessSupport(); }
bool TitlePainServices::IsPriorityModeIntegrationSupport() {
  return camera_ && camera_->IsPriorityModeIntegrationSupport();
}
bool TitlePainServices::IsShootStandby() { return controller_->IsCameraConnect(); }
bool TitlePainServices::WantsComputerForLiveView() { return controller_->WantsComputerForLiveView(); }
