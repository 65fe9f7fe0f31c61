// The KV0010 family: model string "Dusko"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0010API", "Dusko", 610);
  variants::OlderCropAwareTables(family);
  family.tables.older = variants::LaterOlderRules({.whiteBalanceTune = variants::WhiteBalanceTuneRule::GetChecksOnly});
  variants::WithTwoVendorResponses(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0010API() { return kFamily; }
}  // namespace module::families
