#pragma once
// The battery texts: 0xD36A holds the four levels in its bytes, 0xD36B the charge ratios as
// comma-separated decimals (body, grip, second grip, and the second body when present).
#include <cstdint>
#include <string_view>

#include "core/sdk_types.h"

namespace front::devinfo {

struct BatteryLevels {
  long level[4];  // body, grip, second grip, second body
  long ratio[4];
};

// 4 when one of the first three ratio fields is missing.
NsSDK::SDKErr ParseBattery(uint32_t states, std::string_view ratios, BatteryLevels* out);

}  // namespace front::devinfo
