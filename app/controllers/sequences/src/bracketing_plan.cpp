#include "controllers/sequences/bracketing_plan.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "camera/device_prop_value.h"

namespace bracketing {

namespace {

// The record's elements 2 to 6; 0, 1 and 7 are not used here.
enum FocusPosElement { kE1 = 2, kE2 = 3, kM1 = 4, kM2 = 5, kStep = 6 };

// Positions per exposure step for bracketing steps 0, 1 and 2.
constexpr long kPositionsPerStep[] = {1, 2, 3};
// What may end a shutter list without being a shutter speed: -1, or the bulb in its two forms.
constexpr long kShutterListEnds[] = {-1, 0xFFF0, 0xFFFFFFFF};
constexpr int kMostShotsStepFirst = 31;  // less 10 per bracketing step
constexpr int kShotsLessPerStep = 10;
constexpr int kOrderCentreFirst = 0;
constexpr int kOrderDownwards = 2;

// The AE modes that move the shutter (6 also moves the aperture by what the shutter cannot take)
// and the one that moves the aperture; any other moves nothing.
enum AEModeValue : long { kAEManual = 1, kAEShutterSteps = 3, kAEApertureSteps = 4, kAEShiftsAperture = 6 };

}  // namespace

FocusPosCap FocusPosCap::From(const DeviceCapInfo& caps) {
  const long* r = caps.m_lRange;
  return {r[kE1], r[kE2], r[kM1], r[kM2], r[kStep]};
}

std::optional<long> FocusPosCap::CheckedRange() const {
  long span, sum, range;
  if (__builtin_sub_overflow(std::max(e1, e2), std::min(e1, e2), &span)) return std::nullopt;
  if (__builtin_add_overflow(m1, span, &sum) || __builtin_add_overflow(sum, m2, &range)) return std::nullopt;
  return range;
}

std::optional<long> FocusPosCap::CheckedBase() const {
  long base;
  if (e2 >= e1 ? __builtin_sub_overflow(e1, m1, &base) : __builtin_sub_overflow(e2, m2, &base)) return std::nullopt;
  return base;
}

bool FocusPosCap::IsUsable() const {
  const std::optional<long> range = CheckedRange(), base = CheckedBase();
  // A step longer than the whole scale has nothing to step through.
  if (!IsValid() || step <= 0 || !range || *range <= 0 || step > *range || !base) return false;
  // The far end is base + range; both ends, and so every position between, must be ints.
  return *base >= INT_MIN && *range <= static_cast<long>(INT_MAX) - *base;
}

FocusStretch StretchBetween(const FocusPosCap& cap, long p1, long p2) {
  const long lo = std::min(p1, p2), hi = std::max(p1, p2);
  if (p1 == p2) return {lo, hi, 1};
  if (!cap.IsUsable()) return {lo, hi, 0};
  FocusStretch s;
  const long lower = lo - cap.step, upper = hi + cap.step;
  if (cap.e1 < cap.e2) {
    s.start = std::max(cap.e1 - cap.m1, lower);
    s.end = std::min(cap.e2 + cap.m2, upper);
  } else {
    s.start = std::max(cap.e2 - cap.m2, lower);
    s.end = std::min(cap.e1 + cap.m1, upper);
  }
  const double shots = static_cast<double>(std::labs(s.start - s.end)) / static_cast<double>(cap.step) + 0.5;
  s.count = static_cast<int>(std::min(shots, static_cast<double>(kMostFocusShots)));
  return s;
}

FocusSeries PlanFocusSeries(const FocusPosCap& cap, long p1, long p2, int userCount) {
  FocusSeries f;
  f.stretch = StretchBetween(cap, p1, p2);
  f.count = f.stretch.count;
  f.step = static_cast<double>(cap.step);
  const long span = std::labs(f.stretch.start - f.stretch.end);
  userCount = std::min(userCount, kMostFocusShots);
  if (userCount > 1 && userCount != f.count) {
    f.step = static_cast<double>(span) / (userCount - 1);
    f.count = userCount;
  }
  const double covered = (f.count - 1) * f.step + static_cast<double>(f.stretch.start);
  f.first = f.stretch.start + static_cast<long>((static_cast<double>(f.stretch.end) - covered) * 0.5);
  f.intStep = static_cast<long>(f.step);
  return f;
}

int ExposurePlan::ShotCount() const {
  int n = centreFirst ? 1 : 0;
  for (const ExposureStep& s : steps) n += s.shoot;
  return n;
}

void ExcludeShutterListEnd(const std::vector<long>& values, long* pos, long* max) {
  if (*max == 0 || values.empty()) return;
  if (std::find(std::begin(kShutterListEnds), std::end(kShutterListEnds), values.back()) == std::end(kShutterListEnds))
    return;
  --*max;
  if (*pos > *max) --*pos;
}

int MostExposureShots(int step) {
  return step >= 0 && step <= 2 ? kMostShotsStepFirst - kShotsLessPerStep * step : 0;
}

ExposurePlan PlanExposureSeries(int order, int step, int shots, const ExposureRanges& r, long aeMode) {
  ExposurePlan plan;
  plan.centreFirst = order == kOrderCentreFirst;
  if (step < 0 || step > 2 || shots <= 0) return plan;
  shots = std::min(shots, MostExposureShots(step));
  const long k = kPositionsPerStep[step];
  const long d = order == kOrderDownwards ? -k : k;
  const int half = (shots + 1) / 2;
  long counter = (1 - half) * d;
  long prevSs = r.ssPos, prevAp = r.apPos;
  for (int i = 1; i <= shots; ++i, counter += d) {
    ExposureStep s;
    s.index = i;
    s.counter = counter;
    s.ss = r.ssPos;
    long ap = r.apPos;
    switch (aeMode) {
      case kAEManual:
      case kAEShutterSteps:
      case kAEShiftsAperture: {
        const long wanted = r.ssPos + counter;
        s.ss = std::clamp(wanted, r.ssMin, r.ssMax);
        if (aeMode == kAEShiftsAperture) ap += wanted - s.ss;  // what the shutter cannot take
        break;
      }
      case kAEApertureSteps:
        ap += counter;
        break;
      default:
        break;
    }
    s.ap = std::clamp(ap, r.apMin, r.apMax);
    s.writeSs = s.ss != prevSs;
    s.writeAp = s.ap != prevAp;
    const bool centreAgain = i == half && plan.centreFirst;
    s.shoot = !centreAgain && (s.writeSs || s.writeAp);
    plan.steps.push_back(s);
    prevSs = s.ss;
    prevAp = s.ap;
  }
  return plan;
}

}  // namespace bracketing
