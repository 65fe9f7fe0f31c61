// The KV0007 family: model string "Olvin", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0007API", "Olvin", 607);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0007API() { return kFamily; }
}  // namespace module::families
