/*
 * Hands events from posting threads to readers, oldest first, through one bounded queue. Each
 * method holds the mutex m_ while it touches the queue, and post wakes waiters through cv_; take
 * returns at once, while the two waits block until an event or the timeout.
 */
#include "sim/event_queue.h"

#include "port/clock.h"

namespace sim {

void EventQueue::post(Event e) {
  {
    std::lock_guard lock(m_);
    if (e.params.size() > 3) e.params.resize(3);
    // At capacity the oldest event makes room, so a slow reader loses the earliest events instead
    // of blocking the poster.
    if (events_.size() >= kCapacity) events_.pop_front();
    events_.push_back(std::move(e));
  }
  cv_.notify_all();
}

std::optional<Event> EventQueue::take() {
  std::lock_guard lock(m_);
  if (events_.empty()) return std::nullopt;
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

std::optional<Event> EventQueue::wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_);
  if (!port::clock().wait_for(cv_, lock, timeout, [&] { return !events_.empty(); })) return std::nullopt;
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

// Waits on the condition variable directly, so its timeout does not go through port::clock() as in
// wait.
std::optional<Event> EventQueue::wait_real(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_);
  if (!cv_.wait_for(lock, timeout, [&] { return !events_.empty(); })) return std::nullopt;
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

size_t EventQueue::size() const {
  std::lock_guard lock(m_);
  return events_.size();
}

void EventQueue::clear() {
  std::lock_guard lock(m_);
  events_.clear();
}

}  // namespace sim
