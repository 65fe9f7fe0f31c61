#include "devinfo/battery_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include "core/sdk_errors.h"

namespace front::devinfo {

NsSDK::SDKErr ParseBattery(uint32_t states, std::string_view ratios, BatteryLevels* out) {
  for (int i = 0; i < 4; ++i) {
    out->level[i] = static_cast<long>((states >> (8 * i)) & 0xFF);
    out->ratio[i] = 0;
  }
  std::size_t begin = 0;
  for (int i = 0; i < 4; ++i) {
    if (begin > ratios.size()) {
      if (i < 3) return sdkerr::kOutOfRange;
      break;
    }
    const std::size_t comma = std::min(ratios.find(',', begin), ratios.size());
    const std::string field(ratios.substr(begin, comma - begin));
    if (field.empty() && i < 3) return sdkerr::kOutOfRange;
    out->ratio[i] = std::strtol(field.c_str(), nullptr, 10);
    begin = comma + 1;
  }
  return sdkerr::kOk;
}

}  // namespace front::devinfo
