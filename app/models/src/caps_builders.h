#pragma once
// Builders of capability records: plain tables row by row, and the tables the models define by
// rule (AF grids, black bands per image-size group, AF-area extents per zoom) expanded here.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "models/camera_dependent.h"

namespace models {

using Keys = std::vector<std::int64_t>;

// One record per value, under "_VAL".
KVCapsRecords ValueList(std::initializer_list<std::int64_t> values);

// Lists several models share, in their stored order.
KVCapsRecords ToneSteps();      // 40 to -20 in tens
KVCapsRecords HalfToneSteps();  // 40 to -20 in fives
KVCapsRecords NineSteps();      // 40 to -40 in tens (colour, sharpness)
KVCapsRecords NoiseReductionCodes();
KVCapsRecords BlackImageToneSteps();  // 90 to -90 in tens

// Rows of values in the order of the columns.
KVCapsRecords Table(std::initializer_list<const char*> columns,
                    std::initializer_list<std::initializer_list<std::int64_t>> rows);

// Key tuples of a group: for each last key, for each middle key, for each first key (the order
// the models list "9 3 0; 6 3 0; 3 3 0; 9 3 1; ...").
std::vector<Keys> Cross(std::initializer_list<std::int64_t> sizes,
                        std::initializer_list<std::int64_t> second = {},
                        std::initializer_list<std::int64_t> third = {});

// AF-area extent at one zoom step; absent means no record for that combination.
struct Extent {
  std::int64_t x = -1, y = -1;
  bool present() const { return x >= 0; }
};
inline constexpr Extent kNone{};

struct ExtentRow {
  std::vector<Keys> keys;      // image size, then the further selectors (_PARAM2, _PARAM3)
  std::vector<Extent> cells;   // one per zoom column
};

// "ZoomAFAreaRange" records: _VAL image size, _PARAM1 zoom, _PARAM2.. the further selectors.
// Records with lower _PARAM2, then _PARAM3, come first, so a lookup with fewer selectors finds
// grid 3 before 4 and the lowest teleconverter step first.
KVCapsRecords ZoomExtents(const std::vector<std::int64_t>& zooms, const std::vector<ExtentRow>& rows);

// "BlackBeltSize": per image size three records for live-view sizes 1, 2, 3 (1024 x 768,
// 640 x 480, 320 x 240); each band pair is (left = right, top = bottom).
struct Band {
  std::int64_t side, topBottom;
};
struct BandGroup {
  std::vector<std::int64_t> sizes;
  Band bands[3];
};
KVCapsRecords BlackBelts(const std::vector<BandGroup>& groups);

// An AF grid of one aspect ratio.
struct Aspect {
  std::int64_t w, h;        // the ratio's terms
  std::int64_t cols, rows;  // AF points
};

// Half the grid less the shrink, never below 0.
std::int64_t HalfRange(std::int64_t points, std::int64_t shrink);

// One "AFAreaPoint" record.
KVCapsRecord AFPointRecord(std::int64_t grid, std::int64_t afMode, const Aspect& a,
                           std::int64_t size, std::int64_t shrinkX, std::int64_t shrinkY);

// "AFAreaPointZoneCustom" by rule: per aspect the zone sizes 1, 3, ... 13 that fit its columns
// (all when allSizes), ranges shrunk by half the zone.
struct ZoneCustomAspect {
  Aspect aspect;
  bool allSizes = false;
};
struct RangeOverride {
  std::int64_t zone, w, h;
  const char* column;
  std::int64_t value;
};
KVCapsRecords ZoneCustomRanges(const std::vector<ZoneCustomAspect>& aspects,
                               const std::vector<RangeOverride>& overrides = {});

// AF modes.
inline constexpr std::int64_t kAFSingle = 0x8001;
inline constexpr std::int64_t kAFZone = 0x8002;
inline constexpr std::int64_t kAFWide = 0x8003;

// Zone codes and how many AF points (columns, rows) they narrow the range by.
struct ZoneShrink {
  std::int64_t code, dx, dy;
};
inline constexpr ZoneShrink kZoneShrinks[] = {{17, 1, 1}, {18, 2, 1}, {19, 2, 2}, {20, 3, 3}};

}  // namespace models
