// The camera's AF settings around a camera-side zoom: backed up and forced to single point on the
// wide grid when a non-seamless camera enters its zoom, validated and restored when it leaves.
// An AF/AE lock leaves them untouched throughout.
#include "camera/camera_state_rules.h"
#include "camera/kv_camera_condition.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
constexpr long kLockBits = camera::kReleaseAELock;  // the low 16 bits at or above it are a lock

// Leaving a camera zoom: the backed-up AF settings go back, fitted first (not on common models).
void LeaveCameraZoom(KVTCtrlLiveview& lv, CKVCamera& camera) {
  if (camera.IsCommonCamera() != 0) return;
  lv.ValidateZoneBackupFocusArea();
  camera.RestoreAFSettingsAll(false);
}

bool ReleaseStatusLocked(CKVCamera& camera, long* status) {
  if (camera.IsDrisk()) return false;
  const auto read = liveview::ReadLong(camera, "ReleaseStatus");
  if (!read) return false;
  *status = *read;
  return (*read & 0xFFFF) >= kLockBits;
}
}  // namespace

namespace {
// Entering a camera zoom backs the AF settings up and makes the orientations uniform; the live-view
// road also forces single point on the wide grid first, the zoom tool's keeps the user's AF mode.
bool AroundCameraZoom(KVTCtrlLiveview& lv, int zoom, bool forceSinglePoint) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || camera->IsAFAELock(true)) return true;
  const bool zoomedNow = camera->IsCameraZooming(lv.GetZoomValue());
  const bool zoomedNext = camera->IsCameraZooming(zoom);
  if (!zoomedNow && zoomedNext) {
    camera->BackupAFSettingsAll(false);
    bool result;
    if (!forceSinglePoint) {
      result = camera->UniformAFSettings() == 0;
    } else {
      camera->SetAFSettingStatus(true);
      if (lv.SetLiveViewMode()) {
        // While the AF area is edited the orientations keep their own settings.
        result = lv.m_bAFAreaOn.load() || camera->UniformAFSettings() == 0;
      } else {
        lv.ValidateZoneBackupFocusArea();
        camera->RestoreAFSettingsAll(false);
        result = false;
      }
    }
    camera->SetAFSettingStatus(false);
    return result;
  }
  if (zoomedNow && !zoomedNext) LeaveCameraZoom(lv, *camera);
  return true;
}
}  // namespace

bool KVTCtrlLiveview::SetAFSettingsForLiveview(int zoom) { return AroundCameraZoom(*this, zoom, true); }

bool KVTCtrlLiveview::SetAFSettingsForZoomTool(int zoom) { return AroundCameraZoom(*this, zoom, false); }

bool KVTCtrlLiveview::SetLiveViewMode() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->SetLiveViewMode();
}

void KVTCtrlLiveview::ValidateZoneBackupFocusArea() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  for (int entry = 1; entry <= 3; ++entry) {
    const long angle = c_lParamAngle[entry];
    long mode;
    SDK_FocusArea area;
    {
      KorvaneLRLockGuard g(camera->m_csUserAF);  // a leaf lock: the fitting below may ask the camera
      mode = camera->m_AFModeAngle[angle];
      area = camera->m_FocusAreaAngle[angle];
    }
    long x = area.value[0], y = area.value[1];
    if (mode == camera::kAFModeZone)
      ValidateZoneAreaSize(x, y, area.value[2]);
    else
      ValidateSingleaAreaSize(x, y);
    KorvaneLRLockGuard g(camera->m_csUserAF);
    camera->m_FocusAreaAngle[angle].value[0] = x;
    camera->m_FocusAreaAngle[angle].value[1] = y;
  }
}

void KVTCtrlLiveview::RestoreAFSetings() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  long status = 0;
  if (ReleaseStatusLocked(*camera, &status) && !((status & kLockBits) != 0 && camera->IsMovableFocusAELSupport()))
    return;
  ValidateZoneBackupFocusArea();
  camera->RestoreAFSettingsAll(false);
}
