// The KV0018 family: model string "Rendo", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0018API", "Rendo", 618);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0018API() { return kFamily; }
}  // namespace module::families
