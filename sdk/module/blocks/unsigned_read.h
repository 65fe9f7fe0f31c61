#pragma once
// Reads of 32-bit unsigned properties (bit sets, counters): the generic integer getter hands over
// 32 signed bits, so the top bit is widened here as a value bit, not a sign.
#include <cstdint>

#include "core/sdk_types.h"

namespace module {

// One request; *out is written only on success (out may be null: the request reports it).
long ReadUnsigned32(int api, ZSDK_CameraHandle h, uint16_t property, long* out);

}  // namespace module
