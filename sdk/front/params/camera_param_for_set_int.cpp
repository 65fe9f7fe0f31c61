// The front's recording setter: after a successful write, a change of the same property still
// pending in the camera's changed-property store takes the value just written, so the caller's
// next change report does not show the camera's older value.
#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/sdk_errors.h"
#include "params/front_param_builds.h"
#include "params/param_generic.h"

NsSDK::SDKErr front::ParamBuild::CameraSetInt(CCameraParamForSetInt& self) {
  auto* data = dynamic_cast<CCameraHandleData*>(self.GetHandleData());
  if (data == nullptr) return sdkerr::kNoHandle;
  const NsSDK::SDKErr err = self.CParamForSetFunc::SetParamFunc();
  if (err == 0) data->GetPropertyList().ModifyPropData(self.m_PropertyCode, static_cast<int32_t>(self.m_DevValue), 0);
  return err;
}

namespace {
// Installed when the bundle loads, before any write.
[[maybe_unused]] const bool kInstalled =
    (::params::builds.cameraSetInt = &front::ParamBuild::CameraSetInt, true);
}  // namespace
