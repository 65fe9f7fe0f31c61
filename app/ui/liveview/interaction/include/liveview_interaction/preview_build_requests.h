#pragma once
// Requests to rebuild the captured-image preview: the first request starts a build, later ones
// only raise the count; a build that sees a newer request at a checkpoint gives up and runs once
// more with the newest state. A request that lands after the last checkpoint also gets its build.
#include <atomic>
#include <functional>

namespace liveview_ui {

class PreviewBuildRequests {
 public:
  // True when the caller is to start the build loop (no build was running).
  bool Request() { return count_.fetch_add(1) == 0; }
  // The checkpoint: the build may go on.
  bool StillNewest() const { return count_.load() <= 1; }
  // Runs build until one completes with no newer request left; build returns false when it gave up.
  void Run(const std::function<bool()>& build);
  int Count() const { return count_.load(); }

 private:
  std::atomic<int> count_{0};
};

}  // namespace liveview_ui
