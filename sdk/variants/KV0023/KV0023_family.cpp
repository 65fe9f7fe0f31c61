// The KV0023 family: model string "KV0023"; the tables it does not set here are the reference's.
#include "KV0023/image_size_codes.h"
#include "KV0023/prop_list_decoder.h"
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0023API", "KV0023", 623);
  family.tables.convertRows = variants::kConvert3120FlashAsIs;
  family.tables.convertImageSizes = variants::k3120Sizes;
  family.tables.imageSizes = variants::kSizesB;
  family.tables.cropImageSizes = variants::kCropSizesB;
  family.tables.imageSizeList = variants::kSizesD;
  family.tables.flashModeValues = variants::kFlashModeValuesAsIs;
  family.tables.numericImageSizes = variants::kv0023::kImageSizeCodes;
  family.tables.emptyStorageCountsZero = true;
  family.tables.focusLimiterIndicatorFields = 7;
  family.tables.wideObjectInfo = true;
  family.commandTables.propListCodes = variants::kv0023::kPropListCodes;
  family.commandTables.propListDecoder = variants::kv0023::ConvertPropList;
  family.commandTables.propListRoom = variants::kv0023::kPropListRoom;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0023API() { return kFamily; }
}  // namespace module::families
