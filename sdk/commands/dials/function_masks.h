#pragma once
// Capability masks: properties whose description's second value (the maximum of a range) is a
// mask of single functions; each mask expands into its count and the values 1 << bit.
#include <cstdint>

#include "core/command.h"

namespace settings {

// Queries the three properties (UINT32) in order and expands their masks into counts[i] and, when
// given, values[i] (room for 32). A failing query is SDK error 22; the result is the last return
// step's (0, or 22).
NsSDK::SDKErr QueryFunctionMasks(CCommand& command, const uint16_t (&codes)[3], long* const (&counts)[3],
                                 long* const (&values)[3], int items = 3);
// The single functions of a mask; values may be null (count only).
void ExpandMask(long mask, long* values, long* count);

}  // namespace settings
