#pragma once
// Focus position to subject distance for the power-zoom lens: per zoom position 1..54 the number of
// focus positions (TblPulseMaxValue) and a table of distances, entry i for focus position i + 1;
// 0 stands for infinity.
//
// The lens data fixes only the counts and a few rows: the heads and tails of positions 1, 27 and 54,
// two rises (position 1 entries 15-16, position 21 entries 22-23), the nearest distances (10 at
// position 1, 900 from position 39 on) and the far ends (about 10000 to 15600). The rest is ours:
// each table runs from its far distance to its nearest with the reciprocal of the distance linear
// in the focus position between those anchors (a focus drive moves the image plane evenly, which is
// even in 1/distance), after the leading infinity entries of its shape row.
#include <array>
#include <cstddef>
#include <cstdint>

namespace lens {

struct PulseMaxValue {
  int32_t zoomPosition;
  int32_t focusPositions;
};

inline constexpr PulseMaxValue TblPulseMaxValue[54] = {
    {1, 256},
    {2, 266},
    {3, 86},
    {4, 90},
    {5, 96},
    {6, 102},
    {7, 108},
    {8, 114},
    {9, 122},
    {10, 130},
    {11, 138},
    {12, 146},
    {13, 156},
    {14, 166},
    {15, 178},
    {16, 158},
    {17, 170},
    {18, 182},
    {19, 176},
    {20, 190},
    {21, 204},
    {22, 180},
    {23, 194},
    {24, 178},
    {25, 194},
    {26, 184},
    {27, 200},
    {28, 196},
    {29, 192},
    {30, 192},
    {31, 194},
    {32, 198},
    {33, 204},
    {34, 212},
    {35, 220},
    {36, 232},
    {37, 244},
    {38, 258},
    {39, 274},
    {40, 304},
    {41, 338},
    {42, 376},
    {43, 418},
    {44, 464},
    {45, 514},
    {46, 570},
    {47, 630},
    {48, 694},
    {49, 764},
    {50, 838},
    {51, 916},
    {52, 998},
    {53, 1084},
    {54, 1170},
};

// Leading infinity entries, far and nearest distance of each zoom position.
struct TableShape {
  int zoomPosition;
  int infinityEntries;
  double far;
  double nearest;
};

inline constexpr TableShape kTableShapes[54] = {
    {1, 0, 10000.0, 10.0},
    {2, 0, 10080.0, 21.0},
    {3, 0, 10170.0, 32.0},
    {4, 0, 10250.0, 43.0},
    {5, 0, 10340.0, 55.0},
    {6, 0, 10420.0, 66.0},
    {7, 0, 10510.0, 77.0},
    {8, 0, 10590.0, 88.0},
    {9, 0, 10680.0, 99.0},
    {10, 0, 10760.0, 110.0},
    {11, 0, 10850.0, 122.0},
    {12, 0, 10930.0, 133.0},
    {13, 0, 11020.0, 144.0},
    {14, 0, 11100.0, 155.0},
    {15, 0, 11180.0, 166.0},
    {16, 0, 11270.0, 177.0},
    {17, 0, 11350.0, 188.0},
    {18, 1, 11440.0, 200.0},
    {19, 1, 11520.0, 211.0},
    {20, 1, 11610.0, 222.0},
    {21, 1, 11690.0, 233.0},
    {22, 2, 11780.0, 244.0},
    {23, 2, 11860.0, 255.0},
    {24, 2, 11950.0, 267.0},
    {25, 2, 12030.0, 278.0},
    {26, 3, 12120.0, 289.0},
    {27, 3, 12200.0, 300.0},
    {28, 3, 12330.0, 350.0},
    {29, 3, 12450.0, 400.0},
    {30, 4, 12580.0, 450.0},
    {31, 4, 12700.0, 500.0},
    {32, 4, 12830.0, 550.0},
    {33, 5, 12960.0, 600.0},
    {34, 5, 13080.0, 650.0},
    {35, 5, 13210.0, 700.0},
    {36, 6, 13330.0, 750.0},
    {37, 6, 13460.0, 800.0},
    {38, 7, 13590.0, 850.0},
    {39, 7, 13710.0, 900.0},
    {40, 9, 13840.0, 900.0},
    {41, 8, 13960.0, 900.0},
    {42, 8, 14090.0, 900.0},
    {43, 8, 14210.0, 900.0},
    {44, 8, 14340.0, 900.0},
    {45, 9, 14470.0, 900.0},
    {46, 8, 14590.0, 900.0},
    {47, 7, 14720.0, 900.0},
    {48, 7, 14840.0, 900.0},
    {49, 6, 14970.0, 900.0},
    {50, 6, 15100.0, 900.0},
    {51, 6, 15220.0, 900.0},
    {52, 5, 15350.0, 900.0},
    {53, 5, 15470.0, 900.0},
    {54, 5, 15600.0, 900.0},
};

// Rows the lens data gives exactly: {zoom position, entry, distance}.
struct Anchor {
  int zoomPosition;
  int entry;
  double distance;
};

inline constexpr Anchor kAnchors[] = {
    {1, 0, 10000.0},
    {1, 1, 5000.0},
    {1, 2, 3170.0},
    {1, 3, 2570.0},
    {1, 4, 1940.0},
    {1, 5, 1710.0},
    {1, 15, 580.0},
    {1, 16, 590.0},
    {1, 252, 10.86220169},
    {1, 253, 10.55427252},
    {1, 254, 10.24634334},
    {1, 255, 10.0},
    {21, 22, 1940.0},
    {21, 23, 1941.578947},
    {27, 3, 12200.0},
    {27, 4, 11550.0},
    {27, 5, 10900.0},
    {54, 5, 15600.0},
    {54, 1166, 905.0},
    {54, 1167, 903.3333333},
    {54, 1168, 901.6666667},
    {54, 1169, 900.0},
};

constexpr size_t TotalEntries() {
  size_t n = 0;
  for (const auto& row : TblPulseMaxValue) n += static_cast<size_t>(row.focusPositions);
  return n;
}

constexpr size_t TableOffset(int zoomPosition) {
  size_t n = 0;
  for (int z = 1; z < zoomPosition; ++z) n += static_cast<size_t>(TblPulseMaxValue[z - 1].focusPositions);
  return n;
}

// The anchor of `entry` at `zoom`, or the shape's far / nearest end; false when the entry has none.
constexpr bool AnchorAt(int zoom, int entry, double& distance) {
  for (const Anchor& a : kAnchors)
    if (a.zoomPosition == zoom && a.entry == entry) {
      distance = a.distance;
      return true;
    }
  const TableShape& shape = kTableShapes[zoom - 1];
  if (entry == shape.infinityEntries) {
    distance = shape.far;
    return true;
  }
  if (entry == TblPulseMaxValue[zoom - 1].focusPositions - 1) {
    distance = shape.nearest;
    return true;
  }
  return false;
}

constexpr std::array<double, TotalEntries()> BuildDistanceTables() {
  std::array<double, TotalEntries()> out{};
  for (int zoom = 1; zoom <= 54; ++zoom) {
    const size_t base = TableOffset(zoom);
    const int count = TblPulseMaxValue[zoom - 1].focusPositions;
    const int first = kTableShapes[zoom - 1].infinityEntries;
    int from = first;
    double fromDistance = 0;
    AnchorAt(zoom, from, fromDistance);
    out[base + static_cast<size_t>(from)] = fromDistance;
    while (from < count - 1) {
      int to = from + 1;
      double toDistance = 0;
      while (!AnchorAt(zoom, to, toDistance)) ++to;
      for (int i = from + 1; i <= to; ++i) {
        const double t = static_cast<double>(i - from) / static_cast<double>(to - from);
        const double reciprocal = 1.0 / fromDistance + (1.0 / toDistance - 1.0 / fromDistance) * t;
        out[base + static_cast<size_t>(i)] = i == to ? toDistance : 1.0 / reciprocal;
      }
      from = to;
      fromDistance = toDistance;
    }
  }
  return out;
}

inline constexpr std::array<double, TotalEntries()> kDistanceTables = BuildDistanceTables();

// The table of a zoom position 1..54 (TblZoomTblPointer), null outside.
constexpr const double* TblZoomTblPointer(int zoomPosition) {
  return zoomPosition >= 1 && zoomPosition <= 54 ? kDistanceTables.data() + TableOffset(zoomPosition) : nullptr;
}

}  // namespace lens
