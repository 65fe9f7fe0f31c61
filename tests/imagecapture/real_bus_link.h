#pragma once
// Test glue: the link interface framed as a real bus frames it, over a simulated USB device. The
// device's answers arrive as packets of the endpoint size; a transfer ends at a short (or
// zero-length) packet or when its buffer is full, so two containers share one transfer when the
// first fills its last packet and the camera sends no zero-length packet; a packet larger than the
// room left is an overflow; a transfer that runs out of time reports the time-out with the bytes
// that did arrive. Events go out in interrupt packets the same way (no zero-length packets).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "direct_link.h"

namespace testlink {

class RealBusLink final : public port::ic::UsbLink {
 public:
  explicit RealBusLink(std::shared_ptr<sim::usb::UsbPtpDevice> d, std::size_t interrupt_packet = 16)
      : d_(std::move(d)), interrupt_packet_(interrupt_packet) {}

  std::size_t max_packet_size() const override { return d_->identity().max_packet; }

  port::ic::LinkStatus bulk_out(std::span<const uint8_t> data, int) override { return to_link(d_->host_bulk_out(data)); }

  port::ic::LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    ++transfers_in_;
    received = 0;
    const std::size_t mps = max_packet_size();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::vector<uint8_t> packet;
    while (received < buf.size()) {
      const sim::usb::Status s = d_->host_bulk_in(mps, packet, left_ms(end));
      if (s != sim::usb::Status::ok) return to_link(s);
      if (packet.size() > buf.size() - received) return port::ic::LinkStatus::error;  // overflow
      std::copy(packet.begin(), packet.end(), buf.begin() + static_cast<std::ptrdiff_t>(received));
      received += packet.size();
      if (packet.size() < mps) break;  // a short packet ends the transfer
    }
    return port::ic::LinkStatus::ok;
  }

  port::ic::LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    received = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (received < buf.size()) {
      if (event_bytes_.empty()) {
        std::vector<uint8_t> event;
        const sim::usb::Status s = d_->host_interrupt_in(1 << 16, event, left_ms(end));
        if (s != sim::usb::Status::ok) return to_link(s);
        event_bytes_.insert(event_bytes_.end(), event.begin(), event.end());
        event_packet_ends_.push_back(event_bytes_.size());
        continue;
      }
      // The next packet: at most one packet size, never across the end of an event.
      const std::size_t n = std::min({interrupt_packet_, event_bytes_.size(), event_packet_ends_.front()});
      if (n > buf.size() - received) return port::ic::LinkStatus::error;  // overflow
      std::copy_n(event_bytes_.begin(), n, buf.begin() + static_cast<std::ptrdiff_t>(received));
      event_bytes_.erase(event_bytes_.begin(), event_bytes_.begin() + static_cast<std::ptrdiff_t>(n));
      for (auto& e : event_packet_ends_) e -= n;
      if (event_packet_ends_.front() == 0) event_packet_ends_.pop_front();
      received += n;
      if (n < interrupt_packet_) break;
    }
    return port::ic::LinkStatus::ok;
  }

  port::ic::LinkStatus clear_halt(port::ic::Endpoint ep) override { return to_link(d_->host_clear_halt(to_sim(ep))); }
  port::ic::LinkStatus cancel_transaction(uint32_t tid) override { return to_link(d_->host_cancel(tid)); }
  port::ic::LinkStatus get_device_status(uint16_t& code) override { return to_link(d_->host_device_status(code)); }
  port::ic::LinkStatus reset_device() override { return to_link(d_->host_device_reset()); }

  std::size_t transfers_in() const { return transfers_in_; }

 private:
  static int left_ms(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
  }

  std::shared_ptr<sim::usb::UsbPtpDevice> d_;
  std::size_t interrupt_packet_;
  std::deque<uint8_t> event_bytes_;
  std::deque<std::size_t> event_packet_ends_;  // where each queued event ends in event_bytes_
  std::size_t transfers_in_ = 0;
};

// The two links the transaction tests run on.
enum class LinkKind { direct, real_bus };

inline std::unique_ptr<port::ic::UsbLink> make_link(LinkKind kind, std::shared_ptr<sim::usb::UsbPtpDevice> d) {
  if (kind == LinkKind::real_bus) return std::make_unique<RealBusLink>(std::move(d));
  return std::make_unique<DirectLink>(std::move(d));
}

inline const char* link_name(LinkKind kind) { return kind == LinkKind::real_bus ? "RealBus" : "Direct"; }

}  // namespace testlink
