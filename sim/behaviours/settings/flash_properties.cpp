#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> FlashProperties() {
  const auto level = [](uint16_t code, int64_t value) {
    return PropertyModel::Integer(code, T::UInt16, RW, value).Range(I(0), I(19), I(1));
  };
  const auto mode = [](uint16_t code, int64_t value) {
    return PropertyModel::Integer(code, T::UInt16, RW, value).Range(I(0), I(5), I(1));  // 5: a mode unknown here
  };
  return {
      mode(0xD126, 1),  level(0xD127, 10),  // group 1: TTL, level 0
      mode(0xD128, 2),  level(0xD129, 4),   // group 2: manual 1/8
      mode(0xD12A, 3),  level(0xD12B, 10),  // group 3: off
      PropertyModel::Integer(0xD12C, T::UInt16, RW, 1).Range(I(0), I(4), I(1)),     // channel
      PropertyModel::Integer(0xD123, T::UInt16, RW, 2).Range(I(1), I(6), I(1)),     // repeating power
      PropertyModel::Integer(0xD124, T::UInt16, RW, 10).Range(I(1), I(90), I(1)),   // flashes
      PropertyModel::Integer(0xD125, T::UInt16, RW, 10).Range(I(1), I(100), I(1)),  // interval, Hz
  };
}

}  // namespace sim::settings
