// The battery report of the family with a body and a grip battery: the two states alone.
#include "camerainfo/camera_info_commands.h"
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo,
                                                     long* pGripBatteryInfo);

long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo, long* pGripBatteryInfo) {
  return module::Exported("CheckBatteryInfo", hCamera, [&] {
    CCameraCommandCheckBatteryInfo request(CCameraCommandCheckBatteryInfo::API_CODE, hCamera);
    request.pOut[0] = pBodyBatteryInfo;
    request.pOut[1] = pGripBatteryInfo;
    return module::RunCommand(request);
  });
}
