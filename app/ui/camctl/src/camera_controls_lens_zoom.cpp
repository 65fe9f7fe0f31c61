// The shooting panel's power zoom by speed: the wide and tele buttons zoom while held, the speed
// lever zooms towards its side at a speed that grows with its distance from the middle.
#include "camctl/camera_controls_view.h"
#include "controllers/kvt_ctrl_camera.h"

namespace {
constexpr long kTowardsWide = 0, kTowardsTele = 1;
constexpr std::int32_t kRunningWide = 1, kRunningTele = 2;
}  // namespace

void CameraControlsView::LensZoomInBackground(std::function<void(KVTCtrlCamera& ctrl)> work) {
  KVTCtrlCamera* ctrl = camera();
  if (!ctrl) return;
  if (!lensZoomQueue_) lensZoomQueue_ = port::dispatch::CreateSerialQueue("com.capdeck.cameracontrols.lenszoom");
  ctrl->AddRef();
  ++*inFlight_;
  lensZoomQueue_->Async([ctrl, inFlight = inFlight_, work = std::move(work)] {
    work(*ctrl);
    ctrl->Release();
    --*inFlight;
  });
}

void CameraControlsView::notifyLongPressBegan(CLongPressButton* button) {
  long direction = 0;
  if (button == btnLensZoomSpeedWide)
    direction = kTowardsWide;
  else if (button == btnLensZoomSpeedTele)
    direction = kTowardsTele;
  else
    return;
  LensZoomInBackground([direction](KVTCtrlCamera& ctrl) { ctrl.StartLensZoomSpeed(direction); });
}

void CameraControlsView::notifyLongPressEnded(CLongPressButton* button) {
  if (button != btnLensZoomSpeedWide && button != btnLensZoomSpeedTele) return;
  LensZoomInBackground([](KVTCtrlCamera& ctrl) { ctrl.StopLensZoomSpeed(); });
}

bool CameraControlsView::checkLongPressing(CLongPressButton* button) {
  KVTCtrlCamera* ctrl = camera();
  if (!ctrl) return false;
  const std::int32_t running = ctrl->GetLensZoomSpeedRunning();
  return (button == btnLensZoomSpeedWide && running == kRunningWide) ||
         (button == btnLensZoomSpeedTele && running == kRunningTele);
}

void CameraControlsView::notifyMouseDragging(CCenterBackSlider* slider) {
  KVTCtrlCamera* ctrl = camera();
  if (slider != sliderLensZoomSpeed || !ctrl) return;
  // Only a step that changed while no lever run is under way starts one; a run under way takes
  // the new step itself.
  if (!ctrl->SetupLensZoomSpeedSliderMove(slider->GetNormalizedValue())) return;
  LensZoomInBackground([](KVTCtrlCamera& c) { c.OperateLensZoomSpeedSlider(); });
}

void CameraControlsView::notifyMouseUp(CCenterBackSlider* slider) {
  KVTCtrlCamera* ctrl = camera();
  if (slider != sliderLensZoomSpeed || !ctrl) return;
  // A run under way stops the zoom itself once it sees the release.
  if (!ctrl->SetupLensZoomSpeedSliderStop()) return;
  LensZoomInBackground([](KVTCtrlCamera& c) { c.StopLensZoomSpeed(); });
}
