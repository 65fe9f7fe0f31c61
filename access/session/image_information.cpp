#include "session/image_information.h"

#include "loader/api_codes.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"

long GetImageInfomation(_KORVANELR_INFO* record) {
  if (!record->loader) return -1;
  const ZSDKTable& api = record->loader->m_api;
  const ZSDK_CameraHandle handle = record->cameraHandle.load();
  // The front writes texts of at most 256 bytes; the fields hold 256 and more.
  if (zsdk::GetProp(api, handle, kApiGetCopyright, 2, record->copyright1, record->copyright2) == -1) return -1;
  const long result = zsdk::GetProp(api, handle, kApiGetComment, 1, record->comment);
  record->copyright1[sizeof record->copyright1 - 1] = '\0';
  record->copyright2[sizeof record->copyright2 - 1] = '\0';
  record->comment[sizeof record->comment - 1] = '\0';
  return result;
}

long SetImageInfomation(_KORVANELR_INFO* record, char* text1, char* text2, char* text3) {
  if (!record || !record->loader) return -1;
  const ZSDKTable& api = record->loader->m_api;
  const ZSDK_CameraHandle handle = record->cameraHandle.load();
  zsdk::SetProp(api, handle, kApiSetCopyright, 2, text1, text2);
  return zsdk::SetProp(api, handle, kApiSetComment, 1, text3);
}
