/*
 * Tracks whether live view runs and passes start and stop between the views and the camera. The
 * running flag has three writers: the query of the camera services, a successful stop, and the
 * started event.
 */
#include "controllers/kvt_ctrl_liveview.h"

#include "camera/kv_camera.h"

namespace {
constexpr long kStopLiveViewTimeoutMs = 5000;
}

KVTCtrlLiveview::KVTCtrlLiveview() : KVTController(KVTKind_Liveview) {}

KVTCtrlLiveview* KVTCtrlLiveview::GetInstance() {
  static KVTCtrlLiveview* instance = new KVTCtrlLiveview;  // lives for the process
  return instance;
}

bool KVTCtrlLiveview::isLiveviewRunning() {
  CKVCamera* camera = CKVCamera::GetInstance();
  IKorvaneLR* services = camera != nullptr ? camera->m_pCameraServices : nullptr;
  m_bRunning = services != nullptr && services->IsAppStartLiveView();
  return m_bRunning;
}

long KVTCtrlLiveview::StopLiveView(signed char, signed char, signed char, long timeoutMs, RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  // A timeout of zero or less becomes 5000 ms.
  const long result = camera->StopLiveView(timeoutMs > 0 ? timeoutMs : kStopLiveViewTimeoutMs, function);
  // After a failed stop the running flag and zoom keep their values.
  if (result == 0) {
    m_bRunning = false;
    m_nZoom = 100;
  }
  return result;
}

long KVTCtrlLiveview::Update(long event, void*) {
  // Set before CallView, so a view called back here already sees the new state.
  if (event == KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED) m_bRunning = true;
  return CallView(event);
}

std::atomic<signed char>& KVTCtrlLiveviewNav::EnableFlag() {
  static std::atomic<signed char> flag{1};
  return flag;
}
