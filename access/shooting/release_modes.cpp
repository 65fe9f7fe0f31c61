/*
 * Turns the camera's list of release modes into one chosen mode per high byte plus a flag. Reading
 * fails before any sorting, and sorting clears the result first, so nothing is left over from an
 * earlier call.
 */
#include "shooting/release_modes.h"

#include <vector>

#include "loader/release_mode_list.h"

namespace {

void KeepSmallest(long& slot, long mode) {
  // Zero marks an empty slot; 0x104 then 0x100 leaves 0x100.
  if (slot == 0 || mode < slot) slot = mode;
}

}  // namespace

bool ClassifyReleaseModes(const long* list, long count, ReleaseModes* out) {
  *out = {};
  for (long i = 0; i < count; ++i) {
    const long mode = list[i];
    switch ((mode >> 8) & 0xFF) {
      case 0x01: KeepSmallest(out->single, mode); break;
      case 0x02: KeepSmallest(out->halfPress, mode); break;
      case 0x03: KeepSmallest(out->fullPress, mode); break;
      default:
        if (mode & 0x4) out->suppressesClosing = true;
    }
  }
  return out->single != 0;
}

bool ReadReleaseModes(const ZSDKTable& api, ZSDK_CameraHandle h, ReleaseModes* out) {
  std::vector<long> list;
  if (!ReadReleaseModeList(api, h, kMaxShootReleaseModes, &list)) return false;
  return ClassifyReleaseModes(list.data(), static_cast<long>(list.size()), out);
}
