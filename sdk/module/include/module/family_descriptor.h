#pragma once
// What sets one model family apart from the shared module frame: its module name and its tables
// (model string, USB product id, reset, conversion and image-size tables; the bulk property list
// codes and the changed-property getters). The frame installs the
// tables of the family it is built for when the module is loaded (gen/module_table.cpp), so the
// shared code reads them through core::Family() and never names a family.
#include "changed/family_command_tables.h"
#include "core/family_tables.h"

namespace module {

struct FamilyDescriptor {
  const char* moduleName;  // "KV0022API"
  core::FamilyTables tables;
  commands::FamilyCommandTables commandTables;  // bulk property list codes, changed-property getters
};

// Installs both table sets of the family for the calls of this binary that follow.
inline void InstallFamily(const FamilyDescriptor& family) {
  core::InstallFamily(&family.tables);
  commands::InstallFamilyCommandTables(&family.commandTables);
}

// Each family's folder under sdk/variants/ defines its descriptor as a function named after its
// module, so that tests can link several: const FamilyDescriptor& module::families::KV0022API().
// The frame's ThisFamily() returns the one its module is built for.
const FamilyDescriptor& ThisFamily();

}  // namespace module
