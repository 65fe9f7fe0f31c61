// The KV0023 family's properties.
#include <algorithm>

#include "sim/dataset.h"
#include "sim/families/kv0023.h"

namespace sim::families {
namespace {

using T = ptp::DataType;
using V = std::vector<PropValue>;
constexpr bool RW = true, RO = false;

PropertyModel Choice(uint16_t code, T type, int64_t current, V allowed) {
  return PropertyModel::Integer(code, type, RW, current).Enumeration(std::move(allowed));
}
PropertyModel Reading(uint16_t code, T type, int64_t value) { return PropertyModel::Integer(code, type, RO, value); }

std::vector<PropertyModel> Properties() {
  const V offOn{int64_t{0}, int64_t{1}, int64_t{2}};
  std::vector<PropertyModel> p = {
      // Image size as a number, the capture modes and the settings of the family's own functions.
      Choice(0xD3AB, T::UInt16, 0x1005, V{int64_t{1}, int64_t{0x2001}, int64_t{0x3001}, int64_t{0x1005},
                                          int64_t{8}, int64_t{99}}),
      Choice(0x500C, T::UInt16, 0x8005, V{int64_t{0}, int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5},
                                          int64_t{6}, int64_t{7}, int64_t{0x8001}, int64_t{0x8005}, int64_t{0x800A}}),
      PropertyModel::Text(0xD226, RO, "1,2,3,4,5,6,7"),
      PropertyModel::Text(0xD2B6, RO, "1,2,3,4,50"),
      PropertyModel::Text(0xD3A9, RO, "FWUP0023.DAT"),
      PropertyModel::Text(0xD3AD, RW, ""),
      Choice(0xD36E, T::UInt32, 2, V{int64_t{0}, int64_t{0b1010}}),
      Choice(0xD23A, T::UInt32, 1, V{int64_t{0}, int64_t{0b0101}}),
      Reading(0xD3A0, T::UInt16, 1), Reading(0xD3A1, T::UInt16, 2), Reading(0xD3A2, T::UInt16, 3),
      Choice(0xD3A3, T::UInt16, 0, offOn), Choice(0xD3A4, T::UInt16, 0, offOn),
      Reading(0xD3A5, T::UInt32, 0x8000001), Reading(0xD3A6, T::UInt32, 0x7FFFFFFF),
      Choice(0xD3A7, T::UInt16, 0, offOn), Choice(0xD3A8, T::UInt16, 0, offOn),
      Reading(0xD3AA, T::UInt32, 1 << 20),
      // Written as one byte, read as two.
      PropertyModel::Integer(0xD3AC, T::UInt16, RW, 0x0102),
      Reading(0xD3B4, T::UInt16, 7),
      // Values the bulk property list reports in their converted forms.
      PropertyModel::Text(0xD36D, RO, "XF 35mm,LENS-NAME-LONG,SN1234"),
      Reading(0xD38A, T::UInt16, 1), Reading(0xD38B, T::UInt16, 2), Reading(0xD170, T::UInt16, 35),
      PropertyModel::Text(0xD241, RO, "0.5,1"),
      Choice(0xD243, T::Int16, -67, V{int64_t{-67}, int64_t{0}, int64_t{33}, int64_t{5000}}),
      PropertyModel::Raw(0xD18A, RO, FaceListValue({"1,2,3,4,5,6,7,8,9,10,11,12,13,14"})),
      PropertyModel::Text(0xD17E, RO, "1,2,3,4,5,6,7,8"),
      PropertyModel::Text(0xD1C5, RO, "8,7,6,5,4,3,2,1"),
      PropertyModel::Text(0xD18B, RO, "10,20,30,40"),
      PropertyModel::Text(0xD286, RO, "5,6,7"),
      PropertyModel::Text(0xD284, RO, "1:2:3"),
      PropertyModel::Text(0xD285, RO, "4:5:6"),
      PropertyModel::Text(0xD266, RO, "1:2:3.4"),
      PropertyModel::Text(0xD292, RO, "10:20:30.12"),
      PropertyModel::Text(0xD36B, RO, "80,90,100"),
      PropertyModel::Text(0xD20D, RO, "250,65536,120000,9,100,32768,60000,10,0,0,0,0"),
      PropertyModel::Text(0xD280, RO, "1,2,3,4,5,6,7,8,9,10,11"),
      PropertyModel::Integer(0xD36A, T::UInt32, RO, 0x04030201),
      PropertyModel::Integer(0xD211, T::UInt16, RO, 0x0201),
      PropertyModel::Integer(0xD23F, T::UInt32, RO, 0x0403),
      Choice(0xD26D, T::Int16, -3, V{int64_t{-3}, int64_t{3}}),
      Choice(0xD26E, T::Int16, 4, V{int64_t{-4}, int64_t{4}}),
      // Performance: normal (current), economy, and the boosts (low light, resolution, frame rate,
      // after-image reduction).
      Choice(0xD304, T::UInt16, 1, V{int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5}, int64_t{7}}),
  };
  // Further properties of the family's settings and its bulk property list: plain choices.
  for (uint16_t code : {0xD03C, 0xD03D, 0xD03E, 0xD1C7, 0xD1CC, 0xD1CD, 0xD1CE, 0xD1CF, 0xD1D2, 0xD338, 0xD33C,
                        0xD342, 0xD336, 0xD042, 0xD2B7, 0xD2B4, 0xD2B5, 0xD2B8, 0xD1C9, 0xD1D0, 0xD22D, 0xD240,
                        0xD271, 0xD272, 0xD26C, 0xD26F, 0xD234, 0xD265, 0xD209, 0xD229, 0xD22C, 0xD10A, 0xD10B,
                        0xD34A, 0xD02F, 0xD35E, 0xD16F, 0xD028, 0x5012, 0xD173, 0xD246, 0xD247, 0xD248, 0xD249,
                        0xD24A, 0xD24B, 0xD24C, 0xD24D, 0xD24E, 0xD250, 0xD254, 0xD2A5, 0xD2B1, 0xD270, 0xD27A,
                        0xD27D, 0xD27E, 0xD27F, 0xD281, 0xD282, 0xD2E8, 0xD267, 0xD269, 0xD28F, 0xD290, 0xD291,
                        0xD239, 0xD22E, 0xD1C6})
    p.push_back(Choice(code, T::UInt16, 1, offOn));
  for (uint16_t code : {0xD22A, 0xD22B}) p.push_back(Choice(code, T::Int16, -1, V{int64_t{-1}, int64_t{0}, int64_t{1}}));
  p.push_back(Choice(0xD242, T::Int32, -2, V{int64_t{-2}, int64_t{0}}));
  for (uint16_t code : {0xD36F, 0xD370, 0xD306}) p.push_back(Choice(code, T::UInt32, 0, V{int64_t{0}, int64_t{0x0F}}));
  return p;
}

}  // namespace

std::vector<uint8_t> FaceListValue(const std::vector<std::string>& items) {
  DatasetWriter w;
  w.u16(static_cast<uint16_t>(items.size()));
  for (const std::string& item : items) w.string(item);
  return w.take();
}

void AddKV0023Properties(CameraConfig& config) {
  for (PropertyModel& property : Properties()) {
    auto same = [&](const PropertyModel& held) { return held.code == property.code; };
    auto it = std::find_if(config.properties.begin(), config.properties.end(), same);
    if (it == config.properties.end()) config.properties.push_back(std::move(property));
    else *it = std::move(property);
  }
}

}  // namespace sim::families
