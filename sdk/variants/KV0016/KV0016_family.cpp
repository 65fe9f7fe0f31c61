// The KV0016 family: model string "Miskel"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0016API", "Miskel", 616);
  variants::WithCropSizesOnly(family, variants::kSizesE, variants::kCropSizesE);
  family.tables.imageSizeList = variants::kSizesE;
  family.commandTables.propListCodes = variants::kPropListWithoutLensZone;
  // Two card slots, the media status with all four categories; the error status cleared before
  // every call of the module's own instance, not after each recorded error.
  family.tables.older.mediaSlots = 2;
  family.tables.older.fourMediaStatusCategories = true;
  family.tables.clearsErrorStatusBeforeCalls = true;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0016API() { return kFamily; }
}  // namespace module::families
