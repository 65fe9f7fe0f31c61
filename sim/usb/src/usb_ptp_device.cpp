/*
 * Turns the byte stream a host writes into whole containers, runs each command through the
 * responder, and queues the answer for the host's reads to take away in pieces. A command first
 * rests in pending_, since only what follows shows whether it has a data phase; matching data, the
 * next command or a bulk-in read sets it off. Answers leave in_queue_ in order, data before
 * response, with the configured faults applied on the way. One mutex guards the state, and one
 * condition variable wakes waiting reads when an answer, event, cancel, reset or detach changes
 * it.
 */
#include "sim/usb/usb_ptp_device.h"

#include <algorithm>
#include <cstring>

namespace sim::usb {
namespace {

constexpr std::size_t kHeader = 12;
constexpr uint32_t kMaxHostContainer = 64u * 1024 * 1024;

// Container fields go out low byte first: 0x2001 becomes 01 20.
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The length field is the caller's and is not checked against the bytes built, so faults can make
// it disagree. An honest container with two parameters passes 12 + 4 * 2 = 20.
std::vector<uint8_t> container(uint32_t length, uint16_t type, uint16_t code, uint32_t tid,
                               const std::vector<uint32_t>& params) {
  std::vector<uint8_t> c;
  put32(c, length);
  put16(c, type);
  put16(c, code);
  put32(c, tid);
  for (uint32_t p : params) put32(c, p);
  return c;
}

// A fault_op of 0 matches no operation, so an unset fault stays off. delay_op is tested
// separately, because there 0 means every operation.
bool matches(uint16_t fault_op, uint16_t code) { return fault_op != 0 && fault_op == code; }

}  // namespace

// The buffer is shared because std::function may copy the closure; copies then refer to the same
// bytes. fill does no range check: offset plus out.size() must stay within size, which
// host_bulk_in ensures by never reading past the container's length.
DataIn DataIn::bytes(std::vector<uint8_t> b) {
  auto shared = std::make_shared<std::vector<uint8_t>>(std::move(b));
  DataIn d;
  d.size = shared->size();
  d.fill = [shared](uint64_t offset, std::span<uint8_t> out) {
    std::memcpy(out.data(), shared->data() + offset, out.size());
  };
  return d;
}

UsbPtpDevice::UsbPtpDevice(Identity identity, Responder responder)
    : identity_(std::move(identity)), responder_(std::move(responder)) {}

UsbPtpDevice::~UsbPtpDevice() = default;

// New faults re-arm the once-only stall and hold, but a stall or hold already in force stays until
// the host clears it.
void UsbPtpDevice::set_faults(const Faults& f) {
  std::lock_guard<std::mutex> g(m_);
  faults_ = f;
  stall_used_ = false;
  hold_used_ = false;
}

// queue_raw_event takes the lock itself, so m_ must not be held here.
void UsbPtpDevice::queue_event(uint16_t code, std::vector<uint32_t> params) {
  const uint32_t length = static_cast<uint32_t>(kHeader + 4 * params.size());
  queue_raw_event(container(length, 4, code, 0, params));
}

void UsbPtpDevice::set_event_source(EventSource source) {
  std::lock_guard<std::mutex> g(m_);
  event_source_ = std::move(source);
}

void UsbPtpDevice::queue_raw_event(std::vector<uint8_t> c) {
  std::lock_guard<std::mutex> g(m_);
  events_.push_back(std::move(c));
  cv_.notify_all();
}

Status UsbPtpDevice::host_bulk_out(std::span<const uint8_t> data) {
  std::lock_guard<std::mutex> g(m_);
  if (detached_) return Status::no_device;
  // An empty transfer carries no container bytes; it is only counted, even while the endpoint is
  // stalled.
  if (data.empty()) {
    ++host_zlps_;
    return Status::ok;
  }
  if (out_stalled_) return Status::stall;
  // Refusal happens only when a data container's header starts this transfer, with no partial
  // container buffered. The command stays in pending_, so host_clear_halt can still answer it
  // under its transaction id.
  if (pending_ && matches(faults_.refuse_data_op, pending_->code) && out_buffer_.empty() && data.size() >= kHeader &&
      get16(data.data() + 4) == 2) {
    out_stalled_ = true;  // the camera refuses the data phase
    return Status::stall;
  }
  out_buffer_.insert(out_buffer_.end(), data.begin(), data.end());
  // One transfer may end several containers or none; an incomplete tail waits in out_buffer_ for
  // the next transfer.
  while (out_buffer_.size() >= kHeader) {
    const uint32_t length = get32(out_buffer_.data());
    // A length below the header size would let take_out_container read outside the container, and
    // a length of 0 would never advance this loop. The buffer is dropped because the next
    // container's start can't be found after a bad length.
    if (length < kHeader || length > kMaxHostContainer) {
      out_buffer_.clear();
      return Status::stall;
    }
    if (out_buffer_.size() < length) break;
    std::vector<uint8_t> c(out_buffer_.begin(), out_buffer_.begin() + length);
    out_buffer_.erase(out_buffer_.begin(), out_buffer_.begin() + length);
    take_out_container(std::move(c));
  }
  return Status::ok;
}

void UsbPtpDevice::take_out_container(std::vector<uint8_t> c) {
  const uint16_t type = get16(c.data() + 4);
  if (type == 1) {
    if (pending_) execute_pending();  // the earlier command had no data phase
    Request r;
    r.code = get16(c.data() + 6);
    r.transaction_id = get32(c.data() + 8);
    for (std::size_t off = kHeader; off + 4 <= c.size() && r.params.size() < 5; off += 4) r.params.push_back(get32(&c[off]));
    // Held back rather than run, because a data container may still follow.
    pending_ = std::move(r);
  } else if (type == 2 && pending_ && pending_->transaction_id == get32(c.data() + 8)) {
    pending_->has_data = true;
    pending_->data.assign(c.begin() + kHeader, c.end());
    execute_pending();
  }
}

// The caller holds m_ and has checked that pending_ is set. The responder runs under that lock, so
// it must not call this device's public methods, which would lock m_ again.
void UsbPtpDevice::execute_pending() {
  Request req = std::move(*pending_);
  pending_.reset();
  ++transactions_;
  if (matches(faults_.silent_op, req.code)) return;  // the host waits in vain
  if (matches(faults_.stall_op, req.code) && !stall_used_) {
    stall_used_ = true;
    stalled_ = true;
    return;
  }
  Reply reply = responder_ ? responder_(req) : Reply{0x2005, {}, std::nullopt, false, std::nullopt};
  if (reply.silent) return;
  // Kept as an absolute count over the device's life: with 700 data bytes already sent, a reply
  // that leaves after 300 sets 1000.
  if (reply.detach_after_bytes) detach_at_bytes_ = data_bytes_sent_ + *reply.detach_after_bytes;
  const bool delayed = faults_.delay_ms > 0 && (faults_.delay_op == 0 || faults_.delay_op == req.code);
  answer_at_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayed ? faults_.delay_ms : 0);
  queue_reply(req, std::move(reply));
}

