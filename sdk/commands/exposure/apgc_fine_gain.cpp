#include "exposure/apgc_fine_gain.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/sdk_errors.h"
#include "exposure/number_texts.h"

namespace settings {

NsSDK::SDKErr ParseApgcGains(std::string_view text, FourGains& apgc) {
  FourGains read{};
  const NsSDK::SDKErr e = ReadNumberFields(text, read.data(), read.size());
  if (e == 0) apgc = read;
  return e;
}

NsSDK::SDKErr CalcFineGains(long gain, const FourGains& apgc, FourGains& fine) {
  if (gain < 0 || gain > kFullGain) return sdkerr::kOutOfRange;
  for (long a : apgc)
    if (a < 1 || a > kApgcFullScale) return sdkerr::kOutOfRange;
  const double g = static_cast<double>(gain) * 0.0001220703125;
  for (size_t i = 0; i < apgc.size(); ++i) {
    const double a = static_cast<double>(apgc[i]);
    const double part = 1.0 - std::pow(1.0 - a / 4095.0, g);
    fine[i] = static_cast<long>(part * 4095.0 * 8192.0 / a);
  }
  return sdkerr::kOk;
}

void FormatFineGains(const FourGains& fine, char* out, unsigned size) { WriteNumberText(fine.data(), fine.size(), out, size); }

}  // namespace settings
