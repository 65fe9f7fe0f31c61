#pragma once
// Test glue: the image-capture link interface wired straight to a simulated USB device, so the
// container logic runs against the simulator's packets without a socket in between.
#include <memory>
#include <vector>

#include "port/imagecapture/usb_link.h"
#include "sim/usb/usb_ptp_device.h"

namespace testlink {

inline port::ic::LinkStatus to_link(sim::usb::Status s) {
  switch (s) {
    case sim::usb::Status::ok: return port::ic::LinkStatus::ok;
    case sim::usb::Status::timeout: return port::ic::LinkStatus::timeout;
    case sim::usb::Status::stall: return port::ic::LinkStatus::stall;
    case sim::usb::Status::no_device: return port::ic::LinkStatus::no_device;
    default: return port::ic::LinkStatus::error;
  }
}

inline sim::usb::Endpoint to_sim(port::ic::Endpoint ep) {
  using E = port::ic::Endpoint;
  return ep == E::bulk_in    ? sim::usb::Endpoint::bulk_in
         : ep == E::bulk_out ? sim::usb::Endpoint::bulk_out
                             : sim::usb::Endpoint::interrupt_in;
}

class DirectLink final : public port::ic::UsbLink {
 public:
  // out_packet: the bulk-out packet size when it differs from the device's bulk-in size (0: same).
  explicit DirectLink(std::shared_ptr<sim::usb::UsbPtpDevice> d, std::size_t out_packet = 0)
      : d_(std::move(d)), out_packet_(out_packet) {}
  std::size_t max_packet_size() const override { return d_->identity().max_packet; }
  std::size_t out_max_packet_size() const override { return out_packet_ ? out_packet_ : max_packet_size(); }
  port::ic::LinkStatus bulk_out(std::span<const uint8_t> data, int) override { return to_link(d_->host_bulk_out(data)); }
  port::ic::LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    ++transfers_in_;
    std::vector<uint8_t> tmp;
    return read(buf, received, tmp, d_->host_bulk_in(buf.size(), tmp, timeout_ms));
  }
  // Events are read on another thread than the bulk pipes: nothing here is shared with them.
  port::ic::LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    std::vector<uint8_t> tmp;
    return read(buf, received, tmp, d_->host_interrupt_in(buf.size(), tmp, timeout_ms));
  }
  port::ic::LinkStatus clear_halt(port::ic::Endpoint ep) override { return to_link(d_->host_clear_halt(to_sim(ep))); }
  port::ic::LinkStatus cancel_transaction(uint32_t tid) override { return to_link(d_->host_cancel(tid)); }
  port::ic::LinkStatus get_device_status(uint16_t& code) override { return to_link(d_->host_device_status(code)); }
  port::ic::LinkStatus reset_device() override { return to_link(d_->host_device_reset()); }
  std::size_t transfers_in() const { return transfers_in_; }

 private:
  static port::ic::LinkStatus read(std::span<uint8_t> buf, std::size_t& received, const std::vector<uint8_t>& tmp,
                                   sim::usb::Status s) {
    received = 0;
    if (s != sim::usb::Status::ok) return to_link(s);
    std::copy(tmp.begin(), tmp.end(), buf.begin());
    received = tmp.size();
    return port::ic::LinkStatus::ok;
  }
  std::shared_ptr<sim::usb::UsbPtpDevice> d_;
  std::size_t out_packet_;
  std::size_t transfers_in_ = 0;  // bulk-in transfers
};

}  // namespace testlink
