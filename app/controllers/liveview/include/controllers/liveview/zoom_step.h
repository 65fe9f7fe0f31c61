#pragma once
// A live-view zoom step from the press that asked it until its work on the worker has ended, and a
// release pressed meanwhile. While a step runs the window holds its controls and the shortcut
// registry is busy, so a release would be lost; it is kept instead and carried out once no step
// runs, one press for one release.
#include <functional>
#include <memory>

namespace liveview {

class ZoomStep {
 public:
  // Main thread, at the press; the step lasts until the returned handle goes (on any thread).
  static std::shared_ptr<ZoomStep> Begin();
  ~ZoomStep();
  ZoomStep(const ZoomStep&) = delete;
  ZoomStep& operator=(const ZoomStep&) = delete;

  // Main thread: whether a step asked for is still under way.
  static bool Running();
  // Main thread: keeps a release pressed while a step runs (a second press then adds nothing);
  // false when no step runs, so the press goes its usual road.
  static bool HoldRelease();
  // Main thread: the road a kept release takes once the last step has ended (on the main queue);
  // an empty runner drops a kept press. The owner is the one to clear it again.
  static void SetReleaseRunner(const void* owner, std::function<void()> runner);
  static void ClearReleaseRunner(const void* owner);

 private:
  ZoomStep() = default;
};

}  // namespace liveview
