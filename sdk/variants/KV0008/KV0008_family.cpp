// The KV0008 family: model string "Peskor"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0008API", "Peskor", 608);
  variants::WithoutNewerTables(family);
  family.tables.convertRows = variants::kConvertOlder;
  family.tables.older = variants::OlderRulesWithCaps(2, 0);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0008API() { return kFamily; }
}  // namespace module::families
