#pragma once
// The changed-property report and the bulk property list: their records are the module interface's
// (<sdk_module/sdk_module_records.h>); the parameter classes of the core fill them, the commands and
// the modules hand them out.
#include <cstddef>
#include <cstdint>

#include "sdk_module/sdk_module_records.h"

namespace commands {
// The records a changed-property report holds.
inline constexpr size_t kChangedPropertyCapacity = sizeof(SDK_CHANGEDPROPERTY::property) / sizeof(SDK_PROPERTY);
}
