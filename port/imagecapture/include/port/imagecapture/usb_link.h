#pragma once
// One USB still-image interface as the transfers a host can run on it: bulk out, bulk in, interrupt
// in and clear-halt. A real device (libusb) and the simulated device both implement it, so the PTP
// container logic above it is the same for both and can be tested without a USB bus.
#include <cstddef>
#include <cstdint>
#include <span>

namespace port::ic {

enum class LinkStatus {
  ok,
  timeout,    // nothing (or not everything) arrived within the time-out
  stall,      // the endpoint answered with a stall; clear_halt() before the next transfer
  no_device,  // the device is gone
  error,      // any other transfer failure
  unsupported,  // the link has no such request
};

enum class Endpoint { bulk_in, bulk_out, interrupt_in };

class UsbLink {
 public:
  virtual ~UsbLink() = default;

  // Packet size of the bulk-in endpoint; a transfer that is a multiple of it needs a zero-length
  // packet to end.
  virtual std::size_t max_packet_size() const = 0;
  // Packet size of the bulk-out endpoint, which decides where the host's own transfers need a
  // zero-length packet; a device may give its two pipes different sizes.
  virtual std::size_t out_max_packet_size() const { return max_packet_size(); }

  // One bulk-out transfer; an empty span sends a zero-length packet.
  virtual LinkStatus bulk_out(std::span<const uint8_t> data, int timeout_ms) = 0;

  // One bulk-in transfer into buf: it ends when buf is full or a short (or zero-length) packet
  // arrives. received tells how many bytes were written.
  virtual LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) = 0;

  // One interrupt-in transfer (camera events). It may run on another thread while a bulk transfer
  // runs, as transfers on different endpoints of a real device do.
  virtual LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) = 0;
  // The interrupt endpoint's polling interval in milliseconds, from its descriptor: a read that
  // waits less may end before the host asked the device at all.
  virtual int interrupt_interval_ms() const { return 0; }

  virtual LinkStatus clear_halt(Endpoint ep) = 0;

  // Still-image class requests to the interface, which bring a camera back in step after a
  // transfer that ran out of time: cancel a transaction (0x64), the device status (0x67: its
  // response code, 0x2001 when ready) and device reset (0x66).
  virtual LinkStatus cancel_transaction(uint32_t /*transaction_id*/) { return LinkStatus::unsupported; }
  virtual LinkStatus get_device_status(uint16_t& /*code*/) { return LinkStatus::unsupported; }
  virtual LinkStatus reset_device() { return LinkStatus::unsupported; }
};

const char* to_string(LinkStatus s);

}  // namespace port::ic
