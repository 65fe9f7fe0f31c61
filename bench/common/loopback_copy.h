#pragma once
// The reference figure of the transfer benchmarks: the same bytes copied over a plain loopback TCP
// socket, the limit of this machine for any PTP/IP transfer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <thread>
#include <vector>

#include "free_port.h"
#include "sim/byte_source.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline uint16_t FreePort(int type) { return sim::FreeLoopbackPort(type); }

inline double MBps(uint64_t bytes, Clock::duration d) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0) / std::chrono::duration<double>(d).count();
}

// One plain copy: a sender reads the source chunk by chunk and writes it to a loopback socket; the
// receiver reads it into `into` (at least the source's size). Returns the receiver's time.
inline Clock::duration PlainCopy(const sim::ByteSource& source, std::vector<uint8_t>& into) {
  constexpr size_t kChunk = 1 << 20;
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listener, 1);
  socklen_t n = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n);
  const uint64_t size = source.size();
  std::thread sender([&] {
    const int fd = ::accept(listener, nullptr, nullptr);
    std::vector<uint8_t> chunk(kChunk);
    for (uint64_t off = 0; off < size; off += kChunk) {
      const size_t len = static_cast<size_t>(std::min<uint64_t>(kChunk, size - off));
      source.read(off, std::span<uint8_t>(chunk.data(), len));
      for (size_t sent = 0; sent < len;) {
        const ssize_t k = ::send(fd, chunk.data() + sent, len - sent, MSG_NOSIGNAL);
        if (k <= 0) break;
        sent += static_cast<size_t>(k);
      }
    }
    ::close(fd);
  });
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const auto start = Clock::now();
  ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  uint64_t got = 0;
  while (got < size) {
    const ssize_t k = ::recv(fd, into.data() + got, size - got, 0);
    if (k <= 0) break;
    got += static_cast<uint64_t>(k);
  }
  const auto took = Clock::now() - start;
  sender.join();
  ::close(fd);
  ::close(listener);
  return took;
}

}  // namespace bench
