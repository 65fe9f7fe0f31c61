// Maintenance: shutter counters, sensor cleaning, the settings backup and focus position to
// distance. The calls that alter the
// camera's counters leave a trace line saying they ran; the values they write are never traced.
#include <cstdint>

#include "blocks/action_categories.h"
#include "blocks/unsigned_read.h"
#include "core/trace.h"
#include "firmware/firmware_commands.h"
#include "lens/lens_commands.h"
#include "media/media_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"

namespace {

constexpr int kIncShutterExchangeCount = 0x4102;
constexpr int kResetShotCount = 0x4103;
constexpr int kResetTotalShotCount = 0x4104;
constexpr int kCleanSensor = 0x4107;
constexpr int kSetBackupSettings = 0x4255;
constexpr int kGetTotalShotCount = 0x4111;
constexpr int kSetShutterCount = 0x4114;

constexpr uint16_t kShutterCountProperty = 0xD154;
constexpr uint16_t kShutterExchangeCountProperty = 0xD155;
constexpr uint16_t kAlternativeShutterCountProperty = 0xD16D;
constexpr uint16_t kTotalShutterCountProperty = 0xD310;
constexpr long kCleanSensorAction = 1;

// The counter of an interface counter type (0: none).
uint16_t CounterProperty(long type) {
  if (type == 1) return kAlternativeShutterCountProperty;
  if (type == 2) return kShutterCountProperty;
  if (type == 3) return kTotalShutterCountProperty;
  return 0;
}

long WriteCounter(int api, ZSDK_CameraHandle h, uint16_t property, long value) {
  CParamForSetInt request(api, h, property, QLN_PTP_DATA_TYPE_UINT32);
  request.SetApiParam(value);
  return module::RunSet(request);
}

// A call that rewrote a counter of the camera: its name and outcome, never the value.
long CounterAltered(const char* name, long result) {
  DEBUG_LOG_PRINTF("maintenance: %s altered a shutter counter, result %d", name, static_cast<int>(result));
  return result;
}

}  // namespace

long SDK_IncShutterExchangeCount(ZSDK_CameraHandle hCamera) {
  return module::Exported("IncShutterExchangeCount", hCamera, [&] {
    long count = 0;
    if (module::ReadUnsigned32(kIncShutterExchangeCount, hCamera, kShutterExchangeCountProperty, &count) != 0)
      return -1L;
    const long next = static_cast<long>(static_cast<uint32_t>(count + 1));
    return CounterAltered("IncShutterExchangeCount",
                          WriteCounter(kIncShutterExchangeCount, hCamera, kShutterExchangeCountProperty, next));
  });
}

long SDK_ResetShotCount(ZSDK_CameraHandle hCamera) {
  return module::Exported("ResetShotCount", hCamera, [&] {
    return CounterAltered("ResetShotCount", WriteCounter(kResetShotCount, hCamera, kShutterCountProperty, 0));
  });
}

long SDK_ResetTotalShotCount(ZSDK_CameraHandle hCamera) {
  return module::Exported("ResetTotalShotCount", hCamera, [&] {
    return CounterAltered("ResetTotalShotCount",
                          WriteCounter(kResetTotalShotCount, hCamera, kTotalShutterCountProperty, 0));
  });
}

long SDK_GetTotalShotCount(ZSDK_CameraHandle hCamera, long* pCount) {
  return module::Exported("GetTotalShotCount", hCamera, [&] {
    return module::ReadUnsigned32(kGetTotalShotCount, hCamera, kTotalShutterCountProperty, pCount);
  });
}

long SDK_SetShutterCount(ZSDK_CameraHandle hCamera, long lShutterCountType, long lShutterCount) {
  return module::Exported("SetShutterCount", hCamera, [&] {
    const uint16_t property = CounterProperty(lShutterCountType);
    if (property == 0) return module::DirectError(kSetShutterCount, hCamera, 4);
    CCameraParamForSetInt request(kSetShutterCount, hCamera, property, QLN_PTP_DATA_TYPE_UINT32);
    request.SetApiParam(lShutterCount);
    return CounterAltered("SetShutterCount", module::RunSet(request));
  });
}

