#pragma once
// The family's reading of the bulk property list (device property 0xD235): the reference's
// conversions and the family's own, several of them into more than three values, texts or lists.
#include <cstddef>
#include <cstdint>

#include "KV0023/prop_list_rows.h"
#include "changed/prop_list_codec.h"

namespace variants::kv0023 {

inline constexpr size_t kMaxFaces = 16;

// The area the family's largest list needs, one entry of the largest form of each row: more than the
// classic area, so a read must name its room.
inline constexpr size_t kPropListRoom = [] {
  size_t room = 0;
  for (const SupportedRow& row : kPropListCodes)
    room += 8 + (row.devCode == 0xD18A ? 4 + 56 * kMaxFaces : static_cast<size_t>(row.valueSize));
  return room;
}();
static_assert(kPropListRoom == SDK_CAMERA_PROP_LIST_AREA_KV0023, "the SDK header states this family's maximum");

// Reads the camera's list from the `received` bytes (never past them) and writes entries into `out`
// (never past `capacity`, stopping at the first entry that would not fit, which sets outOfRoom). The
// entry count is the number of entries written, also when an exposure value off the step grid fails the read (5).
commands::PropListResult ConvertPropList(const uint8_t* data, size_t received, uint8_t* out, size_t capacity);

}  // namespace variants::kv0023
