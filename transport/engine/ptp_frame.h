#pragma once
// One PTP transaction, request and result in one block, carried to a back end.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace qln {

enum class FrameDirection : uint32_t { ToCamera = 0, FromCamera = 1, None = 2 };

inline constexpr uint32_t kMaxFrameParams = 5;
inline constexpr uint16_t kPtpResponseOk = 0x2001;

class PTPCommandFrame {
 public:
  // A frame with its own zeroed data area of `capacity` bytes.
  static std::unique_ptr<PTPCommandFrame> Create(uint32_t capacity);
  // A frame whose data area is the caller's buffer (large objects go straight where they belong).
  static std::unique_ptr<PTPCommandFrame> Borrowing(uint8_t* buffer, uint32_t capacity);

  uint32_t operationCode = 0;
  int32_t responseCode = 0;
  uint32_t paramCount = 0;
  uint32_t responseParamCount = 0;
  uint32_t params[kMaxFrameParams] = {};
  FrameDirection direction = FrameDirection::None;
  uint32_t dataSize = 0;

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  uint32_t capacity() const { return capacity_; }

 private:
  PTPCommandFrame(std::unique_ptr<uint8_t[]> owned, uint8_t* data, uint32_t capacity)
      : owned_(std::move(owned)), data_(data), capacity_(capacity) {}
  std::unique_ptr<uint8_t[]> owned_;
  uint8_t* data_;
  uint32_t capacity_;
};

}  // namespace qln
