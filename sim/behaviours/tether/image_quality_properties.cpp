/*
 * Gives a camera model its image-quality properties, each writable and described by either a list
 * or a stepped range. Listed and Stepped build the rows, and AddImageQualityProperties puts them
 * into the config one at a time through ReplaceProperty.
 */
#include "sim/tether/image_quality_properties.h"

#include <vector>

namespace sim::tether {
namespace {

using T = ptp::DataType;

// Unsigned 16-bit, which the listed values need: 32768 would not fit an Int16. The values keep the
// order given here, which need not be ascending.
PropertyModel Listed(uint16_t code, int64_t current, std::vector<PropValue> values) {
  return PropertyModel::Integer(code, T::UInt16, true, current).Enumeration(std::move(values));
}

// Signed, because the ranges reach below zero. Both ends lie on the step grid: -20 to 40 by 5
// gives 13 settings, with the starting 0 among them.
PropertyModel Stepped(uint16_t code, int64_t current, int64_t low, int64_t high, int64_t step) {
  return PropertyModel::Integer(code, T::Int16, true, current).Range(low, high, step);
}

}  // namespace

// Values the config already held for these codes are not carried over, unlike the zoom in
// AddCameraControls; a config that needs another starting value must set it after this call.
void AddImageQualityProperties(CameraConfig& config) {
  using V = std::vector<PropValue>;
  const PropertyModel models[] = {
      Listed(0xD018, 2, V{int64_t{6}, int64_t{2}, int64_t{3}, int64_t{1}, int64_t{7}, int64_t{4}, int64_t{5}}),
      Listed(0xD001, 3, V{int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5}, int64_t{6}, int64_t{10}, int64_t{11}}),
      Listed(0xD00A, 1, V{int64_t{1}, int64_t{2}}),
      Listed(0xD01C, 8192, V{int64_t{20480}, int64_t{24576}, int64_t{0}, int64_t{4096}, int64_t{8192}, int64_t{12288},
                             int64_t{16384}, int64_t{28672}, int64_t{32768}}),
      Listed(0xD322, 2, V{int64_t{1}, int64_t{2}}),
      Stepped(0xD320, 0, -20, 40, 5),
      Stepped(0xD321, 0, -20, 40, 5),
      Stepped(0xD008, 0, -40, 40, 10),
      Stepped(0x5015, 0, -40, 40, 10),
      Listed(0xD023, 1, V{int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5}, int64_t{7}}),
      Listed(0xD029, 1, V{int64_t{1}, int64_t{2}, int64_t{3}}),
      Listed(0xD02E, 0, V{int64_t{0}, int64_t{1}, int64_t{2}, int64_t{32768}}),
      Stepped(0xD032, 0, -50, 50, 10),
      Listed(0xD189, 1, V{int64_t{1}, int64_t{2}, int64_t{3}}),
      Listed(0xD030, 1, V{int64_t{1}, int64_t{2}, int64_t{3}}),
      Listed(0xD1B2, 7, V{int64_t{7}, int64_t{18}}),
      Listed(0xD022, 1, V{int64_t{1}, int64_t{2}, int64_t{3}}),
      Listed(0xD1C7, 1, V{int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}}),
      Listed(0xD1CC, 2, V{int64_t{1}, int64_t{2}}),
      Listed(0xD1CD, 2, V{int64_t{1}, int64_t{2}}),
      Listed(0xD1CF, 2, V{int64_t{1}, int64_t{2}}),
      Stepped(kColorMonochromeWarmCool, 0, -180, 180, 10),
      Stepped(kColorMonochromeMagentaGreen, 0, -180, 180, 10),
  };
  // ReplaceProperty's result, the value held before, is dropped here, so each row starts at the
  // current value in the table above.
  for (const PropertyModel& model : models) ReplaceProperty(config.properties, model);
}

}  // namespace sim::tether
