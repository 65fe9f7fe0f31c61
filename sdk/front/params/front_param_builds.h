#pragma once
// The front's builds of the parameter classes' differing parts (params/param_builds.h), installed
// into params::builds when the bundle (or a test linking the front's parameter units) loads.
#include <cstdint>

#include "params/param_builds.h"

namespace front {

struct ParamBuild {
  static int CapsIntReturnValue(CParamForGetCapsInt& self, NsSDK::SDKErr err);
  static int CapsIntToEnum(CParamForGetCapsInt& self, long* count, long* values);
  static bool TakesFlatBuffer(int apiNumber);
  static int32_t TextCapacity();
  static NsSDK::SDKErr CameraSetInt(CCameraParamForSetInt& self);
};

}  // namespace front
