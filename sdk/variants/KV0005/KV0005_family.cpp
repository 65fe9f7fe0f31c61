// The KV0005 family: model string "Kelvo", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0005API", "Kelvo", 605);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0005API() { return kFamily; }
}  // namespace module::families
