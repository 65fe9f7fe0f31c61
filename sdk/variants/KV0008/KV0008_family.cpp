// The KV0008 family: model string "Peskor", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0008API", "Peskor", 608);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0008API() { return kFamily; }
}  // namespace module::families
