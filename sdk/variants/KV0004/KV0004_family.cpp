// The KV0004 family: model string "Gellin", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0004API", "Gellin", 604);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0004API() { return kFamily; }
}  // namespace module::families
