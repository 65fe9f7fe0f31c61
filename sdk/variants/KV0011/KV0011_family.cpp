// The KV0011 family: model string "Quessa"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0011API", "Quessa", 611);
  variants::WithoutNewerTables(family);
  family.tables.convertRows = variants::kConvertOlder;
  family.tables.older = variants::OlderRulesWithCaps(3, 0);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0011API() { return kFamily; }
}  // namespace module::families
