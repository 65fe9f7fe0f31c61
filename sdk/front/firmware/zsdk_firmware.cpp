// ZSDK_FirmwareVersionUp and ZSDK_LensVersionUp: the module's update command under the front's
// instance. A whole update ends the camera's session: the command disposes of the handle and the
// instance is freed for the next open.
#include <cstdint>
#include "zsdk/zsdk.h"

#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "frame/error_recording.h"
#include "firmware/firmware_update_command.h"

namespace {

long UpdateFirmware(int api, ZSDK_CameraHandle handle, void* pUpdateData, long dataSize) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (!instance) return -1;
  // The command carries the size as 32 bits; a larger or negative size would misstate the image.
  if (dataSize < 0 || dataSize > long{INT32_MAX}) return front::RecordError(api, handle, sdkerr::kOutOfRange);
  CCameraCommandFirmwareVersionUp command(api, handle);
  command.pData = static_cast<uint8_t*>(pUpdateData);
  command.lSize = static_cast<int32_t>(dataSize);
  const long result = instance->API_CommandExec(command);
  if (result == 0) CSDKAPI::DetachHandle(instance);
  return result;
}

}  // namespace

CAPDECK_EXPORT long ZSDK_FirmwareVersionUp(ZSDK_CameraHandle handle, void* pUpdateData, long dataSize) {
  return CatchAllExport("ZSDK_FirmwareVersionUp", -1, [&]() -> long {
    return UpdateFirmware(CCameraCommandFirmwareVersionUp::API_BODY, handle, pUpdateData, dataSize);
  });
}

CAPDECK_EXPORT long ZSDK_LensVersionUp(ZSDK_CameraHandle handle, void* pUpdateData, long dataSize) {
  return CatchAllExport("ZSDK_LensVersionUp", -1, [&]() -> long {
    return UpdateFirmware(CCameraCommandFirmwareVersionUp::API_LENS, handle, pUpdateData, dataSize);
  });
}
