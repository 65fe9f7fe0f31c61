#include "core/property_access.h"

#include "core/handle_data.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"

namespace PropertyAccess {
namespace {
struct Target {
  const void* session = nullptr;
  CPTPCommand* ptp = nullptr;
};

NsSDK::SDKErr Find(ZSDK_CameraHandle handle, Target& t) {
  CHandleData* data = CHandleData::GetHandleData(handle);
  if (!data || !data->m_hSession) return sdkerr::kNoHandle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk) return sdkerr::kInternal;
  t.session = data->m_hSession;
  t.ptp = &sdk->GetPTPCommand();
  return sdkerr::kOk;
}
}  // namespace

NsSDK::SDKErr GetInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long* value,
                     uint32_t timeout) {
  if (!value) return sdkerr::kNullArgument;
  Target t;
  if (NsSDK::SDKErr e = Find(handle, t)) return e;
  int32_t received = 0;
  const NsSDK::SDKErr e = t.ptp->GetDeviceProperty(t.session, code, type, reinterpret_cast<GET_DEVICE_PROP_DATA>(&received),
                                                   sizeof received, timeout);
  if (e) return e;  // a failed read leaves the caller's value alone
  switch (type) {
    case QLN_PTP_DATA_TYPE_INT8: *value = static_cast<int8_t>(received); break;
    case QLN_PTP_DATA_TYPE_UINT8: *value = static_cast<uint8_t>(received); break;
    case QLN_PTP_DATA_TYPE_INT16: *value = static_cast<int16_t>(received); break;
    case QLN_PTP_DATA_TYPE_UINT16: *value = static_cast<uint16_t>(received); break;
    default: *value = received; break;
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr SetInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long value,
                     uint32_t timeout) {
  Target t;
  if (NsSDK::SDKErr e = Find(handle, t)) return e;
  return t.ptp->SetDeviceProperty(t.session, code, type, static_cast<SET_DEVICE_PROP_DATA>(value), timeout);
}
}  // namespace PropertyAccess
