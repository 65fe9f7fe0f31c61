#pragma once
// Fixed value tables of the converting parameter classes: {API value, device value} per row, searched
// first row first in both directions.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace params {

struct ValueRow {
  int32_t api;
  int32_t dev;
};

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

inline constexpr std::array<ValueRow, 2> kFlashModeTable{{
    {0, 2},
    {1, 6},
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

struct ImageSizeRow {
  int32_t index;
  const char* text;
};

// Index 7 appears twice: a search by index finds "11648x7768", a search by text maps "9552x6368" (the
// size offered in crop mode 2) to 7 as well.
inline constexpr std::array<ImageSizeRow, 22> kImageSizeTable{{
    {1, "4000x2664"},
    {2, "4000x2248"},
    {3, "2992x2992"},
    {4, "8256x5504"},
    {5, "8256x4640"},
    {6, "6192x6192"},
    {7, "11648x7768"},
    {8, "11648x6552"},
    {9, "8736x8736"},
    {10, "4000x3000"},
    {11, "4000x1480"},
    {12, "3744x3000"},
    {13, "3504x3000"},
    {14, "11648x8736"},
    {15, "11648x4304"},
    {16, "10928x8736"},
    {17, "10192x8736"},
    {18, "8256x6192"},
    {19, "8256x3048"},
    {20, "7744x6192"},
    {21, "7232x6192"},
    {7, "9552x6368"},
}};

inline constexpr uint16_t kCropModeProperty = 0xD16F;
inline constexpr uint32_t kCropModeSquare = 2;
inline constexpr int32_t kCropModeImageIndex = 7;
inline constexpr const char* kCropModeImageText = "9552x6368";

}  // namespace params
