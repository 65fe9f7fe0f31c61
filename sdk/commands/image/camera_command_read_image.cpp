#include "image/camera_command_read_image.h"

#include <cstring>

#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "image/camera_state.h"
#include "image/object_info_dataset.h"
#include "image/vendor_transfer.h"

using NsSDK::SDKErr;
using namespace commands;

namespace {
constexpr uint16_t kAssociationFormat = 0x3001;
constexpr uint32_t kAllObjects = 0xFFFFFFFF;
}  // namespace

SDKErr CCameraCommandReadImage::CheckParameter() {
  switch (GetApiNumber()) {
    case API_READ_IMAGE_INFO: return m_pImageInformation ? sdkerr::kOk : sdkerr::kNullArgument;
    case API_READ_IMAGE:
      if (!m_pData) return sdkerr::kNullArgument;
      return m_DataSize != 0 ? sdkerr::kOk : sdkerr::kOutOfRange;
    case API_READ_THUMBNAIL:
      // No check of its own; a null buffer is refused before any transfer all the same.
      return (m_pData && m_DataSize > 0) ? sdkerr::kOk : (m_pData ? sdkerr::kOutOfRange : sdkerr::kNullArgument);
    default: return sdkerr::kOk;
  }
}

SDKErr CCameraCommandReadImage::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  ImageObjectLock lock(hd);
  switch (GetApiNumber()) {
    case API_READ_IMAGE_INFO: return ExecReadImageInfo(ptp);
    case API_READ_IMAGE: m_Selector = 0; return ExecReadImage(ptp);
    case API_READ_THUMBNAIL: m_Selector = 1; return ExecReadImage(ptp);
    case API_DELETE_IMAGE: return ExecDeleteImage(ptp);
    case API_CLEAR_ALL_IMAGE: return ExecClearObject(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandReadImage::ExecReadImageInfo(CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  SDK_ImageInformation& info = *m_pImageInformation;
  std::memset(info.fileName, 0, sizeof info.fileName);
  info.format = SDK_IMAGEFORMAT_NONE;
  info.dataSize = info.imageHeight = info.imageWidth = info.bitDepth = 0;
  info.objectHandle = 0;
  SDKErr lastError = 0;
  for (;;) {
    const uint32_t head = m_Selector != 0 ? hd.GetTopThumbnailObj() : hd.GetTopImageObj();
    if (head == 0) return lastError;
    _QLN_PTP_OBJECT_INFO object{};
    const SDKErr e = ptp.GetObjectInfo(GetSessionHandle(), head, &object, GetCmdTimeout());
    if (e != 0) {
      hd.ImageObjPopFront();
      lastError = e;
      continue;
    }
    char name[sizeof info.fileName];
    std::memcpy(name, object.Filename, sizeof name);
    info.format = ImageFormatOf(head, name, sizeof name, m_Selector);
    std::memcpy(info.fileName, object.Filename, sizeof info.fileName);
    info.dataSize = object.ObjectCompressedSize;
    info.imageHeight = object.ImagePixHeight;
    info.imageWidth = object.ImagePixWidth;
    info.bitDepth = object.ImageBitDepth;
    info.objectHandle = head;
    return sdkerr::kOk;
  }
}

SDKErr CCameraCommandReadImage::ExecReadImage(CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  const bool thumbnail = m_Selector != 0;
  const uint32_t head = thumbnail ? hd.GetTopThumbnailObj() : hd.GetTopImageObj();
  if (head == 0) return sdkerr::kInvalidOperation;
  _QLN_PTP_OBJECT_INFO object{};
  SDKErr e = ptp.GetObjectInfo(GetSessionHandle(), head, &object, GetCmdTimeout());
  if (e != 0) return TransferError(e);
  if (m_DataSize < 0 || static_cast<unsigned long>(m_DataSize) < object.ObjectCompressedSize)
    return sdkerr::kOutOfRange;
  uint32_t size = static_cast<uint32_t>(m_DataSize);
  NotifyStartGetObject();
  e = ptp.GetObject(GetSessionHandle(), head, &size, m_pData, nullptr, READ_TIMEOUT);
  NotifyStopGetObject();
  if (e != 0) return TransferError(e);
  if (thumbnail) return sdkerr::kOk;
  // Only a picture received whole is taken off the camera; a folder never is.
  if (size != object.ObjectCompressedSize) {
    DEBUG_LOG_PRINTF("  CCameraCommandReadImage::ExecReadImage() short read %u of %u", size, object.ObjectCompressedSize);
    return sdkerr::kBadState;
  }
  if (object.ObjectFormat == kAssociationFormat) {
    hd.ImageObjPopFront();
    return sdkerr::kOk;
  }
  return TransferError(DeleteObject(ptp, head));
}

SDKErr CCameraCommandReadImage::DeleteObject(CPTPCommand& ptp, uint32_t handle) {
  CCameraHandleData& hd = RequireHandleData(*this);
  if (const uint32_t thumb = hd.GetTopThumbnailObj()) {
    const SDKErr e = ptp.DeleteObject(GetSessionHandle(), thumb, GetCmdTimeout());
    if (e != 0) return TransferError(e);
  }
  const SDKErr e = ptp.DeleteObject(GetSessionHandle(), handle, GetCmdTimeout());
  if (e != 0) return TransferError(e);
  hd.ImageObjPopFront();
  return sdkerr::kOk;
}

SDKErr CCameraCommandReadImage::ExecDeleteImage(CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  const uint32_t head = hd.GetTopImageObj();
  if (head == 0) return sdkerr::kBadState;
  return TransferError(DeleteObject(ptp, head));
}

SDKErr CCameraCommandReadImage::ExecClearObject(CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  const SDKErr e = ptp.DeleteObject(GetSessionHandle(), kAllObjects, GetCmdTimeout());
  if (e != 0) return TransferError(e);
  hd.ClearImageObj();
  return sdkerr::kOk;
}

// ---- write ----

SDKErr CCameraCommandWriteImage::CheckParameter() {
  switch (GetApiNumber()) {
    case API_WRITE_IMAGE_INFO:
      if (!m_pWriteImageInformation) return sdkerr::kNullArgument;
      if (m_pWriteImageInformation->format != SDK_IMAGEFORMAT_WRITE_OBJECT) return sdkerr::kOutOfRange;
      return m_pWriteImageInformation->dataSize < 1 ? sdkerr::kOutOfRange : sdkerr::kOk;
    case API_WRITE_IMAGE:
      if (!m_pData) return sdkerr::kNullArgument;
      return m_dataSize > 0 ? sdkerr::kOk : sdkerr::kOutOfRange;
    default: return sdkerr::kOk;
  }
}

SDKErr CCameraCommandWriteImage::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CCameraHandleData& hd = RequireHandleData(*this);
  ImageObjectLock lock(hd);
  switch (GetApiNumber()) {
    case API_WRITE_IMAGE_INFO: return ExecWriteImageInfo(ptp);
    case API_WRITE_IMAGE: return ExecWriteImage(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandWriteImage::ExecWriteImageInfo(CPTPCommand& ptp) {
  RequireHandleData(*this);
  const SDK_ImageInformation& rec = *m_pWriteImageInformation;
  _QLN_PTP_OBJECT_INFO object{};
  object.StorageID = 0;
  object.ObjectFormat = kWriteObjectFormat;
  object.ObjectCompressedSize = static_cast<uint32_t>(rec.dataSize);
  object.ImagePixHeight = static_cast<uint32_t>(rec.imageHeight);
  object.ImagePixWidth = static_cast<uint32_t>(rec.imageWidth);
  object.ImageBitDepth = static_cast<uint32_t>(rec.bitDepth);
  std::memcpy(object.Filename, rec.fileName, strnlen(rec.fileName, sizeof rec.fileName));
  std::vector<uint8_t> dataset = EncodeObjectInfo(object);
  uint32_t response[3] = {};
  const SDKErr e = RunVendorTransfer(ptp, GetSessionHandle(),
                                     {OP_SEND_OBJECT_INFO, QLN_PTP_DATA_DIR_TO_CAMERA, {0, 0}, dataset.data(),
                                      dataset.size(), response, 3, GetCmdTimeout()});
  if (e != 0) return e;
  m_pWriteImageInformation->objectHandle = response[2];
  return sdkerr::kOk;
}

SDKErr CCameraCommandWriteImage::ExecWriteImage(CPTPCommand& ptp) {
  RequireHandleData(*this);
  return RunVendorTransfer(ptp, GetSessionHandle(),
                           {OP_SEND_OBJECT, QLN_PTP_DATA_DIR_TO_CAMERA, {}, m_pData, static_cast<uint32_t>(m_dataSize)});
}
