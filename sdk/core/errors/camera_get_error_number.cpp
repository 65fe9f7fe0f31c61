#include <algorithm>

#include "core/error_tables.h"
#include "core/family_tables.h"
#include "core/get_error_number.h"
#include "core/property_access.h"
#include "core/trace.h"

CGetErrorNumber* CCameraGetErrorNumber::Clone() {
  auto* copy = new CCameraGetErrorNumber(GetApiNumber(), GetCameraHandle());
  copy->SetPTPCommand(m_pPTPCommand);
  return copy;
}

int CCameraGetErrorNumber::SDKErrToCameraErr(NsSDK::SDKErr e) {
  const std::span<const SDKErrAndCameraErr> family = core::Family().publicErrors;
  for (const SDKErrAndCameraErr& row : family.empty() ? std::span(SDKErrAndCameraErrTbl) : family)
    if (static_cast<NsSDK::SDKErr>(row.sdkErr) == e) return row.cameraErr;
  return 0;
}

bool CCameraGetErrorNumber::MappedByTable(NsSDK::SDKErr e) {
  const std::span<const int32_t> family = core::Family().errorsByTable;
  if (family.empty()) return IsDirectlyMappedSDKErr(e);
  return (e >= 1 && e <= kLastErrorByTable) ||
         std::find(family.begin(), family.end(), static_cast<int32_t>(e)) != family.end();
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
    if (MappedByTable(e))
      SetErrorNumber(h, apiCode, SDKErrToCameraErr(e));
    else
      GetDevicePropertyErrorStatus(h, apiCode);
    // The camera's status must not outlive the error it explained (a family that clears it before
    // every call leaves it for the next call to clear).
    if (h && !core::Family().clearsErrorStatusBeforeCalls)
      PropertyAccess::SetInt(h, STATUS_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, 0, DEFAULT_COMMAND_TIMEOUT);
  } catch (...) {
    // Storing never fails towards the caller.
  }
}
