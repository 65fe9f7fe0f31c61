// The KV0021 family: model string "KV0021", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0021API", "KV0021", 621);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0021API() { return kFamily; }
}  // namespace module::families
