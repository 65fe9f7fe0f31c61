// The KV0011 family: model string "Quessa", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0011API", "Quessa", 611);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0011API() { return kFamily; }
}  // namespace module::families
