/*
 * Counts frames until at least a second has passed, then returns the mean of the latest rates, at
 * most kSamples of them; calls in between return nullopt.
 */
#include "liveview/frame_rate_meter.h"

#include <numeric>

namespace liveview {

void FrameRateMeter::Restart(time_point now) {
  samples_.clear();
  taken_ = 0;
  frameCount_ = 0;
  lastDispTime_ = now;
  started_ = true;
}

std::optional<double> FrameRateMeter::OnFrame(time_point now) {
  if (!started_) Restart(now);
  ++frameCount_;
  const double elapsed = std::chrono::duration<double>(now - lastDispTime_).count();
  if (elapsed < 1.0) return std::nullopt;
  // Dividing by the real time allows for late frames: 45 in 1.5 s store 30.
  samples_.push_back(frameCount_ / elapsed);
  ++taken_;
  while (samples_.size() > kSamples) samples_.pop_front();
  frameCount_ = 0;
  lastDispTime_ = now;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

}  // namespace liveview
