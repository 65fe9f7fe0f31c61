/*
 * Opens, connects, reads and writes IPv4 sockets so that a raised stop flag ends a wait within
 * about one poll slice. WaitFor does the timed waiting for ConnectTcp, ReadSome and WriteAll, and
 * ReadExact repeats ReadSome. BoundSocket makes the sockets behind ListenTcp, BindTcp and BindUdp.
 * Failures come back as an IoResult, an empty optional or an empty Fd, with the text in error
 * where the caller passed one.
 */
#include "socket_io.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "port/clock.h"

namespace sim::net {

Fd& Fd::operator=(Fd&& o) noexcept {
  // release empties o and reset closes what this object held, so a descriptor has one owner at a
  // time.
  if (this != &o) reset(o.release());
  return *this;
}

int Fd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void Fd::reset(int fd) {
  // Closes before storing: passing the descriptor already held would leave its closed number in
  // fd_.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {
// Waits for events on fd in slices; false on stop, time-out or a poll failure.
bool WaitFor(int fd, short events, const std::atomic<bool>& stop, int timeout_ms, bool* timed_out) {
  const long long deadline = timeout_ms < 0 ? -1 : port::now_ms() + timeout_ms;
  for (;;) {
    // Checked before each poll, so a raised flag wins over data that is already waiting.
    if (stop.load()) return false;
    int slice = kPollSliceMs;
    if (deadline >= 0) {
      const long long left = deadline - port::now_ms();
      // A timeout of 0 ends here without a single poll, even if fd is ready.
      if (left <= 0) {
        if (timed_out) *timed_out = true;
        return false;
      }
      // Shortens the last slice to meet the deadline: 50 ms is waited as 20, 20 and 10.
      slice = static_cast<int>(std::min<long long>(left, kPollSliceMs));
    }
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, slice);
    // Also true when poll reports an error or hang-up; the caller's next socket call then finds
    // out which.
    if (r > 0) return true;
    // After a signal the loop goes on, with the time left taken anew from the clock.
    if (r < 0 && errno != EINTR) return false;
  }
}
}  // namespace

bool WaitReadable(int fd, const std::atomic<bool>& stop, int timeout_ms) {
  return WaitFor(fd, POLLIN, stop, timeout_ms, nullptr);
}

int WaitAnyReadable(std::span<const int> fds, const std::atomic<bool>& stop) {
  std::vector<pollfd> p;
  for (int fd : fds) p.push_back(pollfd{fd, POLLIN, 0});
  while (!stop.load()) {
    const int r = ::poll(p.data(), p.size(), kPollSliceMs);
    // A poll failure gives -1 just as the stop flag does.
    if (r < 0 && errno != EINTR) return -1;
    // The lowest index wins when several are readable, so the order of fds is a priority.
    for (size_t i = 0; r > 0 && i < p.size(); ++i)
      if (p[i].revents & POLLIN) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> BroadcastAddressOf(const std::string& address) {
  const auto wanted = ParseIPv4(address);
  if (!wanted) return std::nullopt;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return std::nullopt;
  // Frees the interface list on every return below.
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, ::freeifaddrs);
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_BROADCAST) || !i->ifa_broadaddr)
      continue;
    if (reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr != wanted->s_addr) continue;
    return FormatIPv4(reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr);
  }
  return std::nullopt;
}

bool ConnectTcp(int fd, in_addr address, uint16_t port, const std::atomic<bool>& stop, int timeout_ms, std::string* error) {
  // Needed for the timed wait: a blocking connect would not see the stop flag. The socket stays
  // non-blocking afterwards.
  SetNonBlocking(fd);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr = address;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) return true;
  if (errno != EINPROGRESS) {
    if (error) *error = std::string("connect: ") + std::strerror(errno);
    return false;
  }
  bool timed_out = false;
  if (!WaitFor(fd, POLLOUT, stop, timeout_ms, &timed_out)) {
    if (error) *error = timed_out ? "connect: timed out" : "connect: stopped";
    return false;
  }
  // Writable only means the attempt is over; SO_ERROR tells whether it succeeded.
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
    if (error) *error = std::string("connect: ") + std::strerror(err ? err : errno);
    return false;
  }
  return true;
}

in_addr LocalAddress(int fd) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  // A failure gives the all-zero address.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return in_addr{};
  return sa.sin_addr;
}

