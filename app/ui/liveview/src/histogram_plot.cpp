/*
 * Works out the histogram's geometry with y counted upwards from the bottom, leaving the painting
 * to the caller. PlanHistogram scales the counts into one filled outline and three channel curves,
 * and places the markers and warning bands. Curves and markers need an image size and counts,
 * while the bands depend only on their levels.
 */
#include "liveview/histogram_plot.h"

#include <cmath>

namespace liveview {

double HistogramMemoryWidth(double layerWidth) { return (layerWidth - 2) / kHistogramBins; }

double HistogramBinHeight(std::uint64_t count, double h, double n) {
  if (!(n > 0)) return 0;
  const double height = static_cast<double>(count) * h / n;
  // A bar that would reach the top stops one unit short: with h 100 and n 1000, a count of 500
  // gives 50 and 2000 gives 99.
  return height >= h ? h - 1 : height;
}

HistogramPlot PlanHistogram(const HistogramPlotInput& in) {
  HistogramPlot plot;
  const double m = in.memoryWidth, h = in.height;
  const bool hasImage = in.imageSize.width != 0 && in.imageSize.height != 0;
  if (hasImage && in.counts != nullptr) {
    // n is the count that fills the full height, one 68th of the pixels, or three times that in
    // mode 1. A 680 by 100 image gives 1000.
    const double n = in.imageSize.width * in.imageSize.height * (in.dispMode == 1 ? 3 : 1) / 68;
    const auto& filledRow = (*in.counts)[in.dispMode == 1 ? 4 : 0];
    if (filledRow[0] != kNoHistogramData) {
      // The outline starts and ends at height 0 so that it can be filled as a closed shape.
      plot.filled.push_back({m, 0});
      for (int i = 0; i < kHistogramBins; ++i) plot.filled.push_back({1 + i * m, HistogramBinHeight(filledRow[i], h, n)});
      plot.filled.push_back({1 + (kHistogramBins - 1) * m, 0});
    }
    for (int c = 0; c < 3; ++c) {
      const auto& row = (*in.counts)[c + 1];
      for (int i = 0; i < kHistogramBins; ++i) plot.channels[c].push_back({1 + i * m, HistogramBinHeight(row[i], h, n)});
    }
    if (in.markers != nullptr)
      for (int k = 0; k < 4; ++k)
        if ((*in.markers)[k] != kNoHistogramData) plot.markers[k] = static_cast<double>((*in.markers)[k]) * m;
  }
  // Levels of -1 and 256 switch the under and over bands off.
  if (in.underLevel >= 0) plot.underBand = RectD{0, 0, m * in.underLevel + 1, h};
  if (in.overLevel <= 255) plot.overBand = RectD{in.width - (255 - in.overLevel) * m - 1, 0, 5 * m, h};
  return plot;
}

}  // namespace liveview
