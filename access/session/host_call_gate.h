#pragma once
// The host's camera calls (ReadImage, Shoot, GetLiveviewData, GetCameraCondition) pass through
// the session's gate; Exit closes it and waits for the calls inside to leave before it frees the
// loader and its SDK lock under them.
#include <condition_variable>
#include <mutex>

class HostCallGate {
 public:
  // false once the gate is closed: the call answers as with no camera.
  bool Enter();
  void Leave();
  // Closes the gate for good; true when no call is inside within ms (on port::clock()).
  bool CloseAndWait(long ms);
  bool closed();

 private:
  std::mutex m_;
  std::condition_variable cv_;
  int inside_ = 0;
  bool closed_ = false;
};

// One host call inside the gate for a scope.
class HostCall {
 public:
  explicit HostCall(HostCallGate& gate) : gate_(gate), entered_(gate.Enter()) {}
  ~HostCall() {
    if (entered_) gate_.Leave();
  }
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;
  explicit operator bool() const { return entered_; }

 private:
  HostCallGate& gate_;
  bool entered_;
};
