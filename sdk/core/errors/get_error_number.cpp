#include "core/get_error_number.h"

#include "core/error_tables.h"
#include "core/family_tables.h"
#include "core/handle_data.h"
#include "core/trace.h"

std::atomic<int32_t> CGetErrorNumber::st_iApiCode{0};
std::atomic<int32_t> CGetErrorNumber::st_iErrCode{0};

NsSDK::SDKErr CGetErrorNumber::QLNPTPErrToSDKErr(NsQLNPTPLib::QLNPTPErr e) {
  // The installed family's rows where it has its own (the vendor responses differ by family).
  const std::span<const QLNPTPErrAndSDKErr> family = core::Family().transportErrors;
  for (const QLNPTPErrAndSDKErr& row : family.empty() ? std::span(QLNPTPErrAndSDKErrTbl) : family)
    if (row.qlnErr == e) return static_cast<NsSDK::SDKErr>(row.sdkErr);
  return QLNPTP_UNKNOWN_SDK_ERR;
}

void CGetErrorNumber::SetErrorCode(ZSDK_CameraHandle h, int apiCode, NsSDK::SDKErr e) {
  DEBUG_LOG_PRINTF("    CGetErrorNumber::SetErrorCode(hCamera=0x%04x, iApiCode=0x%04x, sdkErr=%d)",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(h)), apiCode, static_cast<int>(e));
  SetErrorNumber(h, apiCode, SDKErrToCameraErr(e));
}

void CGetErrorNumber::SetErrorNumber(ZSDK_CameraHandle h, int apiCode, int number) {
  DEBUG_LOG_PRINTF("    CGetErrorNumber::SetErrorNumber(hCamera=0x%04x, iApiCode=0x%04x, iErrCode=0x%04x)",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(h)), apiCode, number);
  if (!h) {
    st_iApiCode = apiCode;
    st_iErrCode = number;
    return;
  }
  // A handle that is not live has no record: the failure goes to the process-wide pair.
  if (CHandleData* data = CHandleData::GetHandleData(h)) {
    data->SetErrorNumber(apiCode, number);
  } else {
    st_iApiCode = apiCode;
    st_iErrCode = number;
  }
}

long CGetErrorNumber::GetErrorNumber(ZSDK_CameraHandle h, long* apiCode, long* number) {
  if (!apiCode && !number) return -1;
  if (CHandleData* data = h ? CHandleData::GetHandleData(h) : nullptr) {
    if (apiCode) *apiCode = data->m_iLastApiCode;
    if (number) *number = data->m_iLastErrorNumber;
    if (data->m_iLastApiCode != 0 && data->m_iLastErrorNumber != 0) return 0;
  }
  if (apiCode) *apiCode = st_iApiCode;
  if (number) *number = st_iErrCode;
  return 0;
}
