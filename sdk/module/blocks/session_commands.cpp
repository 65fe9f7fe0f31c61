// Session and device functions of block 0x10xx that run the session commands: a program that
// uses the module by itself starts it, detects, opens, works and closes through these.
#include "changed/changed_property_commands.h"
#include "image/camera_command_read_image.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "params/drive_flash_params.h"
#include "release/camera_command_shoot.h"
#include "session/session_device_commands.h"

namespace {

constexpr int kDetect = 0x1010;
constexpr int kGetSerialNo = 0x1030;
constexpr int kSetStandbyMode = 0x1039;
constexpr long kStandbyClearsImages = 2;
// SDK_Init's result when no instance could be made.
constexpr long kNoInstance = 0x9002;
constexpr long kMillisecondsPerSecond = 1000;
constexpr long kMaxShootingTimeoutSeconds = 0xFFFFFFFFL / kMillisecondsPerSecond;
constexpr uint64_t kSearchBothTransports = CPTPCommand::ENUM_TRANSPORT_USB | CPTPCommand::ENUM_TRANSPORT_NETWORK;

long InitOthers(CCameraCommandInitExit& init) {
  for (int i = 1; i < CSDKAPI::GetInstanceSize(); ++i) {
    const long result = module::RunInitExit(init, CSDKAPI::GetInstanceOfIndex(i));
    if (result != 0) return result;
  }
  return 0;
}

// A command that ends the camera's session: on success its instance serves the next open.
long RunAndFreeInstance(CCommand& command) {
  CSDKAPI* instance = module::InstanceFor(command.GetCameraHandle());
  const long result = module::RunCommand(command, instance);
  if (result == 0 && instance) CSDKAPI::DetachHandle(instance);
  return result;
}

}  // namespace

long SDK_Init(void* bundle) {
  return CatchAllExport("Init", -1, [&]() -> long {
    module::EntryTrace("Init", nullptr);
    CCameraCommandInitExit init(CCameraCommandInitExit::API_INIT);
    init.m_pInitArgument = bundle;
    CSDKAPI* first = CSDKAPI::InitInstance();
    if (!first) {
      CSDKAPI::ExitInstance();
      return module::ExitTrace("Init", kNoInstance);
    }
    long result = module::RunInitExit(init, first);
    long count = 0;
    if (result == 0) result = SDK_Detect(0, &count);
    if (result == 0 && count > 0) {
      if (!CSDKAPI::CreateInstance(count)) {
        CSDKAPI::ExitInstance();
        return module::ExitTrace("Init", kNoInstance);
      }
      result = InitOthers(init);
    }
    if (result != 0) CSDKAPI::ExitInstance();
    return module::ExitTrace("Init", result);
  });
}

long SDK_Exit() {
  return CatchAllExport("Exit", -1, [&] {
    module::EntryTrace("Exit", nullptr);
    long result = 0;
    for (int i = 0; i < CSDKAPI::GetInstanceSize() && result == 0; ++i) {
      CCameraCommandInitExit exit(CCameraCommandInitExit::API_EXIT);
      result = module::RunInitExit(exit, CSDKAPI::GetInstanceOfIndex(i));
    }
    CSDKAPI::ExitInstance();
    return module::ExitTrace("Exit", result);
  });
}

long SDK_Detect(long /*reserved*/, long* pCount) {
  return module::Exported("Detect", nullptr, [&] {
    CCameraCommandDetect detect(kDetect, nullptr);
    detect.m_pCount = pCount;
    CSDKAPI* sdk = CSDKAPI::GetInstance(nullptr, true);
    // The PTP layer searches no transport until told to; a module on its own searches both, as the
    // front's detection does for its callers.
    if (sdk) sdk->GetPTPCommand().SetEnumTransports(kSearchBothTransports);
    return module::RunCommand(detect, sdk);
  });
}

