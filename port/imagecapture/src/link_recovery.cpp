#include "port/imagecapture/link_recovery.h"

#include "port/clock.h"

namespace port::ic {
namespace {

constexpr uint16_t kStatusOk = 0x2001;
// How long a camera may stay busy with a cancelled transaction before it is reset.
constexpr int kStatusPolls = 20;
constexpr long kStatusPollMs = 50;

// Polls the device status until the camera is ready; false when it never is.
bool wait_until_ready(UsbLink& link) {
  for (int i = 0; i < kStatusPolls; ++i) {
    uint16_t code = 0;
    const LinkStatus s = link.get_device_status(code);
    if (s == LinkStatus::no_device) return false;
    if (s == LinkStatus::ok && code == kStatusOk) {
      // A camera may stall its pipes to end the cancelled transaction; clearing an endpoint that
      // is not halted is harmless.
      link.clear_halt(Endpoint::bulk_in);
      link.clear_halt(Endpoint::bulk_out);
      return true;
    }
    port::sleep_ms(kStatusPollMs);
  }
  return false;
}

}  // namespace

Recovery recover_link(UsbLink& link, uint32_t transaction_id) {
  const LinkStatus cancelled = link.cancel_transaction(transaction_id);
  if (cancelled == LinkStatus::unsupported) return Recovery::not_supported;
  if (cancelled == LinkStatus::ok && wait_until_ready(link)) return Recovery::in_step;
  if (link.reset_device() != LinkStatus::ok) return Recovery::failed;
  return wait_until_ready(link) ? Recovery::after_reset : Recovery::failed;
}

}  // namespace port::ic
