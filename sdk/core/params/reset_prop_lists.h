#pragma once
// The reset tables as the property list's row type, for ResetCamera.
#include <array>
#include <cstddef>

#include "core/camera_property_list.h"
#include "params/reset_tables.h"

namespace params {

template <std::size_t N>
constexpr std::array<CCameraPropertyList::PropList, N> AsPropList(const std::array<ResetRow, N>& rows) {
  std::array<CCameraPropertyList::PropList, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {rows[i].code, static_cast<QLN_PTP_DATA_TYPE>(rows[i].type)};
  return out;
}
inline constexpr auto kSetupResetList = AsPropList(TBL_SETUP_RESET);
inline constexpr auto kMenuResetList = AsPropList(TBL_MENU_RESET);

}  // namespace params
