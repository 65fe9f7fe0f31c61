#pragma once
// The histogram view's drawing in numbers: bin heights, the x of each bin, the marker lines and the
// two warning bands, in the view's points (origin bottom-left). Toolkit-free.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "liveview/pane_layout.h"

namespace liveview {

inline constexpr int kHistogramBins = 256;
inline constexpr int kHistogramRows = 5;  // luminance, red, green, blue, combined
inline constexpr std::uint64_t kNoHistogramData = ~std::uint64_t{0};
using HistogramCounts = std::array<std::array<std::uint64_t, kHistogramBins>, kHistogramRows>;
using HistogramMarkers = std::array<std::uint64_t, 5>;

struct HistogramPlotInput {
  double width = 0, height = 0;  // the layer's bounds
  double memoryWidth = 0;        // points per bin, fixed at the first drawing
  SizeD imageSize;               // zero: no data to draw
  int dispMode = 0;              // 1: the combined curve is the filled one
  const HistogramCounts* counts = nullptr;
  const HistogramMarkers* markers = nullptr;
  double underLevel = -1;   // -1: off
  double overLevel = 256;   // 256: off
};

struct HistogramPlot {
  // The filled curve: a closed polygon from the baseline; empty when it has no data.
  std::vector<PointD> filled;
  // The red, green and blue polylines.
  std::array<std::vector<PointD>, 3> channels;
  // Marker x positions of luminance, red, green and blue; none where unset.
  std::array<std::optional<double>, 4> markers;
  std::optional<RectD> underBand, overBand;
};

// (W - 2) / 256, the step fixed at the first drawing.
double HistogramMemoryWidth(double layerWidth);
// A bin's height for normaliser n: count x h / n, at most h - 1.
double HistogramBinHeight(std::uint64_t count, double h, double n);
HistogramPlot PlanHistogram(const HistogramPlotInput& in);

}  // namespace liveview
