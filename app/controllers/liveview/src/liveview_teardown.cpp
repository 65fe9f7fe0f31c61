// The one-step end of live view when the camera-operation column stops, and the operations kept for
// the camera's own AF and zoom state that no caller in the application uses.
#include "camera/camera_state_rules.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
constexpr long kNarrowGridCode = 1;
constexpr long kWideGridCode = 2;
}  // namespace

void KVTCtrlLiveview::TerminateLiveview(bool releaseZoomControl) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  if (releaseZoomControl) RegisterZoomControl(nullptr);
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  const int zoom = m_nZoomValue.load();
  long result = 0;
  // A camera that is not seamless stops before its zoom returns to 1; a seamless one leaves the
  // zoom first and stops afterwards. SuspendLiveview keeps the same order.
  if (!seamless) result = camera->StopLiveView(0, kRunningNone);
  if (camera->IsThroughZooming(zoom)) camera->SetThroughImageZoom(1, false, false, liveview::kZoomTimeoutMs, kRunningNone);
  if (seamless) result = camera->StopLiveView(0, static_cast<RunningFunction>(1));
  IKorvaneLR* services = camera->m_pCameraServices;
  // The AF and MF assist settings are restored only after a successful stop, and AF only for a
  // zoomed camera that is not seamless.
  if (result == 0) {
    if (releaseZoomControl && camera->IsThroughZooming(zoom) && !seamless) RestoreAFSetings();
    if (services) services->RestoreMFAssistMode();
  }
  // Done whatever the stop returned, so a failed stop does not leave shooting disabled.
  if (services) {
    services->SetAppLiveViewMode(false, false);
    services->SetCanShoot(true);
  }
  camera->SetForceEqualZoom(false, false);
}

long KVTCtrlLiveview::GetThroughImageZoom() {
  CKVCamera* camera = CKVCamera::GetInstance();
  long zoom = 1;
  // A failed read counts as zoom 1, and that value is also what gets stored.
  if (camera == nullptr || camera->GetThroughImageZoom(&zoom) != 0) zoom = 1;
  m_lCameraThroughImageZoom = zoom;
  return zoom;
}

void KVTCtrlLiveview::ClearInternalInfo() {
  ClearPostImageData();
  SetZoomValue(100, false, true, true, kRunningNone);
  // Rotate moves the setting on by one quarter turn, so starting from 3 it lands on (3 + 1) % 4 =
  // 0. Going through Rotate also raises the rotation event and updates the navigator.
  m_nRotateSetting = 3;
  m_nRotateStat = 3;
  Rotate(false);
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->m_lThroughImageZoom.store(1);
}

void KVTCtrlLiveview::UpdateAFUserSettings(bool restartLiveView) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  if (restartLiveView) camera->StopLiveView(0, kRunningNone);
  // Both choices are read before anything is written, because they decide which settings are
  // changed for the read and which are put back after it.
  const bool narrowUser = camera->m_lUserNumberFocusPoint.load() == kNarrowGridCode;
  const bool zoneUser = camera->m_lUserAFMode.load() == camera::kAFModeZone;
  auto write = [&](const char* name, long value) {
    DevicePropMap map;
    map[name] = value;
    camera->SetDeviceProp(&map, 0, liveview::kFocusAreaTimeoutMs, true);
  };
  if (narrowUser) write("NumberFocusPoint", kNarrowGridCode);
  if (zoneUser) write("AFMode", camera::kAFModeZone);
  // The focus area is read only once the camera condition has been fetched. If either read fails,
  // the stored user area stays, but the settings are still put back below.
  KVCAMERA_CONDITION condition;
  if (camera->GetCameraCondition(&condition, 0, 0, kRunningNone) == 0) {
    if (const auto area = liveview::ReadFocusArea(*camera, {camera->GetDefaultAngle()})) {
      SDK_FocusArea user = *area;
      camera->SetUserFocusAreaValue(user);
    }
  }
  // Put back in the reverse order of the writes above: first the AF mode, then the grid.
  if (zoneUser) write("AFMode", camera::kAFModeSinglePoint);
  if (narrowUser) write("NumberFocusPoint", kWideGridCode);
  if (restartLiveView) {
    if (IKorvaneLR* services = camera->m_pCameraServices) services->SetAppLiveViewMode(true, true);
    // A failed restart is ended through StopLiveView with notify set, so listeners hear of the
    // stop if it succeeds.
    if (camera->StartLiveView(0, 0, kRunningNone) != 0) StopLiveView(1, 0, 1, 0, kRunningNone);
  }
}
