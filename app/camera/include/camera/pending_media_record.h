#pragma once
// The "MediaRecord" value a test shot could not write back. Until it is written the camera records
// nothing on its card, so the value stays pending and is written before the next release or test shot
// until a write succeeds.
#include <atomic>
#include <functional>
#include <optional>

namespace camera {

class PendingMediaRecord {
 public:
  void Remember(long value) { value_.store(value, std::memory_order_relaxed); }
  std::optional<long> Get() const {
    const long v = value_.load(std::memory_order_relaxed);
    return v == kNone ? std::nullopt : std::optional<long>(v);
  }
  // The pending value, forgotten.
  std::optional<long> Take() {
    const long v = value_.exchange(kNone, std::memory_order_relaxed);
    return v == kNone ? std::nullopt : std::optional<long>(v);
  }
  // Writes the pending value through write (0 is success) and forgets it on success. True when
  // nothing is pending any more.
  bool Flush(const std::function<long(long value)>& write);

 private:
  static constexpr long kNone = -1;
  std::atomic<long> value_{kNone};
};

}  // namespace camera
