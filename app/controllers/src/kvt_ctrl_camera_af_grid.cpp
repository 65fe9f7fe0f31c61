// The temporary switch to the wide focus-point grid while single-point AF is used on live view, and
// the release of an AF or AE lock before a change that needs the camera free.
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/debuglog.h"

namespace {
constexpr long kAFModeSinglePoint = 0x8001;
constexpr long kGridWriteTimeoutMs = 1000;
constexpr long kAFSwitchTimeoutMs = 10000;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kReleaseRetryMs = 1000;
constexpr long kReleaseAFOff = 1;
constexpr long kReleaseAEOff = 2;

// Returns the status of the single entry, where 0 means the write succeeded.
long WriteFocusPoints(CKVCamera& camera, long points) {
  DevicePropMap request;
  DevicePropValue& entry = request["NumberFocusPoint"];
  entry.setLogValue(points);
  camera.SetDeviceProp(&request, 0, kGridWriteTimeoutMs, true);
  return static_cast<long>(entry.m_lStatus);
}
}  // namespace

// Switches between the normal and the wide grid by stopping live view, writing the grid and
// restarting at the same zoom. Switching on applies to single-point AF alone and does nothing if
// the grid is already wide.
void KVTCtrlCamera::SetTemporaryFocusPoint25X(bool on, bool zooming) {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  // Reading and clearing in one step lets just one of two concurrent callers see the flag set. It
  // is set again only after the wide grid has been written.
  const bool wasOn = camera.m_bTemporaryFocusPoint.exchange(0) != 0;
  if (!camera.IsCameraConnect() || camera.IsCommonCamera()) return;
  if (!on && !wasOn) return;
  const long wide = camera.GetFocusPoint25X();
  if (on) {
    long afMode = 0, points = 0;
    // While zooming, the saved user settings decide rather than the ones in the camera, which the
    // zoom steps below swap out and reapply.
    if (zooming) {
      afMode = camera.m_lUserAFMode.load();
      points = camera.m_lUserNumberFocusPoint.load();
    } else {
      DevicePropMap request;
      request["AFMode"];
      request["NumberFocusPoint"];
      camera.GetDeviceProp(&request, 1, kRunningNone);
      if (!request.CheckAllStatusOK()) return;
      afMode = request["AFMode"].LongValue();
      points = request["NumberFocusPoint"].LongValue();
    }
    if (afMode != kAFModeSinglePoint || points == wide) return;
  }

  // Kept so that live view can return to the same zoom after the switch.
  const long zoom = camera.m_lThroughImageZoom.load();
  IKorvaneLR* services = Services();
  const bool live = services != nullptr && services->IsAppStartLiveView();
  const long stopError = live ? camera.StopLiveView(0, kRunningNone) : 0;
  if (zoom != 1) {
    // The user's AF settings go back before the grid is written, so the backup that follows saves
    // them together with the new grid.
    camera.SetAFUserMode(kAFSwitchTimeoutMs);
    camera.RestoreAFSettingsAll(false);
  }

  if (!on) {
    if (WriteFocusPoints(camera, camera.GetFocusPoint13X()) != 0) {
      debugmsg("SetTemporaryFocusPoint25X: SetFocusPoint13X error");
    } else {
      debugmsg("SetTemporaryFocusPoint25X: SetFocusPoint13X");
      // The backup sits between the two writes so that the saved settings hold the normal grid,
      // even if zooming needs the wide one again straight away.
      camera.BackupAFSettingsAll(false);
      if (zooming && WriteFocusPoints(camera, wide) != 0)
        debugmsg("SetTemporaryFocusPoint25X: Zooming SetFocusPoint25X error");
    }
  } else if (WriteFocusPoints(camera, wide) == 0) {
    debugmsg("SetTemporaryFocusPoint25X: SetFocusPoint25X");
    camera.BackupAFSettingsAll(false);
    camera.m_bTemporaryFocusPoint = 1;
  } else {
    debugmsg("SetTemporaryFocusPoint25X: SetFocusPoint25X error");
  }

  long afError = 0, uniformError = 0, startError = 0;
  if (zoom != 1) {
    afError = camera.SetAFLiveViewMode(kAFSwitchTimeoutMs);
    if (afError == 0) uniformError = camera.UniformAFSettings();
  }
  if (afError == 0 && uniformError == 0) startError = RestartLiveViewAtZoom(zoom, kZoomTimeoutMs, live);
  // A failed stop also ends here, even when the restart succeeded. A failed grid write alone does
  // not: live view resumes with the old grid.
  if (afError != 0 || uniformError != 0 || stopError != 0 || startError != 0) StopLiveViewUnzoomed();
}

