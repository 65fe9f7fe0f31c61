/*
 * Builds transaction frames over an owned or a borrowed data area, giving null when an allocation
 * fails.
 */
#include "ptp_frame.h"

#include <new>

namespace qln {

std::unique_ptr<PTPCommandFrame> PTPCommandFrame::Create(uint32_t capacity) {
  // One byte is allocated even for capacity 0, giving data() a valid address.
  std::unique_ptr<uint8_t[]> area(new (std::nothrow) uint8_t[capacity ? capacity : 1]());
  if (!area) return nullptr;
  uint8_t* data = area.get();
  return std::unique_ptr<PTPCommandFrame>(new (std::nothrow) PTPCommandFrame(std::move(area), data, capacity));
}

std::unique_ptr<PTPCommandFrame> PTPCommandFrame::Borrowing(uint8_t* buffer, uint32_t capacity) {
  return std::unique_ptr<PTPCommandFrame>(new (std::nothrow) PTPCommandFrame(nullptr, buffer, capacity));
}

}  // namespace qln
