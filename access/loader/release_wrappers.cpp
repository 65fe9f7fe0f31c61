// Until the retry and wait rules join them, the wrappers pass the release straight to the front.
#include "loader/release_wrappers.h"

#include "loader/korvane_sdk.h"

long replace_ZSDK_Release(ZSDK_CameraHandle handle, long mode, long* shotOpt, long* status) {
  CKorvaneSDK* sdk = g_pKorvaneSDK.load();
  if (!sdk || !sdk->m_api.ZSDK_Release_Front) return -1;
  return sdk->m_api.ZSDK_Release_Front(handle, mode, shotOpt, status);
}

long replace_ZSDK_ReleaseEx(ZSDK_CameraHandle handle, long mode, long* shotOpt, long* status) {
  CKorvaneSDK* sdk = g_pKorvaneSDK.load();
  if (!sdk || !sdk->m_api.ZSDK_ReleaseEx_Front) return -1;
  return sdk->m_api.ZSDK_ReleaseEx_Front(handle, mode, shotOpt, status);
}
