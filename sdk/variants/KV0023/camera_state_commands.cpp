#include "KV0023/camera_state_commands.h"

#include <vector>

#include "KV0023/camera_state_datasets.h"
#include "KV0023/little_endian.h"
#include "core/sdk_errors.h"
#include "image/caught.h"
#include "image/vendor_transfer.h"
#include "params/param_generic.h"

using NsSDK::SDKErr;
using commands::RunVendorTransfer;

namespace variants::kv0023 {
namespace {

constexpr uint16_t OP_PROP_DESC_ALL = 0x902B, OP_SEARCH_DESC_ALL = 0x9050, OP_SEARCH_SET = 0x9051,
                   OP_SEARCH_GET = 0x9052, OP_CAMERA_EVENT = 0x9060;

SDKErr ReadDataset(CCommand& command, CPTPCommand& ptp, uint16_t op, std::vector<uint8_t>& buffer, size_t& received) {
  return RunVendorTransfer(ptp, command.GetSessionHandle(),
                           {op, QLN_PTP_DATA_DIR_FROM_CAMERA, {}, buffer.data(), buffer.size()}, &received);
}

SDKErr SendDataset(CCommand& command, CPTPCommand& ptp, uint16_t op, std::vector<uint8_t>& data) {
  return RunVendorTransfer(ptp, command.GetSessionHandle(), {op, QLN_PTP_DATA_DIR_TO_CAMERA, {}, data.data(), data.size()});
}

// Both description reads: parsed only after the whole transfer succeeded.
SDKErr ReadDescriptions(CCommand& command, CPTPCommand& ptp, uint16_t op, SDK_PropDescAll& out) {
  std::vector<uint8_t> buffer(kDescSize, 0);
  size_t received = 0;
  const SDKErr e = ReadDataset(command, ptp, op, buffer, received);
  return e != 0 ? e : ReadPropDescriptions(buffer.data(), received, out);
}

}  // namespace
}  // namespace variants::kv0023

using namespace variants::kv0023;

// ---- camera event ----

SDKErr CCameraCommandCameraEvent::CheckParameter() { return CheckWith(*this, sdkCameraEventData != nullptr); }

SDKErr CCameraCommandCameraEvent::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API ? Exec_SetCameraEvent(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCameraEvent::Exec_SetCameraEvent(CPTPCommand& ptp) {
  std::vector<uint8_t> data = BuildCameraEvent(*sdkCameraEventData);
  return SendDataset(*this, ptp, OP_CAMERA_EVENT, data);
}

// ---- position ----

SDKErr CCameraCommandGPSInfo::CheckParameter() { return pGPSInfo ? sdkerr::kOk : sdkerr::kNullArgument; }

SDKErr CCameraCommandGPSInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  return GetApiNumber() == API ? ExecSetGPSInfo() : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGPSInfo::ExecSetGPSInfo() {
  std::vector<char> text = JoinPosition(*pGPSInfo);
  CParamForSetStr setter(GetApiNumber(), GetCameraHandle(), PROPERTY, QLN_PTP_DATA_TYPE_STRING);
  SDKErr e = setter.InitializeCommonAPI(nullptr);
  if (e != 0) return e;
  setter.SetApiParam(text.data());
  return commands::Caught([&] { NsSDK::RaiseIf(setter.SetParamFunc()); });
}

// ---- search modes ----

SDKErr CCameraCommandSearchMode::CheckParameter() {
  return CheckWith(*this, GetApiNumber() == API_DESC ? pPropDescAll != nullptr : pSearchDataAll != nullptr);
}

SDKErr CCameraCommandSearchMode::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  switch (GetApiNumber()) {
    case API_DESC: return Exec_GetSearchModeDescAll(ptp);
    case API_SET: return Exec_SetSearchModeAll(ptp);
    case API_GET: return Exec_GetSearchModeAll(ptp);
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandSearchMode::Exec_GetSearchModeDescAll(CPTPCommand& ptp) {
  return ReadDescriptions(*this, ptp, OP_SEARCH_DESC_ALL, *pPropDescAll);
}

SDKErr CCameraCommandSearchMode::Exec_SetSearchModeAll(CPTPCommand& ptp) {
  std::vector<uint8_t> data;
  const SDKErr e = BuildSearchValues(*pSearchDataAll, data);
  return e != 0 ? e : SendDataset(*this, ptp, OP_SEARCH_SET, data);
}

SDKErr CCameraCommandSearchMode::Exec_GetSearchModeAll(CPTPCommand& ptp) {
  std::vector<uint8_t> buffer(kSearchSize, 0);
  size_t received = 0;
  const SDKErr e = ReadDataset(*this, ptp, OP_SEARCH_GET, buffer, received);
  return e != 0 ? e : ReadSearchValues(buffer.data(), received, *pSearchDataAll);
}

// ---- all property descriptions ----

SDKErr CCameraCommandDevicePropDescAll::CheckParameter() { return CheckWith(*this, pPropDescAll != nullptr); }

SDKErr CCameraCommandDevicePropDescAll::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  return GetApiNumber() == API ? Exec_GetDevicePropDescAll(ptp) : sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandDevicePropDescAll::Exec_GetDevicePropDescAll(CPTPCommand& ptp) {
  return ReadDescriptions(*this, ptp, OP_PROP_DESC_ALL, *pPropDescAll);
}
