#pragma once
// What the front's translation units call of each other: the exports (declared once, in the public
// header) and the close command the close thread runs.
#include "core/sdk_types.h"
#include "zsdk/zsdk.h"

namespace front {
// The close command for a handle on its own instance; the close thread's work.
NsSDK::SDKErr CloseCameraOnItsInstance(ZSDK_CameraHandle handle);
}  // namespace front
