#include "core/handle_data.h"

#include "core/handle_registry.h"
#include "core/platform_tools.h"
#include "core/trace.h"

CHandleData::CHandleData() { HandleRegistry::Register(this); }

CHandleData::~CHandleData() { HandleRegistry::Unregister(this); }

CHandleData* CHandleData::GetHandleData(ZSDK_CameraHandle handle) {
  return HandleRegistry::IsLive(handle) ? reinterpret_cast<CHandleData*>(handle) : nullptr;
}

void CHandleData::Delete(CHandleData* data) {
  if (!data) return;
  HandleRegistry::Forget(data);
  delete data;
}

void CHandleData::SetErrorNumber(int apiCode, int number) {
  DEBUG_LOG_PRINTF("    CHandleData::SetErrorNumber(iApiCode=0x%04x, iErrCode=0x%04x)", apiCode, number);
  m_iLastApiCode = apiCode;
  m_iLastErrorNumber = number;
}

void CHandleData::SetSDKErrorCode(int apiCode, NsSDK::SDKErr e) {
  m_iLastApiCode = apiCode;
  m_iLastSDKError = static_cast<int32_t>(e);
}

void CHandleData::DisposeMutexHandle(CPlatformDependent* platform) {
  if (!platform || !m_hSemaphore) return;
  if (CToolMutex* tool = platform->GetToolMutex()) tool->ReleaseMutex(m_hSemaphore);
  m_hSemaphore = nullptr;
}
