#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> AfAreaProperties() {
  return {
      PropertyModel::Text(0xD1C2, RW, "5,5"),  // custom zone sizes, zone modes 1-3
      PropertyModel::Text(0xD1C3, RW, "3,3"),
      PropertyModel::Text(0xD1C4, RW, "4,6"),
      PropertyModel::Integer(0xD232, T::Int16, RW, 1).Enumeration({I(1), I(2), I(3), I(4), I(5), I(6)}),  // AF-C preset
      PropertyModel::Text(0xD233, RW, "2,0,1"),  // AF-C custom: tracking, speed, zone switching
      PropertyModel::Text(0xD264, RW, "0,3"),    // movie AF-C custom: AF speed, tracking sensitivity
  };
}

}  // namespace sim::settings
