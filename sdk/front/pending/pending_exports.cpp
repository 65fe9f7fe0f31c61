// Entries of the front that are not served yet (model-common settings, device data, release and
// images). Each is exported so that every name the camera access bundle binds resolves; it checks
// the handle and then fails with SDK error 22 (public 0x9001) under its own API code. Whoever
// builds one of these removes its line here.
#include "core/command.h"
#include "core/export_guard.h"
#include "core/sdk_api.h"

namespace {

class CPendingCommand : public CCommand {
 public:
  using CCommand::CCommand;
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override { return 22; }
};

long NotServed(int apiCode, ZSDK_CameraHandle handle) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (!instance) return -1;
  CPendingCommand command(apiCode, handle);
  return instance->API_CommandExec(command);
}

}  // namespace

// Only the handle is read; further arguments are left where the caller put them.
#define PENDING_EXPORT(name, apiCode)                                              \
  CAPDECK_EXPORT long name(ZSDK_CameraHandle handle) {                             \
    return CatchAllExport(#name, -1, [&]() -> long { return NotServed(apiCode, handle); }); \
  }

PENDING_EXPORT(ZSDK_GetDeviceInfoEx, 0x1047)
PENDING_EXPORT(ZSDK_CapPriorityMode, 0x1101)
PENDING_EXPORT(ZSDK_SetPriorityMode, 0x1102)
PENDING_EXPORT(ZSDK_GetPriorityMode, 0x1103)
PENDING_EXPORT(ZSDK_CapAEMode, 0x1301)
PENDING_EXPORT(ZSDK_SetAEMode, 0x1302)
PENDING_EXPORT(ZSDK_GetAEMode, 0x1303)
PENDING_EXPORT(ZSDK_CapShutterSpeed, 0x1304)
PENDING_EXPORT(ZSDK_SetShutterSpeed, 0x1305)
PENDING_EXPORT(ZSDK_GetShutterSpeed, 0x1306)
PENDING_EXPORT(ZSDK_CapExposureBias, 0x1307)
PENDING_EXPORT(ZSDK_SetExposureBias, 0x1308)
PENDING_EXPORT(ZSDK_GetExposureBias, 0x1309)
PENDING_EXPORT(ZSDK_CapSensitivity, 0x1311)
PENDING_EXPORT(ZSDK_SetSensitivity, 0x1312)
PENDING_EXPORT(ZSDK_GetSensitivity, 0x1313)
PENDING_EXPORT(ZSDK_CapDynamicRange, 0x1314)
PENDING_EXPORT(ZSDK_SetDynamicRange, 0x1315)
PENDING_EXPORT(ZSDK_GetDynamicRange, 0x1316)
PENDING_EXPORT(ZSDK_CapMeteringMode, 0x1317)
PENDING_EXPORT(ZSDK_SetMeteringMode, 0x1318)
PENDING_EXPORT(ZSDK_GetMeteringMode, 0x1319)
PENDING_EXPORT(ZSDK_CapLensZoomPos, 0x1321)
PENDING_EXPORT(ZSDK_SetLensZoomPos, 0x1322)
PENDING_EXPORT(ZSDK_GetLensZoomPos, 0x1323)
PENDING_EXPORT(ZSDK_CapAperture, 0x1324)
PENDING_EXPORT(ZSDK_SetAperture, 0x1325)
PENDING_EXPORT(ZSDK_GetAperture, 0x1326)
PENDING_EXPORT(ZSDK_CapWBMode, 0x1331)
PENDING_EXPORT(ZSDK_SetWBMode, 0x1332)
PENDING_EXPORT(ZSDK_GetWBMode, 0x1333)
PENDING_EXPORT(ZSDK_CapWBColorTemp, 0x1334)
PENDING_EXPORT(ZSDK_SetWBColorTemp, 0x1335)
PENDING_EXPORT(ZSDK_GetWBColorTemp, 0x1336)
PENDING_EXPORT(ZSDK_CapMediaRecord, 0x1351)
PENDING_EXPORT(ZSDK_SetMediaRecord, 0x1352)
PENDING_EXPORT(ZSDK_GetMediaRecord, 0x1353)
PENDING_EXPORT(ZSDK_CapForceMode, 0x1371)
PENDING_EXPORT(ZSDK_SetForceMode, 0x1372)
PENDING_EXPORT(ZSDK_SetBackupSettings, 0x1375)
PENDING_EXPORT(ZSDK_GetBackupSettings, 0x1376)
PENDING_EXPORT(ZSDK_SetDriveMode, 0x1377)
PENDING_EXPORT(ZSDK_GetDriveMode, 0x1378)
PENDING_EXPORT(ZSDK_CapDriveMode, 0x1379)
PENDING_EXPORT(ZSDK_CapMode, 0x137A)
PENDING_EXPORT(ZSDK_SetMode, 0x137B)
PENDING_EXPORT(ZSDK_GetMode, 0x137C)
