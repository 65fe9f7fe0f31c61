#include "KV0023/object_transfer_commands.h"

#include <cstring>
#include <vector>

#include "KV0023/little_endian.h"
#include "KV0023/object_transfer_datasets.h"
#include "core/sdk_errors.h"
#include "image/caught.h"
#include "image/vendor_transfer.h"

using NsSDK::SDKErr;
using commands::Caught;
using commands::RunVendorTransfer;
using commands::VendorTransfer;

namespace variants::kv0023 {
namespace {

constexpr uint16_t OP_SEND_OBJECT_INFO = 0x900C, OP_SEND_OBJECT = 0x900D, OP_SEND_PARTIAL_OBJECT = 0x901D;
constexpr uint16_t OP_COUNT_BY_DATE = 0x9053, OP_OBJECT_INFO = 0x9054, OP_THUMB = 0x9055, OP_PARTIAL_OBJECT = 0x9056;
constexpr uint32_t kAllStorages = 0xFFFFFFFF;

uint32_t Low32(long v) { return static_cast<uint32_t>(v); }

// Reads into the caller's buffer of *size bytes; the bytes received replace *size.
SDKErr ReadIntoCaller(CCommand& command, CPTPCommand& ptp, uint16_t op, std::initializer_list<uint32_t> params,
                      void* data, long* size) {
  if (*size < 0) return sdkerr::kOutOfRange;
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(ptp, command.GetSessionHandle(),
                                     {op, QLN_PTP_DATA_DIR_FROM_CAMERA, params, static_cast<uint8_t*>(data),
                                      static_cast<size_t>(*size)},
                                     &received);
  if (e == 0) *size = static_cast<long>(received);
  return e;
}

}  // namespace
}  // namespace variants::kv0023

using namespace variants::kv0023;

// ---- extension object reads ----

SDKErr CCameraCommandExtensionReadImage::CheckParameter() {
  switch (GetApiNumber()) {
    case API_INFO: return CheckWith(*this, pImgInfoArray != nullptr);
    case API_THUMB: return CheckWith(*this, pData != nullptr && plDataSize != nullptr);
    case API_PARTIAL: return CheckWith(*this, pData != nullptr && plDataSize != nullptr);
    default: return CCommand::CheckParameter();
  }
}

SDKErr CCameraCommandExtensionReadImage::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  switch (GetApiNumber()) {
    case API_INFO: return Exec_GetExtensionObjectInfo(ptp);
    case API_THUMB: return Exec_GetExtensionThumb(ptp);
    case API_PARTIAL: return Exec_GetExtensionPartialObject(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandExtensionReadImage::Exec_GetExtensionObjectInfo(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(kExtensionInfoSize);
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_OBJECT_INFO, QLN_PTP_DATA_DIR_FROM_CAMERA, {Low32(hImage)}, buffer.data(),
                                      buffer.size()},
                                     &received);
  if (e != 0) return e;
  // The record is written once the dataset is read.
  SDK_ExtensionObjectInfo info;
  const SDKErr parsed = ReadExtensionObjectInfo(buffer.data(), received, hImage, info);
  if (parsed == 0) std::memcpy(pImgInfoArray, &info, sizeof info);
  return parsed;
}

SDKErr CCameraCommandExtensionReadImage::Exec_GetExtensionThumb(CPTPCommand& ptp) {
  return ReadIntoCaller(*this, ptp, OP_THUMB, {Low32(hImage)}, pData, plDataSize);
}

SDKErr CCameraCommandExtensionReadImage::Exec_GetExtensionPartialObject(CPTPCommand& ptp) {
  return ReadIntoCaller(*this, ptp, OP_PARTIAL_OBJECT,
                        {Low32(hImage), Low32(lOffset1), Low32(*plDataSize), Low32(lOffset2)}, pData, plDataSize);
}

// ---- counts and handles ----

SDKErr CCameraCommandGetSpecifiedObjectCount::CheckParameter() { return CheckWith(*this, plCount != nullptr); }