// Restores the zoom before starting live view. Single-point AF sets the camera's zoom directly,
// while other modes go through the live view controller's zoom value. Returns 0 when no restart
// was asked for.
long KVTCtrlCamera::RestartLiveViewAtZoom(long zoom, long timeoutMs, bool restart) {
  CKVCamera& camera = *m_pCamera;
  if (camera.m_lUserAFMode.load() == kAFModeSinglePoint) {
    if (zoom != 1) camera.SetThroughImageZoom(zoom, false, false, kZoomTimeoutMs, kRunningNone);
  } else {
    KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
    liveview->SetCameraZoom(liveview->GetZoomValue(), false, true, kRunningNone);
  }
  return restart ? camera.StartLiveView(timeoutMs, 0, kRunningNone) : 0;
}

// Brings the controller's zoom value (100) and the camera's zoom (1) back to their unzoomed state
// together.
void KVTCtrlCamera::StopLiveViewUnzoomed() {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  liveview->StopLiveView(1, 1, 1, 0, kRunningNone);
  liveview->SetZoomValue(100, true, true, true, 0);
  m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
}

// Returns true when no lock remains to be released, and false when the status cannot be read or a
// release fails.
bool KVTCtrlCamera::UnlockAFAELock() {
  if (m_pCamera == nullptr) return false;
  CKVCamera& camera = *m_pCamera;
  if (camera.IsDrisk()) return true;
  DevicePropMap request;
  DevicePropValue& entry = request["ReleaseStatus"];
  camera.GetDeviceProp(&request, 1, kRunningNone);
  if (!request.CheckAllStatusOK()) {
    debugmsg("UnlockAFAELock: bResult = [%d]", 0);
    return false;
  }
  const long status = entry.LongValue();
  bool released = false;
  // Lets one lock go when status holds it; true when it was not held or the release succeeded.
  auto release = [&](long bit, long mode, const char* name) {
    // With just the AE lock held, the AF call returns true here without touching the camera, and
    // the AE call then shoots with mode 2.
    if ((status & bit) == 0) return true;
    long output = 0;
    const long result = camera.Shoot(mode, &output, 1, 1, kReleaseRetryMs);
    debugmsg("UnlockAFAELock: %s lRet = [%ld]", name, result);
    released = released || result == 0;
    return result == 0;
  };
  const bool afOk = release(kReleaseStatusAFLock, kReleaseAFOff, "ZSDK_RELEASE_N_AFOFF");
  // Kept as a statement of its own, so the AE release is tried even when the AF release failed.
  const bool aeOk = release(kReleaseStatusAELock, kReleaseAEOff, "ZSDK_RELEASE_N_AEOFF");
  if (released) {
    DevicePropValue reread;
    camera.GetDeviceProp("ReleaseStatus", &reread, 1);
  }
  const bool result = afOk && aeOk;
  // The wide grid is kept if either lock could not be released.
  if (result && !camera.IsLiveviewSeanlessSupport()) SetTemporaryFocusPoint25X(false, false);
  debugmsg("UnlockAFAELock: bResult = [%d]", result ? 1 : 0);
  return result;
}
