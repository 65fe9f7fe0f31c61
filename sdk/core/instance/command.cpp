#include "core/command.h"

#include "core/family_tables.h"
#include "core/get_error_number.h"
#include "core/property_access.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"

namespace {
// Fails with 6 when the request has no session.
const void* SessionOrRaise(CCommonAPI& request) {
  const void* session = request.GetSessionHandle();
  if (!session) NsSDK::Raise(sdkerr::kNoHandle);
  return session;
}
}  // namespace

void CCommand::GetStorageIDs(CPTPCommand& ptp, std::vector<uint32_t>& ids) {
  ids.clear();
  const void* session = SessionOrRaise(*this);
  uint32_t found[256] = {};
  uint32_t count = 256;
  NsSDK::RaiseIf(ptp.GetStorageIDs(session, found, &count, GetCmdTimeout()));
  if (count > 256) count = 256;
  ids.assign(found, found + count);
}

void CCommand::GetStorageInfo(CPTPCommand& ptp, uint32_t storageId, _QLN_PTP_STORAGE_INFO* info) {
  const void* session = SessionOrRaise(*this);
  NsSDK::RaiseIf(ptp.GetStorageInfo(session, storageId, info, GetCmdTimeout()));
}

void CCommand::GetObjectInfo(CPTPCommand& ptp, uint32_t objectHandle, _QLN_PTP_OBJECT_INFO& info) {
  const void* session = SessionOrRaise(*this);
  NsSDK::RaiseIf(ptp.GetObjectInfo(session, objectHandle, &info, GetCmdTimeout()));
}

void CCommand::GetNumObjects(CPTPCommand& ptp, uint32_t storageId, long* count) {
  const void* session = SessionOrRaise(*this);
  uint32_t n = 0;
  NsSDK::RaiseIf(ptp.GetNumObjects(session, storageId, 0xFFFFFFFFu, &n, GetCmdTimeout()));
  if (n == 0 && !core::Family().emptyStorageCountsZero) NsSDK::Raise(sdkerr::kBadState);
  if (!count) NsSDK::Raise(sdkerr::kNullArgument);
  *count = n;
}

void CCommand::GetObjectHandles(CPTPCommand& ptp, uint32_t storageId, uint32_t* handles, uint32_t count) {
  const void* session = SessionOrRaise(*this);
  uint32_t n = count;
  NsSDK::RaiseIf(ptp.GetObjectHandles(session, storageId, 0xFFFFFFFFu, handles, &n, GetCmdTimeout()));
}

void CCommand::SetDevicePropInt(uint16_t code, QLN_PTP_DATA_TYPE type, long value) {
  NsSDK::RaiseIf(PropertyAccess::SetInt(m_hCamera, code, type, value, DEFAULT_COMMAND_TIMEOUT));
}

void CCommand::GetDevicePropInt(uint16_t code, QLN_PTP_DATA_TYPE type, long* value) {
  NsSDK::RaiseIf(PropertyAccess::GetInt(m_hCamera, code, type, value, DEFAULT_COMMAND_TIMEOUT));
}

// Before a call with a camera (not the close and the image reads, which must not disturb the
// transfer): the error status goes back to 0, and a lost link stops the call before its own work.
NsSDK::SDKErr CCameraCommandApiPreProcess::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (!core::Family().clearsErrorStatusBeforeCalls || GetCameraHandle() == nullptr) return sdkerr::kOk;
  const int api = GetApiNumber();
  if (api == CLOSE_API || api == IMAGE_INFO_API || api == IMAGE_API) return sdkerr::kOk;
  const NsSDK::SDKErr e = PropertyAccess::SetInt(GetCameraHandle(), CCameraGetErrorNumber::STATUS_PROPERTY,
                                                 QLN_PTP_DATA_TYPE_UINT16, 0, DEFAULT_COMMAND_TIMEOUT);
  const bool linkLost = e == sdkerr::kTransportUnknown || e == sdkerr::kTimeout || e == sdkerr::kTransportFatal;
  return linkLost ? e : sdkerr::kOk;
}
