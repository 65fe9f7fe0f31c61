#pragma once
// The reset notice (0xD17F): 5 the setup reset, 4 the menu reset. The properties each reset
// brings back are the installed family's (core/family_tables.h).
#include <cstdint>
#include <span>

#include "core/family_tables.h"

namespace params {

inline constexpr uint16_t kResetProperty = 0xD17F;
inline constexpr int32_t kSetupResetValue = 5;
inline constexpr int32_t kMenuResetValue = 4;

// The family's rows for a reset notice's value; empty for any other value.
inline std::span<const CCameraPropertyList::PropList> ResetRowsFor(int32_t value) {
  if (value == kSetupResetValue) return core::Family().setupReset;
  if (value == kMenuResetValue) return core::Family().menuReset;
  return {};
}

}  // namespace params
