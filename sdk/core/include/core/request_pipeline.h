#pragma once
// The locked request road shared by the command and parameter entries of CSDKAPI:
// bind, lock, (command time-out), pre-process, check, work, result, close request, unlock.
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

// Leaves the API lock on every way out, exceptions included.
class ApiLockScope {
 public:
  explicit ApiLockScope(CToolCriticalSection* lock) : m_lock(lock) {
    if (m_lock) m_lock->EnterCriticalSection();
  }
  ~ApiLockScope() {
    if (m_lock) m_lock->LeaveCriticalSection();
  }
  ApiLockScope(const ApiLockScope&) = delete;
  ApiLockScope& operator=(const ApiLockScope&) = delete;

 private:
  CToolCriticalSection* m_lock;
};

template <class Request, class Check, class Work, class Result>
int CSDKAPI::RunPipeline(Request& request, bool copyCommandTimeout, Check check, Work work, Result result) {
  NsSDK::SDKErr err = 0;
  try {
    err = request.InitializeCommonAPI(nullptr);
  } catch (const NsSDK::SDKErrException& e) {
    err = e.err;
  }
  if (err != 0) return result(request, err);

  ApiLockScope held(m_pSdkApiExclusion);
  try {
    if (copyCommandTimeout && m_pPreProcess) request.SetCmdTimeoutValue(m_pPreProcess->GetCmdTimeout());
    err = ApiPreProcess(request.GetApiNumber(), request.GetCameraHandle());
    if (err == 0) err = check(request);
    if (err == 0) err = work(request);
  } catch (const NsSDK::SDKErrException& e) {
    err = e.err;
    DEBUG_LOG_PRINTF("  --> CSDKAPI pipeline - Exception(%d)", static_cast<int>(err));
  }
  const int ret = result(request, err);
  if (err == sdkerr::kCameraClosing) {
    DEBUG_LOG_PRINTF("  --> CSDKAPI pipeline - Exception(Colse Request)");
    OnCloseRequest(request.GetCameraHandle());
  }
  return ret;
}
