// The custom display settings of the newer families other than the reference: two items.
#include <array>

#include "custom/custom_commands.h"
#include "module/frame.h"
#include "port/export.h"
#include "blocks/unsigned_read.h"

namespace {
constexpr int kSetCustomDispInfo = 0x4217;
constexpr int kGetCustomDispInfo = 0x4218;
// The order matches the parameters: setting1 belongs to 0xD36E and setting2 to 0xD23A, in the
// setter and the getter alike.
constexpr std::array<uint16_t, 2> kItems{0xD36E, 0xD23A};
}  // namespace

CAPDECK_EXPORT long SDK_CapCustomDispInfo(ZSDK_CameraHandle hCamera, long* plNum1, long* plNum2,
                                                      long* pSetting1, long* pSetting2);
CAPDECK_EXPORT long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting1, long setting2);
CAPDECK_EXPORT long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting1, long* pSetting2);

long SDK_CapCustomDispInfo(ZSDK_CameraHandle hCamera, long* plNum1, long* plNum2, long* pSetting1, long* pSetting2) {
  return module::Exported("CapCustomDispInfo", hCamera, [&] {
    CCameraCommandCustomDispInfo request(CCameraCommandCustomDispInfo::API_CAP, hCamera);
    request.items = 2;  // the reference's third group (0xD1CA) is not read
    // Index 0 and index 1 of both arrays describe the same item, so a count and its value list
    // must stay paired.
    request.plCount[0] = plNum1;
    request.plCount[1] = plNum2;
    request.plValues[0] = pSetting1;
    request.plValues[1] = pSetting2;
    return module::RunCommand(request);
  });
}

// The items go out as two separate writes, in order. If the first fails the second is not sent; if
// the second fails the first stays written and the caller still gets -1.
long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting1, long setting2) {
  return module::Exported("SetCustomDispInfo", hCamera, [&] {
    const std::array<long, 2> values{setting1, setting2};
    for (size_t item = 0; item < kItems.size(); ++item) {
      CCameraParamForSetInt request(kSetCustomDispInfo, hCamera, kItems[item], QLN_PTP_DATA_TYPE_UINT32);
      request.SetApiParam(values[item]);
      // The L suffix matters: the lambda's return type is deduced, so both returns have to be
      // long.
      if (module::RunSet(request) != 0) return -1L;
    }
    return 0L;
  });
}

long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting1, long* pSetting2) {
  return module::Exported("GetCustomDispInfo", hCamera, [&] {
    // As with the writes, a failure on the second item returns -1 after the first output may have
    // been filled.
    const std::array<long*, 2> outputs{pSetting1, pSetting2};
    for (size_t item = 0; item < kItems.size(); ++item)
      if (module::ReadUnsigned32(kGetCustomDispInfo, hCamera, kItems[item], outputs[item]) != 0) return -1L;
    return 0L;
  });
}
