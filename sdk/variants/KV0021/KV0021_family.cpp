// The KV0021 family: model string "KV0021"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0021API", "KV0021", 621);
  family.tables.imageSizes = variants::kSizesC;
  family.tables.cropImageSizes = {};
  family.tables.imageSizeList = variants::kSizesC;
  family.commandTables.propListCodes = variants::kPropListOfPairedImageSize;
  family.commandTables.changedPropCodes = variants::kChangesWithoutImageSize;
  family.tables.unsignedFocusMapValues = true;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0021API() { return kFamily; }
}  // namespace module::families
