#include "playback/playback_commands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/family_tables.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "image/caught.h"
#include "image/vendor_transfer.h"
#include "playback/card_slot.h"

using NsSDK::SDKErr;
using namespace commands;

namespace {
constexpr uint32_t kTransferTimeoutMs = 60000;
constexpr uint32_t kAllFormats = 0xFFFFFFFF;

SDKErr OwnCheck(CCommand& command, bool present) {
  const SDKErr e = command.CCommand::CheckParameter();
  return e != 0 ? e : (present ? sdkerr::kOk : sdkerr::kNullArgument);
}
}  // namespace

// ---- media information ----

SDKErr CCameraCmmandGetPlayBackMediaInfo::CheckParameter() { return OwnCheck(*this, plObjectCount != nullptr); }

SDKErr CCameraCmmandGetPlayBackMediaInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? Exec_GetPlayBackMediaInfo(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCmmandGetPlayBackMediaInfo::Exec_GetPlayBackMediaInfo(CPTPCommand& ptp) {
  // With a handle array, the count going in is taken as the array's capacity (it holds the count the
  // caller's size query returned); the camera's count may have grown since.
  const long capacityIn = *plObjectCount;
  std::vector<uint32_t> ids;
  SDKErr e = Caught([&] { GetStorageIDs(ptp, ids); });
  if (e != 0) return e;
  if (lCategory < 1 || lCategory > 3) return sdkerr::kInvalidOperation;
  bool found = false;
  uint32_t storage = 0;
  for (uint32_t id : ids) {
    _QLN_PTP_STORAGE_INFO info{};
    e = Caught([&] { GetStorageInfo(ptp, id, &info); });
    if (e != 0) return e;
    if (StorageTextNamesSlot(info.StorageDescription, lCategory) || StorageTextNamesSlot(info.VolumeLabel, lCategory)) {
      found = true;
      storage = id;
      break;
    }
  }
  if (!found) return sdkerr::kInvalidOperation;
  long count = 0;
  e = Caught([&] { GetNumObjects(ptp, storage, &count); });
  if (e != 0) return e;
  *plObjectCount = count;
  if (!plHandles) return sdkerr::kOk;
  // The camera's count sizes the list; it is bounded before anything is allocated.
  long limit = std::clamp<long>(count, 0, MAX_OBJECT_HANDLES);
  if (capacityIn > 0) limit = std::min(limit, capacityIn);
  const uint32_t wanted = static_cast<uint32_t>(limit);
  std::vector<uint32_t> handles(wanted);
  uint32_t got = wanted;
  e = ptp.GetObjectHandles(GetSessionHandle(), storage, kAllFormats, handles.data(), &got, GetCmdTimeout());
  if (e != 0) return e;
  got = std::min(got, wanted);
  for (uint32_t i = 0; i < got; ++i) plHandles[i] = static_cast<long>(handles[i]);
  *plObjectCount = got;
  return sdkerr::kOk;
}

// ---- object information ----

SDKErr CCameraCommandGetPlayBackObjectInfo::CheckParameter() { return OwnCheck(*this, pInfo != nullptr); }

SDKErr CCameraCommandGetPlayBackObjectInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? Exec_GetPlayBackObjectInfo(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetPlayBackObjectInfo::Exec_GetPlayBackObjectInfo(CPTPCommand& ptp) {
  const bool wide = core::Family().wideObjectInfo;
  std::vector<uint8_t> buffer(wide ? kWideObjectInfoBufferSize : kObjectInfoBufferSize);
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_GET_OBJECT_INFO_BY_HANDLE, QLN_PTP_DATA_DIR_FROM_CAMERA,
                                      {static_cast<uint32_t>(lObjectHandle)}, buffer.data(), buffer.size()},
                                     &received);
  if (e != 0) return e;
  // A dataset cut short is a camera fault, not a record of zeros. A wide family's caller passes the
  // longer record.
  if (wide)
    return ParseWidePlaybackObjectInfo(buffer.data(), received,
                                       *reinterpret_cast<ZSDK_PlayBackObjectInformationWide*>(pInfo))
               ? sdkerr::kOk
               : sdkerr::kInternal;
  return ParsePlaybackObjectInfo(buffer.data(), received, *pInfo) ? sdkerr::kOk : sdkerr::kInternal;
}

// ---- thumbnail ----

SDKErr CCameraCommandGetPlayBackThumb::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (pData == nullptr || lSize == 0) return sdkerr::kNullArgument;
  return lSize < 0 ? sdkerr::kOutOfRange : sdkerr::kOk;  // a capacity below zero, before any transfer
}

SDKErr CCameraCommandGetPlayBackThumb::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? Exec_GetPlayBackThumb(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetPlayBackThumb::Exec_GetPlayBackThumb(CPTPCommand& ptp) {
  uint32_t size = static_cast<uint32_t>(lSize);
  const SDKErr e = ptp.GetThumb(GetSessionHandle(), static_cast<uint32_t>(lObjectHandle), &size, pData, kTransferTimeoutMs);
  if (e != 0) return e;
  lSize = size;
  return sdkerr::kOk;
}

// ---- partial object ----

SDKErr CCameraCommandGetPlayBackPartialObject::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (plSize == nullptr || pData == nullptr) return sdkerr::kNullArgument;
  return *plSize < 0 ? sdkerr::kOutOfRange : sdkerr::kOk;  // a capacity below zero, before any transfer
}

SDKErr CCameraCommandGetPlayBackPartialObject::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API_CODE ? Exec_GetPlayBackPatialObject(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetPlayBackPartialObject::Exec_GetPlayBackPatialObject(CPTPCommand& ptp) {
  const uint32_t capacity = static_cast<uint32_t>(*plSize);
  uint32_t params[4] = {static_cast<uint32_t>(lObjectHandle), static_cast<uint32_t>(lSecond),
                        static_cast<uint32_t>(lThird), capacity};
  uint32_t responseParams[1] = {};
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_GET_PARTIAL_OBJECT, QLN_PTP_DATA_DIR_FROM_CAMERA,
                                      {params[0], params[1], params[2], params[3]}, pData, capacity, responseParams, 1},
                                     &received);
  if (e != 0) return e;
  *plSize = static_cast<long>(received);
  return sdkerr::kOk;
}
