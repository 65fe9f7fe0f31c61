// The histogram and clipping warning of one 640 x 480 live-view frame against a plain pass that
// reads the same pixels, in the two layouts the live-view window passes, with the warnings off and
// on. Median of many frames each; the ratio is the histogram's time over the plain pass's.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kWidth = 640, kHeight = 480, kBytes = 4, kStride = kWidth * kBytes;
constexpr int kFrames = 300;
constexpr double kRatioLimit = 4.0;

// A frame with every level present: a gradient with noise, dark and bright corners for the warnings.
std::vector<unsigned char> Frame() {
  std::vector<unsigned char> frame(kStride * kHeight);
  std::mt19937 random(7);
  for (unsigned long y = 0; y < kHeight; ++y)
    for (unsigned long x = 0; x < kWidth; ++x) {
      unsigned char* p = &frame[y * kStride + x * kBytes];
      const unsigned base = static_cast<unsigned>((x + y) * 255 / (kWidth + kHeight));
      for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(std::min<unsigned>(255u, base + static_cast<unsigned>(random() % 24)));
      p[3] = 255;
    }
  return frame;
}

// Reads each pixel's R, G and B at the layout's places and sums them: what any pass over the
// frame costs at least.
std::uint64_t PlainPass(const unsigned char* frame, int layout) {
  const int r = layout == 3 ? 0 : 2, b = layout == 3 ? 2 : 0;
  std::uint64_t sum = 0;
  for (unsigned long y = 0; y < kHeight; ++y) {
    const unsigned char* row = frame + y * kStride;
    for (unsigned long x = 0; x < kWidth; ++x) {
      const unsigned char* p = row + x * kBytes;
      sum += p[r] + p[1] + p[b];
    }
  }
  return sum;
}

template <typename F>
double MedianMicros(F&& pass) {
  std::vector<double> times;
  for (int i = 0; i < kFrames; ++i) {
    const auto start = Clock::now();
    pass();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + kFrames / 2, times.end());
  return times[kFrames / 2];
}

}  // namespace

int main() {
  // The histogram registers with the live-view controller and reads its captured-image mark.
  auto liveview = std::make_unique<KVTCtrlLiveview>();
  KVTCtrlHistogram histogram;
  const std::vector<unsigned char> source = Frame();
  std::vector<unsigned char> target = source;
  unsigned char red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
  volatile std::uint64_t sink = 0;
  bool withinLimit = true;

  std::printf("%-8s %-9s %14s %14s %7s\n", "layout", "warnings", "histogram us", "plain pass us", "ratio");
  for (int layout : {3, 5}) {
    for (bool warnings : {false, true}) {
      histogram.InitOverExposedWarningArea();
      histogram.InitUnderExposedWarningArea();
      if (warnings) {
        histogram.SetOverExposedWarningArea(250, red);
        histogram.SetUnderExposedWarningArea(5, blue);
      }
      const double plain = MedianMicros([&] { sink = sink + PlainPass(source.data(), layout); });
      const double counted = MedianMicros([&] {
        histogram.HistogramCalculation(const_cast<unsigned char*>(source.data()), target.data(), kWidth, kHeight,
                                       kStride, layout, 0);
      });
      const double ratio = counted / plain;
      withinLimit = withinLimit && ratio <= kRatioLimit;
      std::printf("%-8d %-9s %14.1f %14.1f %7.2f\n", layout, warnings ? "on" : "off", counted, plain, ratio);
    }
  }
  std::printf("per frame of %lu x %lu, median of %d; ratio limit %.1f: %s\n", kWidth, kHeight, kFrames, kRatioLimit,
              withinLimit ? "met" : "NOT met");
  return 0;
}
