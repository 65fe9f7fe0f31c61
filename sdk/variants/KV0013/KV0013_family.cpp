// The KV0013 family: model string "Quessa", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0013API", "Quessa", 613);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0013API() { return kFamily; }
}  // namespace module::families
