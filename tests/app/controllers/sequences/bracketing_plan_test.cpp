// The bracketing arithmetic: the focus scale, the stretch and positions of a focus series, and the
// positions and shots of an exposure series.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "camera/device_prop_value.h"
#include "controllers/sequences/bracketing_plan.h"

namespace {

using namespace bracketing;

const FocusPosCap kLens{100, 900, 50, 50, 40};

TEST(FocusPosCap, ReadFromTheRecordsElementsTwoToSix) {
  DeviceCapInfo caps;
  const long record[8] = {64, 0x10000, 900, 100, 50, 50, 40, 7};
  std::copy(record, record + 8, caps.m_lRange);
  const FocusPosCap cap = FocusPosCap::From(caps);
  EXPECT_EQ(cap.e1, 900);
  EXPECT_EQ(cap.e2, 100);
  EXPECT_EQ(cap.step, 40);
  // Either order of the ends gives the same scale.
  EXPECT_EQ(cap.Range(), 900);
  EXPECT_EQ(cap.Base(), 50);
  EXPECT_EQ(kLens.Range(), 900);
  EXPECT_EQ(kLens.Base(), 50);
}

TEST(FocusPosCap, ARecordThatCannotBeDividedIsNotUsable) {
  const struct {
    FocusPosCap cap;
    bool valid, usable;
  } rows[] = {
      {{100, 900, 50, 50, 40}, true, true},
      {{0, 0, 0, 0, 0}, false, false},
      {{100, 900, 50, 50, 0}, true, false},   // no step
      {{100, 900, 50, 50, -4}, true, false},  // a step below 0
      {{0, 0, 0, 0, 40}, true, false},        // no range
      {{500, 500, -10, -10, 40}, true, false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.cap.IsValid(), r.valid) << r.cap.e1 << " " << r.cap.step;
    EXPECT_EQ(r.cap.IsUsable(), r.usable) << r.cap.e1 << " " << r.cap.step;
  }
  EXPECT_EQ(StretchBetween({100, 900, 50, 50, 0}, 200, 600).count, 0);  // no division by a zero step
}

// Records from a camera that is wrong or hostile: refused without overflowing on the way, and a
// lens that takes any position still plans a bounded series.
TEST(FocusPosCap, ARecordThatDoesNotFitIsRefused) {
  const struct {
    const char* name;
    FocusPosCap cap;
  } rows[] = {
      {"ends a whole long apart", {LONG_MAX, LONG_MIN, 0, 0, 1}},
      {"travel overflows the range", {0, 100, LONG_MAX, 1, 1}},
      {"travel overflows the base", {LONG_MIN + 1, 100, 10, 0, 1}},
      {"reach beyond an int", {0, 0x100000000L, 0, 0, 40}},
      {"base below an int", {-0x100000000L, 0, 0, 0, 40}},
      {"a step beyond the scale", {100, 900, 50, 50, LONG_MAX}},
  };
  for (const auto& r : rows) {
    EXPECT_TRUE(r.cap.IsValid()) << r.name;
    EXPECT_FALSE(r.cap.IsUsable()) << r.name;
    EXPECT_EQ(StretchBetween(r.cap, 200, 600).count, 0) << r.name;
  }
}

TEST(FocusPosCap, ATinyStepOverAWideScalePlansABoundedSeries) {
  const FocusPosCap wide{-1000000000, 1000000000, 0, 0, 1};
  ASSERT_TRUE(wide.IsUsable());
  EXPECT_EQ(wide.Range(), 2000000000);
  const FocusStretch s = StretchBetween(wide, -999999000, 999999000);
  EXPECT_EQ(s.count, kMostFocusShots);
  EXPECT_EQ(PlanFocusSeries(wide, -999999000, 999999000, 0).count, kMostFocusShots);
  EXPECT_EQ(PlanFocusSeries(kLens, 200, 600, INT_MAX).count, kMostFocusShots);  // typed by hand
}

TEST(FocusStretch, OneStepBeyondTheEndPointsWithinTheLensReach) {
  const struct {
    long p1, p2, start, end;
    int count;
  } rows[] = {
      {200, 600, 160, 640, 12},
      {600, 200, 160, 640, 12},  // the end points in either order
      {60, 940, 50, 950, 23},    // limited to the lens's reach
      {400, 400, 400, 400, 1},
  };
  for (const auto& r : rows) {
    const FocusStretch s = StretchBetween(kLens, r.p1, r.p2);
    EXPECT_EQ(s.start, r.start) << r.p1 << "-" << r.p2;
    EXPECT_EQ(s.end, r.end) << r.p1 << "-" << r.p2;
    EXPECT_EQ(s.count, r.count) << r.p1 << "-" << r.p2;
  }
}

std::vector<long> Positions(const FocusSeries& f) {
  std::vector<long> out;
  for (int i = 0; i < f.count; ++i) out.push_back(f.first + i * f.intStep);
  return out;
}

TEST(FocusSeries, UserCountSpreadsItsShotsOverTheStretch) {
  const FocusSeries five = PlanFocusSeries(kLens, 200, 600, 5);
  EXPECT_EQ(Positions(five), (std::vector<long>{160, 280, 400, 520, 640}));
  EXPECT_DOUBLE_EQ(five.step, 120.0);

  // Without a user count the lens's step is kept and the shots are centred on the stretch.
  const FocusSeries own = PlanFocusSeries(kLens, 200, 600, 0);
  EXPECT_EQ(own.count, 12);
  EXPECT_EQ(own.intStep, 40);
  EXPECT_EQ(own.first, 180);
  EXPECT_EQ(PlanFocusSeries(kLens, 200, 600, 12).first, 180);  // the same count changes nothing
  EXPECT_EQ(PlanFocusSeries(kLens, 200, 600, 1).count, 12);    // one shot is no spread

  const FocusSeries single = PlanFocusSeries(kLens, 300, 300, 0);
  EXPECT_EQ(Positions(single), (std::vector<long>{300}));
}

struct Shot {
  long ss, ap;
  bool operator==(const Shot&) const = default;
};

// The positions at each shot, the centre first where the order puts it first.
std::vector<Shot> Shots(const ExposurePlan& plan, const ExposureRanges& r) {
  std::vector<Shot> out;
  if (plan.centreFirst) out.push_back({r.ssPos, r.apPos});
  for (const ExposureStep& s : plan.steps)
    if (s.shoot) out.push_back({s.ss, s.ap});
  return out;
}

TEST(ExposurePlan, PositionsAndShotsByOrderStepAndAEMode) {
  const ExposureRanges mid{10, 0, 40, 5, 0, 10};
  const ExposureRanges top{40, 0, 40, 5, 0, 10};
  const struct {
    const char* name;
    int order, step, shots;
    ExposureRanges r;
    long aeMode;
    std::vector<Shot> expected;
  } rows[] = {
      {"centre first", 0, 0, 3, mid, 1, {{10, 5}, {9, 5}, {11, 5}}},
      {"in line", 1, 0, 3, mid, 1, {{9, 5}, {10, 5}, {11, 5}}},
      {"downwards by three", 2, 2, 5, mid, 1, {{16, 5}, {13, 5}, {10, 5}, {7, 5}, {4, 5}}},
      {"half steps", 0, 1, 5, mid, 3, {{10, 5}, {6, 5}, {8, 5}, {12, 5}, {14, 5}}},
      {"aperture steps", 0, 0, 3, mid, 4, {{10, 5}, {10, 4}, {10, 6}}},
      {"overflow moves the aperture", 0, 0, 3, top, 6, {{40, 5}, {39, 5}, {40, 6}}},
      {"end repeated is not shot", 0, 0, 3, top, 3, {{40, 5}, {39, 5}}},
      {"a mode that moves nothing", 0, 0, 3, mid, 2, {{10, 5}}},
      {"no such step", 0, 3, 3, mid, 1, {{10, 5}}},
  };
  for (const auto& r : rows) {
    const ExposurePlan plan = PlanExposureSeries(r.order, r.step, r.shots, r.r, r.aeMode);
    EXPECT_EQ(Shots(plan, r.r), r.expected) << r.name;
    EXPECT_EQ(plan.ShotCount(), static_cast<int>(r.expected.size())) << r.name;
  }
}

TEST(ExposurePlan, ShotsBeyondTheStepsListAreCapped) {
  const ExposureRanges mid{10, 0, 40, 5, 0, 10};
  const struct {
    int step, shots, most;
  } rows[] = {{0, INT_MAX, 31}, {1, 1000, 21}, {2, 12, 11}};
  for (const auto& r : rows) {
    const ExposurePlan plan = PlanExposureSeries(1, r.step, r.shots, mid, 1);
    EXPECT_EQ(plan.steps.size(), static_cast<std::size_t>(r.most)) << r.step;
    EXPECT_EQ(MostExposureShots(r.step), r.most);
  }
  EXPECT_EQ(MostExposureShots(3), 0);
}

TEST(ExposurePlan, StepCounterRunsFromTheFarEnd) {
  const ExposurePlan plan = PlanExposureSeries(2, 2, 5, {20, 0, 40, 5, 0, 10}, 1);
  std::vector<long> counters;
  for (const ExposureStep& s : plan.steps) counters.push_back(s.counter);
  EXPECT_EQ(counters, (std::vector<long>{6, 3, 0, -3, -6}));
}

TEST(ExposurePlan, AShutterListEndingInMinusOneOrBulbNeverSelectsIt) {
  const std::vector<long> list = {8, 40, 125, -1};
  long pos = 3, max = 3;
  ExcludeShutterListEnd(list, &pos, &max);
  EXPECT_EQ(max, 2);
  EXPECT_EQ(pos, 2);
  const ExposurePlan plan = PlanExposureSeries(0, 0, 3, {pos, 0, max, 0, 0, 0}, 1);
  for (const ExposureStep& s : plan.steps) EXPECT_LE(s.ss, 2);

  long pos2 = 1, max2 = 2;
  ExcludeShutterListEnd({8, 40, 125}, &pos2, &max2);  // no end mark: unchanged
  EXPECT_EQ(max2, 2);
  for (long bulb : {0xFFF0L, 0xFFFFFFFFL}) {  // the bulb, listed last, is no step either
    long p = 1, m = 2;
    ExcludeShutterListEnd({8, 40, bulb}, &p, &m);
    EXPECT_EQ(m, 1) << bulb;
    EXPECT_EQ(p, 1) << bulb;
  }
  long pos3 = 0, max3 = 0;
  ExcludeShutterListEnd({-1}, &pos3, &max3);  // a list of one is left alone
  EXPECT_EQ(max3, 0);
}

}  // namespace
