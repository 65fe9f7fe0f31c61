// The battery report of the families without a second body battery: six values.
#include "camerainfo/camera_info_commands.h"
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo,
                                                     long* pGripBatteryInfo, long* pGripBattery2Info,
                                                     long* pBodyBatteryRatio, long* pGripBatteryRatio,
                                                     long* pGripBattery2Ratio);

// The caller's pointers are handed to the command as they come, and the command's result is the
// return value.
long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo, long* pGripBatteryInfo,
                          long* pGripBattery2Info, long* pBodyBatteryRatio, long* pGripBatteryRatio,
                          long* pGripBattery2Ratio) {
  return module::Exported("CheckBatteryInfo", hCamera, [&] {
    CCameraCommandCheckBatteryInfo request(CCameraCommandCheckBatteryInfo::API_CODE, hCamera);
    // These two must outlive RunCommand, which is why they are declared in the same lambda.
    long body2Info = 0, body2Ratio = 0;  // reported by the camera, not by this interface
    // The position is the meaning: 0 to 2 are the states of body, grip and second grip, 3 to 5
    // their ratios in the same order, 6 and 7 the second body battery.
    long* const outputs[8] = {pBodyBatteryInfo,  pGripBatteryInfo,   pGripBattery2Info, pBodyBatteryRatio,
                              pGripBatteryRatio, pGripBattery2Ratio, &body2Info,        &body2Ratio};
    for (int i = 0; i < 8; ++i) request.pOut[i] = outputs[i];
    return module::RunCommand(request);
  });
}
