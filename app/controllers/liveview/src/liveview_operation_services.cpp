// What the camera-operation controller asks of live view around a camera change: the camera-side
// zoom for the current percentage, and the navigator's refresh.
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

long KVTCtrlLiveview::SetCameraZoom(int zoom, bool blockShooting, bool, RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  // Below the camera-zoom threshold the percentage is the view's own: nothing to send.
  if (!camera->IsCameraZooming(zoom)) return 0;
  return camera->SetThroughImageZoom(m_lThroughImageZoom.load(), false, blockShooting, 0, function);
}

void KVTCtrlLiveview::NavUpdate() {
  if (KVTBase* nav = m_pLiveviewNav.load()) nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
}
