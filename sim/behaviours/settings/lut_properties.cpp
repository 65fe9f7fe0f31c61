/*
 * Builds five read-only file-name lists, one per category at 0xD309 to 0xD30D, and a sixth list at
 * 0xD2E4, each packed by PtpStringList.
 */
#include <string>

#include "property_rows.h"
#include "sim/settings/settings_model.h"

namespace sim::settings {

using namespace rows;

namespace {
// Slots 4 to 16 stay empty but still count, so category 2 gives USER2_1.cube to USER2_3.cube and
// then 13 empty texts.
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
  return out;
}

}  // namespace sim::settings
