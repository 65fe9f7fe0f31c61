// The KV0001 family: model string "Arven"; the tables it does not set here are the reference's.
#include "common/error_maps.h"
#include "common/family_tables.h"
#include "common/older_rules.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0001API", "Arven", 601);
  variants::WithoutNewerTables(family);
  family.tables.setupReset = variants::kSetupResetWithoutLockCategory;
  family.tables.menuReset = variants::kMenuResetWithoutAFModes;
  family.tables.convertRows = variants::kConvertOlder2496FourDrange;
  family.tables.convertImageSizes = variants::k2496Sizes;
  family.tables.imageSizes = variants::kSizesH;
  family.commandTables.changedPropCodes = variants::kChangesOfTheSingleSlotFamily;
  family.tables.older = variants::LaterOlderRules({.capsIntLimit = variants::kOlderCapsIntLimit});
  family.tables.older.batteryValues = 2;  // body and grip
  family.tables.older.mediaSlots = 1;
  variants::WithOneVendorResponse(family);
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0001API() { return kFamily; }
}  // namespace module::families
