// How long an idle camera's event takes to reach the event callback of QLNPTP.dylib over the
// simulated USB bus, with no operation running: best, median and worst of N events (at least 20).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qln/usb_settings.h"
#include "qln_library.h"
#include "sim/camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shared by the event callback and the measuring loop; m guards at, and cv announces each new
// entry.
struct Arrivals {
  std::mutex m;
  std::condition_variable cv;
  std::vector<Clock::time_point> at;
  static int Record(const void*, uint16_t, uint32_t*, uint32_t, uint64_t user) {
    // The user value is the address of an Arrivals passed as an integer, so that object must
    // outlive the registration.
    auto* self = reinterpret_cast<Arrivals*>(static_cast<uintptr_t>(user));
    {
      std::lock_guard<std::mutex> g(self->m);
      // Stamped in the callback itself, so the time the main thread needs to wake up is not part
      // of the latency.
      self->at.push_back(Clock::now());
    }
    self->cv.notify_all();
    return 0;
  }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int events = argc > 1 ? std::max(20, std::atoi(argv[1])) : 20;
  // The process id keeps benchmarks running at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("capdeck-bench-usb-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int status = 0;
  {
    sim::usb::VirtualBus bus((dir / "bus").string());
    if (!bus.listening()) return std::fprintf(stderr, "simulated bus: cannot listen\n"), 1;
    ::setenv("CAPDECK_USB_SIMLINK", bus.path().c_str(), 1);
    sim::Camera camera;
    bus.attach(sim::usb::MakeUsbCamera(camera));

    qln_test::QlnLibrary lib(std::string(CAPDECK_RESOURCES) + "/QLNPTP.dylib");
    if (!lib.loaded()) return std::fprintf(stderr, "QLNPTP.dylib: %s\n", lib.error().c_str()), 1;
    _QLN_WIFI_ENUM request{};
    request.usbFilterFlags = QLN_USB_FILTER_VENDOR;
    request.usbVendorId = qln::usb::VendorId();
    const void* devices[4] = {};
    const void* session = nullptr;
    // A failure at either step leaves session null, which the check below reports.
    if (lib.QLN_Init(nullptr) == 0 && lib.QLN_EnumDevice(&request, sizeof request, devices, 4) >= 1)
      session = lib.QLN_Open(devices[0]);
    Arrivals arrivals;
    if (!session || lib.QLN_PTP_OpenSession(session, 5000) != 0 ||
        lib.QLN_PTP_SetPtpEventCallback(session, &Arrivals::Record, reinterpret_cast<uintptr_t>(&arrivals)) != 0) {
      std::fprintf(stderr, "the simulated camera could not be opened\n");
      status = 1;
    } else {
      std::vector<Clock::duration> latencies;
      for (int i = 0; i < events; ++i) {
        // Taken before post(), so the cost of posting counts as latency.
        const Clock::time_point sent = Clock::now();
        camera.events().post({0x4002, 0, {static_cast<uint32_t>(i)}});
        std::unique_lock<std::mutex> lock(arrivals.m);
        // The predicate compares counts, so an event that arrives before the wait begins is not
        // missed. For the third event latencies holds 2 entries, and the wait ends once at holds
        // 3.
        if (!arrivals.cv.wait_for(lock, std::chrono::seconds(5), [&] { return arrivals.at.size() > latencies.size(); })) {
          std::fprintf(stderr, "event %d never arrived\n", i);
          status = 1;
          // Earlier results are still printed: if event 7 is lost, the summary covers events 0 to
          // 6 and the exit status is 1.
          break;
        }
        latencies.push_back(arrivals.at.back() - sent);
      }
      // The callback holds a raw pointer to arrivals, so it is unregistered before that object
      // goes out of scope.
      lib.QLN_PTP_ResetPtpEventCallback(session, 5000);
      if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        std::printf("idle camera event to callback over the simulated USB bus, %zu events: best %.2f ms, median %.2f ms, "
                    "worst %.2f ms\n",
                    latencies.size(), Ms(latencies.front()), Ms(latencies[latencies.size() / 2]), Ms(latencies.back()));
      }
    }
    if (session) lib.QLN_Close(session);
    lib.QLN_Exit();
  }
  // The bus lives in this folder and was destroyed at the end of the block above, so nothing there
  // is in use now.
  std::filesystem::remove_all(dir);
  return status;
}
