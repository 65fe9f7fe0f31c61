// The power-zoom lens's focus distance tables: the lens data's rows exactly, and the shape the rest
// of each table must keep.
#include <gtest/gtest.h>

#include "lens/focus_distance_tables.h"
#include "lens/lens_commands.h"

namespace {

struct Row {
  int zoom, entry;
  double distance;
};

TEST(FocusDistanceTables, LensDataRowsExactly) {
  const Row rows[] = {
      {1, 0, 10000},         {1, 1, 5000},          {1, 2, 3170},          {1, 3, 2570},
      {1, 4, 1940},          {1, 5, 1710},          {1, 15, 580},          {1, 16, 590},
      {1, 252, 10.86220169}, {1, 253, 10.55427252}, {1, 254, 10.24634334}, {1, 255, 10.0},
      {21, 22, 1940},        {21, 23, 1941.578947}, {27, 0, 0},            {27, 1, 0},
      {27, 2, 0},            {27, 3, 12200},        {27, 4, 11550},        {27, 5, 10900},
      {27, 199, 300.0},      {54, 0, 0},            {54, 4, 0},            {54, 5, 15600},
      {54, 1166, 905.0},     {54, 1167, 903.3333333}, {54, 1168, 901.6666667}, {54, 1169, 900.0},
  };
  for (const Row& r : rows) EXPECT_EQ(lens::TblZoomTblPointer(r.zoom)[r.entry], r.distance) << r.zoom << "/" << r.entry;
}

TEST(FocusDistanceTables, EveryTableFallsFromFarToNearestAfterItsInfinityEntries) {
  for (int zoom = 1; zoom <= 54; ++zoom) {
    const double* t = lens::TblZoomTblPointer(zoom);
    const int count = lens::TblPulseMaxValue[zoom - 1].focusPositions;
    EXPECT_EQ(lens::TblPulseMaxValue[zoom - 1].zoomPosition, zoom);
    int zeros = 0;
    while (zeros < count && t[zeros] == 0) ++zeros;
    EXPECT_LE(zeros, 9) << zoom;
    if (zoom <= 17) {
      EXPECT_EQ(zeros, 0) << zoom;
    }
    EXPECT_GE(t[zeros], 10000) << zoom;
    EXPECT_LE(t[zeros], 15600) << zoom;
    EXPECT_EQ(t[count - 1], zoom >= 39 ? 900.0 : t[count - 1]) << zoom;
    for (int i = zeros + 1; i < count; ++i) {
      const bool rise = (zoom == 1 && i == 16) || (zoom == 21 && i == 23);
      if (rise) {
        EXPECT_GT(t[i], t[i - 1]) << zoom << "/" << i;
      } else {
        EXPECT_LT(t[i], t[i - 1]) << zoom << "/" << i;
      }
    }
  }
  EXPECT_EQ(lens::TblZoomTblPointer(1)[255], 10.0);
  EXPECT_EQ(lens::TblZoomTblPointer(0), nullptr);
  EXPECT_EQ(lens::TblZoomTblPointer(55), nullptr);
}

TEST(FocusDistanceTables, PositionToDistanceAsAFraction) {
  struct Case {
    int pulse, zoom;
    unsigned err;
    int numerator, denominator;
  };
  const Case cases[] = {
      {1, 1, 0, 100000, 10}, {256, 1, 0, 100, 10}, {257, 1, 4, -1, -1}, {0, 1, 0, 1, 0},  {0, 54, 0, 1, 0},
      {1, 27, 0, 1, 0},      {3, 27, 0, 1, 0},     {4, 27, 0, 122000, 10}, {0, 0, 4, -1, -1}, {1, 55, 4, -1, -1},
      {-1, 1, 4, -1, -1},    {1170, 54, 0, 9000, 10}, {23, 21, 0, 19400, 10}, {24, 21, 0, 19416, 10},
  };
  for (const Case& c : cases) {
    int numerator = -1, denominator = -1;
    CCameraCommandFocusPosToDistance cmd(0x4110, nullptr);
    cmd.FocusPosToDistance(c.pulse, c.zoom, &numerator, &denominator);
    NsSDK::SDKErr e = cmd.CheckParameter();
    if (e == 0) e = cmd.Exec_FocusPosToDistance();
    EXPECT_EQ(e, c.err) << c.pulse << "@" << c.zoom;
    EXPECT_EQ(numerator, c.numerator) << c.pulse << "@" << c.zoom;
    EXPECT_EQ(denominator, c.denominator) << c.pulse << "@" << c.zoom;
  }
  int n = 0;
  CCameraCommandFocusPosToDistance missing(0x4110, nullptr);
  missing.FocusPosToDistance(1, 1, &n, nullptr);
  EXPECT_EQ(missing.CheckParameter(), 3u);
}

}  // namespace
