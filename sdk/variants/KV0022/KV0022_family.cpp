// The KV0022 family: the reference model family, whose tables are the reference ones.
#include "common/reference_family.h"

namespace {
constexpr module::FamilyDescriptor kFamily = variants::WithReferenceTables("KV0022API", "KV0022", 703);
}  // namespace

namespace module::families {
const FamilyDescriptor& KV0022API() { return kFamily; }
}  // namespace module::families
