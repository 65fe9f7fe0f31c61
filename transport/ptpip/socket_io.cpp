#include "socket_io.h"

#include <poll.h>
#include <sys/socket.h>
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

int ReceiveExact(int fd, void* buffer, size_t length, uint32_t timeoutMs) {
  if (fd < 0) return kNoSocket;
  auto* p = static_cast<uint8_t*>(buffer);
  while (length > 0) {
    const ssize_t n = ::recv(fd, p, length, MSG_DONTWAIT);
    if (n > 0) {
      p += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (n == 0) return kOther;  // the camera closed the stream
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const int w = WaitReady(fd, POLLIN, timeoutMs);
      if (w != kOk) return w;
      continue;
    }
    return MapReceiveErrno(errno);
  }
  return kOk;
}

int Drain(int fd, uint64_t length, uint32_t timeoutMs) {
  uint8_t scratch[64 * 1024];
  while (length > 0) {
    const size_t n = length < sizeof scratch ? static_cast<size_t>(length) : sizeof scratch;
    const int r = ReceiveExact(fd, scratch, n, timeoutMs);
    if (r != kOk) return r;
    length -= n;
  }
  return kOk;
}

void CloseSocket(int& fd) {
  if (fd < 0) return;
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  fd = -1;
}

}  // namespace qln::ptpip
