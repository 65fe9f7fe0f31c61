#pragma once
// Fixed value tables of the converting parameter classes: {API value, device value} per row, searched
// first row first in both directions.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/family_tables.h"

namespace params {

using ValueRow = core::ValueRow;

inline std::optional<int32_t> DevFromApi(std::span<const ValueRow> table, long api) {
  for (const ValueRow& row : table)
    if (static_cast<long>(row.api) == api) return row.dev;
  return std::nullopt;
}

inline std::optional<int32_t> ApiFromDev(std::span<const ValueRow> table, long dev) {
  for (const ValueRow& row : table)
    if (static_cast<long>(row.dev) == dev) return row.api;
  return std::nullopt;
}

inline constexpr std::array<ValueRow, 2> kStandbyTable{{
    {2, 2},
    {1, 1},
}};

inline constexpr std::array<ValueRow, 2> kBurstIntervalTable{{
    {1, 1000},
    {2, 500},
}};

// API values are exposure times in microseconds; device values the positions 1 to 12.
inline constexpr std::array<ValueRow, 12> kFlashShutterLimitTable{{
    {1667, 1},
    {3333, 2},
    {6667, 3},
    {12500, 4},
    {25000, 5},
    {50000, 6},
    {100000, 7},
    {200000, 8},
    {400000, 9},
    {800000, 10},
    {1500000, 11},
    {3000000, 12},
}};

inline constexpr std::array<ValueRow, 6> kFlashRepeatVolumeTable{{
    {3, 1},
    {4, 2},
    {5, 3},
    {6, 4},
    {7, 5},
    {8, 6},
}};

inline constexpr std::array<ValueRow, 6> kDigitalZoomTable{{
    {0, 10},
    {1, 12},
    {2, 14},
    {3, 16},
    {4, 18},
    {5, 20},
}};

inline constexpr std::array<ValueRow, 2> kLiveViewZoomTable{{
    {1, 2},
    {2, 1},
}};

inline constexpr std::array<ValueRow, 2> kLiveViewColorModeTable{{
    {1, 2},
    {2, 1},
}};

inline constexpr std::array<ValueRow, 2> kLiveImageTuningTable{{
    {0, 2},
    {1, 1},
}};

inline constexpr uint16_t kCropModeProperty = 0xD16F;
inline constexpr uint32_t kCropModeSquare = 2;

}  // namespace params
