#pragma once
// Camera events waiting for a front end that carries them (the USB link's interrupt channel).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace sim {

struct Event {
  uint16_t code = 0;
  uint32_t transaction_id = 0;
  std::vector<uint32_t> params;  // at most 3
};

class EventQueue {
 public:
  static constexpr size_t kCapacity = 256;  // the oldest event is dropped beyond this

  void post(Event e);
  std::optional<Event> take();
  // Waits up to timeout (on the injectable clock) for an event.
  std::optional<Event> wait(std::chrono::milliseconds timeout);
  // Waits up to timeout of real time for an event: a front end's transfer that waits on the wire,
  // which must not move a test's virtual clock while a host reads in the background.
  std::optional<Event> wait_real(std::chrono::milliseconds timeout);
  size_t size() const;
  void clear();

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<Event> events_;
};

}  // namespace sim
