#pragma once
// One vendor-extension transaction through the PTP command layer. The transport wants every array
// present; this supplies the empty ones and clamps the received size to the buffer.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <qln/qln.h>

#include "core/sdk_types.h"

class CPTPCommand;

namespace commands {

struct VendorTransfer {
  uint16_t operation;
  QLN_PTP_DATA_DIR direction;
  std::initializer_list<uint32_t> params;
  uint8_t* data = nullptr;
  size_t size = 0;                  // bytes to send, or the buffer's capacity
  uint32_t* responseParams = nullptr;
  int responseWanted = 0;
  uint32_t timeoutMs = 60000;
};

// Runs the transaction; on success `received` (when given) holds the bytes that came, at most the
// buffer's size.
NsSDK::SDKErr RunVendorTransfer(CPTPCommand& ptp, const void* session, const VendorTransfer& t,
                                size_t* received = nullptr);

inline constexpr uint16_t OP_GET_OBJECT_INFO = 0x1008;
inline constexpr uint16_t OP_GET_OBJECT = 0x1009;
inline constexpr uint16_t OP_SEND_OBJECT_INFO = 0x100C;
inline constexpr uint16_t OP_SEND_OBJECT = 0x100D;
inline constexpr uint16_t OP_GET_DEVICE_PROP_VALUE = 0x1015;
inline constexpr uint16_t OP_SET_DEVICE_PROP_VALUE = 0x1016;

}  // namespace commands
