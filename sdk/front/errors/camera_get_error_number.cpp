// The front's build of the error-number object: the front's SDK-to-public table (errors 0 to 75)
// and its wider set of errors mapped without asking the camera. Modules entered through the front
// record their errors through this object too.
#include "core/get_error_number.h"
#include "core/property_access.h"
#include "core/trace.h"
#include "errors/front_error_tables.h"

CGetErrorNumber* CCameraGetErrorNumber::Clone() {
  auto* copy = new CCameraGetErrorNumber(GetApiNumber(), GetCameraHandle());
  copy->SetPTPCommand(m_pPTPCommand);
  return copy;
}

int CCameraGetErrorNumber::SDKErrToCameraErr(NsSDK::SDKErr e) { return front::SdkToCameraErr(e); }

void CCameraGetErrorNumber::GetDevicePropertyErrorStatus(ZSDK_CameraHandle h, int apiCode) {
  long status = 0;
  const NsSDK::SDKErr err =
      PropertyAccess::GetInt(h, STATUS_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, &status, DEFAULT_COMMAND_TIMEOUT);
  if (err != 0) {
    SetErrorNumber(h, apiCode, SDKErrToCameraErr(err));
    return;
  }
  SetErrorNumber(h, apiCode, front::CameraStatusToCameraErr(status));
}

void CCameraGetErrorNumber::SetErrorCode(ZSDK_CameraHandle h, int apiCode, NsSDK::SDKErr e) {
  try {
    if (front::IsMappedByTable(e))
      SetErrorNumber(h, apiCode, SDKErrToCameraErr(e));
    else
      GetDevicePropertyErrorStatus(h, apiCode);
    if (h) PropertyAccess::SetInt(h, STATUS_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, 0, DEFAULT_COMMAND_TIMEOUT);
  } catch (...) {
    // Recording an error never fails towards the caller.
  }
}
