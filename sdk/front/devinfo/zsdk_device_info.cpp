// ZSDK_GetVersionString, ZSDK_GetDeviceInfo(Ex), ZSDK_WriteDeviceName, the firmware and lens
// versions, ZSDK_GetLensInfo and ZSDK_GetFirmwareFileVersion.
#include "core/export_guard.h"
#include "zsdk/zsdk.h"
#include "core/sdk_api.h"
#include "devinfo/device_commands.h"
#include "params/text_params.h"
#include "core/param_pipeline.h"

using front::CCameraCommandCheckBatteryInfo;
using front::CCameraCommandCheckLensInfo;
using front::CCameraCommandFirmwareFileVersion;
using front::CCameraCommandGetDeviceInfo;
using front::CCameraCommandGetFirmwareVersion;
using front::CCameraCommandGetVersionString;

namespace {

constexpr int kApiWriteDeviceName = 0x1042;

long RunCommand(ZSDK_CameraHandle handle, CCommand& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  return instance ? instance->API_CommandExec(command) : -1;
}

}  // namespace

CAPDECK_EXPORT long ZSDK_GetVersionString(char* pVersionString) {
  return CatchAllExport("ZSDK_GetVersionString", -1, [&]() -> long {
    CCameraCommandGetVersionString command(pVersionString);
    return RunCommand(nullptr, command);
  });
}

CAPDECK_EXPORT long ZSDK_GetDeviceInfo(ZSDK_CameraHandle handle, ZSDK_DeviceInformation* pDevInfo) {
  return CatchAllExport("ZSDK_GetDeviceInfo", -1, [&]() -> long {
    CCameraCommandGetDeviceInfo command(handle, pDevInfo);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_GetDeviceInfoEx(ZSDK_CameraHandle handle, ZSDK_DeviceInformation* pDevInfo, long* plNumAPICode,
                                         long* plAPICode) {
  return CatchAllExport("ZSDK_GetDeviceInfoEx", -1, [&]() -> long {
    CCameraCommandGetDeviceInfo command(handle, pDevInfo, plNumAPICode, plAPICode);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_WriteDeviceName(ZSDK_CameraHandle handle, char* deviceName) {
  return CatchAllExport("ZSDK_WriteDeviceName", -1, [&]() -> long {
    CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
    if (!instance) return -1;
    CCameraParamCustomMemory request(kApiWriteDeviceName, handle);
    request.m_Text = deviceName;  // null writes an empty name
    return instance->API_SetParamFunc(request);
  });
}

CAPDECK_EXPORT long ZSDK_GetFirmwareVersion(ZSDK_CameraHandle handle, char* pVersion) {
  return CatchAllExport("ZSDK_GetFirmwareVersion", -1, [&]() -> long {
    CCameraCommandGetFirmwareVersion command(CCameraCommandGetFirmwareVersion::API_BODY, handle, pVersion);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_GetLensVersion(ZSDK_CameraHandle handle, char* pVersion) {
  return CatchAllExport("ZSDK_GetLensVersion", -1, [&]() -> long {
    CCameraCommandGetFirmwareVersion command(CCameraCommandGetFirmwareVersion::API_LENS, handle, pVersion);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_GetLensInfo(ZSDK_CameraHandle handle, ZSDK_LensInformation* pLensInfo) {
  return CatchAllExport("ZSDK_GetLensInfo", -1, [&]() -> long {
    CCameraCommandCheckLensInfo command(handle, pLensInfo);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_GetFirmwareFileVersion(char* pFilePath, char* pFirmwareVersion) {
  return CatchAllExport("ZSDK_GetFirmwareFileVersion", -1, [&]() -> long {
    CCameraCommandFirmwareFileVersion command(pFilePath, pFirmwareVersion);
    return RunCommand(nullptr, command);
  });
}

CAPDECK_EXPORT long ZSDK_CheckBatteryInfo(ZSDK_CameraHandle handle, long* pBodyBatteryInfo, long* pGripBatteryInfo,
                                          long* pGripBattery2Info, long* pBodyBatteryRatio, long* pGripBatteryRatio,
                                          long* pGripBattery2Ratio, long* pBodyBattery2Info, long* pBodyBattery2Ratio) {
  return CatchAllExport("ZSDK_CheckBatteryInfo", -1, [&]() -> long {
    long* const outputs[CCameraCommandCheckBatteryInfo::OUTPUTS] = {
        pBodyBatteryInfo, pGripBatteryInfo, pGripBattery2Info, pBodyBatteryRatio,
        pGripBatteryRatio, pGripBattery2Ratio, pBodyBattery2Info, pBodyBattery2Ratio};
    CCameraCommandCheckBatteryInfo command(handle, outputs);
    return RunCommand(handle, command);
  });
}
