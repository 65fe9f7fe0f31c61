// The module's own release functions (block 0x30xx): each runs one release command built with the
// capture code of its row.
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "release/camera_command_shoot.h"
#include "release/release_codes.h"

namespace {

template <class Command>
long Release(int api, const char* name, ZSDK_CameraHandle h, uint16_t code, long* pImageCnt, long* pAfStatus) {
  return module::Exported(name, h, [&] {
    Command command(api, h, code);
    if constexpr (requires { command.pImageCnt; }) command.pImageCnt = pImageCnt;
    if constexpr (requires { command.pAfStatus; }) command.pAfStatus = pAfStatus;
    return module::RunCommand(command);
  });
}

}  // namespace

long SDK_Shoot(ZSDK_CameraHandle hCamera, long* pImageCnt, long* pAfStatus) {
  return Release<CCameraCommandShootS1S2>(0x3001, "Shoot", hCamera, commands::kCodeFullPressToReleased, pImageCnt,
                                          pAfStatus);
}

long SDK_ShootS1(ZSDK_CameraHandle hCamera, long* pAfStatus) {
  return Release<CCameraCommandShootS1>(0x3002, "ShootS1", hCamera, commands::kCodeHalfPress, nullptr, pAfStatus);
}

long SDK_CancelS1(ZSDK_CameraHandle hCamera) {
  return Release<CCameraCommandShootS1>(0x3003, "CancelS1", hCamera, commands::kCodeCancelHalfPress, nullptr,
                                        nullptr);
}

long SDK_ShootS2(ZSDK_CameraHandle hCamera, long* pImageCnt) {
  return Release<CCameraCommandShootS2>(0x3004, "ShootS2", hCamera, commands::kCodeFullPress, pImageCnt, nullptr);
}

long SDK_ShootS2toS0(ZSDK_CameraHandle hCamera, long* pImageCnt) {
  return Release<CCameraCommandShootS2>(0x3004, "ShootS2toS0", hCamera, commands::kCodeFullPressToReleased,
                                        pImageCnt, nullptr);
}

long SDK_StartBulb(ZSDK_CameraHandle hCamera, long* pAfStatus) {
  return Release<CCameraCommandStartBulb>(0x3005, "StartBulb", hCamera, commands::kCodeBulbStartArgument, nullptr,
                                          pAfStatus);
}

long SDK_StopBulb(ZSDK_CameraHandle hCamera, long* pImageCnt) {
  return Release<CCameraCommandStopBulb>(0x3006, "StopBulb", hCamera, commands::kCodeBulbStop, pImageCnt, nullptr);
}

long SDK_1PushAF(ZSDK_CameraHandle hCamera, long* pAfStatus) {
  return Release<CCameraCommandShootS1>(0x3008, "1PushAF", hCamera, commands::kCodeOnePushAf, nullptr, pAfStatus);
}
