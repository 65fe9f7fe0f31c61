#include "blocks/action_categories.h"

#include <vector>

#include "module/frame.h"

namespace module {

namespace {
// Receive room of the action capability list.
constexpr long kActionListCapacity = 50;
}  // namespace

long ActionFor(std::span<const ActionCategory> table, long category) {
  for (const ActionCategory& row : table)
    if (row.category == category) return row.action;
  return 0;
}

long CapActionCategories(int api, ZSDK_CameraHandle h, std::span<const ActionCategory> table, long* plNum,
                         long* plCategory) {
  if (plNum == nullptr) return DirectError(api, h, 3);
  // With a list, the count is its room: below zero is refused before the camera is asked.
  const long room = plCategory != nullptr ? *plNum : 0;
  if (room < 0) return DirectError(api, h, 4);
  long actions[kActionListCapacity] = {};
  long count = kActionListCapacity;
  CParamForGetCapsInt caps(api, h, kCameraActionProperty, QLN_PTP_DATA_TYPE_UINT16);
  caps.GetApiCapsBuffer(actions, &count);
  if (RunCaps(caps) != 0) return -1;
  // A category is reported once however often the camera lists its action; with a list, never more
  // than the caller's room.
  std::vector<bool> seen(table.size(), false);
  long reported = 0;
  for (long i = 0; i < count && i < kActionListCapacity; ++i) {
    for (size_t row = 0; row < table.size(); ++row) {
      if (table[row].action != actions[i] || seen[row]) continue;
      seen[row] = true;
      if (plCategory != nullptr) {
        if (reported == room) break;  // the caller's room is full
        plCategory[reported] = table[row].category;
      }
      ++reported;
      break;
    }
  }
  *plNum = reported;
  return 0;
}

}  // namespace module
