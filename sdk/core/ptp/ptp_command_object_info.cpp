// The object-information read: a unit of its own, which the front replaces with its build.
#include "core/ptp_command.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

SDKErr CPTPCommand::GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                                  uint32_t timeout) {
  if (object == 0 || !info) return sdkerr::kInvalidOperation;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetObjectInfo(session, object, info, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}
