/*
 * Counts zoom steps in progress and puts off a release until the last one ends. Begin raises the
 * count; dropping the last reference to a step posts Ended to the main queue, which lowers it. A
 * release held meanwhile by HoldRelease runs the runner once, when the count reaches zero. The
 * state has no lock, so callers must stay on the main thread.
 */
#include "controllers/liveview/zoom_step.h"

#include "port/dispatch.h"

namespace liveview {
namespace {

// Main-thread state: begun on main, and each end is posted there.
struct Steps {
  int running = 0;
  bool releaseHeld = false;
  const void* owner = nullptr;
  std::function<void()> runner;
};

Steps& State() {
  static Steps steps;
  return steps;
}

void Ended() {
  Steps& s = State();
  if (s.running > 0) --s.running;
  if (s.running != 0 || !s.releaseHeld) return;
  s.releaseHeld = false;
  // A copy: the runner may set a new one.
  if (std::function<void()> run = s.runner) run();
}

}  // namespace

std::shared_ptr<ZoomStep> ZoomStep::Begin() {
  ++State().running;
  return std::shared_ptr<ZoomStep>(new ZoomStep());
}

ZoomStep::~ZoomStep() { port::dispatch::MainQueue()->Async(&Ended); }

bool ZoomStep::Running() { return State().running > 0; }

bool ZoomStep::HoldRelease() {
  Steps& s = State();
  if (s.running == 0) return false;
  s.releaseHeld = true;
  return true;
}

void ZoomStep::SetReleaseRunner(const void* owner, std::function<void()> runner) {
  State().owner = owner;
  State().runner = std::move(runner);
}

void ZoomStep::ClearReleaseRunner(const void* owner) {
  Steps& s = State();
  // A runner set since by another owner is kept, along with a release already held for it.
  if (s.owner != owner) return;
  s.owner = nullptr;
  s.runner = nullptr;
  s.releaseHeld = false;
}

}  // namespace liveview
