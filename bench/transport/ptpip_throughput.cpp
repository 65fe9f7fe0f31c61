// GetObject of the simulated camera's large object through QLNPTPIP.dylib against a plain TCP
// copy of the same bytes on loopback (the limit of this machine): best and median of N runs each
// (at least 5), and the ratio of the two best figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "loopback_copy.h"
#include "qln_library.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"

using bench::Clock;
using bench::FreePort;
using bench::MBps;
using bench::PlainCopy;

namespace {
struct Figures {
  double best = 0, median = 0;  // MB/s
};

// Takes the runs by value, so sorting leaves the caller's vector in its order. The list must not
// be empty, as front() is read unchecked. After the sort the shortest duration comes first and
// gives the best rate. An odd count has one middle element; with 6 runs the median is the mean of
// runs[2] and runs[3].
Figures FiguresOf(uint64_t bytes, std::vector<Clock::duration> runs) {
  std::sort(runs.begin(), runs.end());
  const size_t n = runs.size();
  const Clock::duration middle = n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2;
  return {MBps(bytes, runs.front()), MBps(bytes, middle)};
}
}  // namespace

int main(int argc, char** argv) {
  // atoi yields 0 for text that is no number, so such an argument, like "3", is raised to 5, while
  // "12" stays 12.
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
  // A port nobody answers on, until the discovery responder has bound its own.
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(FreePort(SOCK_DGRAM)).c_str(), 1);
  ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(FreePort(SOCK_STREAM)).c_str(), 1);

  sim::Camera camera;
  sim::PtpIpSettings settings;
  // Port 0 lets the system choose a free port, which is known only after start() and is read back
  // from the server below.
  settings.port = 0;
  sim::PtpIpServer server(camera, settings);
  // The comma expression drops the result of fprintf, so main returns 1.
  if (!server.start()) return std::fprintf(stderr, "simulator: %s\n", server.error().c_str()), 1;
  ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server.port()).c_str(), 1);
  sim::DiscoveryResponder discovery(camera, sim::FreePortDiscoverySettings());
  if (!discovery.start()) return std::fprintf(stderr, "discovery: %s\n", discovery.error().c_str()), 1;
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery.port()).c_str(), 1);

  qln_test::QlnLibrary lib(std::string(CAPDECK_RESOURCES) + "/QLNPTPIP.dylib");
  if (!lib.loaded()) return std::fprintf(stderr, "QLNPTPIP.dylib: %s\n", lib.error().c_str()), 1;
  char list[] = "127.0.0.1";
  _QLN_WIFI_ENUM request{};
  // The request only points at list, so the array has to live until the enumeration is done.
  request.addressList = list;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  const void* devices[2] = {};
  lib.QLN_Init(nullptr);
  if (lib.QLN_EnumDevice(&request, sizeof request, devices, 2) < 1) return std::fprintf(stderr, "no camera\n"), 1;
  const void* session = lib.QLN_Open(devices[0]);
  if (!session || lib.QLN_PTP_OpenSession(session, 15000) != 0) return std::fprintf(stderr, "no session\n"), 1;

  const auto object = camera.object(camera.big_object_handle());
  const uint64_t size = object->content->size();
  // Allocated and zero-filled before any clock starts, so first-touch page faults are not counted
  // in the first run.
  std::vector<uint8_t> buffer(size);
  std::vector<Clock::duration> qlnRuns, plainRuns;
  for (int i = 0; i < runs; ++i) {
    // Room on the way in, bytes received on the way out, hence set anew each round. The object's
    // size must fit in 32 bits.
    uint32_t got = static_cast<uint32_t>(size);
    const auto start = Clock::now();
    const int32_t r = lib.QLN_PTP_GetObject(session, camera.big_object_handle(), buffer.data(), &got, 30000);
    const auto took = Clock::now() - start;
    if (r != 0 || got != size) return std::fprintf(stderr, "GetObject failed (%u)\n", lib.QLN_GetLastError(session)), 1;
    qlnRuns.push_back(took);
    // Both kinds of run alternate, so a change in machine load falls on both rather than on one.
    plainRuns.push_back(PlainCopy(*object->content, buffer));
  }
  // The session and library are shut down while the simulated camera still answers; the servers
  // stop afterwards.
  lib.QLN_Close(session);
  lib.QLN_Exit();
  discovery.stop();
  server.stop();

  const Figures qln = FiguresOf(size, qlnRuns), plain = FiguresOf(size, plainRuns);
  std::printf("object %.0f MB, %d runs each                best      median\n",
              static_cast<double>(size) / (1024.0 * 1024.0), runs);
  std::printf("QLN_PTP_GetObject over PTP/IP:   %8.1f MB/s %8.1f MB/s\n", qln.best, qln.median);
  std::printf("plain loopback TCP copy:         %8.1f MB/s %8.1f MB/s\n", plain.best, plain.median);
  // Below 1 the library is slower than the plain copy: 400 against 500 MB/s prints 0.800.
  std::printf("ratio of best to best:           %8.3f\n", qln.best / plain.best);
  return 0;
}
