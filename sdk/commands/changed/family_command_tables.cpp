/*
 * Keeps one atomic, never null pointer to the installed family's tables, which are not copied and
 * must outlive their use; before an install, or after installing null, lookups find nothing.
 */
#include "changed/family_command_tables.h"

#include <atomic>

namespace {
const commands::FamilyCommandTables kNoTables{};
std::atomic<const commands::FamilyCommandTables*> g_tables{&kNoTables};
}  // namespace

void commands::InstallFamilyCommandTables(const FamilyCommandTables* tables) {
  g_tables.store(tables ? tables : &kNoTables);
}

const commands::FamilyCommandTables& commands::FamilyCommands() { return *g_tables.load(); }

const commands::PropCodeRow* commands::FindPropCodeRow(uint32_t devCode) {
  for (const PropCodeRow& row : FamilyCommands().changedPropCodes)
    if (row.devCode == devCode) return &row;
  return nullptr;
}
