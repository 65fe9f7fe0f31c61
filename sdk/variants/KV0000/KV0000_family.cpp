// The KV0000 family: model string "KV0000", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0000API", "KV0000", 600);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0000API() { return kFamily; }
}  // namespace module::families
