#pragma once
// Receives the login manager's PrepareForSleep signal on the main thread.
#include <QObject>
#include <functional>

namespace port::power {

class SleepWatcher : public QObject {
  Q_OBJECT
 public:
  explicit SleepWatcher(std::function<void(bool)> onPrepare) : onPrepare_(std::move(onPrepare)) {}

 public slots:
  void prepareForSleep(bool start) {
    if (onPrepare_) onPrepare_(start);
  }

 private:
  std::function<void(bool)> onPrepare_;
};

}  // namespace port::power
