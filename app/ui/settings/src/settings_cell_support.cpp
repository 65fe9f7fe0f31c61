#include "settings/settings_cell_support.h"

#include "camera/kv_camera.h"

ReleaseState ReadReleaseState(CKVCamera* camera) {
  ReleaseState state;
  if (!camera || !camera->IsReleaseSeamlessSupport()) return state;
  state.seamless = true;
  state.read = camera->GetCameraReleaseStatus(&state.status);
  return state;
}
