// The KV0014 family: model string "Isken"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0014API", "Isken", 614);
  variants::WithCropSizesOnly(family, variants::kSizesD, variants::kCropSizesD);
  family.tables.imageSizeList = variants::kSizesD;
  family.commandTables.propListCodes = variants::kPropListWithoutLensZone;
  // Two card slots, and a media status of their two categories only.
  family.tables.older.mediaSlots = 2;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0014API() { return kFamily; }
}  // namespace module::families
