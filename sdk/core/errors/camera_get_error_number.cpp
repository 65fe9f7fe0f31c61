#include "core/error_tables.h"
#include "core/get_error_number.h"
#include "core/property_access.h"
#include "core/trace.h"

CGetErrorNumber* CCameraGetErrorNumber::Clone() {
  auto* copy = new CCameraGetErrorNumber(GetApiNumber(), GetCameraHandle());
  copy->SetPTPCommand(m_pPTPCommand);
  return copy;
}

int CCameraGetErrorNumber::SDKErrToCameraErr(NsSDK::SDKErr e) {
  for (const SDKErrAndCameraErr& row : SDKErrAndCameraErrTbl)
    if (static_cast<NsSDK::SDKErr>(row.sdkErr) == e) return row.cameraErr;
  return 0;
}

void CCameraGetErrorNumber::GetDevicePropertyErrorStatus(ZSDK_CameraHandle h, int apiCode) {
  long status = 0;
  const NsSDK::SDKErr err =
      PropertyAccess::GetInt(h, STATUS_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, &status, DEFAULT_COMMAND_TIMEOUT);
  if (err != 0) {
    SetErrorNumber(h, apiCode, SDKErrToCameraErr(err));
    return;
  }
  DEBUG_LOG_PRINTF("Kpcsh_PTPError=%d", static_cast<int>(status));
  SetErrorNumber(h, apiCode, CameraStatusToCameraErr(static_cast<uint32_t>(status)));
}

void CCameraGetErrorNumber::SetErrorCode(ZSDK_CameraHandle h, int apiCode, NsSDK::SDKErr e) {
  try {
    DEBUG_LOG_PRINTF("    CGetErrorNumber::SetErrorCode(hCamera=0x%04x, iApiCode=0x%04x, sdkErr=%d)",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(h)), apiCode, static_cast<int>(e));
    if (IsDirectlyMappedSDKErr(e))
      SetErrorNumber(h, apiCode, SDKErrToCameraErr(e));
    else
      GetDevicePropertyErrorStatus(h, apiCode);
    // The camera's status must not outlive the error it explained.
    if (h) PropertyAccess::SetInt(h, STATUS_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, 0, DEFAULT_COMMAND_TIMEOUT);
  } catch (...) {
    // Storing never fails towards the caller.
  }
}
