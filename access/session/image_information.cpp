#include "session/image_information.h"

#include "loader/korvane_sdk.h"

namespace {
constexpr long kApiGetCopyright = 0x4046;
constexpr long kApiGetComment = 0x4044;
}  // namespace

long GetImageInfomation(_KORVANELR_INFO* record) {
  if (!record->loader || !record->loader->m_api.ZSDK_GetProp) return -1;
  const zsdk::ByApiCode get = record->loader->m_api.ZSDK_GetProp;
  const ZSDK_CameraHandle handle = record->cameraHandle.load();
  // The front writes texts of at most 256 bytes; the fields hold 256 and more.
  if (get(handle, kApiGetCopyright, 2, record->copyright1, record->copyright2) == -1) return -1;
  const long result = get(handle, kApiGetComment, 1, record->comment);
  record->copyright1[sizeof record->copyright1 - 1] = '\0';
  record->copyright2[sizeof record->copyright2 - 1] = '\0';
  record->comment[sizeof record->comment - 1] = '\0';
  return result;
}
