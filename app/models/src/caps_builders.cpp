#include "caps_builders.h"

#include <algorithm>

namespace models {

namespace {

std::string ParamColumn(std::size_t i) { return "_PARAM" + std::to_string(i); }

std::int64_t CellOr(const KVCapsRecord& r, const std::string& column, std::int64_t fallback) {
  auto it = r.find(column);
  return it == r.end() ? fallback : it->second;
}

}  // namespace

KVCapsRecords ValueList(std::initializer_list<std::int64_t> values) {
  KVCapsRecords records;
  records.reserve(values.size());
  for (std::int64_t v : values) records.push_back({{"_VAL", v}});
  return records;
}

KVCapsRecords ToneSteps() { return ValueList({40, 30, 20, 10, 0, -10, -20}); }
KVCapsRecords HalfToneSteps() { return ValueList({40, 35, 30, 25, 20, 15, 10, 5, 0, -5, -10, -15, -20}); }
KVCapsRecords NineSteps() { return ValueList({40, 30, 20, 10, 0, -10, -20, -30, -40}); }
// The camera's codes, strongest first: not numeric order.
KVCapsRecords NoiseReductionCodes() { return ValueList({20480, 24576, 0, 4096, 8192, 12288, 16384, 28672, 32768}); }
KVCapsRecords BlackImageToneSteps() {
  return ValueList({90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50, -60, -70, -80, -90});
}

KVCapsRecords Table(std::initializer_list<const char*> columns,
                    std::initializer_list<std::initializer_list<std::int64_t>> rows) {
  KVCapsRecords records;
  records.reserve(rows.size());
  for (const auto& row : rows) {
    KVCapsRecord record;
    auto value = row.begin();
    for (const char* column : columns) {
      if (value == row.end()) break;
      record[column] = *value++;
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<Keys> Cross(std::initializer_list<std::int64_t> sizes,
                        std::initializer_list<std::int64_t> second,
                        std::initializer_list<std::int64_t> third) {
  std::vector<Keys> keys;
  const std::vector<std::int64_t> thirds = third.size() ? std::vector<std::int64_t>(third)
                                                        : std::vector<std::int64_t>{-1};
  const std::vector<std::int64_t> seconds = second.size() ? std::vector<std::int64_t>(second)
                                                          : std::vector<std::int64_t>{-1};
  for (std::int64_t t : thirds)
    for (std::int64_t s : seconds)
      for (std::int64_t size : sizes) {
        Keys k{size};
        if (s >= 0) k.push_back(s);
        if (t >= 0) k.push_back(t);
        keys.push_back(std::move(k));
      }
  return keys;
}

KVCapsRecords ZoomExtents(const std::vector<std::int64_t>& zooms, const std::vector<ExtentRow>& rows) {
  KVCapsRecords records;
  for (const ExtentRow& row : rows) {
    for (const Keys& k : row.keys) {
      for (std::size_t z = 0; z < zooms.size() && z < row.cells.size(); ++z) {
        if (!row.cells[z].present()) continue;
        KVCapsRecord r{{"_VAL", k[0]}, {"_PARAM1", zooms[z]}};
        for (std::size_t i = 1; i < k.size(); ++i) r[ParamColumn(i + 1)] = k[i];
        r["AFAREA_RANGE_X"] = row.cells[z].x;
        r["AFAREA_RANGE_Y"] = row.cells[z].y;
        records.push_back(std::move(r));
      }
    }
  }
  std::stable_sort(records.begin(), records.end(), [](const KVCapsRecord& a, const KVCapsRecord& b) {
    const auto ka = std::make_pair(CellOr(a, "_PARAM2", 0), CellOr(a, "_PARAM3", 0));
    const auto kb = std::make_pair(CellOr(b, "_PARAM2", 0), CellOr(b, "_PARAM3", 0));
    return ka < kb;
  });
  return records;
}

KVCapsRecords BlackBelts(const std::vector<BandGroup>& groups) {
  static constexpr std::int64_t kLiveViewSizes[3][2] = {{1024, 768}, {640, 480}, {320, 240}};
  KVCapsRecords records;
  for (const BandGroup& g : groups) {
    for (std::int64_t size : g.sizes) {
      for (int lv = 0; lv < 3; ++lv) {
        records.push_back({{"_VAL", size},
                           {"_PARAM1", lv + 1},
                           {"LIVEVIEW_SIZE_H", kLiveViewSizes[lv][0]},
                           {"LIVEVIEW_SIZE_V", kLiveViewSizes[lv][1]},
                           {"BLACKBELT_LEFT", g.bands[lv].side},
                           {"BLACKBELT_RIGHT", g.bands[lv].side},
                           {"BLACKBELT_TOP", g.bands[lv].topBottom},
                           {"BLACKBELT_BOTTOM", g.bands[lv].topBottom}});
      }
    }
  }
  return records;
}

std::int64_t HalfRange(std::int64_t points, std::int64_t shrink) {
  return std::max<std::int64_t>(0, (points - 1) / 2 - shrink);
}

KVCapsRecord AFPointRecord(std::int64_t grid, std::int64_t afMode, const Aspect& a,
                           std::int64_t size, std::int64_t shrinkX, std::int64_t shrinkY) {
  const std::int64_t maxX = HalfRange(a.cols, shrinkX);
  const std::int64_t maxY = HalfRange(a.rows, shrinkY);
  return {{"_VAL", grid},           {"_PARAM1", afMode},          {"_PARAM2", a.w},
          {"_PARAM3", a.h},         {"_PARAM4", size},            {"AFAREA_POINT_X", a.cols},
          {"AFAREA_RANGE_MAX_X", maxX}, {"AFAREA_RANGE_MIN_X", -maxX}, {"AFAREA_POINT_Y", a.rows},
          {"AFAREA_RANGE_MAX_Y", maxY}, {"AFAREA_RANGE_MIN_Y", -maxY}};
}

KVCapsRecords ZoneCustomRanges(const std::vector<ZoneCustomAspect>& aspects,
                               const std::vector<RangeOverride>& overrides) {
  KVCapsRecords records;
  for (const ZoneCustomAspect& za : aspects) {
    const Aspect& a = za.aspect;
    for (std::int64_t zone = 1; zone <= 13; zone += 2) {
      if (zone > a.cols && !za.allSizes) continue;
      const std::int64_t maxX = HalfRange(a.cols, (zone - 1) / 2);
      const std::int64_t maxY = HalfRange(a.rows, (zone - 1) / 2);
      KVCapsRecord r{{"_VAL", zone},
                     {"_PARAM1", a.w},
                     {"_PARAM2", a.h},
                     {"AFAREA_RANGE_MAX_X", maxX},
                     {"AFAREA_RANGE_MIN_X", -maxX},
                     {"AFAREA_RANGE_MAX_Y", maxY},
                     {"AFAREA_RANGE_MIN_Y", -maxY}};
      for (const RangeOverride& o : overrides)
        if (o.zone == zone && o.w == a.w && o.h == a.h) r[o.column] = o.value;
      records.push_back(std::move(r));
    }
  }
  return records;
}

}  // namespace models
