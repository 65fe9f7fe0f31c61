#pragma once
// The parts of the parameter classes that differ between deliverables: how a received integer list
// reaches the caller and expands, the string-list limits, and what the recording setter does after
// a write. Each class is defined once, by the core; its members call this binary's builds, which
// start as the modules' (params::ModuleBuild) and which a deliverable with builds of its own (the
// front, front::ParamBuild) installs when it loads, before any call.
#include <cstdint>

#include "core/sdk_types.h"

class CParamForGetCapsInt;
class CCameraParamForSetInt;

namespace params {

struct Builds {
  int (*capsIntReturnValue)(CParamForGetCapsInt& caps, NsSDK::SDKErr err);
  int (*capsIntToEnum)(CParamForGetCapsInt& caps, long* count, long* values);
  bool (*takesFlatBuffer)(int apiNumber);
  int32_t (*textCapacity)();
  NsSDK::SDKErr (*cameraSetInt)(CCameraParamForSetInt& set);
};
extern Builds builds;

// The modules' builds (params/param_caps_delivery.cpp, params/camera_param_for_set_int.cpp).
struct ModuleBuild {
  static int CapsIntReturnValue(CParamForGetCapsInt& self, NsSDK::SDKErr err);
  static int CapsIntToEnum(CParamForGetCapsInt& self, long* count, long* values);
  static bool TakesFlatBuffer(int apiNumber);
  static int32_t TextCapacity();
  static NsSDK::SDKErr CameraSetInt(CCameraParamForSetInt& self);
};

}  // namespace params

namespace front {
struct ParamBuild;
}  // namespace front
