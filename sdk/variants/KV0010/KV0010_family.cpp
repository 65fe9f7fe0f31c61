// The KV0010 family: model string "Dusko", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0010API", "Dusko", 610);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0010API() { return kFamily; }
}  // namespace module::families
