#pragma once
// Capability lists of the release functions: the release modes with the extra full-press entry
// and the camera's codes in interface values, and the release-status bits as a list.
#include <cstdint>
#include <vector>

#include "params/param_caps.h"

namespace front::release {

// The release modes as the caller sees them: 0x104 first when the camera offers both 0x200 and
// 0x304 but not 0x104 itself; camera codes 5, 6, 14 as 32, 16, 15.
std::vector<int32_t> ReleaseModesForCaller(const int32_t* camera, uint32_t count);
// One entry 1 << i per set bit i of the mask's low 16 bits, ascending.
std::vector<int32_t> StatusBitList(uint32_t mask);

}  // namespace front::release

namespace front {

class CCameraParamRelease : public CParamForGetCapsInt {
 public:
  CCameraParamRelease(int apiCode, ZSDK_CameraHandle handle);
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;
};

// The release-status capability (0xD224): the range maximum read as a bit mask.
class CCameraParamReleaseStatusCaps : public CParamForGetCapsInt {
 public:
  CCameraParamReleaseStatusCaps(int apiCode, ZSDK_CameraHandle handle);
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;
};

}  // namespace front