// Queues the data container, if there is one, ahead of its response, as the host reads them in
// that order. The caller holds m_.
void UsbPtpDevice::queue_reply(const Request& req, Reply reply) {
  if (reply.data) {
    Outgoing d;
    d.length = kHeader + reply.data->size;
    // The excess alters only the length field, not what is sent: a 100-byte body with an excess of
    // 8 claims 120 while 112 bytes go out. A claim too large for 32 bits is written as UINT32_MAX.
    const uint64_t claimed = d.length + faults_.data_length_excess;
    const uint32_t field = claimed > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(claimed);
    d.header = container(field, 2, req.code, req.transaction_id, {});
    d.body = std::move(*reply.data);
    d.is_data = true;
    in_queue_.push_back(std::move(d));
  }
  Outgoing r;
  const uint32_t length = static_cast<uint32_t>(kHeader + 4 * reply.params.size());
  r.header = container(faults_.response_length_mismatch ? length + 4 : length,
                       faults_.response_wrong_type ? 4 : 3, reply.code, req.transaction_id, reply.params);
  r.length = r.header.size();
  in_queue_.push_back(std::move(r));
  cv_.notify_all();
}

// Waits until an answer is queued and its delay has passed, rechecking after each wake because a
// cancel or reset may have emptied the queue. With a 50 ms delay and a 20 ms time-out it returns
// false at 20 ms and the answer stays queued. Readiness is tested before the deadline, so a
// time-out of 0 still gets a ready answer.
bool UsbPtpDevice::answer_ready(std::unique_lock<std::mutex>& lock, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    if (detached_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!in_queue_.empty() && now >= answer_at_) return true;
    if (now >= deadline) return false;
    auto until = deadline;
    if (!in_queue_.empty()) until = std::min(until, answer_at_);
    cv_.wait_until(lock, until);
  }
}

