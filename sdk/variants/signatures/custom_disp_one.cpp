// The custom display setting of the older families: one item.
#include "module/frame.h"
#include "port/export.h"
#include "blocks/unsigned_read.h"

namespace {
constexpr int kSetCustomDispInfo = 0x4217;
constexpr int kGetCustomDispInfo = 0x4218;
// Setter and getter share this code, and both treat the value as an unsigned 32-bit number.
constexpr uint16_t kItem = 0xD36E;
}  // namespace

CAPDECK_EXPORT long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting);
CAPDECK_EXPORT long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting);

long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting) {
  return module::Exported("SetCustomDispInfo", hCamera, [&] {
    CCameraParamForSetInt request(kSetCustomDispInfo, hCamera, kItem, QLN_PTP_DATA_TYPE_UINT32);
    // The value has to be in the request before RunSet sends it.
    request.SetApiParam(setting);
    return module::RunSet(request);
  });
}

long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting) {
  // ReadUnsigned32 fills pSetting itself, and its result is passed on unchanged as this function's
  // result.
  return module::Exported("GetCustomDispInfo", hCamera,
                          [&] { return module::ReadUnsigned32(kGetCustomDispInfo, hCamera, kItem, pSetting); });
}
