#include "firmware/firmware_update_command.h"

#include <chrono>
#include <cstring>
#include <string>

#include <port/clock.h>

#include "core/camera_handle_data.h"
#include "core/command_init_exit.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "exposure/dataset_writer.h"
#include "firmware/firmware_header.h"
#include "image/camera_state.h"
#include "image/vendor_transfer.h"
#include "params/param_generic.h"
#include "params/session_commands.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

void CCameraCommandFirmwareVersionUp::BuildObjectInfo(int api, uint32_t size, uint8_t (&record)[OBJECT_INFO_SIZE]) {
  std::memset(record, 0, sizeof record);
  uint16_t format = 0;
  switch (api) {
    case API_BODY: format = 0xB802; break;
    case API_LENS: format = 0xC802; break;
    case API_TIME_CODE: format = 0xD802; break;
    case API_ACCESSORY: format = 0xE802; break;
    default: break;
  }
  settings::PutU16(record + 4, format);
  settings::PutU32(record + 8, size);
  const std::string name = settings::EncodePtpString("FUP_FILE.dat");
  std::memcpy(record + 52, name.data(), name.size());  // 1 + 13 units = 27 bytes
}

SDKErr CCameraCommandFirmwareVersionUp::CheckParameter() {
  if (!pData) return sdkerr::kNullArgument;
  if (lSize <= 0) return sdkerr::kOutOfRange;
  // The image must be a firmware file whose header is whole: nothing unknown goes to the camera.
  settings::FirmwareHeader header;
  return settings::ParseFirmwareHeader(pData, static_cast<size_t>(lSize), header);
}

SDKErr CCameraCommandFirmwareVersionUp::SendObjectInfo(CPTPCommand& ptp) {
  uint8_t record[OBJECT_INFO_SIZE];
  BuildObjectInfo(GetApiNumber(), static_cast<uint32_t>(lSize), record);
  commands::RequireHandleData(*this);
  uint32_t response[3] = {};
  commands::VendorTransfer t{OP_SEND_OBJECT_INFO, QLN_PTP_DATA_DIR_TO_CAMERA, {0, 0, 0}, record, sizeof record,
                             response, 3};
  t.timeoutMs = SEND_OBJECT_INFO_TIMEOUT;
  return commands::RunVendorTransfer(ptp, GetSessionHandle(), t);
}

SDKErr CCameraCommandFirmwareVersionUp::SendObject(CPTPCommand& ptp) {
  commands::RequireHandleData(*this);
  commands::VendorTransfer t{OP_SEND_OBJECT, QLN_PTP_DATA_DIR_TO_CAMERA, {}, pData, static_cast<size_t>(lSize)};
  t.timeoutMs = SEND_OBJECT_TIMEOUT;
  return commands::RunVendorTransfer(ptp, GetSessionHandle(), t);
}

SDKErr CCameraCommandFirmwareVersionUp::WaitFirmUpdate() {
  CPlatformDependent* platform = GetPlatformDependent();
  if (!platform || !platform->GetToolUtility()) return sdkerr::kBadState;
  const auto start = port::clock().now();
  for (;;) {
    long status = 0;
    GetDevicePropInt(PROP_STATUS, QLN_PTP_DATA_TYPE_UINT16, &status);
    if (status == STATUS_DONE) return sdkerr::kOk;
    if (status == STATUS_FAILED) return sdkerr::kInternal;
    if (port::clock().now() - start > std::chrono::seconds(STATUS_WAIT_SECONDS)) return sdkerr::kTimeout;
    platform->GetToolUtility()->Wait(STATUS_POLL_MS);
  }
}

SDKErr CCameraCommandFirmwareVersionUp::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  RaiseIf(SendObjectInfo(ptp));
  RaiseIf(ptp.ResetPtpEventCallback(GetSessionHandle(), GetCmdTimeout()));
  if (CCameraHandleData* data = commands::HandleDataOf(*this)) data->GetPropertyList().StopCheckPropList();
  RaiseIf(SendObject(ptp));
  RaiseIf(WaitFirmUpdate());
  CParamForSetInt power(GetApiNumber(), GetCameraHandle(), PROP_POWER, QLN_PTP_DATA_TYPE_UINT16);
  power.SetApiParam(DEVICE_PROP_POWER_OFF_VALUE);
  RaiseIf(power.InitializeCommonAPI(nullptr));
  RaiseIf(power.SetParamFunc());
  const auto dispose = CCommandInitExit::st_SessionHooks.disposeCameraHandle;
  RaiseIf(
      (dispose ? dispose : &CCommandOpenClose::DisposeCameraHandle)(ptp, GetCameraHandle(), GetPlatformDependent()));
  SetCameraHandle(nullptr);
  return sdkerr::kOk;
}
