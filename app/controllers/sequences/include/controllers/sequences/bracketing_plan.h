#pragma once
// The arithmetic of the bracketing series, free of the camera: the focus scale and its slider, the
// stretch a focus series covers and where its shots fall, and the shutter and aperture positions of
// each exposure step. One source for the planned counts and the series that runs them.
#include <optional>
#include <vector>

class DeviceCapInfo;

namespace bracketing {

// The most shots one focus series plans: a record whose step is tiny against its scale, or a count
// typed by hand, would otherwise plan billions of them.
inline constexpr int kMostFocusShots = 999;

// The lens's focus-position capability: its scale ends e1 and e2 (either order), the travel m1 and
// m2 beyond them, and the distance between two shots.
struct FocusPosCap {
  long e1 = 0, e2 = 0, m1 = 0, m2 = 0, step = 0;

  static FocusPosCap From(const DeviceCapInfo& caps);
  // Any of the five numbers set: the camera reported a record.
  bool IsValid() const { return e1 != 0 || e2 != 0 || m1 != 0 || m2 != 0 || step != 0; }
  // m1 + |e1 - e2| + m2 and the lowest reachable position, in checked arithmetic: none when the
  // camera's numbers overflow them.
  std::optional<long> CheckedRange() const;
  std::optional<long> CheckedBase() const;
  // Only for a usable record.
  long Range() const { return CheckedRange().value_or(0); }
  long Base() const { return CheckedBase().value_or(0); }
  // A record that can be divided into shots: a step above 0 and no longer than a range above 0,
  // and the whole reach of the lens within the int positions the controller keeps.
  bool IsUsable() const;
};

// The end points' stretch, one step beyond each and within the lens's reach, and its shot count.
struct FocusStretch {
  long start = 0, end = 0;
  int count = 0;
};
// An unusable record gives the end points themselves and no shots between different ones.
FocusStretch StretchBetween(const FocusPosCap& cap, long p1, long p2);

// The positions a focus series writes: count shots from first, intStep apart.
struct FocusSeries {
  FocusStretch stretch;
  double step = 0;  // the exact step, before centring
  long first = 0;
  long intStep = 0;
  int count = 0;
};
// userCount above 1 and different from the stretch's count spreads that many shots over it; both
// counts are capped at kMostFocusShots.
FocusSeries PlanFocusSeries(const FocusPosCap& cap, long p1, long p2, int userCount);

// The exposure series: the centre first (order 0) or in line, stepping by 1, 2 or 3 positions.
struct ExposureRanges {
  long ssPos = 0, ssMin = 0, ssMax = 0;
  long apPos = 0, apMin = 0, apMax = 0;
};
struct ExposureStep {
  int index = 0;        // 1..n
  long counter = 0;     // the step counter, in positions
  long ss = 0, ap = 0;  // the positions of this step
  bool writeSs = false, writeAp = false;
  bool shoot = false;
};
struct ExposurePlan {
  bool centreFirst = false;
  std::vector<ExposureStep> steps;
  int ShotCount() const;
};
// A shutter list whose last value is -1 or the bulb (no speed a series may step to) ends one position
// earlier, and a position past the new end moves back; max 0 is left alone.
void ExcludeShutterListEnd(const std::vector<long>& values, long* pos, long* max);

// The most shots an exposure series of bracketing step 0, 1 or 2 offers (31, 21, 11); 0 for any other.
int MostExposureShots(int step);

// order 0, 1 or 2; step 0, 1 or 2 (1, 2 or 3 positions); shots n, at most MostExposureShots(step);
// the AE mode picks what moves.
ExposurePlan PlanExposureSeries(int order, int step, int shots, const ExposureRanges& ranges, long aeMode);

}  // namespace bracketing
