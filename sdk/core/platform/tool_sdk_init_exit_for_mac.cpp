#include "core/platform_dependent_for_mac.h"
#include "core/sdk_api.h"
#include "core/trace.h"

bool CToolSDKInitExitForMac::ZSDK_Init(void* arg) {
  if (!arg) arg = CSDKAPI::GetInstance(nullptr, true);
  if (!arg) return false;
  DEBUG_StartLog(nullptr);
  return true;
}

bool CToolSDKInitExitForMac::ZSDK_Exit() {
  DEBUG_EndLog();
  return true;
}
