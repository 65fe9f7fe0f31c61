// The front's build of the object-information read: a camera that is still writing an object
// answers Access Denied for a moment, so the read is repeated at once, six calls in all.
#include "core/ptp_command.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

namespace {
constexpr QLNPTPErr kAccessDenied = 0x200F;
constexpr int kCalls = 6;
}  // namespace

namespace front::ptp {

SDKErr ReadObjectInfo(CPTPCommand& ptp, const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                      uint32_t timeout) {
  if (object == 0 || !info) return sdkerr::kInvalidOperation;
  if (ptp.IsFailedSession(session)) return sdkerr::kTransportUnknown;
  QLNPTPErr e = ptp.Lib().QLN_PTP_GetObjectInfo(session, object, info, timeout);
  for (int call = 1; e == kAccessDenied && call < kCalls; ++call)
    e = ptp.Lib().QLN_PTP_GetObjectInfo(session, object, info, timeout);
  return e ? ptp.QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

namespace {
// Installed when the bundle loads, before any call can read.
[[maybe_unused]] const bool kInstalled = (CPTPCommand::st_Reads.objectInfo = &ReadObjectInfo, true);
}  // namespace

}  // namespace front::ptp
