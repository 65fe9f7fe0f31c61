#pragma once
// The movie white-balance preset list (property 0xD2E5): a u16 count, then PTP strings "tuning,CC";
// the first entry is the current colour, the others the presets.
#include <cstdint>

#include "core/sdk_types.h"
#include "sdk_module/sdk_module_records.h"

namespace settings {

// Stores count - 1 into *presetCount; with current and presets given fills them. *presetCount on
// entry is the room of the caller's preset array: more presets are SDK error 22, a room below zero
// 4, entries past the bytes received 4; the caller's records change only after a whole parse.
NsSDK::SDKErr ParseMoviePresetList(const uint8_t* data, size_t received, SDK_MovieWBPreset* current,
                                   long* presetCount, SDK_MovieWBPreset* presets);

}  // namespace settings
