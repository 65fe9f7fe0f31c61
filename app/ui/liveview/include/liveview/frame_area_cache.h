#pragma once
// The camera's picture area in a view of one size (the controller's GetFrameTransArea, which reads
// camera properties), worked out off the main thread and kept for the main thread's mask bands.
// Shared with the worker that refreshes it for a size it does not hold yet.
#include <atomic>
#include <mutex>
#include <optional>

#include "liveview/pane_layout.h"

class KVTCtrlLiveview;

namespace liveview {

struct FrameArea {
  SizeD view{-1, -1};          // the size it was worked out for; none yet
  std::optional<RectD> area;   // bottom-left, in that view; none when the camera could not say
};

// Off the main thread.
FrameArea ReadFrameArea(KVTCtrlLiveview& controller, SizeD view);

class FrameAreaCache {
 public:
  FrameArea Get() const {
    std::lock_guard<std::mutex> g(m_);
    return value_;
  }
  void Set(const FrameArea& value) {
    std::lock_guard<std::mutex> g(m_);
    value_ = value;
  }
  // True for the caller that is to refresh it: none is under way.
  bool StartRefresh() { return !refreshing_.exchange(true); }
  void EndRefresh() { refreshing_.store(false); }

 private:
  mutable std::mutex m_;
  FrameArea value_;
  std::atomic<bool> refreshing_{false};
};

}  // namespace liveview
