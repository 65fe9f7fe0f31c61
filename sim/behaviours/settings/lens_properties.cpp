#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> LensProperties() {
  return {
      PropertyModel::Text(0xD36D, RO, "ZL1680,ZOOM LENS 16-80mm F4 OIS,1.10,0"),  // short name, name, firmware
      PropertyModel::Integer(0xD38A, T::UInt16, RO, 160),
      PropertyModel::Integer(0xD38B, T::UInt16, RO, 800),
      PropertyModel::Integer(0xD38C, T::UInt16, RW, 0).Range(I(0), I(100), I(1)),  // zoom position asked
      // F-numbers x 100, the unit of the aperture property 0x5007: the lens's F4 to the body's narrowest.
      PropertyModel::Text(0xD38D, RO, "400,560,800,1100"),
      PropertyModel::Text(0xD38E, RO, "160,240"),                                  // focal length, 35 mm
      PropertyModel::Integer(0xD14C, T::UInt16, RW, 50).Range(I(6), I(4000), I(1)),  // contactless lens
      PropertyModel::Integer(0xD14D, T::UInt16, RW, 14).Range(I(10), I(220), I(1)),
  };
}

}  // namespace sim::settings