Status UsbPtpDevice::host_bulk_in(std::size_t capacity, std::vector<uint8_t>& out, int timeout_ms) {
  out.clear();
  std::unique_lock<std::mutex> lock(m_);
  if (detached_) return Status::no_device;
  if (stalled_) return Status::stall;
  // A read with nothing queued shows that no data phase is coming, so the command runs now. That
  // may raise the stall fault, hence the second check.
  if (in_queue_.empty() && pending_) execute_pending();
  if (stalled_) return Status::stall;
  if (holding_) {
    // The camera stopped half-way: nothing comes until the host cancels or resets.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    cv_.wait_until(lock, until, [&] { return !holding_ || detached_; });
    if (detached_) return Status::no_device;
    if (holding_) return Status::timeout;
  }
  if (!answer_ready(lock, timeout_ms)) return detached_ ? Status::no_device : Status::timeout;
  Outgoing& o = in_queue_.front();
  const std::size_t mps = identity_.max_packet;
  // The container's bytes are all out; this read gets the empty packet that ends it, as ok with no
  // data.
  if (o.pos == o.length && o.zero_length_pending) {
    in_queue_.pop_front();
    return Status::ok;
  }
  const uint64_t remaining = o.length - o.pos;
  if (remaining > capacity && capacity % mps != 0) return Status::error;  // the last packet would overflow
  const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(remaining, capacity));
  out.resize(n);
  std::size_t done = 0;
  if (o.pos < o.header.size()) {
    done = std::min<std::size_t>(n, o.header.size() - o.pos);
    std::memcpy(out.data(), o.header.data() + o.pos, done);
  }
  if (done < n) {
    // With a 12-byte header and 512-byte reads, the first read carries 500 body bytes from offset
    // 0, and the second starts at pos 512, body offset 500.
    const uint64_t body_offset = o.pos + done - o.header.size();
    const std::size_t body_n = n - done;
    // Both limits count body bytes, and the piece that would cross a limit is withheld whole. With
    // a limit of 1000 and 512-byte reads, 500 bytes arrive; the next 512 would make 1012, so the
    // device leaves instead.
    const bool leaves = (faults_.detach_after_in_bytes && data_bytes_sent_ + body_n > faults_.detach_after_in_bytes) ||
                        (detach_at_bytes_ && data_bytes_sent_ + body_n > detach_at_bytes_);
    if (faults_.hold_after_in_bytes && !hold_used_ && data_bytes_sent_ + body_n > faults_.hold_after_in_bytes) {
      hold_used_ = true;
      holding_ = true;
      out.clear();
      return Status::timeout;
    }
    if (leaves) {
      out.clear();
      // This empties in_queue_, so o must not be used afterwards. The listeners are copied and
      // called without the lock, so they may call back into the device.
      detach_locked();
      const auto listeners = on_detach_;
      lock.unlock();
      for (const auto& f : listeners) f();
      return Status::no_device;
    }
    o.body.fill(body_offset, std::span<uint8_t>(out).subspan(done, body_n));
    data_bytes_sent_ += body_n;
  }
  o.pos += n;
  if (o.pos == o.length) {
    // A container that fills its last packet ends with a zero-length packet; when the host asked
    // for more than the container, that packet ends this very transfer.
    const bool needs_zlp = o.length % mps == 0 && n == capacity && !faults_.omit_zero_length_packet;
    if (needs_zlp) {
      o.zero_length_pending = true;
    } else {
      in_queue_.pop_front();
    }
  }
  return Status::ok;
}

