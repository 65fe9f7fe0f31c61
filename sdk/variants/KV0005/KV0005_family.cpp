// The KV0005 family: model string "Kelvo"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0005API", "Kelvo", 605);
  variants::Older3008Tables(family);
  family.tables.older = variants::LaterOlderRules({.capsIntLimit = variants::kOlderCapsIntLimit, .grainValuesAsGiven = true});
  variants::WithOneVendorResponse(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0005API() { return kFamily; }
}  // namespace module::families
