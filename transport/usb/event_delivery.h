#pragma once
// Hands the cameras' PTP events to the library's event callback on a thread of its own, with no
// library lock held: a callback may call any export, and the cameras' event readers never wait for
// a callback (nor for a request a callback is waiting behind).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "qln/qln.h"

namespace qln {

class EventDelivery {
 public:
  // Events waiting beyond this are dropped, newest first: a callback that stalls cannot make the
  // library hoard a chattering camera's events.
  static constexpr std::size_t kMaxQueued = 256;
  static constexpr std::size_t kMaxParams = 64;

  EventDelivery();
  // Stops and joins the thread; a callback in flight is waited for.
  ~EventDelivery();
  EventDelivery(const EventDelivery&) = delete;
  EventDelivery& operator=(const EventDelivery&) = delete;

  // Installs the callback (null removes it, and the events not yet delivered with it go).
  void setCallback(QLN_PTP_EVENT_CALLBACK callback, uint64_t user);
  // Queues one event for the installed callback; false when none is installed (the event is
  // dropped, as the camera's events are while nobody listens) or the queue is full.
  bool post(uint16_t code, std::vector<uint32_t> params);
  // Returns once no call of a callback since replaced is in flight; at once on the delivery
  // thread itself (a callback replacing itself).
  void awaitReplaced();

 private:
  struct Event {
    uint16_t code;
    std::vector<uint32_t> params;
  };
  // Shared with the thread, which may outlive the object only when the object was destroyed from
  // a callback (it cannot join itself there).
  struct State {
    std::mutex m;
    std::condition_variable cv;
    bool stop = false;
    QLN_PTP_EVENT_CALLBACK callback = nullptr;
    uint64_t user = 0;
    uint64_t generation = 0;  // counts installs
    std::deque<Event> queue;
    bool in_flight = false;
    uint64_t in_flight_generation = 0;
  };
  static void run(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread thread_;
};

}  // namespace qln
