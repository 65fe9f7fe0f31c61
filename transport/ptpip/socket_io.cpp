#include "socket_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "result_codes.h"

namespace qln::ptpip {
namespace {

constexpr uint32_t kCloseRequestLength = 8;
constexpr uint32_t kCloseRequestCode = 0xFFFFFFFF;

int MapReceiveErrno(int e) {
  switch (e) {
    case EINPROGRESS:
    case ETIMEDOUT: return kTimeout;
    case ENETUNREACH: return kNetwork;
    default: return kSocketError;
  }
}

int MapSendErrno(int e) {
  switch (e) {
    case ETIMEDOUT:
    case EINPROGRESS:
    case EAGAIN: return kTimeout;
    case ENETUNREACH: return kNetwork;
    default: return kOther;
  }
}

// sendErrSocketBufCheck: a camera that closes the link says so with the close request first.
int CheckCloseRequestAfterSendError(int& fd, uint32_t timeoutMs, int savedErrno) {
  uint8_t bytes[8];
  const int r = ReceiveExact(fd, bytes, sizeof bytes, timeoutMs);
  if (r != kOk) return r;
  if (Le32(bytes) == kCloseRequestLength && Le32(bytes + 4) == kCloseRequestCode) {
    CloseSocket(fd);
    return kClosedByCamera;
  }
  return MapSendErrno(savedErrno);
}

}  // namespace

int WaitReady(int fd, short events, uint32_t timeoutMs) {
  pollfd p{fd, events, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int n = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (n > 0) return kOk;
    if (n == 0) return kTimeout;
    if (errno != EINTR) return kOther;
  }
}

int SendAll(int& fd, const void* buffer, size_t length, uint32_t timeoutMs, bool more) {
  if (fd < 0) return kNoSocket;
  const auto* p = static_cast<const uint8_t*>(buffer);
  const int flags = MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0);
  while (length > 0) {
    const ssize_t n = ::send(fd, p, length, flags);
    if (n > 0) {
      p += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int w = WaitReady(fd, POLLOUT, timeoutMs);
      if (w != kOk) return w;
      continue;
    }
    if (n == 0) return kShortSend;
    return CheckCloseRequestAfterSendError(fd, timeoutMs, errno);
  }
  return kOk;
}

namespace {
// The receive time-out of the blocking receives; at least 1 ms, since 0 would mean none.
bool SetReceiveTimeout(int fd, uint32_t timeoutMs) {
  const uint32_t ms = timeoutMs > 0 ? timeoutMs : 1;
  timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000) * 1000};
  return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}
}  // namespace

int ReceiveExact(int fd, void* buffer, size_t length, uint32_t timeoutMs, size_t* received) {
  if (received) *received = 0;
  if (fd < 0) return kNoSocket;
  if (length == 0) return kOk;
  if (!SetReceiveTimeout(fd, timeoutMs)) return kOther;
  auto* p = static_cast<uint8_t*>(buffer);
  size_t got = 0;
  int result = kOk;
  while (got < length) {
    // One blocking receive of everything still wanted: the kernel fills the buffer as the stream
    // delivers and wakes us once, instead of a poll for every empty socket buffer.
    const auto started = std::chrono::steady_clock::now();
    const ssize_t n = ::recv(fd, p + got, length - got, MSG_WAITALL);
    if (n > 0) {
      got += static_cast<size_t>(n);
      continue;
    }
    if (n == 0) {
      result = kOther;  // the camera closed the stream
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // The receive time-out ran out with nothing more received. A socket left non-blocking says
      // the same at once: then the rest of the time-out is waited for here.
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      const uint32_t left = waited.count() < timeoutMs ? timeoutMs - static_cast<uint32_t>(waited.count()) : 0;
      if (left > 0 && WaitReady(fd, POLLIN, left) == kOk) continue;
      result = kTimeout;
      break;
    }
    result = MapReceiveErrno(errno);
    break;
  }
  if (received) *received = got;
  return result;
}

int Drain(int fd, uint64_t length, uint32_t timeoutMs, uint64_t* dropped) {
  uint8_t scratch[64 * 1024];
  uint64_t done = 0;
  int result = kOk;
  while (done < length) {
    const size_t n = length - done < sizeof scratch ? static_cast<size_t>(length - done) : sizeof scratch;
    size_t got = 0;
    result = ReceiveExact(fd, scratch, n, timeoutMs, &got);
    done += got;
    if (result != kOk) break;
  }
  if (dropped) *dropped = done;
  return result;
}

void CloseSocket(int& fd) {
  if (fd < 0) return;
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  fd = -1;
}

}  // namespace qln::ptpip
