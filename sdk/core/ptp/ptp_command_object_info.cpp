// The object-information read: a unit of its own, which the front replaces with its build.
#include "core/ptp_command.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

SDKErr CPTPCommand::GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                                  uint32_t timeout) {
  if (object == 0 || !info) return 22;
  if (IsFailedSession(session)) return 25;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetObjectInfo(session, object, info, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : 0;
}
