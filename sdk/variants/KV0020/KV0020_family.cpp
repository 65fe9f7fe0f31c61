// The KV0020 family: model string "KV0020", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0020API", "KV0020", 620);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0020API() { return kFamily; }
}  // namespace module::families
