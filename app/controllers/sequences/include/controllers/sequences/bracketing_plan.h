#pragma once
// The arithmetic of the bracketing series, free of the camera: the focus scale and its slider, the
// stretch a focus series covers and where its shots fall, and the shutter and aperture positions of
// each exposure step. One source for the planned counts and the series that runs them.
#include <vector>

class DeviceCapInfo;

namespace bracketing {

// The lens's focus-position capability: its scale ends e1 and e2 (either order), the travel m1 and
// m2 beyond them, and the distance between two shots.
struct FocusPosCap {
  long e1 = 0, e2 = 0, m1 = 0, m2 = 0, step = 0;

  static FocusPosCap From(const DeviceCapInfo& caps);
  // Any of the five numbers set: the camera reported a record.
  bool IsValid() const { return e1 != 0 || e2 != 0 || m1 != 0 || m2 != 0 || step != 0; }
  long Range() const;  // m1 + |e1 - e2| + m2
  long Base() const;   // the lowest reachable position
  // A record with a step or range of 0 or less cannot be divided into shots.
  bool IsUsable() const { return IsValid() && step > 0 && Range() > 0; }
};

// The end points' stretch, one step beyond each and within the lens's reach, and its shot count.
struct FocusStretch {
  long start = 0, end = 0;
  int count = 0;
};
FocusStretch StretchBetween(const FocusPosCap& cap, long p1, long p2);

// The positions a focus series writes: count shots from first, intStep apart.
struct FocusSeries {
  FocusStretch stretch;
  double step = 0;  // the exact step, before centring
  long first = 0;
  long intStep = 0;
  int count = 0;
};
// userCount above 1 and different from the stretch's count spreads that many shots over it.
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

// order 0, 1 or 2; step 0, 1 or 2 (1, 2 or 3 positions); shots n; the AE mode picks what moves.
ExposurePlan PlanExposureSeries(int order, int step, int shots, const ExposureRanges& ranges, long aeMode);

}  // namespace bracketing
