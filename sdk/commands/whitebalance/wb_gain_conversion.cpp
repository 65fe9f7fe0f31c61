#include "whitebalance/wb_gain_conversion.h"

#include <cmath>
#include <cstdint>
#include "core/sdk_errors.h"

namespace settings {

namespace {
// One decimal, half away from zero.
double RoundTenth(double x) {
  const double tenths = x * 10.0;
  return (tenths > 0 ? std::floor(tenths + 0.5) : std::ceil(tenths - 0.5)) / 10.0;
}

double Position(long gain, long green, long at3200, long at6100) {
  const int64_t span = static_cast<int64_t>(at6100) - static_cast<int64_t>(at3200);
  return RoundTenth((static_cast<double>(gain) / static_cast<double>(green) - static_cast<double>(at3200)) * 1024.0 /
                    static_cast<double>(span));
}

long GainAt(double position, long at3200, long at6100, long green) {
  const double mixed = static_cast<double>(at3200) * (1024.0 - position) + static_cast<double>(at6100) * position;
  return static_cast<long>((mixed * static_cast<double>(green) + 524288.0) / 1048576.0);
}
}  // namespace

bool SameCalibration(const SDK_WB_INFO& a, const SDK_WB_INFO& b) {
  return a.lGrGain3200 == b.lGrGain3200 && a.lGbGain3200 == b.lGbGain3200 && a.lGrGain6100 == b.lGrGain6100 &&
         a.lGbGain6100 == b.lGbGain6100;
}

NsSDK::SDKErr ConvertWBGain(const SDK_WB_GAIN& gain, const SDK_WB_INFO& source, const SDK_WB_INFO& destination,
                            SDK_WB_GAIN& out) {
  if (gain.GGain == 0) return sdkerr::kOutOfRange;
  if (source.lGrGain6100 == source.lGrGain3200) return sdkerr::kOutOfRange;
  const double tR = Position(gain.RGain, gain.GGain, source.lGrGain3200, source.lGrGain6100);
  if (source.lGbGain6100 == source.lGbGain3200) return sdkerr::kOutOfRange;
  const double tB = Position(gain.BGain, gain.GGain, source.lGbGain3200, source.lGbGain6100);
  out = gain;
  out.RGain = GainAt(tR, destination.lGrGain3200, destination.lGrGain6100, gain.GGain);
  out.BGain = GainAt(tB, destination.lGbGain3200, destination.lGbGain6100, gain.GGain);
  return sdkerr::kOk;
}

}  // namespace settings
