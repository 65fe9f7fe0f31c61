/*
 * Runs clicks and wheel steps on the global queue, one at a time for each road, and hands the
 * result back through the caller's poster. An atomic flag is claimed before the work is queued and
 * released on the main queue afterwards. Input that arrives in between is dropped, not queued.
 */
#include "liveview_interaction/liveview_input_roads.h"

#include "port/dispatch.h"

namespace liveview_ui {

bool ClickRoad::Start(PointD p, bool picker, const ClickGeometry& geometry, const MainPoster& post,
                      std::function<void(bool)> done) {
  bool expected = true;
  // The exchange tests and claims in one operation; on false, done is never called.
  if (!enabled_->compare_exchange_strong(expected, false)) return false;
  // The task holds its own copy of the flag's handle instead of reaching through this.
  auto enabled = enabled_;
  port::dispatch::GlobalQueue()->Async([p, picker, geometry, post, done = std::move(done), enabled] {
    const bool draw = RunClick(p, ReadClickAction(picker), geometry);
    // Enabled again on main whether or not the view still lives to hear the result.
    port::dispatch::MainQueue()->Async([enabled] { enabled->store(true); });
    post([done, draw] {
      if (done) done(draw);
    });
  });
  return true;
}

bool WheelRoad::Start(const WheelInput& input, const MainPoster& post, std::function<void(PointD)> done) {
  bool expected = false;
  if (!busy_->compare_exchange_strong(expected, true)) return false;
  auto busy = busy_;
  port::dispatch::GlobalQueue()->Async([input, post, done = std::move(done), busy] {
    const PointD position = RunWheelStep(input);
    port::dispatch::MainQueue()->Async([busy] { busy->store(false); });
    post([done, position] {
      if (done) done(position);
    });
  });
  return true;
}

}  // namespace liveview_ui
