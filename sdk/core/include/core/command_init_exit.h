#pragma once
// Prepares an SDK instance for use and takes it down again. Runs through CSDKAPI::API_InitExit.
#include "core/command.h"
#include "core/sdk_errors.h"

class CGetErrorNumber;
class CPlatformDependent;

class CCommandInitExit : public CCommand {
 public:
  explicit CCommandInitExit(int apiCode) : CCommand(apiCode, nullptr) {}
  NsSDK::SDKErr CheckParameter() override { return sdkerr::kOk; }
  virtual NsSDK::SDKErr Init_SDK(CSDKAPI& sdk, CPTPCommand& ptp);
  virtual NsSDK::SDKErr Exit_SDK(CSDKAPI& sdk, CPTPCommand& ptp);
  virtual CGetErrorNumber* CreateGetErrorNumberObj() = 0;

  // The detection and session bookkeeping of the session commands, reached through hooks so
  // that the core does not depend on those classes: ClearDeviceArray and InitializeSessionInfo
  // at init, the open-session count at exit. Unset hooks do nothing (count 0).
  struct SessionHooks {
    void (*clearDeviceArray)() = nullptr;
    void (*initializeSessionInfo)(CPlatformDependent* platform) = nullptr;
    long (*openSessionCount)() = nullptr;
    // The binary's own end of a camera handle after a firmware update, where it has one (the
    // front); without it the core's CCommandOpenClose::DisposeCameraHandle.
    NsSDK::SDKErr (*disposeCameraHandle)(CPTPCommand& ptp, ZSDK_CameraHandle handle,
                                         CPlatformDependent* platform) = nullptr;
  };
  static SessionHooks st_SessionHooks;
};
