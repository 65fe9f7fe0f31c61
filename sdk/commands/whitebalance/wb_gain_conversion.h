#pragma once
// Custom white-balance gains measured on one body, carried over to another body's calibration: the
// gain's position between the 3200 K and 6100 K points on a scale of 1024 is kept.
#include "core/sdk_types.h"
#include "sdk_module/sdk_module_records.h"

namespace settings {

bool SameCalibration(const SDK_WB_INFO& a, const SDK_WB_INFO& b);
// 4 for a zero green gain or equal calibration points of the source; out is then untouched.
NsSDK::SDKErr ConvertWBGain(const SDK_WB_GAIN& gain, const SDK_WB_INFO& source, const SDK_WB_INFO& destination,
                            SDK_WB_GAIN& out);

}  // namespace settings
