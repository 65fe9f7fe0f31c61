// The KV0020 family: model string "KV0020"; the tables it does not set here are the reference's.
#include "common/family_tables.h"
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = [] {
  auto family = variants::WithReferenceTables("KV0020API", "KV0020", 620);
  variants::WithCropSizesOnly(family, variants::kSizesD, variants::kCropSizesD);
  family.tables.convertRows = variants::kConvert3120;
  family.tables.convertImageSizes = variants::k3120Sizes;
  family.tables.imageSizeList = variants::kSizesD;
  return family;
}();
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0020API() { return kFamily; }
}  // namespace module::families
