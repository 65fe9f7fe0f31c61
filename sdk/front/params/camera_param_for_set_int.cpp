// The front's recording setter: after a successful write, a change of the same property still
// pending in the camera's changed-property store takes the value just written, so the caller's
// next change report does not show the camera's older value.
#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/sdk_errors.h"
#include "params/param_generic.h"

NsSDK::SDKErr CCameraParamForSetInt::SetParamFunc() {
  auto* data = dynamic_cast<CCameraHandleData*>(GetHandleData());
  if (data == nullptr) return sdkerr::kNoHandle;
  const NsSDK::SDKErr err = CParamForSetFunc::SetParamFunc();
  if (err == 0) data->GetPropertyList().ModifyPropData(m_PropertyCode, static_cast<int32_t>(m_DevValue), 0);
  return err;
}
