#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> DialProperties() {
  return {
      PropertyModel::Integer(0xD147, T::UInt16, RW, 1).Range(I(1), I(2), I(1)),  // rotation direction
      PropertyModel::Integer(0xD148, T::UInt16, RW, 1).Range(I(1), I(2), I(1)),  // main / sub swapped
      PropertyModel::Integer(0xD149, T::UInt16, RW, 1).Range(I(1), I(3), I(1)),  // aperture by dial or ring
      PropertyModel::Integer(0xD14A, T::UInt16, RW, 1).Range(I(1), I(2), I(1)),  // dial in menus and playback
      // function-lock categories: masks of lockable functions, the maximum the functions each may lock
      PropertyModel::Integer(0xD36F, T::UInt32, RW, 0x5).Range(I(0), I(0x15), I(1)),
      PropertyModel::Integer(0xD370, T::UInt32, RW, 0).Range(I(0), I(0xFF00), I(1)),
      PropertyModel::Integer(0xD306, T::UInt32, RW, 0).Range(I(0), I(0x80000001), I(1)),
  };
}

}  // namespace sim::settings
