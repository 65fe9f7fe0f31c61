// The KV0009 family: model string "Lunda"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0009API", "Lunda", 609);
  variants::OlderCropAwareTables(family);
  family.tables.older = variants::LaterOlderRules({});
  variants::WithOneVendorResponse(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0009API() { return kFamily; }
}  // namespace module::families
