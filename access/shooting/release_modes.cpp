#include "shooting/release_modes.h"

namespace {

void KeepSmallest(long& slot, long mode) {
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
  if (!api.ZSDK_CapRelease) return false;
  long count = 0;
  if (api.ZSDK_CapRelease(h, &count, nullptr) == -1 || count < 1 || count > kMaxShootReleaseModes) return false;
  long list[kMaxShootReleaseModes + 1] = {};
  if (api.ZSDK_CapRelease(h, &count, list) == -1 || count < 1) return false;
  if (count > kMaxShootReleaseModes + 1) count = kMaxShootReleaseModes + 1;
  return ClassifyReleaseModes(list, count, out);
}
