#include "core/common_api.h"

#include "core/get_error_number.h"
#include "core/handle_data.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"

CCommonAPI::CCommonAPI(int apiCode, ZSDK_CameraHandle handle) : m_iApiNumber(apiCode), m_hCamera(handle) {}

int CCommonAPI::SdkApiReturnValue(NsSDK::SDKErr e) {
  if (e == 0) return 0;
  SetErrorCode(e);
  return -1;
}

NsSDK::SDKErr CCommonAPI::InitializeCommonAPI(void* instance) {
  auto* sdk = static_cast<CSDKAPI*>(instance);
  if (!sdk) sdk = CSDKAPI::GetInstance(m_hCamera, true);
  if (!sdk) return sdkerr::kNoInstance;
  m_pGetErrorNumberObj = sdk->GetErrorNumberObj();
  if (!m_pGetErrorNumberObj) return sdkerr::kNoInstance;
  m_pPlatformDependent = sdk->GetPlatformDependent();
  if (!m_pPlatformDependent) return sdkerr::kNoInstance;
  return sdkerr::kOk;
}

CHandleData* CCommonAPI::GetHandleData() { return CHandleData::GetHandleData(m_hCamera); }

const void* CCommonAPI::GetSessionHandle() {
  CHandleData* data = GetHandleData();
  return data ? data->m_hSession : nullptr;
}

NsSDK::SDKErr CCommonAPI::CheckCameraHandle() { return GetSessionHandle() ? sdkerr::kOk : sdkerr::kNoHandle; }

void CCommonAPI::SetErrorCode(NsSDK::SDKErr e) {
  if (m_pGetErrorNumberObj)
    m_pGetErrorNumberObj->SetErrorCode(m_hCamera, GetApiNumber(), e);
  else
    CGetErrorNumber::SetErrorNumber(m_hCamera, GetApiNumber(), static_cast<int>(e));
}

bool CCommonAPI::GetDevValueFromParamConvTable(const PARAM_CONV* table, int count, int apiValue, int& devValue) {
  devValue = 0;
  if (!table) return false;
  for (int i = 0; i < count; ++i) {
    if (table[i].apiValue == apiValue) {
      devValue = table[i].devValue;
      return true;
    }
  }
  return false;
}

bool CCommonAPI::GetApiValueFromParamConvTable(const PARAM_CONV* table, int count, long devValue, long* apiValue) {
  if (apiValue) *apiValue = 0;
  if (!table || !apiValue) return false;
  for (int i = 0; i < count; ++i) {
    if (static_cast<long>(table[i].devValue) == devValue) {
      *apiValue = table[i].apiValue;
      return true;
    }
  }
  return false;
}
