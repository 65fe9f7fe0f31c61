// The object-information read: a unit of its own, the modules' build (CPTPCommand::st_Reads).
#include "core/ptp_command.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

namespace core {

SDKErr ReadObjectInfo(CPTPCommand& ptp, const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                      uint32_t timeout) {
  if (object == 0 || !info) return sdkerr::kInvalidOperation;
  if (ptp.IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = ptp.Lib().QLN_PTP_GetObjectInfo(session, object, info, timeout);
  return e ? ptp.QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

}  // namespace core
