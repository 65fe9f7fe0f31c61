#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> MovieProperties() {
  return {
      PropertyModel::Text(0xD266, RW, "00:00:00.00"),                              // time code
      PropertyModel::Integer(0xD268, T::UInt16, RW, 1).Range(I(1), I(2), I(1)),    // start: continue / reset
      PropertyModel::Text(0xD292, RO, "10:20:30.15"),                              // current time code
      PropertyModel::Text(0xD284, RO, "0:12:34"),                                  // recorded
      PropertyModel::Text(0xD285, RO, "1:05:09"),                                  // remaining
      PropertyModel::Integer(0xD2E2, T::UInt32, RW, 0x0101000C),                   // ND: mode, unit, setting
      PropertyModel::Raw(0xD2E3, RO, {3, 0, 0x10, 0, 0x20, 0, 0xF0, 0xFF}),        // ND settings
      PropertyModel::Raw(0xD296, RO, U32s({10, 10, 20})),                          // digital zoom x10
  };
}

}  // namespace sim::settings
