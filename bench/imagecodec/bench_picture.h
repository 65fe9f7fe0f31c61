#pragma once
// The 24-megapixel picture the JPEG benchmarks code and decode, the medians of timed runs of ours
// and libturbojpeg's taken in turns, and the lines that print them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace bench_picture {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRuns = 7;

inline std::vector<unsigned char> Picture() {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      unsigned char* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      p[0] = static_cast<unsigned char>(x * 255 / kWidth);
      p[1] = static_cast<unsigned char>((x / 40 + y / 40) % 2 ? 200 : 60 + y * 150 / kHeight);
      p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
    }
  }
  return rgb;
}

// Medians of two runs taken in turns, so that both see the same load: a ratio in one run.
struct PairSeconds {
  double first = -1, second = -1;
};

template <typename F, typename G>
inline PairSeconds MedianPair(F&& a, G&& b) {
  std::vector<double> as, bs;
  for (int i = 0; i < kRuns; ++i) {
    for (int which = 0; which < 2; ++which) {
      const auto start = std::chrono::steady_clock::now();
      if (!(which == 0 ? a() : b())) return {};
      const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      (which == 0 ? as : bs).push_back(t);
    }
  }
  std::sort(as.begin(), as.end());
  std::sort(bs.begin(), bs.end());
  return {as[as.size() / 2], bs[bs.size() / 2]};
}

// One line per measured path: both speeds in megapixels per second and their ratio.
inline void PrintRatios(std::initializer_list<std::pair<const char*, PairSeconds>> rows) {
  const double megapixels = kWidth * static_cast<double>(kHeight) / 1e6;
  std::printf("  %-22s %10s %14s %8s\n", "", "ours MP/s", "libturbojpeg", "ratio");
  for (const auto& [what, t] : rows) {
    std::printf("  %-22s %10.1f %14.1f %8.2f\n", what, megapixels / t.first, megapixels / t.second, t.second / t.first);
  }
  std::printf("  (target at least 0.25, aim 0.5)\n");
}

}  // namespace bench_picture
