#pragma once
// The live view's one-at-a-time input roads: a click or a wheel step runs its camera work on a
// worker and hands the result back on the main queue; another request while one is under way is
// dropped. The flags are shared with the workers and outlive the view that owns the road.
#include <atomic>
#include <functional>
#include <memory>

#include "liveview_interaction/liveview_input_steps.h"

namespace liveview_ui {

// Posts work to the main queue, dropping it once its view is gone (NSBaseView's poster).
using MainPoster = std::function<void(std::function<void()>)>;

class ClickRoad {
 public:
  // Starts a click when none is under way; done(drawFocusRect) runs on the main queue, after which
  // clicks are taken again. False when one was under way.
  bool Start(PointD imagePoint, bool picker, const ClickGeometry& geometry, const MainPoster& post,
             std::function<void(bool)> done);
  // isMouseEventEnable: no click under way.
  bool Enabled() const { return enabled_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> enabled_ = std::make_shared<std::atomic<bool>>(true);
};

class WheelRoad {
 public:
  // busy is the owner's flag (isOnScroller), shared with its other scroll work.
  explicit WheelRoad(std::shared_ptr<std::atomic<bool>> busy = std::make_shared<std::atomic<bool>>(false))
      : busy_(std::move(busy)) {}
  // Starts a step when none is under way; done(new held position) runs on the main queue, after
  // which steps are taken again. False when one was under way (isOnScroller).
  bool Start(const WheelInput& input, const MainPoster& post, std::function<void(PointD)> done);
  bool Busy() const { return busy_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> busy_;
};

}  // namespace liveview_ui
