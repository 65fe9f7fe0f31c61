// The battery report of the family with the body battery alone: its state and its ratio.
#include "camerainfo/camera_info_commands.h"
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo,
                                                     long* pBodyBatteryRatio);

long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo, long* pBodyBatteryRatio) {
  return module::Exported("CheckBatteryInfo", hCamera, [&] {
    CCameraCommandCheckBatteryInfo request(CCameraCommandCheckBatteryInfo::API_CODE, hCamera);
    long unused[6] = {};  // grip and second-battery values the interface does not pass
    long* const outputs[8] = {pBodyBatteryInfo, &unused[0], &unused[1], pBodyBatteryRatio,
                              &unused[2],       &unused[3], &unused[4], &unused[5]};
    for (int i = 0; i < 8; ++i) request.pOut[i] = outputs[i];
    return module::RunCommand(request);
  });
}
