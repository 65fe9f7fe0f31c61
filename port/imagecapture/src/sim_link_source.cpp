// Client end of the simulated USB bus (sim_link_protocol.h).
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "port/imagecapture/device_source.h"
#include "port/imagecapture/ptp_container.h"
#include "port/imagecapture/sim_link_protocol.h"

namespace port::ic {
namespace {

using namespace simlink;
using Bytes = std::vector<uint8_t>;

// Sole owner of a descriptor, with -1 for none. Copying is deleted because two owners would close
// the same number twice, and the second close could hit a descriptor opened since.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// One request and its reply at a time over a Unix stream socket. Once dropped, a connection stays
// closed: there is no reconnect, so the owner has to build a new one.
class Connection {
 public:
  explicit Connection(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must leave room for its terminating NUL, since the copy below takes size() + 1
    // bytes. A longer one leaves the object unconnected instead of being cut to some other path.
    if (fd_.get() < 0 || path.size() >= sizeof(addr.sun_path)) {
      fd_.reset();
      return;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // The constructor reports no error itself; a closed descriptor, seen through connected(), is
    // the sign of failure.
    if (::connect(fd_.get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) fd_.reset();
  }

  bool connected() const { return fd_.get() >= 0; }

  // Sends one request and waits up to wait_ms for its reply; nullopt when the server has gone,
  // broke the protocol or did not answer (the connection is then dropped).
  std::optional<Bytes> call(const Bytes& payload, int wait_ms) {
    if (!connected()) return std::nullopt;
    Bytes frame(4 + payload.size());
    write_u32(frame.data(), static_cast<uint32_t>(payload.size()));
    std::memcpy(frame.data() + 4, payload.data(), payload.size());
    // One deadline covers the length and the body, and it starts before the send, so time spent
    // sending counts against the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    uint8_t len[4];
    Bytes reply;
    if (!write_all(frame.data(), frame.size()) || !read_all(len, 4, deadline)) return fail();
    const uint32_t n = read_u32(len);
    // An empty reply is refused here, which is what lets callers read the status byte at index 0
    // without a check. The upper bound comes before the resize, so a bad length cannot ask for a
    // huge buffer.
    if (n == 0 || n > kMaxFrame) return fail();
    reply.resize(n);
    if (!read_all(reply.data(), n, deadline)) return fail();
    return reply;
  }

 private:
  // Closing matters after a time-out: a late reply left in the stream would be read as the answer
  // to the next request.
  std::nullopt_t fail() {
    fd_.reset();
    return std::nullopt;
  }

  bool write_all(const uint8_t* p, std::size_t n) {
    while (n > 0) {
      // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
      // end the process. A partial send goes round the loop again.
      const ssize_t w = ::send(fd_.get(), p, n, MSG_NOSIGNAL);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }

  bool read_all(uint8_t* p, std::size_t n, std::chrono::steady_clock::time_point deadline) {
    while (n > 0) {
      // Recomputed on each pass, so interrupted polls and replies arriving in pieces do not
      // stretch the total wait.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd pfd{fd_.get(), POLLIN, 0};
      const int r = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      const ssize_t got = ::recv(fd_.get(), p, n, 0);
      if (got < 0 && errno == EINTR) continue;
      // Zero means the peer closed the stream in the middle of a frame.
      if (got <= 0) return false;
      p += got;
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

  Fd fd_;
};

// Builds a request: the message byte first, then fields in the order of the chained calls, which
// has to be the order the bus reads them in.
class Writer {
 public:
  explicit Writer(Message m) { bytes.push_back(static_cast<uint8_t>(m)); }
  Writer& u8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Writer& u32(uint32_t v) {
    // Low byte first: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Writer& raw(std::span<const uint8_t> b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  Bytes bytes;
};

// Reads a reply's fields in order. It keeps a reference, so the reply must outlive it, and it
// needs at least the status byte to be there, as Connection::call ensures.
class Reader {
 public:
  explicit Reader(const Bytes& b) : b_(b) {}
  // take() has already moved past the field, hence the step back. The comma expression makes the
  // result true even when the value read is 0.
  bool u16(uint16_t& v) { return take(2) && (v = read_u16(b_.data() + pos_ - 2), true); }
  bool u32(uint32_t& v) { return take(4) && (v = read_u32(b_.data() + pos_ - 4), true); }
  bool text(std::string& s) {
    uint16_t n = 0;
    // A length of 5 needs five more bytes after its own two. On failure the position may already
    // be past the length, so a caller has to give up on the reply.
    if (!u16(n) || n > kMaxText || !take(n)) return false;
    s.assign(reinterpret_cast<const char*>(b_.data() + pos_ - n), n);
    return true;
  }
  std::span<const uint8_t> rest() const { return std::span<const uint8_t>(b_).subspan(pos_); }

 private:
  bool take(std::size_t n) {
    // pos_ never passes the size, so the subtraction cannot wrap, and a failed take leaves the
    // position alone.
    if (b_.size() - pos_ < n) return false;
    pos_ += n;
    return true;
  }
  const Bytes& b_;
  std::size_t pos_ = 1;  // after the status byte
};

LinkStatus to_link_status(uint8_t s) {
  switch (static_cast<Status>(s)) {
    case Status::ok: return LinkStatus::ok;
    case Status::timeout: return LinkStatus::timeout;
    case Status::stall: return LinkStatus::stall;
    case Status::no_device: return LinkStatus::no_device;
    // Statuses with no transfer meaning, such as busy or access, end up here too.
    default: return LinkStatus::error;
  }
}

EndpointCode to_code(Endpoint ep) {
  switch (ep) {
    case Endpoint::bulk_in: return EndpointCode::bulk_in;
    case Endpoint::bulk_out: return EndpointCode::bulk_out;
    default: return EndpointCode::interrupt_in;
  }
}

// The bulk pipes run on one connection and the interrupt pipe on another, so an event reader on
// its own thread never waits behind a transfer (nor a transfer behind it), as on a real bus.
class SimLink final : public UsbLink {
 public:
  SimLink(std::unique_ptr<Connection> c, std::unique_ptr<Connection> events, std::size_t mps)
      : c_(std::move(c)), events_(std::move(events)), mps_(mps) {}

  std::size_t max_packet_size() const override { return mps_; }

  LinkStatus bulk_out(std::span<const uint8_t> data, int timeout_ms) override {
    return status_of(c_->call(Writer(Message::bulk_out).u32(clamp(timeout_ms)).raw(data).bytes, wait(timeout_ms)));
  }

  LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    return read_in(Message::bulk_in, buf, received, timeout_ms);
  }

  LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    return read_in(*events_, Message::interrupt_in, buf, received, timeout_ms);
  }

  LinkStatus clear_halt(Endpoint ep) override {
    // The halt is cleared on the connection that carries the endpoint's transfers.
    Connection& c = ep == Endpoint::interrupt_in ? *events_ : *c_;
    return status_of(c.call(Writer(Message::clear_halt).u8(static_cast<uint8_t>(to_code(ep))).bytes, kReplyGraceMs));
  }

  LinkStatus cancel_transaction(uint32_t transaction_id) override {
    return status_of(c_->call(Writer(Message::cancel).u32(transaction_id).bytes, kReplyGraceMs));
  }

  LinkStatus get_device_status(uint16_t& code) override {
    const auto reply = c_->call(Writer(Message::device_status).bytes, kReplyGraceMs);
    const LinkStatus s = status_of(reply);
    if (s != LinkStatus::ok) return s;
    // A status byte and a two-byte code; with any other size the caller's code is left untouched.
    if (reply->size() != 3) return LinkStatus::error;
    code = read_u16(reply->data() + 1);
    return LinkStatus::ok;
  }

  LinkStatus reset_device() override { return status_of(c_->call(Writer(Message::device_reset).bytes, kReplyGraceMs)); }

 private:
  static uint32_t clamp(int ms) { return ms < 0 ? 0u : static_cast<uint32_t>(ms); }
  // The bus gets the plain time-out and the client waits kReplyGraceMs longer, so the bus can
  // answer with its own time-out status before the client gives up and drops the connection.
  static int wait(int timeout_ms) { return std::max(timeout_ms, 0) + kReplyGraceMs; }

  static LinkStatus status_of(const std::optional<Bytes>& reply) {
    // No reply means the connection was dropped, and later calls on it fail as well, so the device
    // counts as gone.
    if (!reply) return LinkStatus::no_device;
    return to_link_status((*reply)[0]);
  }

  // One reply frame carries at most kLimit bytes: a longer transfer runs as several, in whole
  // packets, until one ends short or the buffer is full, as one transfer on a bus would.
  LinkStatus read_in(Message m, std::span<uint8_t> buf, std::size_t& received, int timeout_ms) {
    return read_in(*c_, m, buf, received, timeout_ms);
  }

  LinkStatus read_in(Connection& c, Message m, std::span<uint8_t> buf, std::size_t& received, int timeout_ms) {
    constexpr std::size_t kLimit = kMaxFrame - 16;
    received = 0;
    for (;;) {
      std::span<uint8_t> rest = buf.subspan(received);
      // A request below the buffer's end is cut to whole packets, so a short reply can only mean
      // the end of the transfer. Were the limit 1000 and the packet 512, the cap would be 512.
      const uint32_t cap = static_cast<uint32_t>(rest.size() <= kLimit ? rest.size() : kLimit / mps_ * mps_);
      const auto reply = c.call(Writer(m).u32(clamp(timeout_ms)).u32(cap).bytes, wait(timeout_ms));
      const LinkStatus s = status_of(reply);
      // On failure, received still counts the bytes that earlier frames put in the buffer.
      if (s != LinkStatus::ok) return s;
      const std::size_t n = reply->size() - 1;
      if (n > cap) return LinkStatus::error;  // more than the transfer asked for
      std::memcpy(rest.data(), reply->data() + 1, n);
      received += n;
      // With a 1000-byte buffer and 600 bytes sent, n is 600, below the cap, and the read ends
      // with received at 600. An empty buffer ends after one request.
      if (n < cap || received == buf.size()) return LinkStatus::ok;
    }
  }

  std::unique_ptr<Connection> c_;       // bulk pipes and class requests
  std::unique_ptr<Connection> events_;  // the interrupt pipe
  std::size_t mps_;
};

// scan() records the packet size of each listed device and open() looks it up, so a device can be
// opened only after a scan has listed it.
class SimLinkSource final : public DeviceSource {
 public:
  explicit SimLinkSource(std::string path) : path_(std::move(path)) {}

  std::vector<SourceEntry> scan() override {
    std::vector<SourceEntry> out;
    // Cleared before asking, so after a failed listing no key from an older scan can be opened.
    mps_.clear();
    const auto reply = list();
    if (!reply || (*reply)[0] != static_cast<uint8_t>(Status::ok)) return out;
    Reader r(*reply);
    uint32_t count = 0;
    if (!r.u32(count) || count > kMaxDevices) return out;
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t id = 0, mps = 0;
      SourceEntry e;
      DeviceDescription& d = e.description;
      // The reads follow the order of the fields in the reply. A truncated entry empties the whole
      // result, since nothing after it can be located.
      if (!r.u32(id) || !r.u32(d.vendor_id) || !r.u32(d.product_id) || !r.u32(d.location_id) || !r.u32(mps) ||
          !r.text(d.name) || !r.text(d.serial))
        return {};
      // The entry has been read in full by now, so skipping it leaves the reader at the next one.
      // A zero size would also divide by zero in SimLink::read_in.
      if (mps == 0 || mps > 65536) continue;
      e.key = "sim:" + std::to_string(id);
      mps_.emplace_back(e.key, mps);
      out.push_back(std::move(e));
    }
    return out;
  }

  std::unique_ptr<UsbLink> open(const std::string& key, OpenFailure& why) override {
    why = OpenFailure::gone;
    std::size_t mps = 0;
    for (const auto& [k, m] : mps_)
      if (k == key) mps = m;
    // A size of 0 marks a key the last scan did not list. Keys that pass were built by scan() from
    // a number, so stoul gets digits.
    if (mps == 0 || key.rfind("sim:", 0) != 0) return nullptr;
    const uint32_t id = static_cast<uint32_t>(std::stoul(key.substr(4)));
    auto c = std::make_unique<Connection>(path_);
    if (!open_on(*c, id, why)) return nullptr;
    // Both connections have to open the same device. If this one is refused, the first closes as c
    // goes out of scope.
    auto events = std::make_unique<Connection>(path_);
    if (!open_on(*events, id, why)) return nullptr;
    return std::make_unique<SimLink>(std::move(c), std::move(events), mps);
  }

 private:
  // OPEN on one connection; false with the reason in why when the bus refuses it.
  static bool open_on(Connection& c, uint32_t id, OpenFailure& why) {
    const auto reply = c.call(Writer(Message::open).u32(id).bytes, kReplyGraceMs);
    // Set before the reply is checked, so a lost connection and a no_device status both report
    // gone.
    why = OpenFailure::gone;
    if (!reply) return false;
    switch (static_cast<Status>((*reply)[0])) {
      case Status::ok: why = OpenFailure::none; return true;
      case Status::busy: why = OpenFailure::busy; return false;
      case Status::access: why = OpenFailure::access; return false;
      case Status::no_device: return false;
      default: why = OpenFailure::other; return false;
    }
  }

  std::string path_;
  // The bus's list over the connection kept for listing; a bus that went (the simulated camera
  // restarted) is asked again on a new one. Every transfer is preceded by a scan, so a connection a
  // scan would cost the bus a thread of its own per transfer, which a busy machine starts late.
  std::optional<Bytes> list() {
    // The first try may find the kept connection dead, which drops it; the second then runs on a
    // new one. Any reply ends the loop, even one with an error status.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!lister_ || !lister_->connected()) lister_ = std::make_unique<Connection>(path_);
      if (auto reply = lister_->call(Writer(Message::list).bytes, kReplyGraceMs)) return reply;
    }
    return std::nullopt;
  }

  std::unique_ptr<Connection> lister_;
  std::vector<std::pair<std::string, std::size_t>> mps_;  // packet size of each device of the last scan
};

}  // namespace

// Nothing is connected here; the first scan opens the listing connection.
std::unique_ptr<DeviceSource> make_sim_link_source(const std::string& socket_path) {
  return std::make_unique<SimLinkSource>(socket_path);
}

}  // namespace port::ic
