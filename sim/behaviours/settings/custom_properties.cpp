#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> CustomProperties() {
  const auto item = [](uint16_t code) { return PropertyModel::Integer(code, T::UInt16, RW, 0).Range(I(0), I(0xFFFF), I(1)); };
  return {
      item(0xD34C), item(0xD25F), item(0xD260), item(0xD261), item(0xD262),     // custom slot parameters
      PropertyModel::Integer(0xD18C, T::UInt16, RW, 1).Range(I(1), I(7), I(1)),  // custom slot selected
      PropertyModel::Text(0xD18D, RW, "CUSTOM 1"),                              // its name, stills
      PropertyModel::Text(0xD263, RW, "MOVIE 1"),                               // its name, movies
      // custom display items: masks of what the display may show
      PropertyModel::Integer(0xD36E, T::UInt32, RW, 0).Range(I(0), I(0x0000000B), I(1)),
      PropertyModel::Integer(0xD23A, T::UInt32, RW, 0).Range(I(0), I(0x00FF0000), I(1)),
      PropertyModel::Integer(0xD1CA, T::UInt32, RW, 0).Range(I(0), I(0), I(1)),
  };
}

}  // namespace sim::settings
