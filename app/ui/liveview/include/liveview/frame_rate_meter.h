#pragma once
// The live view's frame-rate figure: frames shown per second, sampled about once a second, shown
// as the mean of the last five samples. Toolkit-free; the caller gives the time.
#include <chrono>
#include <deque>
#include <optional>

namespace liveview {

class FrameRateMeter {
 public:
  using time_point = std::chrono::steady_clock::time_point;
  static constexpr std::size_t kSamples = 5;

  // A new measuring interval from now, without samples.
  void Restart(time_point now);
  // One frame shown at now; the new mean when an interval of at least a second ended with it.
  std::optional<double> OnFrame(time_point now);
  const std::deque<double>& Samples() const { return samples_; }
  // Samples taken since the last restart.
  long SamplesTaken() const { return taken_; }

 private:
  std::deque<double> samples_;
  int frameCount_ = 0;
  time_point lastDispTime_{};
  bool started_ = false;
  long taken_ = 0;
};

}  // namespace liveview
