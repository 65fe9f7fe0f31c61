#include "second_lineage_geometry.h"

namespace models::lineage {

namespace {

constexpr Extent E(std::int64_t x, std::int64_t y) { return {x, y}; }

// One aspect's grids at the first and second grid setting of a class.
struct GridPair {
  std::int64_t w, h;
  std::int64_t cols1, rows1, cols2, rows2;
};

// Grid settings 1 and 2 up to Gellin, 3 and 4 from Corra on.
bool BelkoGrids(Generation g) { return g == Generation::kBelko || g == Generation::kBelkov2; }

std::vector<GridPair> Grids(Generation g) {
  if (BelkoGrids(g)) return {{3, 2, 13, 7, 25, 13}, {16, 9, 13, 7, 25, 13}, {1, 1, 9, 7, 17, 13}};
  std::vector<GridPair> a = {{3, 2, 13, 9, 25, 17}, {16, 9, 13, 7, 25, 13}, {1, 1, 9, 9, 17, 17}};
  if (g == Generation::kHarko || g == Generation::kElvar) {
    a.push_back({4, 3, 11, 9, 21, 17});
    a.push_back({5, 4, 11, 9, 21, 17});
  }
  if (g == Generation::kElvar) {
    a.push_back({3, 4, 7, 9, 13, 17});
    a.push_back({63, 40, 13, 7, 25, 13});
  }
  return a;
}

std::int64_t FirstGrid(Generation g) { return BelkoGrids(g) ? 1 : 3; }

// Image sizes of one aspect with the digital-teleconverter steps each has records for: large
// only off (100), medium also 140, small (and the print formats) also 200.
struct SizeSteps {
  std::int64_t size;
  std::vector<std::int64_t> steps;
};

struct TeleAspect {
  std::vector<SizeSteps> sizes;
  Extent cells[2][3][4];  // [grid 3, 4][x1.0, x1.4, x2.0][zoom 250, 400, 800, 1200]
};

std::vector<SizeSteps> LargeMediumSmall(std::int64_t l, std::int64_t m, std::int64_t s) {
  return {{l, {100}}, {m, {100, 140}}, {s, {100, 140, 200}}};
}

std::vector<TeleAspect> TeleAspects(Generation g) {
  const Extent a = E(12, 8), b = E(24, 16), c = E(12, 6), d = E(24, 12), e = E(8, 8), f = E(16, 16);
  const Extent h = E(10, 8), i = E(20, 16);
  std::vector<TeleAspect> t = {
      {LargeMediumSmall(7, 4, 1),
       {{{E(8, 6), E(10, 8), a, a}, {a, a, a, a}, {a, a, a, a}},
        {{E(16, 10), E(20, 14), b, b}, {E(24, 14), b, b, b}, {b, b, b, b}}}},
      {LargeMediumSmall(8, 5, 2),
       {{{E(8, 6), E(10, 6), c, c}, {c, c, c, c}, {c, c, c, c}},
        {{E(16, 10), E(20, 12), d, d}, {d, d, d, d}, {d, d, d, d}}}},
      {LargeMediumSmall(9, 6, 3),
       {{{E(8, 6), e, e, e}, {e, e, e, e}, {e, e, e, e}},
        {{E(16, 10), E(16, 14), f, f}, {E(16, 14), f, f, f}, {f, f, f, f}}}},
  };
  if (g == Generation::kIsken) return t;
  const TeleAspect fourThirds = {{},
                                 {{{E(8, 6), h, h, h}, {h, h, h, h}, {h, h, h, h}},
                                  {{E(16, 10), E(20, 14), i, i}, {E(20, 14), i, i, i}, {i, i, i, i}}}};
  TeleAspect aspect43 = fourThirds, aspect54 = fourThirds;
  aspect43.sizes = LargeMediumSmall(14, 18, 10);
  aspect54.sizes = LargeMediumSmall(16, 20, 12);
  t.push_back(aspect43);
  t.push_back(aspect54);
  if (g != Generation::kElvar) return t;
  const std::vector<std::int64_t> all = {100, 140, 200};
  const Extent m = E(6, 8), n = E(12, 16);
  t.push_back({{{28, all}},
               {{{E(6, 6), m, m, m}, {m, m, m, m}, {m, m, m, m}},
                {{E(12, 10), E(12, 14), n, n}, {E(12, 15), n, n, n}, {n, n, n, n}}}});
  t.push_back({{{29, all}},
               {{{E(8, 6), e, e, e}, {e, e, e, e}, {e, e, e, e}},
                {{E(16, 10), E(16, 14), f, f}, {E(16, 15), f, f, f}, {f, f, f, f}}}});
  t.push_back({{{30, all}},
               {{{E(8, 6), E(10, 6), c, c}, {c, c, c, c}, {c, c, c, c}},
                {{E(16, 10), E(20, 12), d, d}, {d, d, d, d}, {d, d, d, d}}}});
  return t;
}

int StepIndex(std::int64_t step) { return step == 100 ? 0 : step == 140 ? 1 : 2; }

}  // namespace

KVCapsRecords AFAreaPoint(Generation g) {
  const std::vector<GridPair> grids = Grids(g);
  const std::int64_t first = FirstGrid(g);
  // The single-point and wide records carry size 0 from Belkov2 to Corrav4, where the wide
  // records exist a second time with size 1.
  const bool sizeZero = g == Generation::kBelkov2 || g == Generation::kCorra;
  // Corra and Lunda narrow the 3:2 zone rows for codes 19 and 20 as on a 7-row grid.
  const bool sevenRowZones = g == Generation::kCorra || g == Generation::kLunda;
  const std::int64_t size = sizeZero ? 0 : 1;
  KVCapsRecords r;
  for (std::int64_t grid : {first, first + 1})
    for (const GridPair& p : grids) {
      const Aspect a = grid == first ? Aspect{p.w, p.h, p.cols1, p.rows1} : Aspect{p.w, p.h, p.cols2, p.rows2};
      r.push_back(AFPointRecord(grid, kAFSingle, a, size, 0, 0));
    }
  for (const GridPair& p : grids)
    for (const ZoneShrink& z : kZoneShrinks) {
      KVCapsRecord rec = AFPointRecord(first, kAFZone, {p.w, p.h, p.cols1, p.rows1}, z.code, z.dx, z.dy);
      if (sevenRowZones && p.w == 3 && p.h == 2 && (z.code == 19 || z.code == 20)) {
        rec["AFAREA_RANGE_MAX_Y"] = HalfRange(7, z.dy);
        rec["AFAREA_RANGE_MIN_Y"] = -HalfRange(7, z.dy);
      }
      r.push_back(std::move(rec));
    }
  for (std::int64_t wideSize : sizeZero ? std::vector<std::int64_t>{0, 1} : std::vector<std::int64_t>{1})
    for (const GridPair& p : grids) r.push_back(AFPointRecord(first, kAFWide, {p.w, p.h, p.cols1, p.rows1}, wideSize, 0, 0));
  return r;
}

KVCapsRecords PhaseDiffrenceSize() {
  return Table({"_VAL", "_PARAM1", "PHASE_DIFFRENCE_SIZE_V", "PHASE_DIFFRENCE_SIZE_H"},
               {{1, kAFSingle, 7, 7}, {1, kAFZone, 7, 7}, {2, kAFSingle, 13, 13}, {2, kAFZone, 0, 0}});
}

KVCapsRecords ValidateAFArea(Generation g) {
  const auto columns = {"_VAL", "_PARAM1", "_PARAM2", "VALIDATE_AFAREA_W", "VALIDATE_AFAREA_H"};
  switch (g) {
    case Generation::kBelko:
      return Table(columns, {{3, 2, 1, 9100000, 7378823}, {16, 9, 1, 9100000, 8711111}, {1, 1, 1, 9487058, 7400441},
                             {3, 2, 2, 8750000, 6851760}, {16, 9, 2, 8750000, 8066480}, {1, 1, 2, 8880597, 6851760}});
    case Generation::kCorra:
      return Table(columns, {{3, 2, 3, 9100000, 9487058}, {16, 9, 3, 9100000, 8711111}, {1, 1, 3, 9487058, 9487058},
                             {3, 2, 4, 8750000, 8809405}, {16, 9, 4, 8750000, 8066480}, {1, 1, 4, 8880597, 8809405}});
    case Generation::kHarko:
      return Table(columns, {{3, 2, 3, 9100000, 9402985}, {16, 9, 3, 9100000, 8596491}, {1, 1, 3, 9402985, 9402985},
                             {4, 3, 3, 8619725, 9402985}, {5, 4, 3, 9194030, 9402985}, {3, 2, 4, 8750000, 8880597},
                             {16, 9, 4, 8750000, 7982456}, {1, 1, 4, 8880597, 8880597}, {4, 3, 4, 8227919, 8880597},
                             {5, 4, 4, 8776119, 8880597}});
    default:
      return Table(columns, {{3, 2, 3, 9100000, 9402985}, {16, 9, 3, 9100000, 8596491}, {1, 1, 3, 9402985, 9402985},
                             {4, 3, 3, 8619725, 9402985}, {5, 4, 3, 9194030, 9402985}, {3, 4, 3, 9819639, 9402985},
                             {63, 40, 3, 9100000, 7728706}, {3, 2, 4, 8750000, 8880597}, {16, 9, 4, 8750000, 7982456},
                             {1, 1, 4, 8880597, 8880597}, {4, 3, 4, 8227919, 8880597}, {5, 4, 4, 8776119, 8880597},
                             {3, 4, 4, 9118236, 8880597}, {63, 40, 4, 8750000, 7176656}});
  }
}

KVCapsRecords FocusSizeSingle(Generation g) {
  const auto columns = {"_VAL", "FOCUSSIZE_SCALE_W", "FOCUSSIZE_SCALE_H"};
  if (g == Generation::kBelko)
    return Table(columns, {{1, 50, 50}, {2, 75, 75}, {3, 100, 100}, {4, 125, 125}, {5, 150, 150}});
  if (g == Generation::kBelkov2)
    return Table(columns, {{0, 25, 25}, {1, 50, 50}, {2, 75, 75}, {3, 100, 100}, {4, 125, 125}, {5, 150, 150}});
  return Table(columns, {{1, 25, 25}, {2, 50, 50}, {3, 75, 75}, {4, 100, 100}, {5, 125, 125}, {6, 150, 150}});
}

KVCapsRecords AFAreaPointZoneCustom() {
  std::vector<ZoneCustomAspect> aspects;
  for (const GridPair& p : Grids(Generation::kCorra)) aspects.push_back({{p.w, p.h, p.cols1, p.rows1}});
  return ZoneCustomRanges(aspects, {{9, 16, 9, "AFAREA_RANGE_MAX_Y", -1}, {9, 16, 9, "AFAREA_RANGE_MIN_Y", 1}});
}

KVCapsRecords FocusAreaSizeLimit(std::int64_t size) {
  return Table({"_VAL", "_PARAM1", "FOCUS_AREA_SIZE_LIMIT_MAX_X", "FOCUS_AREA_SIZE_LIMIT_MIN_X",
                "FOCUS_AREA_SIZE_LIMIT_MAX_Y", "FOCUS_AREA_SIZE_LIMIT_MIN_Y", "FOCUS_AREA_SIZE_LIMIT_SIZE"},
               {{3, kAFSingle, 0, 0, 4, -4, size}, {4, kAFSingle, 0, 0, 8, -8, size},
                {3, kAFZone, 0, 0, 0, 0, 0}, {4, kAFZone, 0, 0, 0, 0, 0}});
}

KVCapsRecords BlackBeltSize(Generation g) {
  if (g == Generation::kBelko)
    return BlackBelts({{{7, 4, 1}, {{0, 44}, {0, 28}, {0, 14}}},
                       {{8, 5, 2}, {{0, 96}, {0, 60}, {0, 30}}},
                       {{9, 6, 3}, {{172, 44}, {108, 28}, {54, 14}}}});
  std::vector<BandGroup> groups = {{{7, 4, 1}, {{0, 44}, {0, 28}, {0, 16}}},
                                   {{8, 5, 2}, {{0, 96}, {0, 60}, {0, 32}}},
                                   {{9, 6, 3}, {{176, 48}, {112, 32}, {56, 16}}}};
  if (g != Generation::kIsken) {
    groups.push_back({{14, 18, 10}, {{64, 44}, {40, 28}, {24, 16}}});
    groups.push_back({{16, 20, 12}, {{88, 44}, {56, 28}, {32, 16}}});
  }
  if (g == Generation::kElvar) {
    groups.push_back({{28}, {{264, 44}, {168, 28}, {88, 16}}});
    groups.push_back({{29}, {{176, 48}, {112, 32}, {56, 16}}});
    groups.push_back({{30}, {{0, 60}, {0, 40}, {0, 20}}});
  }
  return BlackBelts(groups);
}

KVCapsRecords Zoom(Generation g) {
  const auto columns = {"_VAL", "ZOOM_SLIDER_INDEX", "THROUGH_ZOOM", "APP_ZOOM"};
  if (g == Generation::kBelko)
    return Table(columns, {{100, 1, 1, 100000000}, {160, 2, 1, 160000000}, {250, 3, 2, 100000000},
                           {400, 4, 2, 160000000}, {600, 5, 3, 100000000}, {1000, 6, 3, 166666666}});
  return Table(columns, {{100, 1, 1, 100000000}, {250, 2, 2, 100000000}, {400, 3, 4, 100000000},
                         {800, 4, 5, 100000000}, {1200, 5, 17, 100000000}});
}

KVCapsRecords ZoomAFAreaRange(Generation g) {
  if (g == Generation::kBelko)
    return ZoomExtents({160, 250, 400, 600, 1000},
                       {{Cross({7, 4, 1}), {E(10, 8), E(16, 10), E(20, 12), E(22, 12), E(22, 12)}},
                        {Cross({8, 5, 2}), {E(10, 6), E(16, 10), E(20, 12), E(22, 12), E(22, 12)}},
                        {Cross({9, 6, 3}), {E(8, 8), E(12, 10), E(16, 12), E(16, 12), E(16, 12)}}});
  if (g == Generation::kLunda)
    return ZoomExtents({160, 250, 400, 600, 1000},
                       {{Cross({7, 4, 1}), {E(12, 8), E(16, 10), E(20, 12), E(22, 14), E(22, 14)}},
                        {Cross({8, 5, 2}), {E(12, 6), E(16, 10), E(20, 12), E(22, 12), E(22, 12)}},
                        {Cross({9, 6, 3}), {E(8, 8), E(16, 10), E(16, 12), E(16, 14), E(16, 14)}}});
  // From Isken on the grid is a selector; from Harko on the teleconverter step too. Isken's
  // records are Harko's at x1.0 without the step.
  const bool withSteps = g != Generation::kIsken;
  std::vector<ExtentRow> rows;
  for (const TeleAspect& t : TeleAspects(g))
    for (int grid = 0; grid < 2; ++grid)
      for (const SizeSteps& s : t.sizes)
        for (std::int64_t step : withSteps ? s.steps : std::vector<std::int64_t>{100}) {
          const Extent* cells = t.cells[grid][StepIndex(step)];
          Keys k{s.size, 3 + grid};
          if (withSteps) k.push_back(step);
          rows.push_back({{k}, {cells[0], cells[1], cells[2], cells[3]}});
        }
  return ZoomExtents({250, 400, 800, 1200}, rows);
}

KVCapsRecords HardSwitch() {
  return {{{"ISO", 1}, {"SHUTTER_SPEED", 2}, {"EXPOSURE", 4}, {"DRIVE_MODE", 8}, {"FOCUS_MODE", 16}}};
}

}  // namespace models::lineage
