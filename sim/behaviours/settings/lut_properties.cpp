#include <string>

#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

namespace {
std::vector<std::string> UserLuts(int category) {
  std::vector<std::string> names;
  for (int i = 1; i <= 16; ++i)
    names.push_back(i <= 3 ? "USER" + std::to_string(category) + "_" + std::to_string(i) + ".cube" : "");
  return names;
}
}  // namespace

std::vector<PropertyModel> LutProperties() {
  std::vector<PropertyModel> out;
  for (int category = 1; category <= 5; ++category)
    out.push_back(PropertyModel::Raw(static_cast<uint16_t>(0xD308 + category), RO, PtpStringList(UserLuts(category))));
  out.push_back(PropertyModel::Raw(0xD2E4, RO, PtpStringList({"LOG2,USER1_1.cube", "709,", "LOG2,USER1_2.cube"})));
  out.push_back(PropertyModel::Raw(0xD319, RO, PtpStringList({"KV220001.MOV,1,1,1024:4096", "KV220002.MOV,2,0,0:5368709120"})));
  out.push_back(PropertyModel::Text(0xD318, RO, "1,project,user,2,0,3,1,0,4096,8192"));  // upload status
  return out;
}

}  // namespace sim::settings
