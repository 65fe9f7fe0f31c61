#include "port/imagecapture/ptp_usb_transaction.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "port/clock.h"

namespace port::ic {
namespace {

// Bulk-in reads whose end is unknown go through this staging size (a multiple of every packet size).
constexpr std::size_t kStagingSize = 16 * 1024;

class Deadline {
 public:
  explicit Deadline(int timeout_ms) : end_(port::clock().now() + std::chrono::milliseconds(timeout_ms)) {}
  // Milliseconds left, at least 1 so a transfer is still tried once; 0 when the time is up.
  int remaining_ms() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - port::clock().now()).count();
    if (left <= 0) return 0;
    return static_cast<int>(std::min<long long>(left, 1 << 30));
  }

 private:
  Clock::time_point end_;
};

class Transaction {
 public:
  Transaction(UsbLink& link, const TransactionRequest& req)
      : link_(link), req_(req), deadline_(req.timeout_ms), mps_(std::max<std::size_t>(link.max_packet_size(), 1)),
        out_mps_(std::max<std::size_t>(link.out_max_packet_size(), 1)),
        staging_(round_to_packets(kStagingSize)) {}

  TransactionResult run() {
    ContainerHeader cmd;
    if (!parse_header(req_.command, cmd) || cmd.type != static_cast<uint16_t>(ContainerType::command) ||
        cmd.length != req_.command.size() || cmd.length > kMaxCommandContainerSize) {
      result_.failure = TransactionFailure::bad_request;
      return result_;
    }
    code_ = cmd.code;
    tid_ = cmd.transaction_id;
    if (!send(req_.command, Endpoint::bulk_out)) return result_;
    if ((req_.data_out || !req_.out_data.empty()) && !send_data()) {
      if (result_.link_status != LinkStatus::stall) return result_;
      // A camera refusing the data phase stalls the pipe and, once the halt is cleared, answers
      // the transaction with its reason.
      const TransactionResult stalled = result_;
      result_ = {};
      receive();
      if (!result_.ok()) result_ = stalled;
      return result_;
    }
    receive();
    return result_;
  }

 private:
  std::size_t round_to_packets(std::size_t n) const { return std::max<std::size_t>(n / mps_, 1) * mps_; }

  bool fail_link(LinkStatus s, Endpoint ep) {
    if (s == LinkStatus::stall) link_.clear_halt(ep);
    result_.failure = TransactionFailure::link;
    result_.link_status = s;
    return false;
  }

  bool fail_malformed() {
    result_.failure = TransactionFailure::malformed;
    return false;
  }

  int time_left() {
    const int ms = deadline_.remaining_ms();
    if (ms == 0) fail_link(LinkStatus::timeout, Endpoint::bulk_in);
    return ms;
  }

  // One bulk-out transfer, followed by a zero-length packet when it fills its last packet.
  bool send(std::span<const uint8_t> bytes, Endpoint ep) {
    int ms = time_left();
    if (ms == 0) return false;
    LinkStatus s = link_.bulk_out(bytes, ms);
    if (s != LinkStatus::ok) return fail_link(s, ep);
    if (bytes.size() % out_mps_ == 0) {
      if ((ms = time_left()) == 0) return false;
      s = link_.bulk_out({}, ms);
      if (s != LinkStatus::ok) return fail_link(s, ep);
    }
    return true;
  }

  bool send_data() {
    const std::size_t total = kContainerHeaderSize + req_.out_data.size();
    if (total > UINT32_MAX) return fail_link(LinkStatus::error, Endpoint::bulk_out);
    std::vector<uint8_t> container(total);
    write_header(container.data(), {static_cast<uint32_t>(total), static_cast<uint16_t>(ContainerType::data), code_,
                                    tid_});
    if (!req_.out_data.empty())
      std::memcpy(container.data() + kContainerHeaderSize, req_.out_data.data(), req_.out_data.size());
    return send(container, Endpoint::bulk_out);
  }

  bool read(std::span<uint8_t> buf, std::size_t& got) {
    const int ms = time_left();
    if (ms == 0) return false;
    const LinkStatus s = link_.bulk_in(buf, got, ms);
    if (s != LinkStatus::ok) return fail_link(s, Endpoint::bulk_in);
    return true;
  }

