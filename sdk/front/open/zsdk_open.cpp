// ZSDK_Open, ZSDK_OpenEx, ZSDK_Close and ZSDK_PowerOFF.
#include "open/command_open_close.h"
#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "frame/front_exports.h"

using front::CCameraCommandOpenClose;
using front::CCameraCommandPowerControl;
using front::CCommandOpenClose;

namespace {

// Opens on the first free instance and attaches the new handle to it.
long OpenOnFreeInstance(CCommandOpenClose::Arguments args, int apiCode) {
  CSDKAPI* instance = CSDKAPI::GetInstance(nullptr, false);
  if (!instance) return -1;
  if (args.handleOut) *args.handleOut = nullptr;
  CCameraCommandOpenClose command(apiCode, nullptr, args);
  const long result = instance->API_CommandExec(command);
  if (result == 0) CSDKAPI::AttachHandle(*args.handleOut, instance);
  return result;
}

// Runs a command that ends the handle on the handle's instance and detaches it on success.
long EndOnOwnInstance(ZSDK_CameraHandle handle, CCommand& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (!instance) return -1;
  const long result = instance->API_CommandExec(command);
  if (result == 0) CSDKAPI::DetachHandle(instance);
  return result;
}

}  // namespace

namespace front {

NsSDK::SDKErr CloseCameraOnItsInstance(ZSDK_CameraHandle handle) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (!instance) return sdkerr::kNoInstance;
  CCameraCommandOpenClose command(CCommandOpenClose::API_CLOSE, handle, {});
  return instance->API_CommandExec(command) == 0 ? sdkerr::kOk : sdkerr::kInvalidOperation;
}

}  // namespace front

CAPDECK_EXPORT long ZSDK_Open(long index, ZSDK_CameraHandle* handleOut, ZSDK_UserCallback callback,
                              unsigned long userParam) {
  return CatchAllExport("Open", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> Open(%ld)", index);
    CCommandOpenClose::Arguments args;
    args.deviceIndex = index;
    args.handleOut = handleOut;
    args.userCallback = callback;
    args.userParam = userParam;
    return OpenOnFreeInstance(args, CCommandOpenClose::API_OPEN);
  });
}

CAPDECK_EXPORT long ZSDK_OpenEx(char* deviceText, ZSDK_CameraHandle* handleOut, long* cameraMode, char* option) {
  return CatchAllExport("OpenEx", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> OpenEx(%s)", deviceText ? deviceText : "(null)");
    CCommandOpenClose::Arguments args;
    args.deviceText = deviceText;
    args.handleOut = handleOut;
    args.cameraMode = cameraMode;
    args.option = option;
    return OpenOnFreeInstance(args, CCommandOpenClose::API_OPEN_EX);
  });
}

CAPDECK_EXPORT long ZSDK_Close(ZSDK_CameraHandle handle) {
  return CatchAllExport("Close", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> Close()");
    CCameraCommandOpenClose command(CCommandOpenClose::API_CLOSE, handle, {});
    return EndOnOwnInstance(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_PowerOFF(ZSDK_CameraHandle handle) {
  return CatchAllExport("PowerOFF", -1, [&]() -> long {
    DEBUG_LOG_PRINTF("--> PowerOFF()");
    CCameraCommandPowerControl command(handle);
    return EndOnOwnInstance(handle, command);
  });
}
