// The KV0022 family: the reference model family, whose reset tables are the shared ones.
#include "module/family_descriptor.h"

namespace {

constexpr module::FamilyDescriptor kFamily{
    .moduleName = "KV0022API",
    .modelString = "KV0022",
    .setupReset = params::TBL_SETUP_RESET,
    .menuReset = params::TBL_MENU_RESET,
};

}  // namespace

const module::FamilyDescriptor& module::ThisFamily() { return kFamily; }
