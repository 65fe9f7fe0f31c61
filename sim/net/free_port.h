#pragma once
// A loopback port for tests and benchmarks that must point a setting at a port before its listener
// exists. A TCP port stays reserved for the rest of the process: a socket bound to it with
// SO_REUSEADDR (never listening) keeps the kernel from handing it to anyone else's connection or
// port-0 bind, while the listener that later binds it with SO_REUSEADDR still can. A UDP port is
// only the kernel's choice of the moment; a UDP responder should bind port 0 itself instead.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace sim {

inline uint16_t FreeLoopbackPort(int type) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  const int one = 1;
  if (type == SOCK_STREAM) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
  if (ok && type == SOCK_STREAM) {
    static std::mutex mutex;
    static std::vector<int> reservations;  // closed when the process ends
    std::lock_guard<std::mutex> lock(mutex);
    reservations.push_back(fd);
  } else {
    ::close(fd);
  }
  return ok ? ntohs(a.sin_port) : 0;
}

}  // namespace sim
