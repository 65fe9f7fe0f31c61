#pragma once
// The sensitivity fine tune by gain: four APGC gains from the camera's text, the fine gains of a
// gain 0..8192 (8192 = full gain) by the power law, and the text sent back.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/sdk_types.h"

namespace settings {

inline constexpr long kFullGain = 8192;
inline constexpr long kApgcFullScale = 4095;
using FourGains = std::array<long, 4>;

// Four comma-separated decimals; a missing or empty field is SDK error 4.
NsSDK::SDKErr ParseApgcGains(std::string_view text, FourGains& apgc);
// An APGC gain outside 1..4095 has no power-law reading (division by zero, or a negative base):
// SDK error 4, nothing computed.
NsSDK::SDKErr CalcFineGains(long gain, const FourGains& apgc, FourGains& fine);
// "a,b,c,d," into out (size bytes, always terminated).
void FormatFineGains(const FourGains& fine, char* out, unsigned size);

}  // namespace settings
