/*
 * Binds a panel to the camera controller with a counted reference and runs work on the main queue,
 * dropping queued work once the panel's alive_ flag has gone.
 */
#include "liveview/camera_panel_view.h"

#include "controllers/kvt_ctrl_camera.h"
#include "port/dispatch.h"

void CameraPanelView::BindCameraController() {
  KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
  if (camera == kvtController()) return;
  // The new reference is taken before the old controller is released.
  camera->AddRef();
  releaseController();
  setKvtController(camera);
}

KVTCtrlCamera* CameraPanelView::Camera() const { return dynamic_cast<KVTCtrlCamera*>(kvtController()); }

void CameraPanelView::OnMain(std::function<void()> work) {
  if (port::dispatch::MainQueue()->IsCurrent()) {
    work();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}
