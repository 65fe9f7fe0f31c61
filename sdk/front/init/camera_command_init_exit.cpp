#include "init/camera_command_init_exit.h"

#include "core/get_error_number.h"
#include "core/sdk_api.h"

NsSDK::SDKErr CCameraCommandInitExit::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  return GetApiNumber() == API_INIT ? Init_SDK(sdk, ptp) : Exit_SDK(sdk, ptp);
}

NsSDK::SDKErr CCameraCommandInitExit::Init_SDK(CSDKAPI& sdk, CPTPCommand& ptp) {
  sdk.SetBundleRef(m_pBundleRef);
  return CCommandInitExit::Init_SDK(sdk, ptp);
}

NsSDK::SDKErr CCameraCommandInitExit::Exit_SDK(CSDKAPI& sdk, CPTPCommand& ptp) {
  return CCommandInitExit::Exit_SDK(sdk, ptp);
}

CGetErrorNumber* CCameraCommandInitExit::CreateGetErrorNumberObj() {
  return new CCameraGetErrorNumber(ERROR_OBJECT_API_CODE, nullptr);
}
