#pragma once
// The 24-megapixel picture the JPEG benchmarks code and decode, and the median of timed runs.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_picture {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRuns = 5;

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

template <typename F>
inline double MedianSeconds(F&& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) return -1;
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench_picture