Status UsbPtpDevice::host_interrupt_in(std::size_t capacity, std::vector<uint8_t>& out, int timeout_ms) {
  out.clear();
  std::unique_lock<std::mutex> lock(m_);
  if (detached_) return Status::no_device;
  if (events_.empty() && event_source_) {
    // The camera's own queue: waited on without the device lock, so bulk transfers go on meanwhile.
    EventSource source = event_source_;
    lock.unlock();
    std::optional<std::vector<uint8_t>> e = source(timeout_ms);
    lock.lock();
    // The lock was released during the wait, so the device may have left meanwhile. An event
    // queued here in that time goes out before the source's.
    if (detached_) return Status::no_device;
    if (e) events_.push_back(std::move(*e));
    if (events_.empty()) return Status::timeout;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  while (events_.empty() && !detached_) {
    if (cv_.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  if (detached_) return Status::no_device;
  if (events_.empty()) return Status::timeout;
  // An event too big for the host's buffer stays queued, so a larger read can still fetch it.
  if (events_.front().size() > capacity) return Status::error;
  out = std::move(events_.front());
  events_.pop_front();
  return Status::ok;
}

Status UsbPtpDevice::host_clear_halt(Endpoint ep) {
  std::lock_guard<std::mutex> g(m_);
  if (detached_) return Status::no_device;
  ++halts_cleared_;
  // The refused command is answered here without the responder seeing it, but still counts as a
  // transaction.
  if (ep == Endpoint::bulk_out && out_stalled_) {
    out_stalled_ = false;
    if (pending_) {
      const Request req = std::move(*pending_);
      pending_.reset();
      ++transactions_;
      answer_at_ = std::chrono::steady_clock::now();
      queue_reply(req, Reply{faults_.refuse_data_code, {}, std::nullopt, false, std::nullopt});
    }
  }
  // Clearing the bulk-in halt also abandons any waiting command and queued answers, so the next
  // read starts fresh.
  if (ep == Endpoint::bulk_in && stalled_) {
    stalled_ = false;
    pending_.reset();
    in_queue_.clear();
  }
  return Status::ok;
}

Status UsbPtpDevice::host_cancel(uint32_t transaction_id) {
  std::lock_guard<std::mutex> g(m_);
  if (detached_) return Status::no_device;
  ++cancels_;
  // A command not yet run is dropped only if its id matches, while queued answers and partial
  // input go whatever their id. Stalls are left for clear-halt or a reset.
  if (pending_ && pending_->transaction_id == transaction_id) pending_.reset();
  in_queue_.clear();
  out_buffer_.clear();
  holding_ = false;
  busy_ = faults_.busy_until_reset || faults_.never_ready;
  cv_.notify_all();
  return Status::ok;
}

Status UsbPtpDevice::host_device_status(uint16_t& code) {
  std::lock_guard<std::mutex> g(m_);
  if (detached_) return Status::no_device;
  code = busy_ ? 0x2019 : 0x2001;
  return Status::ok;
}

// Clears transfer state and stalls, but keeps queued events, faults and counters. Listeners run
// after the lock is released, when the device is already clean.
Status UsbPtpDevice::host_device_reset() {
  std::vector<std::function<void()>> listeners;
  {
    std::lock_guard<std::mutex> g(m_);
    if (detached_) return Status::no_device;
    ++resets_;
    pending_.reset();
    in_queue_.clear();
    out_buffer_.clear();
    holding_ = stalled_ = out_stalled_ = false;
    // With never_ready, a reset keeps a busy status but does not create one.
    busy_ = faults_.never_ready && busy_;
    cv_.notify_all();
    listeners = on_reset_;
  }
  for (const auto& f : listeners) f();
  return Status::ok;
}

void UsbPtpDevice::on_reset(std::function<void()> f) {
  std::lock_guard<std::mutex> g(m_);
  on_reset_.push_back(std::move(f));
}

std::size_t UsbPtpDevice::cancels() const {
  std::lock_guard<std::mutex> g(m_);
  return cancels_;
}

std::size_t UsbPtpDevice::resets() const {
  std::lock_guard<std::mutex> g(m_);
  return resets_;
}

// A second call returns early, so the listeners run once, whether the unplugging came from here or
// from a fault in host_bulk_in.
void UsbPtpDevice::detach() {
  std::vector<std::function<void()>> listeners;
  {
    std::lock_guard<std::mutex> g(m_);
    if (detached_) return;
    detach_locked();
    listeners = on_detach_;
  }
  for (const auto& f : listeners) f();
}

// The caller holds m_ and must call the on_detach_ listeners itself after releasing it.
void UsbPtpDevice::detach_locked() {
  detached_ = true;
  in_queue_.clear();
  pending_.reset();
  cv_.notify_all();
}

bool UsbPtpDevice::detached() const {
  std::lock_guard<std::mutex> g(m_);
  return detached_;
}

void UsbPtpDevice::on_detach(std::function<void()> f) {
  std::lock_guard<std::mutex> g(m_);
  on_detach_.push_back(std::move(f));
}

// Counts payload only; container headers and responses are left out.
uint64_t UsbPtpDevice::data_bytes_sent() const {
  std::lock_guard<std::mutex> g(m_);
  return data_bytes_sent_;
}
// Includes commands that were silenced, stalled or refused, but not those cancelled before they
// ran.
std::size_t UsbPtpDevice::transactions() const {
  std::lock_guard<std::mutex> g(m_);
  return transactions_;
}
std::size_t UsbPtpDevice::zero_length_packets_from_host() const {
  std::lock_guard<std::mutex> g(m_);
  return host_zlps_;
}
std::size_t UsbPtpDevice::halts_cleared() const {
  std::lock_guard<std::mutex> g(m_);
  return halts_cleared_;
}

}  // namespace sim::usb
