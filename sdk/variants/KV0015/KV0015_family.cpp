// The KV0015 family: model string "Isken", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0015API", "Isken", 615);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0015API() { return kFamily; }
}  // namespace module::families
