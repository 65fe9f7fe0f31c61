// ZSDK_SetBackupSettings and ZSDK_GetBackupSettings: the camera-settings backup, with the module's
// command under the front's API codes.
#include "core/export_guard.h"
#include "zsdk/zsdk.h"
#include "core/sdk_api.h"
#include "media/backup_settings_command.h"

namespace {

long RunBackup(CCameraCommandBackupSettings& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(command.GetCameraHandle(), true);
  return instance ? instance->API_CommandExec(command) : -1;
}

}  // namespace

CAPDECK_EXPORT long ZSDK_SetBackupSettings(ZSDK_CameraHandle handle, long lSize, void* pBackup) {
  return CatchAllExport("ZSDK_SetBackupSettings", -1, [&]() -> long {
    CCameraCommandBackupSettings command(CCameraCommandBackupSettings::FRONT_API_SET, handle);
    command.lSize = lSize;
    command.pBackup = static_cast<uint8_t*>(pBackup);
    return RunBackup(command);
  });
}

// A null pBackup asks for the size only; with a buffer, *plSize is its room.
CAPDECK_EXPORT long ZSDK_GetBackupSettings(ZSDK_CameraHandle handle, long* plSize, void* pBackup) {
  return CatchAllExport("ZSDK_GetBackupSettings", -1, [&]() -> long {
    CCameraCommandBackupSettings command(CCameraCommandBackupSettings::FRONT_API_GET, handle);
    command.plSize = plSize;
    command.pBackup = static_cast<uint8_t*>(pBackup);
    return RunBackup(command);
  });
}
