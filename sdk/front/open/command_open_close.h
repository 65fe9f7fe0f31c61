#pragma once
// Opening, closing and powering off a camera: ZSDK_Open (0x1021), ZSDK_Close (0x1022),
// ZSDK_PowerOFF (0x1023) and ZSDK_OpenEx (0x1024).
#include <string>

#include "core/command.h"

class CCameraHandleData;
class CModelDependentSDK;

namespace front {

class CCommandOpenClose : public CCommand {
 public:
  static constexpr int API_OPEN = 0x1021;
  static constexpr int API_CLOSE = 0x1022;
  static constexpr int API_POWER_OFF = 0x1023;
  static constexpr int API_OPEN_EX = 0x1024;
  static constexpr int MAX_OPEN_CAMERAS = 64;
  static constexpr long CAMERA_MODE_NO_PROPERTY = 5;

  struct Arguments {
    ZSDK_UserCallback userCallback = nullptr;
    unsigned long userParam = 0;
    long* cameraMode = nullptr;
    long deviceIndex = 0;
    char* deviceText = nullptr;
    char* option = nullptr;  // 256 bytes, may be null
    ZSDK_CameraHandle* handleOut = nullptr;
  };

  CCommandOpenClose(int apiCode, ZSDK_CameraHandle handle, const Arguments& args)
      : CCommand(apiCode, handle), m_args(args) {}

  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  virtual CCameraHandleData* CreateHandleData();
  virtual NsSDK::SDKErr Open_CheckParameter();
  virtual NsSDK::SDKErr OpenEx_CheckParameter();
  virtual NsSDK::SDKErr OpenEx_CheckDeviceParam();
  virtual NsSDK::SDKErr Open_EvaluteSessionNum(int count);
  virtual NsSDK::SDKErr Close_CheckParameter();
  virtual NsSDK::SDKErr Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp);
  virtual NsSDK::SDKErr OpenEx_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp);
  virtual NsSDK::SDKErr Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp);

  static void InitializeSessionInfo(CPlatformDependent* platform);
  static long OpenSessionCount() { return st_SessionCount; }
  // Power-off's end: the transport session is dropped without a PTP CloseSession.
  static NsSDK::SDKErr DisposeCameraHandle(CPTPCommand& ptp, ZSDK_CameraHandle handle, CPlatformDependent* platform);
  // A module request that ended the session (a firmware update) disposed of the handle data in the
  // module: the front lets go of what it kept for the handle, the module binding, the session count
  // and the instance's attachment.
  static void ForgetDisposedHandle(ZSDK_CameraHandle handle, CModelDependentSDK* binding, CSDKAPI* instance);

  static int st_SessionCount;

 protected:
  // What steps 1 to 7 of both opens leave for the rest of the open.
  struct Opening {
    std::string name;      // the resolved model name
    std::string loadable;  // the module to load, empty when the resolved name is not one
    const void* device = nullptr;
    const void* session = nullptr;
    void* semaphore = nullptr;
  };
  NsSDK::SDKErr BeginOpen(CPTPCommand& ptp, Opening& o);
  NsSDK::SDKErr CheckShootingCamera(CPTPCommand& ptp, const void* session);
  void SetSDKCount(CPTPCommand& ptp, const void* session);
  NsSDK::SDKErr CreateCameraHandle(CPTPCommand& ptp, Opening& o);
  bool LoadModule(CSDKAPI& sdk, const std::string& name);
  void ReleaseSemaphore(Opening& o);

  Arguments m_args;
};

// The front's command: after the base open it queues the objects already on the camera and, for
// ZSDK_Open, stores the user callback; its close reports success whatever the close met.
class CCameraCommandOpenClose : public CCommandOpenClose {
 public:
  using CCommandOpenClose::CCommandOpenClose;
  NsSDK::SDKErr Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr OpenEx_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  NsSDK::SDKErr FinishOpen(CSDKAPI& sdk, CPTPCommand& ptp, NsSDK::SDKErr opened);
};

// ZSDK_PowerOFF: switches the camera off and releases its handle.
class CCameraCommandPowerControl : public CCommand {
 public:
  static constexpr uint16_t POWER_PROPERTY = 0xD17B;
  explicit CCameraCommandPowerControl(ZSDK_CameraHandle handle) : CCommand(CCommandOpenClose::API_POWER_OFF, handle) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
};

}  // namespace front
