// The KV0016 family: model string "Miskel", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0016API", "Miskel", 616);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0016API() { return kFamily; }
}  // namespace module::families
