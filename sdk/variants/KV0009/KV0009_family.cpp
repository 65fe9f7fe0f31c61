// The KV0009 family: model string "Lunda", over the reference tables.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0009API", "Lunda", 609);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0009API() { return kFamily; }
}  // namespace module::families
