#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> FocusProperties() {
  constexpr int64_t kZoomPositions = 500, kFocusPositions = 1000;
  return {
      PropertyModel::Integer(0xD1B8, T::UInt32, RW, 0).Range(I(1), I(0x0308), I(1)),  // zoom drive: speeds 1-8
      PropertyModel::Integer(0xD1B9, T::UInt16, RW, 0).Range(I(0), I(1), I(1)),       // zoom stop
      PropertyModel::Integer(0xD1BA, T::UInt32, RW, 0).Range(I(1), I(0x0308), I(1)),  // focus drive
      PropertyModel::Integer(0xD1BB, T::UInt16, RW, 0).Range(I(0), I(1), I(1)),       // focus stop
      PropertyModel::Integer(0xD324, T::UInt32, RW, 0).Range(I(1), I((kZoomPositions << 16) | 8), I(1)),
      PropertyModel::Integer(0xD325, T::UInt16, RW, 0).Range(I(0), I(1), I(1)),
      PropertyModel::Integer(0xD326, T::UInt32, RW, 0).Range(I(1), I((kFocusPositions << 16) | 8), I(1)),
      PropertyModel::Integer(0xD327, T::UInt16, RW, 0).Range(I(0), I(1), I(1)),
      // limiter positions and modes, "position,mode,"
      PropertyModel::Text(0xD225, RW, "100,0,")
          .Enumeration({std::string("100,0,"), std::string("100,1,"), std::string("250,0,"), std::string("250,1,"),
                        std::string("30,2,")}),
      PropertyModel::Text(0xD226, RO, "120,80,400,100,250,1"),  // current, DOF near/far, A, B, status
      PropertyModel::Raw(0xD227, RO, PtpStringList({"100,250", "30,900"})),
  };
}

}  // namespace sim::settings
