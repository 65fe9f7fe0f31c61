/*
 * Supplies the white-balance rows of the settings table and the packing of text lists that other
 * tables share. The still and movie mode rows sit beside the shift rows that PerModeShifts
 * rewrites when a mode changes. PtpStringList turns plain texts into the bytes of the raw list
 * properties.
 */
#include <cstdint>
#include <string>

#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

namespace {
std::vector<PropValue> WBModes() {
  // auto, daylight, fluorescent, incandescent, flash, cloudy, shade, colour temperature, custom 1-3
  return {I(2), I(4), I(5), I(6), I(7), I(0x8001), I(0x8002), I(0x8007), I(0x8008), I(0x8009), I(0x800A)};
}
// 2500 K to 10000 K in steps of 100 K, as a camera lists them for its colour-temperature menu.
std::vector<PropValue> ColourTemperatures() {
  // Both ends are included, which gives 76 values, and the 5500 that the property starts with is
  // one of them.
  std::vector<PropValue> kelvin;
  for (int64_t k = 2500; k <= 10000; k += 100) kelvin.push_back(I(k));
  return kelvin;
}
}  // namespace

// The count goes out low byte first. "0,5600" then takes 15 bytes: a length of 7, six characters
// of two bytes each and a two-byte terminator.
std::vector<uint8_t> PtpStringList(const std::vector<std::string>& texts) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(texts.size()), static_cast<uint8_t>(texts.size() >> 8)};
  for (const std::string& full : texts) {
    const std::string t = full.substr(0, 254);  // a PTP string holds 255 units with its terminator
    if (t.empty()) {
      // An empty text is the single length byte 0, with no terminator, yet it still counts as an
      // entry.
      out.push_back(0);
      continue;
    }
    out.push_back(static_cast<uint8_t>(t.size() + 1));
    // Each char becomes one 16-bit unit with a zero high byte, so a multi-byte UTF-8 character
    // would come out as several units.
    for (char c : t) out.insert(out.end(), {static_cast<uint8_t>(c), 0});
    out.insert(out.end(), {0, 0});
  }
  return out;
}

// The still shifts run from -9 to 9 and the movie shifts only from -7 to 7, so a pair valid for
// one may not fit the other.
std::vector<PropertyModel> WhiteBalanceProperties() {
  return {
      PropertyModel::Integer(0x5005, T::UInt16, RW, 2).Enumeration(WBModes()),
      PropertyModel::Integer(0xD178, T::UInt16, RW, 2).Enumeration(WBModes()),
      PropertyModel::Integer(0xD26C, T::UInt16, RW, 2).Enumeration(WBModes()),
      PropertyModel::Integer(0xD017, T::UInt16, RW, 5500).Enumeration(ColourTemperatures()),
      PropertyModel::Integer(0xD00B, T::Int16, RW, 0).Range(I(-9), I(9), I(1)),
      PropertyModel::Integer(0xD00C, T::Int16, RW, 0).Range(I(-9), I(9), I(1)),
      PropertyModel::Integer(0xD26D, T::Int16, RW, 0).Range(I(-7), I(7), I(1)),
      PropertyModel::Integer(0xD26E, T::Int16, RW, 0).Range(I(-7), I(7), I(1)),
      PropertyModel::Text(0xD18B, RW, "320,240,2,1,"),
      PropertyModel::Raw(0xD1B4, RW, U32s({1800, 1024, 1500, 512, 640})),
      PropertyModel::Raw(0xD1B5, RO, U32s({1000, 2000, 3000, 1000})),
      PropertyModel::Raw(0xD2D8, RW, std::vector<uint8_t>(8, 0)),
      PropertyModel::Raw(0xD2E5, RO, PtpStringList({"0,5600", "0,3200", "2,4300", "-1,6500"})),
  };
}

}  // namespace sim::settings
