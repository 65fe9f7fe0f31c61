// The KV0001 family: model string "Arven", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0001API", "Arven", 601);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0001API() { return kFamily; }
}  // namespace module::families
