/*
 * Hands queued events to the installed callback from a worker thread. post() and setCallback()
 * change the shared State under its mutex, while run() takes one event at a time and calls out
 * with that mutex released. The generation number lets awaitReplaced() tell a call of a replaced
 * callback from one of the current callback.
 */
#include "event_delivery.h"

#include <algorithm>
#include <array>

namespace qln {

// The lambda holds its own reference to State, so the loop can still read it after the destructor
// detached the thread.
EventDelivery::EventDelivery() : thread_([state = state_] { run(state); }) {}

EventDelivery::~EventDelivery() {
  {
    std::lock_guard<std::mutex> g(state_->m);
    state_->stop = true;
    state_->callback = nullptr;
    state_->queue.clear();
  }
  state_->cv.notify_all();
  if (std::this_thread::get_id() == thread_.get_id()) {
    thread_.detach();  // the callback ended the library; the loop sees the stop once it returns
  } else if (thread_.joinable()) {
    thread_.join();
  }
}

void EventDelivery::setCallback(QLN_PTP_EVENT_CALLBACK callback, uint64_t user) {
  std::lock_guard<std::mutex> g(state_->m);
  state_->callback = callback;
  state_->user = user;
  ++state_->generation;
  if (!callback) state_->queue.clear();
}

bool EventDelivery::post(uint16_t code, std::vector<uint32_t> params) {
  {
    std::lock_guard<std::mutex> g(state_->m);
    if (!state_->callback || state_->queue.size() >= kMaxQueued) return false;
    if (params.size() > kMaxParams) params.resize(kMaxParams);
    state_->queue.push_back({code, std::move(params)});
  }
  state_->cv.notify_all();
  return true;
}

void EventDelivery::awaitReplaced() {
  if (std::this_thread::get_id() == thread_.get_id()) return;
  std::unique_lock<std::mutex> lock(state_->m);
  State& s = *state_;
  // A call started at generation 3 holds this up once setCallback() has raised it to 4; one
  // started at 4 does not.
  s.cv.wait(lock, [&s] { return !s.in_flight || s.in_flight_generation == s.generation; });
}

void EventDelivery::run(const std::shared_ptr<State>& state) {
  State& s = *state;
  std::unique_lock<std::mutex> lock(s.m);
  for (;;) {
    s.cv.wait(lock, [&s] { return s.stop || (s.callback && !s.queue.empty()); });
    if (s.stop) return;
    const Event e = std::move(s.queue.front());
    s.queue.pop_front();
    const QLN_PTP_EVENT_CALLBACK callback = s.callback;
    const uint64_t user = s.user;
    s.in_flight = true;
    // Taken under the same lock as callback and user, so the three belong to one install.
    s.in_flight_generation = s.generation;
    lock.unlock();
    std::array<uint32_t, kMaxParams> params{};
    // Fits because post() cut the list to kMaxParams; unused entries stay zero.
    std::copy(e.params.begin(), e.params.end(), params.begin());
    callback(nullptr, e.code, params.data(), static_cast<uint32_t>(e.params.size()), user);
    lock.lock();
    s.in_flight = false;
    s.cv.notify_all();
  }
}

}  // namespace qln
