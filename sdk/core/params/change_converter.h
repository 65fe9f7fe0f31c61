#pragma once
// Shared by the change converters of the converting parameter classes: they turn the newest pending
// change of their property into the SDK's changed-property record.
#include <optional>
#include <vector>

#include "core/sdk_property.h"
#include "core/camera_property_list.h"
#include "core/sdk_types.h"
#include "params/prop_data.h"

namespace params {

using PendingChanges = std::vector<CCameraPropertyList::PropData>;

// Takes the newest pending change of `code` (or of `other`) out of the list: its value, or none.
inline std::optional<CCameraPropertyList::PropData> TakeNewest(PendingChanges& changes, uint16_t code,
                                                               uint16_t other = 0) {
  const std::optional<unsigned> index = NewestPending(changes, code, other);
  if (!index) return std::nullopt;
  const CCameraPropertyList::PropData entry = changes[*index];
  CCameraPropertyList::DeletePropData(changes, *index);
  return entry;
}

}  // namespace params
