#pragma once
// The camera-action property 0xD17F: writing one of its values makes the camera act once (reset a
// settings category, format a card slot). Its capability list names the actions on offer; the
// interface reports them as category numbers.
#include <cstdint>
#include <span>

#include "core/sdk_types.h"

namespace module {

inline constexpr uint16_t kCameraActionProperty = 0xD17F;

// One interface category and the action value that performs it.
struct ActionCategory {
  long category;
  long action;
};

// The action of `category` in table, or 0 when the table has none.
long ActionFor(std::span<const ActionCategory> table, long category);

// Reads the action capability list (API code api) and reports, in the camera's order, the
// category of every listed action the table knows. plNum is required; plCategory is optional and
// needs room for one element per table row: each category is reported once.
long CapActionCategories(int api, ZSDK_CameraHandle h, std::span<const ActionCategory> table, long* plNum,
                         long* plCategory);

}  // namespace module
