#pragma once
// One integer device property read or write on a handle's session, without a pipeline entry
// (the caller already holds the API lock): handle check (6), the handle's instance (21), then
// the PTP layer. Used by the core's own property work (error status, media-record check,
// CCommand::Get/SetDevicePropInt).
#include <cstdint>

#include <qln/qln.h>

#include "core/sdk_types.h"

namespace PropertyAccess {
NsSDK::SDKErr GetInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long* value,
                     uint32_t timeout);
NsSDK::SDKErr SetInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long value,
                     uint32_t timeout);
}  // namespace PropertyAccess
