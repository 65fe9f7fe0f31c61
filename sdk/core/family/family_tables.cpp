#include "core/family_tables.h"

#include <atomic>

namespace {
const core::FamilyTables kNoFamily{};
// Set when a module is loaded, before any of its requests runs; read by every request after.
std::atomic<const core::FamilyTables*> g_family{&kNoFamily};
}  // namespace

void core::InstallFamily(const FamilyTables* tables) { g_family.store(tables ? tables : &kNoFamily); }

const core::FamilyTables& core::Family() { return *g_family.load(); }