  // Reads containers until the response of this transaction; data of this transaction goes to the
  // caller, containers left over from an earlier (timed-out) transaction are read and dropped.
  void receive() {
    for (;;) {
      std::size_t got = carried_;
      bool transfer_full = carried_full_;
      carried_ = 0;
      if (got == 0) {
        if (!read(staging_, got)) return;
        if (got == 0) continue;  // a zero-length packet left over from an earlier transfer
        transfer_full = got == staging_.size();
      }
      ContainerHeader h;
      const bool parsed = parse_header(std::span<const uint8_t>(staging_.data(), got), h);
      if (!parsed || h.length < kContainerHeaderSize || h.type == 0 || h.type > 4) {
        // Not the start of a container: the rest of one whose transaction failed half-way. Skip
        // to its end (the next short transfer) and look again.
        if (!skip_to_short_transfer(got, transfer_full)) return;
        continue;
      }
      // A camera that sends no zero-length packet after a container filling its last packet
      // runs the next container into the same transfer: that start is kept for the next pass.
      std::size_t surplus = 0;
      if (got > h.length) {
        surplus = got - h.length;
        got = h.length;
        transfer_full = false;  // this container is whole; what ended the transfer is the next one's
      }
      const bool ours = h.transaction_id == tid_;
      if (h.type == static_cast<uint16_t>(ContainerType::data)) {
        if (!transfer_full && got < h.length) {
          fail_malformed();  // the camera ended its data early
          return;
        }
        const bool taken = ours ? take_data(h, got, transfer_full) : drain(h.length - got, transfer_full);
        if (!taken) return;
        if (surplus > 0) carry_surplus(h.length, surplus, got + surplus == staging_.size());
        continue;
      }
      if (h.type != static_cast<uint16_t>(ContainerType::response)) {
        fail_malformed();
        return;
      }
      const std::size_t kept = std::min(got, result_.response.size());
      std::array<uint8_t, 64> response{};
      std::memcpy(response.data(), staging_.data(), kept);
      // A short packet ends a container whatever its length field says; the reader of the
      // response judges such a container.
      if (transfer_full && !drain(h.length - got, true)) return;
      if (surplus > 0) carry_surplus(h.length, surplus, got + surplus == staging_.size());
      if (!ours) continue;
      result_.response = response;
      result_.response_size = kept;
      return;
    }
  }

  // The rest of this transaction's data container, whose first `got` bytes sit in the staging buffer.
  // transfer_full: no short packet has ended the container yet.
  bool take_data(const ContainerHeader& h, std::size_t got, bool transfer_full) {
    const std::size_t total = h.length - kContainerHeaderSize;
    const std::size_t first = got - kContainerHeaderSize;
    result_.in_present = true;
    result_.in_total = total;
    std::span<uint8_t> dest = req_.in_data;
    std::size_t written = std::min(first, dest.size());
    // A request that expects no data has no buffer: its data container is read and dropped.
    if (written > 0) std::memcpy(dest.data(), staging_.data() + kContainerHeaderSize, written);
    std::size_t pending = total - first;
    // Straight into the caller's buffer while the whole remainder, or whole packets of it, fit.
    while (pending > 0 && written < dest.size()) {
      std::size_t want = std::min(pending, dest.size() - written);
      if (want < pending) want = want / mps_ * mps_;
      std::size_t n = 0;
      if (want == 0) {
        // Less than a packet of room left: take the next packets through the staging buffer.
        want = std::min(staging_.size(), round_to_packets(pending));
        if (!read(std::span<uint8_t>(staging_).first(want), n)) return false;
        if (n > pending) return fail_malformed();
        const std::size_t fits = std::min(n, dest.size() - written);
        std::memcpy(dest.data() + written, staging_.data(), fits);
        written += fits;
        pending -= n;
        transfer_full = n == want;
        if (n < want && pending > 0) return fail_malformed();
        break;
      }
      if (!read(dest.subspan(written, want), n)) return false;
      written += n;
      pending -= n;
      transfer_full = n == want;
      if (n < want) return fail_malformed();  // the camera ended its data early
    }
    result_.in_received = written;
    if (pending > 0) return drain(pending, transfer_full);
    return transfer_full && h.length % mps_ == 0 ? consume_zero_length_packet() : true;
  }

  // Reads and drops `pending` more bytes of a container, and its closing zero-length packet.
  bool drain(std::size_t pending, bool transfer_full) {
    while (pending > 0) {
      const std::size_t want = std::min(staging_.size(), round_to_packets(pending));
      std::size_t n = 0;
      if (!read(std::span<uint8_t>(staging_).first(want), n)) return false;
      if (n == 0 || n > pending) return fail_malformed();
      transfer_full = n == want;
      pending -= n;
      // A short packet before the length field's end: the camera cut its container short, and
      // waiting for the rest would only run into the time-out.
      if (!transfer_full && pending > 0) return fail_malformed();
    }
    return transfer_full ? consume_zero_length_packet() : true;
  }

  bool skip_to_short_transfer(std::size_t got, bool transfer_full) {
    while (transfer_full) {
      if (!read(staging_, got)) return false;
      transfer_full = got == staging_.size();
    }
    return true;
  }

  // Moves the start of the next container, which followed `used` bytes in the staging buffer, to
  // its front for the receive loop.
  void carry_surplus(std::size_t used, std::size_t surplus, bool transfer_full) {
    std::memmove(staging_.data(), staging_.data() + used, surplus);
    carried_ = surplus;
    carried_full_ = transfer_full;
  }

  // A container that ended as its transfer filled is closed by a zero-length packet. Some cameras
  // leave it out: what arrives instead is the next container, kept for the receive loop.
  bool consume_zero_length_packet() {
    std::size_t n = 0;
    if (!read(staging_, n)) return false;
    carried_ = n;
    carried_full_ = n == staging_.size();
    return true;
  }

  UsbLink& link_;
  const TransactionRequest& req_;
  Deadline deadline_;
  std::size_t mps_;      // bulk in
  std::size_t out_mps_;  // bulk out
  std::vector<uint8_t> staging_;
  uint16_t code_ = 0;
  uint32_t tid_ = 0;
  std::size_t carried_ = 0;  // bytes of the next container already in the staging buffer
  bool carried_full_ = false;  // ... and whether their transfer filled the buffer (no short packet yet)
  TransactionResult result_;
};

}  // namespace

TransactionResult run_transaction(UsbLink& link, const TransactionRequest& request) {
  return Transaction(link, request).run();
}

}  // namespace port::ic
