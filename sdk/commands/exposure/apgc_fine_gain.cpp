#include "exposure/apgc_fine_gain.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "media/text_fields.h"

namespace settings {

NsSDK::SDKErr ParseApgcGains(std::string_view text, FourGains& apgc) {
  for (unsigned i = 0; i < apgc.size(); ++i) {
    const auto field = commands::NonEmptyField(text, ',', i);
    if (!field) return 4;
    apgc[i] = commands::DecimalToInt(*field);
  }
  return 0;
}

NsSDK::SDKErr CalcFineGains(long gain, const FourGains& apgc, FourGains& fine) {
  if (gain < 0 || gain > kFullGain) return 4;
  for (long a : apgc)
    if (a < 1 || a > kApgcFullScale) return 4;
  const double g = static_cast<double>(gain) * 0.0001220703125;
  for (size_t i = 0; i < apgc.size(); ++i) {
    const double a = static_cast<double>(apgc[i]);
    const double part = 1.0 - std::pow(1.0 - a / 4095.0, g);
    fine[i] = static_cast<long>(part * 4095.0 * 8192.0 / a);
  }
  return 0;
}

void FormatFineGains(const FourGains& fine, char* out, unsigned size) {
  if (out == nullptr || size == 0) return;
  std::memset(out, 0, size);
  size_t used = 0;
  for (long f : fine) {
    char piece[24];
    const int n = std::snprintf(piece, sizeof piece, "%d,", static_cast<int>(f));
    if (n <= 0 || used + static_cast<size_t>(n) >= size) break;
    std::memcpy(out + used, piece, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
}

}  // namespace settings
