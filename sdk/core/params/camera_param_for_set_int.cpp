// The modules' build of CCameraParamForSetInt::SetParamFunc (params::ModuleBuild::CameraSetInt); a
// deliverable whose build differs (the front's records the written value) installs its own.
//
// The reference family writes and nothing more. An older family records the written value in the
// changed-property list, and the setters whose writes make the camera change other properties read
// the change report before they return, so the caller sees those changes at once.
#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "params/param_builds.h"
#include "params/param_generic.h"

namespace {

bool ReReadsChangesAfterWrite(int api) {
  return api == 0x2121     // SDK_SetFilmSimulationMode
         || api == 0x4201  // SDK_SetPreviewTime
         || api == 0x2129;  // SDK_SetImageQuality
}

}  // namespace

NsSDK::SDKErr params::ModuleBuild::CameraSetInt(CCameraParamForSetInt& self) {
  if (!core::Family().older.recordsIntegerSets) return self.CParamForSetFunc::SetParamFunc();
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(self.GetCameraHandle());
  if (data == nullptr) return sdkerr::kNoHandle;  // before anything is written
  const NsSDK::SDKErr err = self.CParamForSetFunc::SetParamFunc();
  if (err != 0) return err;
  CCameraPropertyList& list = data->GetPropertyList();
  list.ModifyPropData(self.m_PropertyCode, static_cast<int32_t>(self.m_DevValue), 0);
  return ReReadsChangesAfterWrite(self.GetApiNumber()) ? list.CheckPropList(self.GetCameraHandle()) : sdkerr::kOk;
}
