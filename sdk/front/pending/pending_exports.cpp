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

PENDING_EXPORT(ZSDK_SetBackupSettings, 0x1375)
PENDING_EXPORT(ZSDK_GetBackupSettings, 0x1376)