long SDK_CleanSensor(ZSDK_CameraHandle hCamera) {
  return module::Exported("CleanSensor", hCamera, [&] {
    CCameraParamForSetInt request(kCleanSensor, hCamera, module::kCameraActionProperty, QLN_PTP_DATA_TYPE_UINT16);
    request.SetApiParam(kCleanSensorAction);
    return module::RunSet(request);
  });
}

long SDK_SetBackupSettings(ZSDK_CameraHandle hCamera, long lSize, const void* pBackup) {
  return module::Exported("SetBackupSettings", hCamera, [&] {
    // The object size goes to the camera as 32 bits and bounds the read of the caller's buffer.
    if (lSize < 0 || lSize > long{UINT32_MAX}) return module::DirectError(kSetBackupSettings, hCamera, 4);
    CCameraCommandBackupSettings request(CCameraCommandBackupSettings::API_SET, hCamera);
    request.lSize = lSize;
    request.pBackup = static_cast<uint8_t*>(const_cast<void*>(pBackup));
    return module::RunCommand(request);
  });
}

long SDK_GetBackupSettings(ZSDK_CameraHandle hCamera, long* plSize, void* pBackup) {
  return module::Exported("GetBackupSettings", hCamera, [&] {
    CCameraCommandBackupSettings request(CCameraCommandBackupSettings::API_GET, hCamera);
    request.plSize = plSize;
    request.pBackup = static_cast<uint8_t*>(pBackup);
    return module::RunCommand(request);
  });
}

long SDK_FocusPosToDistance(int pulse, int zoomPos, int* pNumerator, int* pDenominator) {
  return module::Exported("FocusPosToDistance", nullptr, [&] {
    // No camera: the request runs on the first instance of the table.
    CCameraCommandFocusPosToDistance request(CCameraCommandFocusPosToDistance::API_CODE, nullptr);
    request.FocusPosToDistance(pulse, zoomPos, pNumerator, pDenominator);
    return module::RunCommand(request, CSDKAPI::GetInstance(nullptr, true));
  });
}

namespace {

// One firmware update: the image goes to the camera, which then reboots; on success the camera's
// handle is gone, so the instance is freed for the next open. Only the outcome is traced.
long UpdateFirmware(int api, const char* name, ZSDK_CameraHandle h, const void* pUpdateData, long dataSize) {
  return module::Exported(name, h, [&] {
    // The class carries the size as 32 bits; a larger or negative size would misstate the image.
    if (dataSize < 0 || dataSize > long{INT32_MAX}) return module::DirectError(api, h, 4);
    CSDKAPI* instance = module::InstanceFor(h);
    CCameraCommandFirmwareVersionUp request(api, h);
    request.pData = static_cast<uint8_t*>(const_cast<void*>(pUpdateData));
    request.lSize = static_cast<int32_t>(dataSize);
    const long result = module::RunCommand(request, instance);
    DEBUG_LOG_PRINTF("maintenance: %s ran, result %d", name, static_cast<int>(result));
    if (result == 0 && instance != nullptr) CSDKAPI::DetachHandle(instance);
    return result;
  });
}

}  // namespace

long SDK_FirmwareVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize) {
  return UpdateFirmware(CCameraCommandFirmwareVersionUp::API_BODY, "FirmwareVersionUp", hCamera, pUpdateData,
                        dataSize);
}

long SDK_LensVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize) {
  return UpdateFirmware(CCameraCommandFirmwareVersionUp::API_LENS, "LensVersionUp", hCamera, pUpdateData, dataSize);
}

long SDK_TCVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize) {
  return UpdateFirmware(CCameraCommandFirmwareVersionUp::API_TIME_CODE, "TCVersionUp", hCamera, pUpdateData,
                        dataSize);
}

long SDK_AccessoryVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize) {
  return UpdateFirmware(CCameraCommandFirmwareVersionUp::API_ACCESSORY, "AccessoryVersionUp", hCamera, pUpdateData,
                        dataSize);
}

long SDK_GetFirmwareFileVersion(const char* pFilePath, char* pFirmwareVersion) {
  return module::Exported("GetFirmwareFileVersion", nullptr, [&] {
    // No camera: the request runs on the first instance of the table.
    CCameraCommandFirmwareFileVersion request(CCameraCommandFirmwareFileVersion::API_CODE);
    request.pPath = pFilePath;
    request.pVersion = pFirmwareVersion;
    return module::RunCommand(request, CSDKAPI::GetInstance(nullptr, true));
  });
}
