// The KV0015 family: model string "Isken"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0015API", "Isken", 615);
  variants::WithCropSizesOnly(family, variants::kSizesE, variants::kCropSizesE);
  family.tables.imageSizeList = variants::kSizesE;
  family.commandTables.propListCodes = variants::kPropListWithoutLensZone;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0015API() { return kFamily; }
}  // namespace module::families
