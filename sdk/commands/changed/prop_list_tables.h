#pragma once
// Rows of the bulk property list (device property 0xD235): an API code the list can carry with its
// device property. The rows themselves and the image-size texts of property 0x5003 are the family's
// (commands::FamilyCommands().propListCodes, core::Family().imageSizeList).
#include <cstdint>
#include <iterator>

namespace commands {

inline constexpr uint16_t kBulkListProperty = 0xD235;
inline constexpr uint64_t kTypeString = 0xFFFF;

struct StructCameraPropListSupportedTable_ {
  uint16_t apiCode;
  uint16_t subCode;
  uint32_t devCode;
  uint64_t dataType;   // 3 INT16, 4 UINT16, 5 INT32, 6 UINT32, 0xFFFF string
  uint64_t valueSize;  // bytes of values in the caller's record: 4, 8 or 12
};

using SupportedRow = StructCameraPropListSupportedTable_;

}  // namespace commands
