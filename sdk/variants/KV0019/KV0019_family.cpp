// The KV0019 family: model string "KV0019", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0019API", "KV0019", 619);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0019API() { return kFamily; }
}  // namespace module::families
