// The PTP container logic over USB against a camera that answers anything: every transfer of the
// transaction runner and the event poll takes its status and its bytes from the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "port/imagecapture/event_poll.h"
#include "port/imagecapture/ptp_usb_transaction.h"

namespace {

using namespace port::ic;

// Input: u8 packet-size selector, u8 buffer-size selector, then per transfer a u8 status selector,
// a u16 byte count and that many bytes (cut at what the transfer asked for).
class FuzzLink final : public UsbLink {
 public:
  explicit FuzzLink(std::span<const uint8_t> input) : in_(input) {}

  std::size_t max_packet_size() const override { return mps_; }
  void set_packet(std::size_t mps) { mps_ = mps; }

  LinkStatus bulk_out(std::span<const uint8_t>, int) override { return status(); }
  LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int) override { return read(buf, received); }
  LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int) override { return read(buf, received); }
  LinkStatus clear_halt(Endpoint) override { return LinkStatus::ok; }

  uint8_t byte() {
    if (in_.empty()) return 0;
    const uint8_t b = in_[0];
    in_ = in_.subspan(1);
    return b;
  }
  bool done() const { return in_.empty(); }

 private:
  LinkStatus status() {
    switch (byte() % 8) {
      case 0: return LinkStatus::timeout;
      case 1: return LinkStatus::stall;
      case 2: return LinkStatus::no_device;
      case 3: return LinkStatus::error;
      default: return LinkStatus::ok;
    }
  }
  LinkStatus read(std::span<uint8_t> buf, std::size_t& received) {
    received = 0;
    if (in_.empty()) return LinkStatus::timeout;
    const LinkStatus s = status();
    const std::size_t want = static_cast<std::size_t>(byte()) | static_cast<std::size_t>(byte()) << 8;
    const std::size_t n = std::min({want, buf.size(), in_.size()});
    std::copy_n(in_.begin(), n, buf.begin());
    in_ = in_.subspan(n);
    if (s == LinkStatus::ok || s == LinkStatus::timeout) received = n;
    return s;
  }

  std::span<const uint8_t> in_;
  std::size_t mps_ = 512;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzLink link({data, size});
  constexpr std::size_t kPackets[] = {8, 16, 64, 512, 1024};
  link.set_packet(kPackets[link.byte() % 5]);
  constexpr std::size_t kBuffers[] = {0, 1, 12, 511, 512, 4096, 70000};
  std::vector<uint8_t> in(kBuffers[link.byte() % 7]);
  std::vector<uint8_t> command(16);
  write_header(command.data(), {16, 1, 0x9001, 7});
  const std::vector<uint8_t> out(link.byte() % 2 ? 500 : 0, 0x5A);
  for (int round = 0; round < 2 && !link.done(); ++round) {
    const TransactionResult r = run_transaction(link, {command, out, in, 1000, !out.empty()});
    if (r.in_received > in.size() || r.response_size > r.response.size()) __builtin_trap();
  }
  while (!link.done()) {
    poll_event_containers(link, 0, [](std::span<const uint8_t> c) {
      if (c.empty() || c.size() > 1024) __builtin_trap();
    });
  }
  return 0;
}
