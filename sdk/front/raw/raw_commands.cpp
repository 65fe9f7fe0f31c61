#include "raw/raw_commands.h"

#include <climits>
#include <cstring>

#include "core/camera_handle_data.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "raw/raw_object_info.h"
#include "raw/raw_settings_blob.h"

using NsSDK::SDKErr;

namespace {

constexpr uint16_t kOpGetDevicePropValue = 0x1015;
constexpr uint16_t kOpSetDevicePropValue = 0x1016;
constexpr uint16_t kOpSendObjectInfo = 0x900C;
constexpr uint16_t kOpSendObject = 0x900D;
constexpr uint32_t kRawSettingsProperty = 0xD185;

// One vendor operation with a data phase; `size` in is the room or the amount, out what moved.
SDKErr Transfer(CPTPCommand& ptp, const void* session, uint16_t op, QLN_PTP_DATA_DIR dir, uint32_t* params,
                int paramCount, uint8_t* data, int* size, uint32_t timeout) {
  uint16_t response = 0;
  uint32_t responseParams[5] = {};
  int responseCount = 0;
  return ptp.VendorExtensionOperation(session, op, dir, params, paramCount, data, size, &response, responseParams,
                                      &responseCount, timeout);
}

}  // namespace

// ---- development settings ----

SDKErr CCameraCommandRAWSettings::CheckParameter() {
  if (!m_pRAWSettings) return sdkerr::kNullArgument;
  return CCommand::CheckParameter();
}

SDKErr CCameraCommandRAWSettings::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  SDKErr e = 22;
  if (GetApiNumber() == API_SET) e = ExecSetRAWSettings(ptp);
  if (GetApiNumber() == API_GET) e = ExecGetRAWSettings(ptp);
  if (e != 0) DEBUG_LOG_PRINTF("  CCameraCommandRAWSettings::CommandExec() Error catch result = %d", static_cast<int>(e));
  return e;
}

SDKErr CCameraCommandRAWSettings::ExecSetRAWSettings(CPTPCommand& ptp) {
  if (m_pRAWSettings->lStructVer != front::raw::STRUCT_VERSION) {
    DEBUG_LOG_PRINTF("  CCameraCommandRAWSettings::ExecSetRAWSettings() Error lStructVer(0x%08X)",
                     static_cast<unsigned>(m_pRAWSettings->lStructVer));
    return sdkerr::kOutOfRange;
  }
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return sdkerr::kNoHandle;
  front::raw::Blob blob{};
  if (SDKErr e = front::raw::EncodeRAWSettings(*m_pRAWSettings, blob)) return e;
  DEBUG_LOG_PRINTF("  RAW settings IOP code %.255s", m_pRAWSettings->IOPCode);
  uint32_t params[1] = {kRawSettingsProperty};
  int size = static_cast<int>(blob.size());
  return Transfer(ptp, data->m_hSession, kOpSetDevicePropValue, QLN_PTP_DATA_DIR_TO_CAMERA, params, 1, blob.data(),
                  &size, COMMAND_TIMEOUT);
}

SDKErr CCameraCommandRAWSettings::ExecGetRAWSettings(CPTPCommand& ptp) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return sdkerr::kNoHandle;
  front::raw::Blob blob{};
  uint32_t params[1] = {kRawSettingsProperty};
  int size = static_cast<int>(blob.size());
  if (SDKErr e = Transfer(ptp, data->m_hSession, kOpGetDevicePropValue, QLN_PTP_DATA_DIR_FROM_CAMERA, params, 1,
                          blob.data(), &size, COMMAND_TIMEOUT))
    return e;
  return front::raw::DecodeRAWSettings(blob, *m_pRAWSettings);
}

// ---- RAW file to the camera ----

SDKErr CCameraCommandSendRAWFromPC::CheckParameter() {
  if (!m_pData) return sdkerr::kNullArgument;
  // One transfer carries at most INT_MAX bytes; the object information's size field 32 bits.
  if (m_ulSize == 0 || m_ulSize > static_cast<unsigned long>(INT_MAX)) return sdkerr::kOutOfRange;
  return CCommand::CheckParameter();
}

SDKErr CCameraCommandSendRAWFromPC::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return sdkerr::kNoHandle;
  const void* session = data->m_hSession;

  DEBUG_LOG_PRINTF("SendObjectInfo()-IN");
  auto info = front::raw::RawObjectInfo(static_cast<uint32_t>(m_ulSize));
  uint32_t infoParams[3] = {0, 0, 0};
  int infoSize = static_cast<int>(info.size());
  SDKErr e = Transfer(ptp, session, kOpSendObjectInfo, QLN_PTP_DATA_DIR_TO_CAMERA, infoParams, 3, info.data(),
                      &infoSize, TRANSFER_TIMEOUT);
  DEBUG_LOG_PRINTF("SendObjectInfo()-OUT result=%d", static_cast<int>(e));
  if (e != 0) return e;
  DEBUG_LOG_PRINTF("SendObjectInfo()-OK");

  // The camera answers the object with events of its own; nobody may poll while it develops.
  ptp.ResetPtpEventCallback(session, GetCmdTimeout());
  data->m_PropList.StopCheckPropList();

  DEBUG_LOG_PRINTF("SendObject()-IN");
  int size = static_cast<int>(m_ulSize);
  uint32_t noParams[1] = {0};  // the transport wants an array even for no parameters
  e = Transfer(ptp, session, kOpSendObject, QLN_PTP_DATA_DIR_TO_CAMERA, noParams, 0, const_cast<uint8_t*>(m_pData), &size,
               TRANSFER_TIMEOUT);
  DEBUG_LOG_PRINTF("SendObject()-OUT result=%d", static_cast<int>(e));
  if (e != 0) return e;
  DEBUG_LOG_PRINTF("SendObject()-OK");
  return sdkerr::kOk;
}
