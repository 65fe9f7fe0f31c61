// GetObject of the simulated camera's large object through QLNPTPIP.dylib against a plain TCP
// copy of the same bytes on loopback (the limit of this machine), best of N runs each.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qln_library.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kChunk = 1 << 20;

uint16_t FreePort(int type) {
  const int fd = ::socket(AF_INET, type, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

double MBps(uint64_t bytes, Clock::duration d) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0) / std::chrono::duration<double>(d).count();
}

// One plain copy: a sender reads the object's bytes chunk by chunk and writes them to a loopback
// socket; the receiver reads them into one buffer.
Clock::duration PlainCopy(const sim::ByteSource& source, std::vector<uint8_t>& into) {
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

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(FreePort(SOCK_DGRAM)).c_str(), 1);
  ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(FreePort(SOCK_STREAM)).c_str(), 1);

  sim::Camera camera;
  sim::PtpIpSettings settings;
  settings.port = 0;
  sim::PtpIpServer server(camera, settings);
  if (!server.start()) return std::fprintf(stderr, "simulator: %s\n", server.error().c_str()), 1;
  ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server.port()).c_str(), 1);
  sim::DiscoveryResponder discovery(camera, sim::DiscoverySettings{});
  if (!discovery.start()) return std::fprintf(stderr, "discovery: %s\n", discovery.error().c_str()), 1;

  qln_test::QlnLibrary lib(std::string(CAPDECK_RESOURCES) + "/QLNPTPIP.dylib");
  if (!lib.loaded()) return std::fprintf(stderr, "QLNPTPIP.dylib: %s\n", lib.error().c_str()), 1;
  char list[] = "127.0.0.1";
  _QLN_WIFI_ENUM request{};
  request.addressList = list;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  const void* devices[2] = {};
  lib.QLN_Init(nullptr);
  if (lib.QLN_EnumDevice(&request, sizeof request, devices, 2) < 1) return std::fprintf(stderr, "no camera\n"), 1;
  const void* session = lib.QLN_Open(devices[0]);
  if (!session || lib.QLN_PTP_OpenSession(session, 15000) != 0) return std::fprintf(stderr, "no session\n"), 1;

  const auto object = camera.object(camera.big_object_handle());
  const uint64_t size = object->content->size();
  std::vector<uint8_t> buffer(size);
  Clock::duration bestQln = Clock::duration::max(), bestPlain = Clock::duration::max();
  for (int i = 0; i < runs; ++i) {
    uint32_t got = static_cast<uint32_t>(size);
    const auto start = Clock::now();
    const int32_t r = lib.QLN_PTP_GetObject(session, camera.big_object_handle(), buffer.data(), &got, 30000);
    const auto took = Clock::now() - start;
    if (r != 0 || got != size) return std::fprintf(stderr, "GetObject failed (%u)\n", lib.QLN_GetLastError(session)), 1;
    bestQln = std::min(bestQln, took);
    bestPlain = std::min(bestPlain, PlainCopy(*object->content, buffer));
  }
  lib.QLN_Close(session);
  lib.QLN_Exit();
  discovery.stop();
  server.stop();

  const double qln = MBps(size, bestQln), plain = MBps(size, bestPlain);
  std::printf("object %.0f MB, best of %d runs\n", static_cast<double>(size) / (1024.0 * 1024.0), runs);
  std::printf("QLN_PTP_GetObject over PTP/IP: %8.1f MB/s\n", qln);
  std::printf("plain loopback TCP copy:       %8.1f MB/s\n", plain);
  std::printf("ratio:                         %8.3f\n", qln / plain);
  return 0;
}
