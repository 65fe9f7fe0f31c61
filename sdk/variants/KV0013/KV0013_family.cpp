// The KV0013 family: model string "Quessa"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0013API", "Quessa", 613);
  variants::WithoutNewerTables(family);
  family.tables.convertRows = variants::kConvertOlder;
  family.tables.imageSizes = variants::kSizesF;
  family.tables.older = variants::OlderRulesWithCaps(3, 6);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0013API() { return kFamily; }
}  // namespace module::families
