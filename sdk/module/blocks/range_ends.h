#pragma once
// A capability reported as two numbers: the two ends of a range (of an enumeration its first two
// values, a missing one 0). Both outputs are required; nothing is written on failure.
#include <cstdint>

#include <qln/qln.h>

#include "core/sdk_types.h"

namespace module {

long CapRangeEnds(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, QLN_PTP_DATA_TYPE type,
                  long* plMin, long* plMax) noexcept;

}  // namespace module
