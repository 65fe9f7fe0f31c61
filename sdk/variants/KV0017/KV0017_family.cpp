// The KV0017 family: model string "Hovra"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0017API", "Hovra", 617);
  variants::WithCropSizesOnly(family, variants::kSizesD, variants::kCropSizesD);
  family.tables.imageSizeList = variants::kSizesD;
  family.commandTables.propListCodes = variants::kPropListWithoutLensZone;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0017API() { return kFamily; }
}  // namespace module::families