IoResult ReadSome(int fd, std::span<uint8_t> out, size_t& n, const std::atomic<bool>& stop, int timeout_ms) {
  n = 0;
  bool timed_out = false;
  for (;;) {
    // The time-out is tested first, so it is reported even if the stop flag rises just after it.
    if (!WaitFor(fd, POLLIN, stop, timeout_ms, &timed_out))
      return timed_out ? IoResult::TimedOut : (stop.load() ? IoResult::Stopped : IoResult::Error);
    // MSG_DONTWAIT keeps this from blocking on sockets that BlockingSends switched to blocking
    // mode. If poll's readiness proves false, the loop waits again with the full timeout.
    const ssize_t r = ::recv(fd, out.data(), out.size(), MSG_DONTWAIT);
    if (r > 0) {
      n = static_cast<size_t>(r);
      return IoResult::Ok;
    }
    // A receive into an empty span also gives 0; ReadExact never passes one.
    if (r == 0) return IoResult::Closed;
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return IoResult::Error;
  }
}

IoResult ReadExact(int fd, std::span<uint8_t> out, const std::atomic<bool>& stop, int timeout_ms) {
  size_t done = 0;
  while (done < out.size()) {
    size_t n = 0;
    // The timeout restarts with each piece, so it limits silence, not the whole read. On failure
    // the bytes already received stay in out but their number is not reported.
    const IoResult r = ReadSome(fd, out.subspan(done), n, stop, timeout_ms);
    if (r != IoResult::Ok) return r;
    done += n;
  }
  return IoResult::Ok;
}

IoResult WriteAll(int fd, std::span<const uint8_t> data, const std::atomic<bool>& stop) {
  size_t done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL turns a broken connection into EPIPE instead of a SIGPIPE that would end the
    // process.
    const ssize_t r = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (r > 0) {
      done += static_cast<size_t>(r);
      continue;
    }
    // Reached when a non-blocking socket is full or a blocking send runs out its slice. The stop
    // flag is looked at only here, so a stream that keeps accepting data is written to its end.
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!WaitFor(fd, POLLOUT, stop, -1, nullptr)) return stop.load() ? IoResult::Stopped : IoResult::Error;
      continue;
    }
    return (r < 0 && (errno == EPIPE || errno == ECONNRESET)) ? IoResult::Closed : IoResult::Error;
  }
  return IoResult::Ok;
}

void BlockingSends(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  // The flag belongs to the whole descriptor, so plain receives would block too.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // 20 ms become 20000 microseconds; the field must stay below a million, so the slice must stay
  // under a second.
  timeval slice{0, kPollSliceMs * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
}

bool Pause(int ms, const std::atomic<bool>& stop) {
  const long long deadline = port::now_ms() + ms;
  // The rest is measured against the deadline, so sleeps that overrun do not add up. With ms of
  // zero or less only the flag is checked.
  for (long long left = ms; left > 0; left = deadline - port::now_ms()) {
    if (stop.load()) return false;
    port::sleep_ms(static_cast<long>(std::min<long long>(left, kPollSliceMs)));
  }
  return !stop.load();
}

std::optional<in_addr> ParseIPv4(const std::string& text) {
  in_addr a{};
  // Takes dotted-decimal text only; host names and empty text give nullopt, with no lookup.
  if (::inet_pton(AF_INET, text.c_str(), &a) != 1) return std::nullopt;
  return a;
}

std::string FormatIPv4(in_addr addr) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &addr, text, sizeof text);
  return text;
}

void SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

namespace {
Fd BoundSocket(int type, const std::string& address, uint16_t port, std::string* error) {
  // Reads errno, so it must run before another call can change it.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return Fd();
  };
  const auto addr = ParseIPv4(address);
  if (!addr) {
    // inet_pton sets no errno for malformed text, so one is supplied for the message.
    errno = EINVAL;
    return fail("bad IPv4 address");
  }
  Fd fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
  if (!fd) return fail("socket");
  // Set before bind so that a restarted server can take its port again while old connections
  // linger in TIME_WAIT.
  const int one = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr = *addr;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return fail("bind");
  SetNonBlocking(fd.get());
  return fd;
}
}  // namespace

Fd ListenTcp(const std::string& address, uint16_t port, std::string* error) {
  Fd fd = BoundSocket(SOCK_STREAM, address, port, error);
  if (fd && ::listen(fd.get(), 16) != 0) {
    if (error) *error = std::string("listen: ") + std::strerror(errno);
    // The text is built first, because closing fd on the way out may change errno.
    return Fd();
  }
  return fd;
}

Fd BindTcp(const std::string& address, uint16_t port, std::string* error) {
  return BoundSocket(SOCK_STREAM, address, port, error);
}

Fd BindUdp(const std::string& address, uint16_t port, std::string* error) {
  return BoundSocket(SOCK_DGRAM, address, port, error);
}

uint16_t LocalPort(int fd) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  // After a bind to port 0 this yields the port the kernel chose; 0 means failure.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

}  // namespace sim::net
