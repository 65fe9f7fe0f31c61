// The KV0006 family: model string "Corra"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0006API", "Corra", 606);
  variants::WithoutNewerTables(family);
  variants::WithCropSizesOnly(family, variants::kSizesD, variants::kCropSizesD);
  family.tables.setupReset = variants::kSetupResetWithoutLockCategory;
  family.tables.convertRows = variants::kConvertOlder2496FourDrange;
  family.tables.convertImageSizes = variants::k2496Sizes;
  family.commandTables.changedPropCodes = variants::kChangesWithoutLockCategoryOrShutterCount;
  family.tables.older = variants::LaterOlderRules({.capsIntLimit = variants::kOlderCapsIntLimit, .grainValuesAsGiven = true});
  variants::WithTwoVendorResponses(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0006API() { return kFamily; }
}  // namespace module::families
