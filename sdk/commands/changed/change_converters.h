#pragma once
// The converters of the changed-property rows, by kind. A kind whose class is not part of this build
// reports the change's value in the first slot, so the change still reaches the caller.
#include "changed/prop_code_table.h"
#include "core/sdk_property.h"
#include "core/sdk_types.h"
#include "params/change_converter.h"

namespace commands {

NsSDK::SDKErr ConvertChange(ZSDK_CameraHandle handle, PropConverter kind, params::PendingChanges& list,
                            SDK_PROPERTY& record, SDK_PROPERTY* extra);

}  // namespace commands
