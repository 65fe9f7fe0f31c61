#pragma once
// What sets one model family apart from the shared module frame: its name, the DeviceInfo model
// string, and the properties to read again after the camera reports a setup or menu reset.
#include <span>

#include "params/reset_tables.h"

namespace module {

struct FamilyDescriptor {
  const char* moduleName;   // "KV0022API"
  const char* modelString;  // "KV0022"
  std::span<const params::ResetRow> setupReset;
  std::span<const params::ResetRow> menuReset;
};

// The descriptor of the family this module is built for (defined under sdk/variants/).
const FamilyDescriptor& ThisFamily();

}  // namespace module
