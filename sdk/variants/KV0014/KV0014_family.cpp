// The KV0014 family: model string "Isken", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0014API", "Isken", 614);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0014API() { return kFamily; }
}  // namespace module::families