long SDK_Open(long devIndex, ZSDK_CameraHandle* phCamera, ZSDK_UserCallback callback, unsigned long userParam) {
  return module::Exported("Open", nullptr, [&]() -> long {
    CCameraCommandOpenClose open(CCommandOpenClose::API_OPEN, nullptr);
    open.SetParam(devIndex, phCamera, callback, userParam);
    CSDKAPI* free = CSDKAPI::GetInstance(nullptr, false);
    const long result = module::RunCommand(open, free);
    if (result == 0 && free) CSDKAPI::AttachHandle(*phCamera, free);
    return result;
  });
}

long SDK_Close(ZSDK_CameraHandle hCamera) {
  return module::Exported("Close", hCamera, [&] {
    CCameraCommandOpenClose close(CCommandOpenClose::API_CLOSE, hCamera);
    return RunAndFreeInstance(close);
  });
}

long SDK_PowerOFF(ZSDK_CameraHandle hCamera) {
  return module::Exported("PowerOFF", hCamera, [&] {
    CCameraCommandPowerControl power(CCameraCommandPowerControl::API, hCamera);
    return RunAndFreeInstance(power);
  });
}

long SDK_GetSerialNo(long devIndex, char* pSerialNo) {
  return module::Exported("GetSerialNo", nullptr, [&] {
    CCommandGetUSBSerialNumber serial(kGetSerialNo);
    serial.m_lDeviceIndex = devIndex;
    serial.m_pDestination = pSerialNo;
    return module::RunCommand(serial, CSDKAPI::GetInstance(nullptr, true));
  });
}

long SDK_GetDeviceInfo(ZSDK_CameraHandle hCamera, ZSDK_DeviceInformation* pDevInfo) {
  return CatchAllExport("GetDeviceInfo", -1, [&] {
    module::EntryTrace("GetDeviceInfo", hCamera);
    CCameraCommandGetDeviceInfo info(CCameraCommandGetDeviceInfo::API, hCamera);
    info.m_pDestination = pDevInfo;
    return module::RunCommand(info);
  });
}

long SDK_GetVersionString(char* pVersionString) {
  return module::Exported("GetVersionString", nullptr, [&] {
    CCameraCommandGetVersionString version(CCameraCommandGetVersionString::API, nullptr);
    version.m_pDestination = pVersionString;
    return module::RunCommand(version, CSDKAPI::GetInstance(nullptr, true));
  });
}

long SDK_SetStandbyMode(ZSDK_CameraHandle hCamera, long standbyMode) {
  const long result =
      module::ConvertingSet<CCameraParamStandbyMode>(kSetStandbyMode, "SetStandbyMode", hCamera, standbyMode);
  if (result != 0 || standbyMode != kStandbyClearsImages) return result;
  // Entering this standby mode also empties the camera; its outcome does not change the result.
  module::Exported("ClearAllImage", hCamera, [&] {
    CCameraCommandReadImage clear(CCameraCommandReadImage::API_CLEAR_ALL_IMAGE, hCamera);
    return module::RunCommand(clear);
  });
  return result;
}

long SDK_GetChangedProperty(ZSDK_CameraHandle hCamera, SDK_CHANGEDPROPERTY* pChangedProperty) {
  return module::Exported("GetChangedProperty", hCamera, [&] {
    CCameraCommandGetChangedProperty changed(CCameraCommandGetChangedProperty::API_CODE, hCamera);
    changed.m_pChangedProperty = pChangedProperty;
    return module::RunCommand(changed);
  });
}

long SDK_SetShootingTimeout(long seconds) {
  return CatchAllExport("SetShootingTimeout", -1, [&] {
    // The release waits take 32-bit milliseconds: a time-out beyond them (or below zero) is
    // refused rather than multiplied past the range of long.
    if (seconds < 0 || seconds > kMaxShootingTimeoutSeconds) return module::DirectError(0, nullptr, 4);
    CCameraCommandShootS2::st_userShootingTimeout = seconds * kMillisecondsPerSecond;
    return 0L;
  });
}

long ZSDK_GetChangedProperty(ZSDK_CameraHandle hCamera, void* /*list*/, SDK_CHANGEDPROPERTY* block) {
  return SDK_GetChangedProperty(hCamera, block);
}
