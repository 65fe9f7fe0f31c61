// The KV0007 family: model string "Olvin"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0007API", "Olvin", 607);
  variants::Older15SizeTables(family);
  family.tables.older = variants::LaterOlderRules({.capsIntLimit = variants::kOlderCapsIntLimit, .grainValuesAsGiven = true});
  variants::WithOneVendorResponse(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0007API() { return kFamily; }
}  // namespace module::families
