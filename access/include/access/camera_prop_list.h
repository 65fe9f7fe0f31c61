#pragma once
// The bulk property list as a host passes it through the forwarding object's KLR_SetProp 0x4280
// and KLR_GetProp 0x4281: the SDK's own record.
#include <cstddef>

#include "zsdk/camera_prop_list.h"

// A host's area for the entries of a 0x4281 read: large enough for the family that writes the most.
inline constexpr std::size_t kCameraPropListDataArea = SDK_CAMERA_PROP_LIST_AREA_MAX;
