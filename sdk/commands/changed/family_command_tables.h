#pragma once
// The command tables that set one model family apart: the codes its bulk property list carries and
// the getter that reports each changed device property. A model-family module installs its own
// (beside core::FamilyTables, from its descriptor under sdk/variants/) when it is loaded; with none
// installed both are empty.
#include <cstdint>
#include <span>

#include "changed/prop_code_table.h"
#include "changed/prop_list_codec.h"
#include "changed/prop_list_tables.h"

namespace commands {

struct FamilyCommandTables {
  // SUPPORTED_API_CODE_LIST, sorted by API code (the writer stops at the first larger code).
  std::span<const SupportedRow> propListCodes;
  // TBL_PROP_CODE_LIST: first row of a device property wins.
  std::span<const PropCodeRow> changedPropCodes;
  // The family's own reading of the camera's list, and the area its largest list needs when that
  // outgrows the classic one (a read must then name its room); null and 0: the reference's
  // (ConvertCameraPropList, the classic kPropListDataCapacity taken when a read names no room).
  PropListResult (*propListDecoder)(const uint8_t* data, size_t received, uint8_t* out, size_t capacity) = nullptr;
  size_t propListRoom = 0;
};

// Installs the tables every later lookup of this binary reads; null goes back to the empty ones.
void InstallFamilyCommandTables(const FamilyCommandTables* tables);
const FamilyCommandTables& FamilyCommands();

// The installed family's first row for a device property code, or null.
const PropCodeRow* FindPropCodeRow(uint32_t devCode);

}  // namespace commands
