// The live-view zoom of the KV0013 family: its cameras number four of the zoom steps apart from
// the interface (5, 6, 9 and 10 are the interface's 13, 14, 15 and 16); every other value is the
// same on both sides. The set goes through the recording setter, so the camera's value is what a
// pending change then holds.
#include <array>

#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_CapThroughImageZoom(ZSDK_CameraHandle hCamera, long* plNum, long* plZoom);
CAPDECK_EXPORT long SDK_SetThroughImageZoom(ZSDK_CameraHandle hCamera, long lZoom);
CAPDECK_EXPORT long SDK_GetThroughImageZoom(ZSDK_CameraHandle hCamera, long* plZoom);

namespace {

constexpr int kCapThroughImageZoom = 0x332B;
constexpr int kSetThroughImageZoom = 0x3327;
constexpr int kGetThroughImageZoom = 0x3328;
constexpr uint16_t kZoomProperty = 0xD01B;

struct ZoomPair {
  long camera;
  long api;
};
constexpr std::array<ZoomPair, 4> kZoomPairs{{{5, 13}, {6, 14}, {9, 15}, {10, 16}}};

long SDK_ConvertGetZoomParam(long camera) {
  for (const ZoomPair& pair : kZoomPairs)
    if (pair.camera == camera) return pair.api;
  return camera;
}

long SDK_ConvertSetZoomParam(long api) {
  for (const ZoomPair& pair : kZoomPairs)
    if (pair.api == api) return pair.camera;
  return api;
}

}  // namespace

long SDK_CapThroughImageZoom(ZSDK_CameraHandle hCamera, long* plNum, long* plZoom) {
  return module::Exported("CapThroughImageZoom", hCamera, [&] {
    CParamForGetCapsInt request(kCapThroughImageZoom, hCamera, kZoomProperty, QLN_PTP_DATA_TYPE_UINT16);
    request.GetApiCapsBuffer(plZoom, plNum);
    if (module::RunCaps(request) != 0) return -1L;
    if (plZoom != nullptr)
      for (long i = 0; i < *plNum; ++i) plZoom[i] = SDK_ConvertGetZoomParam(plZoom[i]);
    return 0L;
  });
}

long SDK_SetThroughImageZoom(ZSDK_CameraHandle hCamera, long lZoom) {
  return module::StandardSet(kSetThroughImageZoom, "SetThroughImageZoom", hCamera, kZoomProperty,
                             QLN_PTP_DATA_TYPE_UINT16, SDK_ConvertSetZoomParam(lZoom));
}

long SDK_GetThroughImageZoom(ZSDK_CameraHandle hCamera, long* plZoom) {
  return module::Exported("GetThroughImageZoom", hCamera, [&] {
    CParamForGetInt request(kGetThroughImageZoom, hCamera, kZoomProperty, QLN_PTP_DATA_TYPE_UINT16);
    request.GetApiParam(plZoom);
    if (module::RunGet(request) != 0) return -1L;
    *plZoom = SDK_ConvertGetZoomParam(*plZoom);
    return 0L;
  });
}
