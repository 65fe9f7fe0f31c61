#include "core/command_init_exit.h"

#include "core/get_error_number.h"
#include "core/platform_dependent_for_mac.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

CCommandInitExit::SessionHooks CCommandInitExit::st_SessionHooks;

NsSDK::SDKErr CCommandInitExit::Init_SDK(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (!sdk.GetPlatformDependent()) sdk.SetPlatformDependentPointer(new CPlatformDependentForMac);
  if (!sdk.GetErrorNumberObj()) {
    CGetErrorNumber* errorObject = CreateGetErrorNumberObj();
    if (!errorObject) {
      DEBUG_LOG_PRINTF("    Exception m_pGetErrorNumberObj==NULL");
      return 0x9002;
    }
    errorObject->SetPTPCommand(&sdk.GetPTPCommand());
    sdk.SetErrorNumberObj(errorObject);
  }
  if (InitializeCommonAPI(&sdk) != 0) return 0x9002;
  if (!sdk.GetApiLock()) {
    CToolCriticalSection* lock = sdk.GetPlatformDependent()->CreateToolCriticalSection();
    if (!lock) {
      DEBUG_LOG_PRINTF("    Exception pSdkApiExclusion==NULL");
      return sdkerr::kToolCreation;
    }
    sdk.SetApiLock(lock);
  }
  if (ptp.IsInitialized()) {
    DEBUG_LOG_PRINTF("    Exception m_PTPCmd.IsInitialized()==true");
    return sdkerr::kBadState;
  }
  CToolSDKInitExit* hooks = sdk.GetPlatformDependent()->GetToolSDKInitExit();
  if (!hooks || !hooks->ZSDK_Init(&sdk)) return sdkerr::kInvalidOperation;
  if (st_SessionHooks.clearDeviceArray) st_SessionHooks.clearDeviceArray();
  if (st_SessionHooks.initializeSessionInfo) st_SessionHooks.initializeSessionInfo(sdk.GetPlatformDependent());
  if (NsSDK::SDKErr e = ptp.Initialize(sdk.GetErrorNumberObj(), CSDKAPI::st_bPTPInitialized)) return e;
  CSDKAPI::st_bPTPInitialized = true;
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandInitExit::Exit_SDK(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (!sdk.GetPlatformDependent()) {
    DEBUG_LOG_PRINTF("    m_pPlatformDependent ==0");
    return 0x1001;
  }
  if (!sdk.GetErrorNumberObj()) {
    DEBUG_LOG_PRINTF("    pGetErrorNumberObj ==0");
    return 0x1001;
  }
  if (InitializeCommonAPI(&sdk) != 0) return 0x1001;
  if (!ptp.IsInitialized()) {
    DEBUG_LOG_PRINTF("    m_PTPCmd.IsInitialized()==false");
    return sdkerr::kBadState;
  }
  if (st_SessionHooks.openSessionCount && st_SessionHooks.openSessionCount() > 0) return sdkerr::kBadState;
  ptp.Finalize();
  if (CToolSDKInitExit* hooks = sdk.GetPlatformDependent()->GetToolSDKInitExit()) hooks->ZSDK_Exit();
  // This request copied the instance's tools; they are about to go.
  m_pGetErrorNumberObj = nullptr;
  m_pPlatformDependent = nullptr;
  sdk.DeleteMemberObj();
  CSDKAPI::st_bPTPInitialized = false;
  return sdkerr::kOk;
}
