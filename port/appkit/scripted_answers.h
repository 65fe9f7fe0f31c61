#pragma once
// Shared by the alert and the file panels: a test's responder under a lock, and a sheet's answer
// handed to its completion later on the main thread, as a shown sheet's would be.
#include <QCoreApplication>
#include <QMetaObject>
#include <functional>
#include <mutex>
#include <utility>

namespace port::appkit {

template <typename Responder>
class ResponderSlot {
 public:
  void Set(Responder responder) {
    std::lock_guard<std::mutex> g(lock_);
    responder_ = std::move(responder);
  }
  Responder Get() {
    std::lock_guard<std::mutex> g(lock_);
    return responder_;
  }

 private:
  std::mutex lock_;
  Responder responder_;
};

inline void CompleteLater(std::function<void(long)> completion, long response) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [completion = std::move(completion), response] {
        if (completion) completion(response);
      },
      Qt::QueuedConnection);
}

}  // namespace port::appkit
