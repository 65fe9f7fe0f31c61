#include "loader/release_mode_list.h"

bool ReadReleaseModeList(const ZSDKTable& api, ZSDK_CameraHandle handle, long maxCount, std::vector<long>* modes) {
  modes->clear();
  if (!api.ZSDK_CapRelease) return false;
  long count = 0;
  if (api.ZSDK_CapRelease(handle, &count, nullptr) != 0 || count < 1 || count > maxCount) return false;
  // The front writes as many values as it counted: the room is that count, not a fixed table.
  std::vector<long> list(static_cast<std::size_t>(count), 0);
  long listed = count;
  if (api.ZSDK_CapRelease(handle, &listed, list.data()) != 0 || listed < 1) return false;
  if (listed < count) list.resize(static_cast<std::size_t>(listed));
  *modes = std::move(list);
  return true;
}
