#include <cstdio>

#include "sim/camera_links.h"

namespace sim {

OutageSchedule::OutageSchedule(CameraLinks& links, std::chrono::milliseconds every, std::chrono::milliseconds away,
                               std::function<void(bool)> on_change)
    : links_(links), every_(every), away_(away), on_change_(std::move(on_change)), thread_([this] { run(); }) {}

OutageSchedule::~OutageSchedule() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool OutageSchedule::wait(std::chrono::milliseconds time) {
  std::unique_lock lock(m_);
  return !wake_.wait_for(lock, time, [this] { return stop_; });
}

void OutageSchedule::run() {
  // Each period starts with the camera present: it is away for the last `away` of it.
  while (wait(every_ - away_)) {
    links_.lose();
    if (on_change_) on_change_(false);
    const bool go_on = wait(away_);
    // The camera is given back even when stopping, so the run ends with it present.
    if (!links_.restore()) std::fprintf(stderr, "camsim: the camera could not come back: %s\n", links_.error().c_str());
    if (on_change_) on_change_(true);
    if (!go_on) return;
  }
}

}  // namespace sim
