#include "media/backup_settings_command.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "image/camera_command_read_image.h"
#include "image/camera_state.h"
#include "image/object_info_dataset.h"
#include "image/vendor_transfer.h"

using NsSDK::SDKErr;
using namespace commands;

SDKErr CCameraCommandBackupSettings::CheckParameter() {
  if (IsSet() && !pBackup) return sdkerr::kNullArgument;
  // The size goes to the camera as 32 bits and bounds the read of the caller's buffer.
  if (IsSet() && (lSize < 0 || lSize > long{UINT32_MAX})) return sdkerr::kOutOfRange;
  if (IsGet() && !plSize) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandBackupSettings::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  RequireHandleData(*this);
  if (IsGet()) {
    // With a buffer, *plSize is the room the caller made after its size query; a backup that grew
    // since must not be read past it.
    const long room = *plSize;
    const SDKErr e = ExecGetBackupSettingsInfo(ptp);
    if (e != 0 || !pBackup) return e;
    if (*plSize > room) return sdkerr::kOutOfRange;
    return ExecGetBackupSettings(ptp);
  }
  if (IsSet()) {
    const SDKErr e = ExecSetBackupSettingsInfo(ptp);
    return e != 0 ? e : ExecSetBackupSettings(ptp);
  }
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandBackupSettings::ExecGetBackupSettingsInfo(CPTPCommand& ptp) {
  RequireHandleData(*this);
  _QLN_PTP_OBJECT_INFO info{};
  size_t received = 0;
  const SDKErr e = RunVendorTransfer(
      ptp, GetSessionHandle(),
      {OP_GET_OBJECT_INFO, QLN_PTP_DATA_DIR_FROM_CAMERA, {0}, reinterpret_cast<uint8_t*>(&info), sizeof info},
      &received);
  if (e != 0) return e;
  // The dataset's fixed fields have the record's offsets; a dataset too short for the size is refused.
  if (received < offsetof(_QLN_PTP_OBJECT_INFO, ThumbFormat)) return sdkerr::kInternal;
  *plSize = info.ObjectCompressedSize;
  return sdkerr::kOk;
}

SDKErr CCameraCommandBackupSettings::ExecGetBackupSettings(CPTPCommand& ptp) {
  RequireHandleData(*this);
  // The transfer cuts what does not fit, so the block is read with one byte to spare: a block that
  // grew since its size was announced is refused, not handed over cut as if it were whole.
  const size_t announced = static_cast<size_t>(*plSize);
  std::vector<uint8_t> block(announced + 1);
  size_t received = 0;
  const SDKErr e =
      RunVendorTransfer(ptp, GetSessionHandle(),
                        {OP_GET_OBJECT, QLN_PTP_DATA_DIR_FROM_CAMERA, {0}, block.data(), block.size()}, &received);
  if (e != 0) return TransferError(e);
  if (received > announced) return sdkerr::kOutOfRange;
  std::copy_n(block.begin(), received, pBackup);
  *plSize = static_cast<long>(received);
  return sdkerr::kOk;
}

SDKErr CCameraCommandBackupSettings::ExecSetBackupSettingsInfo(CPTPCommand& ptp) {
  RequireHandleData(*this);
  _QLN_PTP_OBJECT_INFO info{};
  info.ObjectFormat = BACKUP_OBJECT_FORMAT;
  info.ObjectCompressedSize = static_cast<uint32_t>(lSize);
  std::vector<uint8_t> dataset = EncodeObjectInfo(info);
  uint32_t response[3] = {};
  return RunVendorTransfer(ptp, GetSessionHandle(),
                           {OP_SEND_OBJECT_INFO, QLN_PTP_DATA_DIR_TO_CAMERA, {0, 0}, dataset.data(), dataset.size(),
                            response, 3});
}

SDKErr CCameraCommandBackupSettings::ExecSetBackupSettings(CPTPCommand& ptp) {
  RequireHandleData(*this);
  return RunVendorTransfer(ptp, GetSessionHandle(),
                           {OP_SEND_OBJECT, QLN_PTP_DATA_DIR_TO_CAMERA, {0}, pBackup, static_cast<uint32_t>(lSize)});
}
