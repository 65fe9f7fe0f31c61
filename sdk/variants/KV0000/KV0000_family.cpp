// The KV0000 family: model string "KV0000"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0000API", "KV0000", 600);
  variants::OlderCropAwareTables(family);
  family.tables.older = variants::LaterOlderRules({.whiteBalanceTune = variants::WhiteBalanceTuneRule::GetChecksOnly});
  variants::WithTwoVendorResponses(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0000API() { return kFamily; }
}  // namespace module::families
