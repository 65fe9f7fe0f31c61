/*
 * Compares the camera bundle's open mode with kRestrictedOpenMode and answers false without a
 * camera or bundle.
 */
#include "restricted_camera_mode.h"

#include "camera/kv_camera.h"

namespace liveview_assist {

bool OpenedInRestrictedMode(CKVCamera* camera) {
  return camera != nullptr && camera->m_pCameraServices != nullptr &&
         camera->m_pCameraServices->GetOpenExCameraMode() == kRestrictedOpenMode;
}

}  // namespace liveview_assist
