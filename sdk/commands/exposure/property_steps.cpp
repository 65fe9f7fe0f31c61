#include "exposure/property_steps.h"

#include "core/camera_handle_data.h"
#include "core/sdk_errors.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "image/vendor_transfer.h"
#include "params/param_generic.h"

namespace settings {

using NsSDK::SDKErr;

SDKErr SetIntParam(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long value) {
  CCameraParamForSetInt param(api, handle, code, type);
  param.SetApiParam(value);
  const SDKErr bound = param.InitializeCommonAPI(nullptr);
  if (bound != 0) return bound;
  return commands::Caught([&] { NsSDK::RaiseIf(param.SetParamFunc()); });
}

SDKErr GetIntParam(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long* out) {
  CParamForGetInt param(api, handle, code, type);
  param.GetApiParam(out);
  const SDKErr bound = param.InitializeCommonAPI(nullptr);
  if (bound != 0) return bound;
  return commands::Caught([&] { NsSDK::RaiseIf(param.GetParamFunc()); });
}

SDKErr GetStrParam(int api, ZSDK_CameraHandle handle, uint16_t code, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return sdkerr::kNullArgument;
  buffer[0] = '\0';
  CParamForGetStr param(api, handle, code, QLN_PTP_DATA_TYPE_STRING);
  param.GetApiParam(buffer, size);
  const SDKErr bound = param.InitializeCommonAPI(nullptr);
  SDKErr e = bound;
  if (e == 0) e = commands::Caught([&] { NsSDK::RaiseIf(param.GetParamFunc()); });
  buffer[size - 1] = '\0';
  return e;
}

SDKErr SetStrParam(int api, ZSDK_CameraHandle handle, uint16_t code, char* text) {
  CParamForSetStr param(api, handle, code, QLN_PTP_DATA_TYPE_STRING);
  param.SetApiParam(text);
  const SDKErr bound = param.InitializeCommonAPI(nullptr);
  if (bound != 0) return bound;
  return commands::Caught([&] { NsSDK::RaiseIf(param.SetParamFunc()); });
}

void WriteAndRecord(CCommand& command, uint16_t code, QLN_PTP_DATA_TYPE type, long value) {
  CCameraHandleData& data = commands::RequireHandleData(command);
  command.SetDevicePropInt(code, type, value);
  data.GetPropertyList().ModifyPropData(code, static_cast<int>(value), 0);
}

SDKErr ReadDataset(CCommand& command, CPTPCommand& ptp, uint16_t code, uint8_t* buffer, size_t capacity,
                   size_t* received, uint32_t timeoutMs) {
  commands::VendorTransfer t{commands::OP_GET_DEVICE_PROP_VALUE, QLN_PTP_DATA_DIR_FROM_CAMERA, {code}, buffer, capacity};
  t.timeoutMs = timeoutMs;
  return commands::RunVendorTransfer(ptp, command.GetSessionHandle(), t, received);
}

SDKErr WriteDataset(CCommand& command, CPTPCommand& ptp, uint16_t code, const uint8_t* data, size_t size,
                    uint32_t timeoutMs) {
  commands::VendorTransfer t{commands::OP_SET_DEVICE_PROP_VALUE, QLN_PTP_DATA_DIR_TO_CAMERA, {code},
                             const_cast<uint8_t*>(data), size};
  t.timeoutMs = timeoutMs;
  return commands::RunVendorTransfer(ptp, command.GetSessionHandle(), t);
}

}  // namespace settings
