// The image exports: each builds its command with its API code and runs it on the camera's instance.
#include "core/export_guard.h"
#include "zsdk/zsdk.h"
#include "core/sdk_api.h"
#include "images/image_commands.h"
#include "polling/user_events.h"

namespace {
// A command that waited on a polling thread leaves its events queued: they are handed to the user
// callback here, once the command has left the camera's API lock.
long Run(ZSDK_CameraHandle handle, CCommand& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  const long result = instance ? instance->API_CommandExec(command) : -1;
  front::polling::DeliverUserEvents(handle);
  return result;
}

long ReadCommand(ZSDK_CameraHandle h, int api, ZSDK_ImageInformation* info, unsigned char* data, long size) {
  CCameraCommandReadImage command(api, h);
  command.m_pImageInfo = info;
  command.m_pData = data;
  command.m_lDataSize = size;
  return Run(h, command);
}
}  // namespace

CAPDECK_EXPORT long ZSDK_GetBufferCapacity(ZSDK_CameraHandle h, long* shootFrameNum, long* totalFrameNum) {
  return CatchAllExport("ZSDK_GetBufferCapacity", -1, [&]() -> long {
    CCameraCommandGetBufferCapacity command(0x1200, h);
    command.m_plShootFrameNum = shootFrameNum;
    command.m_plTotalFrameNum = totalFrameNum;
    return Run(h, command);
  });
}

CAPDECK_EXPORT long ZSDK_ReadImageInfo(ZSDK_CameraHandle h, ZSDK_ImageInformation* info) {
  return CatchAllExport("ZSDK_ReadImageInfo", -1, [&]() -> long { return ReadCommand(h, 0x1201, info, nullptr, 0); });
}

CAPDECK_EXPORT long ZSDK_ReadPreview(ZSDK_CameraHandle h, unsigned char* data, long size) {
  return CatchAllExport("ZSDK_ReadPreview", -1, [&]() -> long { return ReadCommand(h, 0x1202, nullptr, data, size); });
}

CAPDECK_EXPORT long ZSDK_ReadImage(ZSDK_CameraHandle h, unsigned char* data, long size) {
  return CatchAllExport("ZSDK_ReadImage", -1, [&]() -> long { return ReadCommand(h, 0x1203, nullptr, data, size); });
}

CAPDECK_EXPORT long ZSDK_DeleteImage(ZSDK_CameraHandle h) {
  return CatchAllExport("ZSDK_DeleteImage", -1, [&]() -> long { return ReadCommand(h, 0x1204, nullptr, nullptr, 0); });
}

CAPDECK_EXPORT long ZSDK_ClearAllImage(ZSDK_CameraHandle h) {
  return CatchAllExport("ZSDK_ClearAllImage", -1, [&]() -> long { return ReadCommand(h, 0x1506, nullptr, nullptr, 0); });
}
