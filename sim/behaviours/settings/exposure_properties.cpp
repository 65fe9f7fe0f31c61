#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> ExposureProperties() {
  return {
      // AE mode in the camera's codes: 1 M, 3 A, 4 S, 6 P.
      PropertyModel::Integer(0x500E, T::UInt16, RW, 1).Enumeration({I(1), I(3), I(4), I(6)}),
      PropertyModel::Integer(0xD115, T::UInt16, RW, 100).Enumeration({I(100), I(200), I(400), I(800)}),
      PropertyModel::Integer(0xD116, T::UInt16, RW, 6400).Enumeration({I(800), I(1600), I(3200), I(6400), I(12800)}),
      PropertyModel::Integer(0xD117, T::UInt32, RW, 125).Range(I(1), I(8000), I(1)),
      PropertyModel::Text(0xD21F, RO, "2048,2048,2048,2048"),        // APGC gains
      PropertyModel::Text(0xD220, RW, "8192,8192,8192,8192,"),       // fine gains
      PropertyModel::Integer(0xD222, T::UInt16, RW, 0).Range(I(0), I(200), I(1)),   // fine tune, low
      PropertyModel::Integer(0xD223, T::UInt16, RW, 0).Range(I(0), I(200), I(1)),   // fine tune, high
      PropertyModel::Integer(0xD202, T::UInt16, RW, 2).Enumeration({I(1), I(2)}),  // bracketing on / off
      PropertyModel::Integer(0xD203, T::UInt16, RW, 3).Range(I(2), I(9), I(1)),     // bracketing frames
      PropertyModel::Integer(0xD11C, T::UInt16, RW, 0).Range(I(0), I(10), I(1)),   // multi-segment level
      PropertyModel::Integer(0xD11D, T::UInt16, RW, 0).Range(I(0), I(10), I(1)),   // centre-weighted level
      PropertyModel::Integer(0xD11E, T::UInt16, RW, 0).Range(I(0), I(10), I(1)),   // spot level
      PropertyModel::Integer(0xD15F, T::UInt16, RW, 0).Range(I(0), I(3), I(1)),    // crop mode
      PropertyModel::Integer(0xD160, T::UInt16, RW, 300).Range(I(72), I(600), I(1)),  // crop DPI
  };
}

}  // namespace sim::settings
