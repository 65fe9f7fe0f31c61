#include "sablo_line_geometry.h"

namespace models::sablo {

namespace {

KVCapsRecords ZoomSteps(std::initializer_list<std::initializer_list<std::int64_t>> rows) {
  return Table({"_VAL", "ZOOM_SLIDER_INDEX", "THROUGH_ZOOM", "APP_ZOOM"}, rows);
}

constexpr Extent E(std::int64_t x, std::int64_t y) { return {x, y}; }

// The aspect ratios of the line with their grids at focus-point counts 3 and 4.
struct LineAspect {
  std::int64_t w, h;
  std::int64_t cols3, rows3, cols4, rows4;
};

std::vector<LineAspect> Aspects(Generation g) {
  std::vector<LineAspect> a = {
      {4, 3, 13, 9, 25, 17},  {3, 2, 13, 7, 25, 13},  {16, 9, 13, 7, 25, 13}, {1, 1, 9, 9, 17, 17},
      {65, 24, 13, 5, 25, 9}, {5, 4, 11, 9, 21, 17}, {7, 6, 11, 9, 21, 17},
  };
  if (g != Generation::kSablo) a[1] = {3, 2, 13, 9, 25, 17};
  if (g == Generation::kZelko) {
    a.push_back({3, 4, 7, 9, 13, 17});
    a.push_back({17, 6, 13, 3, 25, 5});
  }
  return a;
}

Aspect At(const LineAspect& a, std::int64_t count) {
  return count == 3 ? Aspect{a.w, a.h, a.cols3, a.rows3} : Aspect{a.w, a.h, a.cols4, a.rows4};
}

}  // namespace

KVCapsRecords Zoom(Generation g) {
  switch (g) {
    case Generation::kSablo:
      return ZoomSteps({{100, 1, 1, 100000000}, {160, 2, 1, 160000000}, {250, 3, 2, 100000000},
                        {400, 4, 4, 100000000}, {600, 5, 4, 150000000}, {800, 6, 5, 100000000},
                        {1000, 7, 5, 125000000}, {1600, 8, 6, 100000000}});
    case Generation::kTarvi:
      return ZoomSteps({{100, 1, 1, 100000000}, {160, 2, 1, 160000000}, {250, 3, 2, 100000000},
                        {400, 4, 4, 100000000}, {600, 5, 4, 150000000}, {800, 6, 5, 100000000},
                        {1000, 7, 5, 125000000}, {1600, 8, 6, 100000000}, {2400, 9, 11, 100000000}});
    case Generation::kWenda:
      return ZoomSteps({{100, 1, 1, 100000000}, {160, 2, 1, 160000000}, {250, 3, 2, 100000000},
                        {400, 4, 4, 100000000}, {600, 5, 4, 150000000}, {830, 6, 13, 100000000},
                        {1000, 7, 13, 120481928}, {1700, 8, 14, 100000000}});
    default:
      return ZoomSteps({{100, 1, 1, 100000000}, {250, 2, 2, 100000000}, {400, 3, 4, 100000000},
                        {800, 4, 5, 100000000}, {1600, 5, 6, 100000000}, {2400, 6, 11, 100000000}});
  }
}

KVCapsRecords ZoomCropOn(Generation g) {
  switch (g) {
    case Generation::kSablo:
      return ZoomSteps({{100, 1, 1, 100000000}, {130, 2, 1, 130000000}, {200, 3, 7, 100000000},
                        {330, 4, 8, 100000000}, {490, 5, 8, 148484848}, {660, 6, 9, 100000000},
                        {820, 7, 9, 124242424}, {1310, 8, 10, 100000000}});
    case Generation::kTarvi:
      return ZoomSteps({{100, 1, 1, 100000000}, {130, 2, 1, 130000000}, {200, 3, 7, 100000000},
                        {330, 4, 8, 100000000}, {490, 5, 8, 148484848}, {660, 6, 9, 100000000},
                        {820, 7, 9, 124242424}, {1310, 8, 10, 100000000}, {1970, 9, 12, 100000000}});
    case Generation::kWenda:
      return ZoomSteps({{100, 1, 1, 100000000}, {130, 2, 1, 130000000}, {200, 3, 7, 100000000},
                        {330, 4, 8, 100000000}, {490, 5, 8, 148484848}, {680, 6, 15, 100000000},
                        {820, 7, 15, 120588235}, {1400, 8, 16, 100000000}});
    default:
      return ZoomSteps({{100, 1, 1, 100000000}, {200, 2, 7, 100000000}, {330, 3, 8, 100000000},
                        {660, 4, 9, 100000000}, {1310, 5, 10, 100000000}, {1970, 6, 12, 100000000}});
  }
}

KVCapsRecords FocusSizeSingle() {
  return Table({"_VAL", "FOCUSSIZE_SCALE_W", "FOCUSSIZE_SCALE_H"},
               {{1, 25, 25}, {2, 50, 50}, {3, 75, 75}, {4, 100, 100}, {5, 125, 125}, {6, 150, 150}});
}

KVCapsRecords FocusSizeZone(bool withCustomCodes) {
  KVCapsRecords r = Table({"_VAL", "FOCUSSIZE_SCALE_W", "FOCUSSIZE_SCALE_H", "FOCUSSIZE_H", "FOCUSSIZE_V"},
                          {{17, 210, 210, 3, 3}, {19, 350, 350, 5, 5}, {20, 490, 490, 7, 7}});
  if (withCustomCodes)
    for (std::int64_t code : {30, 31, 32})
      r.push_back({{"_VAL", code}, {"FOCUSSIZE_SCALE_W", 0}, {"FOCUSSIZE_SCALE_H", 0}, {"FOCUSSIZE_H", 0},
                   {"FOCUSSIZE_V", 0}});
  return r;
}

KVCapsRecords FocusSizeZoneCustom() {
  KVCapsRecords r;
  for (std::int64_t zone = 1; zone <= 13; zone += 2) r.push_back({{"_VAL", zone}, {"FOCUSSIZE_SCALE", 70 * zone}});
  return r;
}

KVCapsRecords CustomWBSize() {
  return Table({"_VAL", "CUSTOM_WB_SIZE_SCALE_W", "CUSTOM_WB_SIZE_SCALE_H"},
               {{1, 25, 25}, {2, 50, 50}, {3, 75, 75}, {4, 100, 100}, {5, 125, 125}, {6, 150, 150}});
}

KVCapsRecords PhaseDiffrenceSize() {
  return Table({"_VAL", "_PARAM1", "PHASE_DIFFRENCE_SIZE_V", "PHASE_DIFFRENCE_SIZE_H"},
               {{3, kAFSingle, 0, 0}, {3, kAFZone, 0, 0}, {4, kAFSingle, 0, 0}, {4, kAFZone, 0, 0}});
}

KVCapsRecords BlackBeltSize(Generation g) {
  const bool tarvi = g != Generation::kSablo;
  std::vector<BandGroup> groups = {
      {tarvi ? std::vector<std::int64_t>{14, 18, 10} : std::vector<std::int64_t>{14, 10}, {{0, 0}, {0, 0}, {0, 0}}},
      {{7, 4, 1}, {{0, 44}, {0, 28}, {0, 14}}},
      {{8, 5, 2}, {{0, 96}, {0, 60}, {0, 30}}},
      {{9, 6, 3}, {{128, 0}, {80, 0}, {40, 0}}},
      {tarvi ? std::vector<std::int64_t>{15, 19, 11} : std::vector<std::int64_t>{15, 11}, {{0, 196}, {0, 122}, {0, 62}}},
      {tarvi ? std::vector<std::int64_t>{16, 20, 12} : std::vector<std::int64_t>{16, 12}, {{32, 0}, {20, 0}, {10, 0}}},
      {tarvi ? std::vector<std::int64_t>{17, 21, 13} : std::vector<std::int64_t>{17, 13}, {{64, 0}, {40, 0}, {20, 0}}},
  };
  if (g == Generation::kZelko) {
    groups.push_back({{22, 24, 26}, {{224, 0}, {140, 0}, {70, 0}}});
    groups.push_back({{23, 25, 27}, {{0, 204}, {0, 127}, {0, 64}}});
  }
  return BlackBelts(groups);
}

KVCapsRecords ZoomAFAreaRange(Generation g) {
  switch (g) {
    case Generation::kSablo:
      return ZoomExtents({160, 250, 400, 600, 800, 1000, 1600},
                         {
                             {Cross({14, 10}), {E(12, 8), E(16, 12), E(20, 14), E(20, 14), E(24, 16), E(24, 16), E(24, 16)}},
                             {Cross({7, 4, 1}), {E(12, 8), E(16, 12), E(20, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12)}},
                             {Cross({8, 5, 2}), {E(12, 6), E(16, 12), E(20, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12)}},
                             {Cross({9}), {E(8, 8), E(16, 12), E(16, 14), E(16, 14), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({6, 3}), {E(8, 8), E(12, 12), E(16, 14), E(16, 14), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({15, 11}), {E(12, 4), E(16, 8), E(20, 8), E(20, 8), E(24, 8), E(24, 8), E(24, 8)}},
                             {Cross({16, 12, 17, 13}), {E(10, 8), E(16, 12), E(20, 14), E(20, 14), E(20, 16), E(20, 16), E(20, 16)}},
                         });
    case Generation::kTarvi:
      return ZoomExtents({160, 250, 400, 600, 800, 1000, 1600, 2400},
                         {
                             {Cross({14, 18, 10, 7, 4, 1}), {E(12, 8), E(16, 12), E(20, 16), E(20, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16)}},
                             {Cross({8, 5, 2}), {E(12, 6), E(16, 12), E(20, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12)}},
                             {Cross({9}), {E(8, 8), E(16, 12), E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({6, 3}), {E(8, 8), E(12, 12), E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({15, 19, 11}), {E(12, 4), E(16, 8), E(20, 8), E(20, 8), E(24, 8), E(24, 8), E(24, 8), E(24, 8)}},
                             {Cross({16, 20, 12, 17, 21, 13}), {E(10, 8), E(16, 12), E(20, 16), E(20, 16), E(20, 16), E(20, 16), E(20, 16), E(20, 16)}},
                         });
    case Generation::kVesko:
      return ZoomExtents({160, 250, 400, 600, 800, 1000, 1600, 2400},
                         {
                             {Cross({14, 18, 10, 7, 4, 1}), {E(12, 8), E(14, 10), E(20, 16), E(20, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16)}},
                             {Cross({8, 5, 2}), {E(12, 6), E(14, 10), E(20, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12)}},
                             {Cross({9, 6, 3}), {E(8, 8), E(14, 10), E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({15, 19, 11}), {E(12, 4), E(14, 8), E(20, 8), E(20, 8), E(24, 8), E(24, 8), E(24, 8), E(24, 8)}},
                             {Cross({16, 20, 12, 17, 21, 13}), {E(10, 8), E(14, 10), E(20, 16), E(20, 16), E(20, 16), E(20, 16), E(20, 16), E(20, 16)}},
                         });
    case Generation::kWenda:
      return ZoomExtents({160, 250, 400, 600, 830, 1000, 1700},
                         {
                             {Cross({14, 10}), {E(12, 8), E(16, 12), E(20, 14), E(20, 14), E(24, 16), E(24, 16), E(24, 16)}},
                             {Cross({7, 1}), {E(12, 8), E(16, 12), E(20, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12)}},
                             {Cross({8, 2}), {E(12, 6), E(16, 12), E(20, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12)}},
                             {Cross({9}), {E(8, 8), E(16, 12), E(16, 14), E(16, 14), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({3}), {E(8, 8), E(12, 12), E(16, 14), E(16, 14), E(16, 16), E(16, 16), E(16, 16)}},
                             {Cross({15, 11}), {E(12, 4), E(16, 8), E(20, 8), E(20, 8), E(24, 8), E(24, 8), E(24, 8)}},
                             {Cross({16, 12, 17, 13}), {E(10, 8), E(16, 12), E(20, 14), E(20, 14), E(20, 16), E(20, 16), E(20, 16)}},
                         });
    case Generation::kYarro:
      return ZoomExtents({250, 400, 800, 1600, 2400, 600},
                         {
                             {Cross({14, 18, 7, 4, 1}, {3}), {E(8, 6), E(10, 8), E(12, 8), E(12, 8), E(12, 8), kNone}},
                             {Cross({10}, {3}), {E(8, 6), kNone, E(12, 8), E(12, 8), E(12, 8), E(10, 8)}},
                             {Cross({8, 5, 2}, {3}), {E(8, 6), E(10, 6), E(12, 6), E(12, 6), E(12, 6), kNone}},
                             {Cross({9, 6, 3}, {3}), {E(8, 6), E(8, 8), E(8, 8), E(8, 8), E(8, 8), kNone}},
                             {Cross({15, 19, 11}, {3}), {E(8, 4), E(10, 4), E(12, 4), E(12, 4), E(12, 4), kNone}},
                             {Cross({16, 20, 12, 17, 21, 13}, {3}), {E(8, 6), E(10, 8), E(10, 8), E(10, 8), E(10, 8), kNone}},
                             {Cross({14, 18, 7, 4, 1}, {4}), {E(16, 12), E(20, 16), E(24, 16), E(24, 16), E(24, 16), kNone}},
                             {Cross({10}, {4}), {E(16, 12), kNone, E(24, 16), E(24, 16), E(24, 16), E(20, 16)}},
                             {Cross({8, 5, 2}, {4}), {E(16, 12), E(20, 12), E(24, 12), E(24, 12), E(24, 12), kNone}},
                             {Cross({9, 6, 3}, {4}), {E(16, 12), E(16, 16), E(16, 16), E(16, 16), E(16, 16), kNone}},
                             {Cross({15, 19, 11}, {4}), {E(16, 8), E(20, 8), E(24, 8), E(24, 8), E(24, 8), kNone}},
                             {Cross({16, 20, 12, 17, 21, 13}, {4}), {E(16, 12), E(20, 16), E(20, 16), E(20, 16), E(20, 16), kNone}},
                         });
    case Generation::kZelko:
      break;
  }
  const Extent n = kNone;
  return ZoomExtents(
      {250, 400, 800, 1600, 2400, 600},
      {
          {Cross({14, 18, 7, 4, 1}, {3}, {0}), {E(10, 8), E(12, 8), E(12, 8), E(12, 8), E(12, 8), n}},
          {Cross({10}, {3}, {0}), {E(10, 8), n, E(12, 8), E(12, 8), E(12, 8), E(12, 8)}},
          {Cross({8, 5, 2}, {3}, {0}), {E(10, 6), E(12, 6), E(12, 6), E(12, 6), E(12, 6), n}},
          {Cross({9, 6, 3}, {3}, {0, 1, 2, 3}), {E(8, 8), E(8, 8), E(8, 8), E(8, 8), E(8, 8), n}},
          {Cross({15, 19, 11}, {3}, {0}), {E(10, 4), E(12, 4), E(12, 4), E(12, 4), E(12, 4), n}},
          {Cross({16, 20, 12, 17, 21, 13}, {3}, {0, 1, 2, 3}), {E(10, 8), E(10, 8), E(10, 8), E(10, 8), E(10, 8), n}},
          {Cross({22, 24, 26}, {3}, {0, 1, 2, 3}), {E(6, 8), E(6, 8), E(6, 8), E(6, 8), E(6, 8), n}},
          {Cross({23, 25, 27}, {3}, {0}), {E(10, 2), E(12, 2), E(12, 2), E(12, 2), E(12, 2), n}},
          {Cross({14, 18}, {4}, {0}), {E(20, 16), E(22, 16), E(24, 16), E(24, 16), E(24, 16), n}},
          {Cross({10}, {4}, {0}), {E(20, 16), n, E(24, 16), E(24, 16), E(24, 16), E(22, 16)}},
          {Cross({7, 4, 1}, {4}, {0}), {E(20, 14), E(22, 16), E(24, 16), E(24, 16), E(24, 16), n}},
          {Cross({8, 5, 2}, {4}, {0}), {E(20, 12), E(22, 12), E(24, 12), E(24, 12), E(24, 12), n}},
          {Cross({9, 6, 3}, {4}, {0, 1, 2, 3}), {E(16, 16), E(16, 16), E(16, 16), E(16, 16), E(16, 16), n}},
          {Cross({15, 19, 11}, {4}, {0}), {E(20, 8), E(22, 8), E(24, 8), E(24, 8), E(24, 8), n}},
          {Cross({16, 20, 12, 17, 21, 13}, {4}, {0}), {E(18, 16), E(20, 16), E(20, 16), E(20, 16), E(20, 16), n}},
          {Cross({22, 24, 26}, {4}, {0, 1, 2, 3}), {E(12, 16), E(12, 16), E(12, 16), E(12, 16), E(12, 16), n}},
          {Cross({23, 25, 27}, {4}, {0}), {E(20, 4), E(22, 4), E(24, 4), E(24, 4), E(24, 4), n}},
          {Cross({14, 18, 7, 4, 1}, {3}, {1, 2, 3}), {E(12, 8), E(12, 8), E(12, 8), E(12, 8), E(12, 8), n}},
          {Cross({10}, {3}, {1, 2, 3}), {E(12, 8), n, E(12, 8), E(12, 8), E(12, 8), E(12, 8)}},
          {Cross({8, 5, 2}, {3}, {1, 2, 3}), {E(12, 6), E(12, 6), E(12, 6), E(12, 6), E(12, 6), n}},
          {Cross({15, 19, 11}, {3}, {1, 2, 3}), {E(12, 4), E(12, 4), E(12, 4), E(12, 4), E(12, 4), n}},
          {Cross({23, 25, 27}, {3}, {1, 2, 3}), {E(12, 2), E(12, 2), E(12, 2), E(12, 2), E(12, 2), n}},
          {Cross({14, 18, 7, 4, 1}, {4}, {1}), {E(22, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16), n}},
          {Cross({10}, {4}, {1}), {E(22, 16), n, E(24, 16), E(24, 16), E(24, 16), E(24, 16)}},
          {Cross({8, 5, 2}, {4}, {1}), {E(22, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12), n}},
          {Cross({15, 19, 11}, {4}, {1}), {E(22, 8), E(24, 8), E(24, 8), E(24, 8), E(24, 8), n}},
          {Cross({16, 20, 12, 17, 21, 13}, {4}, {1, 2, 3}), {E(20, 16), E(20, 16), E(20, 16), E(20, 16), E(20, 16), n}},
          {Cross({23, 25, 27}, {4}, {1}), {E(22, 4), E(24, 4), E(24, 4), E(24, 4), E(24, 4), n}},
          {Cross({14, 18, 7, 4, 1}, {4}, {2, 3}), {E(24, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16), n}},
          {Cross({10}, {4}, {2, 3}), {E(24, 16), n, E(24, 16), E(24, 16), E(24, 16), E(24, 16)}},
          {Cross({8, 5, 2}, {4}, {2, 3}), {E(24, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12), n}},
          {Cross({15, 19, 11}, {4}, {2, 3}), {E(24, 8), E(24, 8), E(24, 8), E(24, 8), E(24, 8), n}},
          {Cross({23, 25, 27}, {4}, {2, 3}), {E(24, 4), E(24, 4), E(24, 4), E(24, 4), E(24, 4), n}},
      });
}

KVCapsRecords ZoomAFAreaRangeCropOn(Generation g) {
  switch (g) {
    case Generation::kSablo:
      return ZoomExtents({130, 200, 330, 490, 660, 820, 1310},
                         {{Cross({7}), {E(8, 6), E(20, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12)}}});
    case Generation::kTarvi:
      return ZoomExtents({130, 200, 330, 490, 660, 820, 1310, 1970},
                         {{Cross({7}), {E(8, 6), E(20, 14), E(24, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16)}}});
    case Generation::kVesko:
      return ZoomExtents({130, 200, 330, 490, 660, 820, 1310, 1970},
                         {{Cross({7}), {E(8, 6), E(16, 12), E(24, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16), E(24, 16)}}});
    case Generation::kWenda:
      return ZoomExtents({130, 200, 330, 490, 680, 820, 1400},
                         {{Cross({7}), {E(8, 6), E(20, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12), E(24, 12)}}});
    default:
      return ZoomExtents({200, 330, 660, 1310, 1970},
                         {{Cross({7}, {3}), {E(10, 8), E(12, 8), E(12, 8), E(12, 8), E(12, 8)}},
                          {Cross({7}, {4}), {E(20, 14), E(24, 16), E(24, 16), E(24, 16), E(24, 16)}}});
  }
}

KVCapsRecords AFAreaPoint(Generation g) {
  const std::vector<LineAspect> aspects = Aspects(g);
  KVCapsRecords r;
  for (std::int64_t count : {3, 4})
    for (const LineAspect& a : aspects) r.push_back(AFPointRecord(count, kAFSingle, At(a, count), 1, 0, 0));
  for (const LineAspect& a : aspects)
    for (const ZoneShrink& z : kZoneShrinks) r.push_back(AFPointRecord(3, kAFZone, At(a, 3), z.code, z.dx, z.dy));
  for (const LineAspect& a : aspects) r.push_back(AFPointRecord(3, kAFWide, At(a, 3), 1, 0, 0));
  return r;
}

KVCapsRecords ValidateAFArea(Generation g) {
  const bool sablo = g == Generation::kSablo;
  const bool zelko = g == Generation::kZelko;
  KVCapsRecords r = Table({"_VAL", "_PARAM1", "_PARAM2", "VALIDATE_AFAREA_W", "VALIDATE_AFAREA_H"},
                          {{4, 3, 3, 9100000, 8800000},
                           {3, 2, 3, 9100000, sablo ? 7378823 : 9459459},
                           {16, 9, 3, 9100000, 8718861},
                           {1, 1, 3, 8400000, 8400000},
                           {65, 24, 3, 9100000, 9479166},
                           {5, 4, 3, 8191489, 8800000},
                           {7, 6, 3, 8800000, 8800000}});
  if (zelko) {
    r.push_back({{"_VAL", 3}, {"_PARAM1", 4}, {"_PARAM2", 3}, {"VALIDATE_AFAREA_W", 8718861}, {"VALIDATE_AFAREA_H", 8800000}});
    r.push_back({{"_VAL", 17}, {"_PARAM1", 6}, {"_PARAM2", 3}, {"VALIDATE_AFAREA_W", 9100000}, {"VALIDATE_AFAREA_H", 5965909}});
  }
  KVCapsRecords four = Table({"_VAL", "_PARAM1", "_PARAM2", "VALIDATE_AFAREA_W", "VALIDATE_AFAREA_H"},
                             {{4, 3, 4, 8750000, 7933333},
                              {3, 2, 4, 8750000, sablo ? 6851760 : 8933934},
                              {16, 9, 4, 8750000, 8066480},
                              {1, 1, 4, 7933333, 7933333},
                              {65, 24, 4, 8750000, 8531249},
                              {5, 4, 4, 7819148, 7933333},
                              {7, 6, 4, 8400000, 7933333}});
  if (zelko) {
    four.push_back({{"_VAL", 3}, {"_PARAM1", 4}, {"_PARAM2", 4}, {"VALIDATE_AFAREA_W", 8096085}, {"VALIDATE_AFAREA_H", 7933333}});
    four.push_back({{"_VAL", 17}, {"_PARAM1", 6}, {"_PARAM2", 4}, {"VALIDATE_AFAREA_W", 8750000}, {"VALIDATE_AFAREA_H", 4971591}});
  }
  r.insert(r.end(), four.begin(), four.end());
  return r;
}

KVCapsRecords AFAreaPointZoneCustom(Generation g) {
  std::vector<ZoneCustomAspect> aspects;
  for (const LineAspect& a : Aspects(g)) aspects.push_back({At(a, 3), a.w == 3 && a.h == 4});
  if (g != Generation::kZelko) return ZoneCustomRanges(aspects);
  return ZoneCustomRanges(aspects, {{1, 3, 4, "AFAREA_RANGE_MIN_X", -2}});
}

}  // namespace models::sablo
