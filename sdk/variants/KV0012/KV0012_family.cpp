// The KV0012 family: model string "Dusko", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0012API", "Dusko", 612);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0012API() { return kFamily; }
}  // namespace module::families
