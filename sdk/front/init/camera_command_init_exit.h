#pragma once
// The front's initialise and terminate command (API codes 0x1001 and 0x1002), run on every SDK
// instance by ZSDK_Init and ZSDK_Exit through API_InitExit.
#include "core/command_init_exit.h"

class CCameraCommandInitExit : public CCommandInitExit {
 public:
  static constexpr int API_INIT = 0x1001;
  static constexpr int API_EXIT = 0x1002;
  static constexpr int ERROR_OBJECT_API_CODE = 0x1031;

  CCameraCommandInitExit(int apiCode, void* bundleRef) : CCommandInitExit(apiCode), m_pBundleRef(bundleRef) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Init_SDK(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exit_SDK(CSDKAPI& sdk, CPTPCommand& ptp) override;
  CGetErrorNumber* CreateGetErrorNumberObj() override;

 private:
  void* m_pBundleRef;
};
