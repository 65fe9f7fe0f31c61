/*
 * Serves simulated USB devices to clients over a Unix stream socket. One thread accepts
 * connections and gives each its own thread, which reads a length-prefixed request, calls the
 * device it has opened and answers with a frame that starts with a status byte. The device list,
 * the client list and each client's device id are shared under m_, while stop_ ends the loops. A
 * detaching device calls back into forget(), which takes m_, so a device's detach() must be called
 * with that mutex free.
 */
#include "sim/usb/virtual_bus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "port/imagecapture/sim_link_protocol.h"

namespace sim::usb {
namespace {

namespace wire = port::ic::simlink;
using Bytes = std::vector<uint8_t>;

// Bounds one poll, so the accept loop and idle reads look at the stop flag again about every 50 ms
// and the joins in the destructor can finish.
constexpr int kPollSliceMs = 50;

// Lowest byte first: 2C 01 00 00 gives 0x12C, or 300. Each byte is widened before its shift so the
// top one cannot land in the sign bit of an int. The caller must provide four readable bytes.
uint32_t get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A 16-bit byte count goes ahead of the text, with no terminator. Text beyond kMaxText is cut, and
// the count is that of the cut text.
void put_text(Bytes& b, const std::string& s) {
  const std::size_t n = std::min<std::size_t>(s.size(), wire::kMaxText);
  put16(b, static_cast<uint16_t>(n));
  b.insert(b.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

wire::Status to_wire(Status s) {
  switch (s) {
    case Status::ok: return wire::Status::ok;
    case Status::timeout: return wire::Status::timeout;
    case Status::stall: return wire::Status::stall;
    case Status::no_device: return wire::Status::no_device;
    // Device statuses without a case of their own reach the client as a plain error.
    default: return wire::Status::error;
  }
}

Bytes status_only(wire::Status s) { return Bytes{static_cast<uint8_t>(s)}; }

bool write_all(int fd, const uint8_t* p, std::size_t n) {
  while (n > 0) {
    // send may take part of the data, so the loop moves on by what was accepted. MSG_NOSIGNAL
    // turns a vanished peer into an error return instead of a SIGPIPE that would end the process.
    const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// The prefix counts the payload without itself: a lone status byte goes out as 01 00 00 00
// followed by that byte.
bool send_frame(int fd, const Bytes& payload) {
  Bytes len;
  put32(len, static_cast<uint32_t>(payload.size()));
  return write_all(fd, len.data(), len.size()) && write_all(fd, payload.data(), payload.size());
}

// Reads exactly n bytes, giving up when the bus stops or the peer leaves.
bool read_all(int fd, uint8_t* p, std::size_t n, const std::atomic<bool>& stop) {
  while (n > 0) {
    if (stop) return false;
    pollfd pfd{fd, POLLIN, 0};
    const int r = ::poll(&pfd, 1, kPollSliceMs);
    if (r < 0 && errno != EINTR) return false;
    // Zero is an idle slice and a negative result here can only be EINTR; both go round to test
    // stop again.
    if (r <= 0) continue;
    const ssize_t got = ::recv(fd, p, n, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer closed its end; a partly read frame is then given up.
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

VirtualBus::VirtualBus(std::string socket_path) : path_(std::move(socket_path)) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path needs room for its terminating null as well, so a length equal to the array is
  // already too long. As with the later failures, the constructor returns without starting the
  // acceptor.
  if (path_.size() >= sizeof(addr.sun_path)) return;
  std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::unlink(path_.c_str());
  // bind refuses a path that already exists, which is why a leftover socket file is unlinked just
  // before.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return;
  }
  listen_fd_ = fd;
  acceptor_ = std::thread([this] { accept_loop(); });
}

VirtualBus::~VirtualBus() {
  stop_ = true;
  // The devices are copied out under the lock and detached after it is released, because each
  // detach leads to forget(), which locks m_ itself and erases from devices_.
  std::vector<std::shared_ptr<UsbPtpDevice>> devices;
  {
    std::lock_guard<std::mutex> g(m_);
    for (auto& s : devices_) devices.push_back(s.device);
  }
  for (auto& d : devices) d->detach();  // wakes transfers waiting inside a device
  // The acceptor adds to and erases from clients_, so it must be finished before the loop below
  // walks that list without the lock.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& c : clients_) {
    if (c->thread.joinable()) c->thread.join();
    ::close(c->fd);
  }
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    ::unlink(path_.c_str());
  }
}

uint32_t VirtualBus::attach(std::shared_ptr<UsbPtpDevice> device) {
  std::lock_guard<std::mutex> g(m_);
  const uint32_t id = next_id_++;
  // The callback holds the id and not the device, so the device does not keep itself alive through
  // its own callback.
  device->on_detach([this, id] { forget(id); });
  devices_.push_back({id, std::move(device)});
  return id;
}

void VirtualBus::detach(uint32_t id) {
  if (auto d = find(id)) d->detach();  // calls forget() through on_detach
}

std::size_t VirtualBus::attached() const {
  std::lock_guard<std::mutex> g(m_);
  return devices_.size();
}

// Returns a shared pointer, so a device found here outlives its removal from the list while a
// client still uses it.
std::shared_ptr<UsbPtpDevice> VirtualBus::find(uint32_t id) const {
  std::lock_guard<std::mutex> g(m_);
  for (const auto& s : devices_)
    if (s.id == id) return s.device;
  return nullptr;
}

VirtualBus::Refusal VirtualBus::refusal_of(uint32_t id) const {
  std::lock_guard<std::mutex> g(m_);
  for (const auto& s : devices_)
    if (s.id == id) return s.refusal;
  return Refusal::none;
}

void VirtualBus::refuse_open(uint32_t id, Refusal r) {
  std::lock_guard<std::mutex> g(m_);
  for (auto& s : devices_)
    if (s.id == id) s.refusal = r;
}

void VirtualBus::forget(uint32_t id) {
  std::lock_guard<std::mutex> g(m_);
  std::erase_if(devices_, [id](const Slot& s) { return s.id == id; });
  // A finished client may still hold this id but has already shut its socket down. Its descriptor
  // stays open until it is reaped, so the number cannot have been reused meanwhile.
  for (auto& c : clients_)
    if (c->device_id == id && !c->done) ::shutdown(c->fd, SHUT_RDWR);  // the host sees the device vanish
}

void VirtualBus::accept_loop() {
  while (!stop_) {
    pollfd pfd{listen_fd_, POLLIN, 0};
    if (::poll(&pfd, 1, kPollSliceMs) <= 0) continue;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard<std::mutex> g(m_);
    // Reap clients that have finished, so a long test does not pile up threads.
    for (auto it = clients_.begin(); it != clients_.end();) {
      if ((*it)->done) {
        (*it)->thread.join();
        ::close((*it)->fd);
        it = clients_.erase(it);
      } else {
        ++it;
      }
    }
    auto c = std::make_unique<Client>();
    c->fd = fd;
    // The list owns clients through pointers, so this address stays valid when the vector grows or
    // erases others.
    Client* raw = c.get();
    clients_.push_back(std::move(c));
    raw->thread = std::thread([this, raw] {
      serve(*raw);
      ::shutdown(raw->fd, SHUT_RDWR);
      // Set last: from here on the acceptor may join this thread, close the descriptor and destroy
      // the client.
      raw->done = true;
    });
  }
}

void VirtualBus::serve(Client& c) {
  std::shared_ptr<UsbPtpDevice> device;
  Bytes in;
  for (;;) {
    uint8_t len[4];
    if (!read_all(c.fd, len, 4, stop_)) return;
    const uint32_t n = get32(len);
    // The type byte is mandatory, so zero is refused, and the upper limit is tested before the
    // buffer is allocated. Either case ends the connection without a reply.
    if (n == 0 || n > wire::kMaxFrame) return;
    Bytes msg(n);
    if (!read_all(c.fd, msg.data(), n, stop_)) return;
    const auto type = static_cast<wire::Message>(msg[0]);
    const std::size_t args = msg.size() - 1;
    const uint8_t* a = msg.data() + 1;
    Bytes reply;
    if (type == wire::Message::list) {
      reply = status_only(wire::Status::ok);
      std::lock_guard<std::mutex> g(m_);
      const std::size_t count = std::min<std::size_t>(devices_.size(), wire::kMaxDevices);
      put32(reply, static_cast<uint32_t>(count));
      for (std::size_t i = 0; i < count; ++i) {
        const Identity& id = devices_[i].device->identity();
        put32(reply, devices_[i].id);
        put32(reply, id.vendor_id);
        put32(reply, id.product_id);
        put32(reply, id.location_id);
        put32(reply, static_cast<uint32_t>(id.max_packet));
        put_text(reply, id.name);
        put_text(reply, id.serial);
      }
    } else if (type == wire::Message::open && args == 4 && !device && refusal_of(get32(a)) != Refusal::none) {
      reply = status_only(refusal_of(get32(a)) == Refusal::busy ? wire::Status::busy : wire::Status::access);
    } else if (type == wire::Message::open && args == 4 && !device) {
      const uint32_t id = get32(a);
      device = find(id);
      if (device && !device->detached()) {
        std::lock_guard<std::mutex> g(m_);
        // Written under m_ because forget() reads it there to choose the sockets it shuts down.
        c.device_id = id;
      }
      reply = status_only(device ? wire::Status::ok : wire::Status::no_device);
    } else if (!device) {
      reply = status_only(wire::Status::no_device);
    } else if (type == wire::Message::bulk_out && args >= 4) {
      reply = status_only(to_wire(device->host_bulk_out(std::span<const uint8_t>(a + 4, args - 4))));
    } else if ((type == wire::Message::bulk_in || type == wire::Message::interrupt_in) && args == 8) {
      // Capped at 2^30 so the unsigned wire value stays positive as an int; 0xFFFFFFFF would
      // otherwise turn into -1.
      const int timeout = static_cast<int>(std::min<uint32_t>(get32(a), 1u << 30));
      const std::size_t cap = get32(a + 4);
      const Status s = type == wire::Message::bulk_in ? device->host_bulk_in(cap, in, timeout)
                                                      : device->host_interrupt_in(cap, in, timeout);
      reply = status_only(to_wire(s));
      // Data follows the status byte on success alone, since the buffer is reused between requests
      // and may hold older bytes.
      if (s == Status::ok) reply.insert(reply.end(), in.begin(), in.end());
    } else if (type == wire::Message::clear_halt && args == 1) {
      const auto ep = static_cast<wire::EndpointCode>(a[0]);
      const Endpoint e = ep == wire::EndpointCode::bulk_in    ? Endpoint::bulk_in
                         : ep == wire::EndpointCode::bulk_out ? Endpoint::bulk_out
                                                              : Endpoint::interrupt_in;
      reply = status_only(to_wire(device->host_clear_halt(e)));
    } else if (type == wire::Message::cancel && args == 4) {
      reply = status_only(to_wire(device->host_cancel(get32(a))));
    } else if (type == wire::Message::device_status && args == 0) {
      uint16_t code = 0;
      const Status s = device->host_device_status(code);
      reply = status_only(to_wire(s));
      if (s == Status::ok) put16(reply, code);
    } else if (type == wire::Message::device_reset && args == 0) {
      reply = status_only(to_wire(device->host_device_reset()));
    } else {
      reply = status_only(wire::Status::error);
    }
    if (!send_frame(c.fd, reply)) return;
    // Tested after the reply, so the client still gets the status of the request during which the
    // device went away.
    if (device && device->detached()) return;
  }
}

}  // namespace sim::usb
