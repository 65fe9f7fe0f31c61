#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> CloudTransferProperties() {
  const std::vector<PropValue> offOn{I(0), I(1)};
  std::vector<PropertyModel> out;
  out.push_back(PropertyModel::Integer(0xD312, T::UInt16, RW, 0).Enumeration(offOn));  // the function itself
  out.push_back(PropertyModel::Text(0xD313, RO, "KQ7D-29XW"));                        // pairing code
  out.push_back(PropertyModel::Integer(0xD314, T::UInt16, RW, 1).Range(I(1), I(4), I(1)));  // file type
  for (uint16_t code : {0xD315, 0xD316, 0xD317, 0xD31A})  // auto transfer, suspend, while off, reset order
    out.push_back(PropertyModel::Integer(code, T::UInt16, RW, 0).Enumeration(offOn));
  out.push_back(PropertyModel::Integer(0xD31B, T::UInt16, RO, 2));  // connection status
  out.push_back(PropertyModel::Text(0xD318, RO, "1,project,user,2,0,3,1,0,4096,8192"));  // upload status
  out.push_back(PropertyModel::Raw(0xD319, RO, PtpStringList({"KV220001.MOV,1,1,1024:4096", "KV220002.MOV,2,0,0:5368709120"})));
  return out;
}

}  // namespace sim::settings
