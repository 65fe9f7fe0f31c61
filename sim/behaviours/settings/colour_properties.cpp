#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> ColourProperties() {
  const auto toning = [](uint16_t code) {
    return PropertyModel::Integer(code, T::Int16, RW, 0).Range(I(-9), I(9), I(1));
  };
  return {
      toning(0xD104), toning(0xD031), toning(0xD273), toning(0xD274),  // warm/cool, red/green; stills, movies
      PropertyModel::Integer(0xD002, T::UInt16, RW, 1).Range(I(1), I(11), I(1)),  // film simulation tuned
      PropertyModel::Integer(0xD003, T::Int16, RW, 0).Range(I(-4), I(4), I(1)),   // its tune items
      PropertyModel::Integer(0xD004, T::Int16, RW, 0).Range(I(-4), I(4), I(1)),
      PropertyModel::Integer(0xD005, T::Int16, RW, 0).Range(I(-4), I(4), I(1)),
  };
}

}  // namespace sim::settings
