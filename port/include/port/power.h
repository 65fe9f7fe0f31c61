#pragma once
// Power management over the login manager on the system bus: a display-awake inhibitor held while the
// application runs, and the sleep notices with a delay inhibitor that keeps the machine awake until the
// application has closed its camera. Without a bus (or a login manager on it) every call only logs.
// Needs a Qt application: the notices arrive on its main thread.
#include <functional>
#include <memory>
#include <string>

namespace port::power {

class PowerService {
 public:
  // Before the sleep: told with the delay still held; calling release lets the sleep go on.
  using SleepHandler = std::function<void(std::function<void()> release)>;
  using WakeHandler = std::function<void()>;

  // busAddress empty: the system bus.
  explicit PowerService(const std::string& busAddress = {});
  ~PowerService();
  PowerService(const PowerService&) = delete;
  PowerService& operator=(const PowerService&) = delete;

  bool HasBus() const;

  // Keeps the display from sleeping while the user is idle; false when no inhibitor could be taken.
  bool PreventIdleDisplaySleep(const std::string& why);
  // Lets it sleep again; true when nothing is held afterwards.
  bool AllowIdleDisplaySleep();
  bool HoldsIdleInhibitor() const;

  // Takes the sleep delay inhibitor and listens for the sleep notices.
  void WatchSleep(SleepHandler onSleep, WakeHandler onWake);
  bool HoldsSleepDelay() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace port::power
