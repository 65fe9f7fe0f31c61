// The KV0006 family: model string "Corra", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0006API", "Corra", 606);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0006API() { return kFamily; }
}  // namespace module::families
