#pragma once
// The reference family's value tables of the converting parameter classes that differ by family.
#include <array>

#include "core/family_tables.h"

namespace variants::reference {

// CCameraParamFlashMode::st_table.
inline constexpr std::array<core::ValueRow, 2> st_tblFlashMode{{
    {0, 2},
    {1, 6},
}};

}  // namespace variants::reference
