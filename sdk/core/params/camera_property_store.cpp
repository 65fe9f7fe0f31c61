// The store half of the camera property list: reset expansion (the module's side of the change
// notice), pending-value replacement, entry removal and the direct property read. The polling half
// (threads, passes, the change-list read, adding entries) is a unit of its own so the front can
// link its build instead.
#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/sdk_errors.h"
#include "params/list_lock.h"
#include "params/param_generic.h"
#include "params/prop_data.h"
#include "params/reset_tables.h"

namespace {
bool IsRefusedProperty(NsSDK::SDKErr e) { return e == sdkerr::kPtpPropNotSupported || e == sdkerr::kPtpDeviceBusy; }
}  // namespace

NsSDK::SDKErr CCameraPropertyList::ResetCamera(ZSDK_CameraHandle handle, const PropList* table, int rows,
                                               PropData* out) {
  int filled = 0;
  for (int i = 0; i < rows; ++i) {
    PropData entry{table[i].code, 0, 0};
    if (table[i].type != QLN_PTP_DATA_TYPE_STRING) {
      long value = 0;
      const NsSDK::SDKErr err = GetDevicePropInt(handle, table[i].code, table[i].type, &value);
      if (IsRefusedProperty(err)) continue;
      if (err != 0) return err;
      entry.value = static_cast<int32_t>(value);
    }
    if (params::IsSelectorKeyed(entry.code)) {
      long selector = 0;
      const NsSDK::SDKErr err = GetDevicePropInt(handle, params::kSelectorProperty, QLN_PTP_DATA_TYPE_UINT16, &selector);
      if (err != 0) return err;
      entry.subIndex = static_cast<int32_t>(selector);
    }
    if (out != nullptr) {
      out[filled++] = entry;
    } else {
      AddPropData(entry);
    }
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraPropertyList::PropChangedNotify(ZSDK_CameraHandle handle, const PropData* data,
                                                     PropData** out) {
  if (out == nullptr) return sdkerr::kNullArgument;
  *out = nullptr;
  if (data == nullptr || data->code != params::kResetProperty) return sdkerr::kOk;
  const auto rows = params::ResetRowsFor(data->value);
  if (rows.empty()) return sdkerr::kOk;
  // One zero entry more than the table ends the list, also after a failed fill; the receiver
  // frees the array.
  *out = new PropData[rows.size() + 1]();
  return ResetCamera(handle, rows.data(), static_cast<int>(rows.size()), *out);
}

void CCameraPropertyList::ModifyPropData(uint16_t code, int value, int) {
  params::ListLock lock(*this);
  if (lock.result() != 0) return;
  params::ReplacePendingValue(m_PropDataList, code, value);
}

void CCameraPropertyList::DeletePropData(std::vector<PropData>& list, unsigned index) {
  params::DeletePropData(list, index);
}

NsSDK::SDKErr CCameraPropertyList::GetDevicePropInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                    long* value) {
  CParamForGetInt param(0, handle, code, type);
  param.GetApiParam(value);
  NsSDK::SDKErr err = param.InitializeCommonAPI(nullptr);
  if (err == 0) err = param.GetParamFunc();
  if (err != 0) return err;
  param.GetFunc_ReturnValue(0);
  return sdkerr::kOk;
}

// The change report is little-endian like every other PTP dataset.
void CCameraPropertyList::GetIntFrom2byte(CToolMemory&, const unsigned char* source, short* value) {
  *value = static_cast<short>(source[0] | (source[1] << 8));
}

void CCameraPropertyList::GetIntFrom4byte(CToolMemory&, const unsigned char* source, int* value) {
  *value = static_cast<int>(static_cast<uint32_t>(source[0]) | (static_cast<uint32_t>(source[1]) << 8) |
                            (static_cast<uint32_t>(source[2]) << 16) | (static_cast<uint32_t>(source[3]) << 24));
}
