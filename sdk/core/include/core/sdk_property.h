#pragma once
// Records of the changed-property report and the bulk property list, as the application reads them;
// the parameter classes of the core fill them, the commands and the modules hand them out.
#include <cstddef>
#include <cstdint>

extern "C" {
#pragma pack(push, 1)
struct SDK_PROPERTY {
  long apiCode;     // getter API code of the value
  long value[10];   // in the order of the getter's output parameters
};

struct SDK_CHANGEDPROPERTY {
  uint16_t count;
  SDK_PROPERTY property[200];
};

struct SDK_CameraPropList {
  long reserved;
  long count;
  void* data;
};
#pragma pack(pop)
}

static_assert(sizeof(SDK_PROPERTY) == 88);
static_assert(offsetof(SDK_CHANGEDPROPERTY, property) == 2);
static_assert(sizeof(SDK_CHANGEDPROPERTY) == 17602);
static_assert(offsetof(SDK_CameraPropList, count) == 8);
static_assert(offsetof(SDK_CameraPropList, data) == 16);

namespace commands {
// The records a changed-property report holds.
inline constexpr size_t kChangedPropertyCapacity = sizeof(SDK_CHANGEDPROPERTY::property) / sizeof(SDK_PROPERTY);
}
