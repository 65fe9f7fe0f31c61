// The KV0023 family: model string "KV0023", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0023API", "KV0023", 623);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0023API() { return kFamily; }
}  // namespace module::families
