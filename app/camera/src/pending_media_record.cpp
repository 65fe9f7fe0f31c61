#include "camera/pending_media_record.h"

namespace camera {

bool PendingMediaRecord::Flush(const std::function<long(long value)>& write) {
  const long v = value_.load(std::memory_order_relaxed);
  if (v == kNone) return true;
  if (write(v) != 0) return false;
  // A later test shot may have left a new value meanwhile; forget only the one written.
  long expected = v;
  value_.compare_exchange_strong(expected, kNone, std::memory_order_relaxed);
  return true;
}

}  // namespace camera
