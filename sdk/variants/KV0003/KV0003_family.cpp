// The KV0003 family: model string "Nesko"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0003API", "Nesko", 603);
  variants::Older15SizeTables(family);
  family.tables.older = variants::LaterOlderRules({.capsIntLimit = variants::kOlderCapsIntLimit, .grainValuesAsGiven = true});
  variants::WithOneVendorResponse(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0003API() { return kFamily; }
}  // namespace module::families
