// The KV0003 family: model string "Nesko", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0003API", "Nesko", 603);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0003API() { return kFamily; }
}  // namespace module::families
