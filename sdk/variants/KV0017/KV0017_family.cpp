// The KV0017 family: model string "Hovra", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0017API", "Hovra", 617);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0017API() { return kFamily; }
}  // namespace module::families
