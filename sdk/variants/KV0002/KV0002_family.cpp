// The KV0002 family: model string "Belko", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0002API", "Belko", 602);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0002API() { return kFamily; }
}  // namespace module::families
