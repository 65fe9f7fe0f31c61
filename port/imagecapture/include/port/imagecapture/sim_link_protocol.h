#pragma once
// Wire format of the simulated USB bus: a Unix-domain stream socket named by $CAPDECK_USB_SIMLINK,
// served by the simulated camera's USB front end. Header-only so both ends agree on the numbers;
// each end has its own encoder.
//
// Every message is a frame: u32 payload length (little-endian), then the payload, whose first byte
// is the message type. One connection asks for the device list; each opened device has a
// connection of its own, which the server closes when the device is detached.
//
//   LIST                                   -> status, u32 count, count x device
//        device: u32 id, u32 vendor, u32 product, u32 location, u32 max packet size,
//                u16 n + n bytes name (UTF-8), u16 n + n bytes serial (UTF-8)
//   OPEN        u32 id                     -> status              (the connection now carries that device;
//                                                                busy or access when the bus refuses it)
//   BULK_OUT    u32 timeout ms, bytes      -> status              (no bytes: a zero-length packet)
//   BULK_IN     u32 timeout ms, u32 cap    -> status, bytes       (one transfer, at most cap bytes)
//   INTERRUPT_IN u32 timeout ms, u32 cap   -> status, bytes
//   CLEAR_HALT  u8 endpoint                -> status
//   CANCEL      u32 transaction id         -> status              (the still-image class requests)
//   DEVICE_STATUS                          -> status, u16 code
//   DEVICE_RESET                           -> status
//
// A device may be opened on a second connection as well: the host reads its interrupt endpoint
// there while bulk transfers run on the first.
#include <cstdint>

namespace port::ic::simlink {

inline constexpr const char* kSocketEnv = "CAPDECK_USB_SIMLINK";

enum class Message : uint8_t {
  list = 1,
  open = 2,
  bulk_out = 3,
  bulk_in = 4,
  interrupt_in = 5,
  clear_halt = 6,
  cancel = 7,
  device_status = 8,
  device_reset = 9,
};

// busy and access answer an OPEN only: another opener holds the device, or the user may not open it.
enum class Status : uint8_t { ok = 0, timeout = 1, stall = 2, no_device = 3, error = 4, busy = 5, access = 6 };

enum class EndpointCode : uint8_t { bulk_in = 1, bulk_out = 2, interrupt_in = 3 };

// Bounds both ends hold to before reading a frame or a text.
inline constexpr uint32_t kMaxFrame = 64u * 1024 * 1024;
inline constexpr uint32_t kMaxDevices = 64;
inline constexpr uint16_t kMaxText = 255;

// The server answers a transfer within its time-out; the client gives it this much more before it
// takes the bus for dead.
inline constexpr int kReplyGraceMs = 2000;

}  // namespace port::ic::simlink