SDKErr CCameraCommandGetSpecifiedObjectCount::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() != API) return sdkerr::kInvalidOperation;
  return Caught([&] { GetNumObjects(ptp, kAllStorages, plCount); });
}

SDKErr CCameraCommandGetSpecifiedObjectHandles::CheckParameter() {
  return CheckWith(*this, plHandleArray != nullptr && plCount != nullptr);
}

SDKErr CCameraCommandGetSpecifiedObjectHandles::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() != API) return sdkerr::kInvalidOperation;
  if (*plCount < 0) return sdkerr::kOutOfRange;
  // Slots the camera does not fill stay 0.
  std::vector<uint32_t> handles(static_cast<size_t>(*plCount), 0);
  const SDKErr e = Caught([&] { GetObjectHandles(ptp, kAllStorages, handles.data(), Low32(*plCount)); });
  if (e != 0) return e;
  for (size_t i = 0; i < handles.size(); ++i) plHandleArray[i] = static_cast<long>(handles[i]);
  return sdkerr::kOk;
}

SDKErr CCameraCommandSpecifiedObjectCountGroupByDate::CheckParameter() {
  return CheckWith(*this, pSdkObjCntByDateAll != nullptr);
}

SDKErr CCameraCommandSpecifiedObjectCountGroupByDate::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() != API) return sdkerr::kInvalidOperation;
  if (lCount <= 0 || lCount > static_cast<long>(kByDateRecords)) lCount = kByDateRecords;
  std::vector<uint8_t> buffer(kByDateSize, 0);
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_COUNT_BY_DATE, QLN_PTP_DATA_DIR_FROM_CAMERA, {Low32(lOffset), Low32(lCount)},
                                      buffer.data(), buffer.size()},
                                     &received);
  if (e != 0) return e;
  return ReadObjectCountsByDate(buffer.data(), received, static_cast<size_t>(lCount), *pSdkObjCntByDateAll);
}

// ---- files sent to the camera ----

SDKErr CCameraCommandFSendObjectInfo::CheckParameter() {
  const SDKErr e = CheckWith(*this, pFileName != nullptr);
  if (e != 0) return e;
  // The name's count byte holds its characters and the terminator.
  return strnlen(pFileName, kMaxSendNameLength + 1) > kMaxSendNameLength ? sdkerr::kOutOfRange : sdkerr::kOk;
}

SDKErr CCameraCommandFSendObjectInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() != API) return sdkerr::kInvalidOperation;
  std::vector<uint8_t> data = BuildSendObjectInfo(Low32(lObjectFormat), Low32(lObjectSize), pFileName);
  uint32_t response[3] = {};
  return RunVendorTransfer(ptp, GetSessionHandle(),
                           {OP_SEND_OBJECT_INFO, QLN_PTP_DATA_DIR_TO_CAMERA, {0, 0}, data.data(), data.size(), response, 3});
}

SDKErr CCameraCommandFSendObject::CheckParameter() { return CheckWith(*this, plDataSize != nullptr && pData != nullptr); }

SDKErr CCameraCommandFSendObject::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() != API) return sdkerr::kInvalidOperation;
  if (*plDataSize < 0) return sdkerr::kOutOfRange;
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_SEND_OBJECT, QLN_PTP_DATA_DIR_TO_CAMERA, {}, static_cast<uint8_t*>(pData),
                                      static_cast<size_t>(*plDataSize)});
  return e;
}

SDKErr CCameraCommandFSendPartialObject::CheckParameter() {
  return CheckWith(*this, plDataSize != nullptr && pData != nullptr);
}

SDKErr CCameraCommandFSendPartialObject::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (GetApiNumber() != API) return sdkerr::kInvalidOperation;
  if (*plDataSize < 0) return sdkerr::kOutOfRange;
  uint32_t response[1] = {};
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_SEND_PARTIAL_OBJECT, QLN_PTP_DATA_DIR_TO_CAMERA, {Low32(lOffset), Low32(*plDataSize)},
                                      static_cast<uint8_t*>(pData), static_cast<size_t>(*plDataSize), response, 1});
  if (e == 0) *plDataSize = static_cast<long>(response[0]);
  return e;
}
