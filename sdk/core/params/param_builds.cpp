// The parameter classes' members whose builds differ between deliverables: each calls this
// binary's build (params/param_builds.h).
#include "params/param_builds.h"

#include "params/param_caps.h"
#include "params/param_generic.h"

namespace params {
Builds builds = {&ModuleBuild::CapsIntReturnValue, &ModuleBuild::CapsIntToEnum, &ModuleBuild::TakesFlatBuffer,
                 &ModuleBuild::TextCapacity, &ModuleBuild::CameraSetInt};
}  // namespace params

int CParamForGetCapsInt::GetCapsFunc_ReturnValue(NsSDK::SDKErr err) {
  return params::builds.capsIntReturnValue(*this, err);
}
int CParamForGetCapsInt::ConvertToEnum(long* count, long* values) {
  return params::builds.capsIntToEnum(*this, count, values);
}
bool CParamForGetCapsStr::TakesFlatBuffer(int apiNumber) { return params::builds.takesFlatBuffer(apiNumber); }
int32_t CParamForGetCapsStr::TextCapacity() { return params::builds.textCapacity(); }
NsSDK::SDKErr CCameraParamForSetInt::SetParamFunc() { return params::builds.cameraSetInt(*this); }
