#pragma once
// A camera that is slow to answer one operation, as a test wants it: while the gate is shut each
// request of that operation waits inside the camera, which answers nothing else meanwhile, until the
// test opens it. A test sees the host's operation under way and acts while it is.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "sim/camera.h"

namespace sim::tether {

class AnswerGate {
 public:
  // Shut from the start, wrapping the handler the camera has for the code (nothing without one).
  AnswerGate(Camera& camera, uint16_t code);
  // Opens: nothing stays held once the test is done, failed or not.
  ~AnswerGate();
  AnswerGate(const AnswerGate&) = delete;
  AnswerGate& operator=(const AnswerGate&) = delete;

  // The requests held or let through since the gate was made.
  int arrived() const;
  // Held requests go on, and every later one is answered at once.
  void open();

 private:
  struct State {
    mutable std::mutex m;
    std::condition_variable changed;
    bool open = false;
    int arrived = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace sim::tether
