// Live-view frames through KorvaneLR_Pro.bundle (GetLiveviewData, then the camera-services object's
// GetLiveVIewImage) beside ZSDK_GetProp(0x3335) on the same front instance, over PTP/IP on loopback
// against the in-process simulated camera: frames per second, CPU per frame and their ratio.
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "access/korvanelr.h"
#include "access/korvanelr_objects.h"
#include "command_behaviours.h"
#include "loopback_copy.h"
#include "kv0022_model.h"
#include "port/plist.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

std::atomic<int> g_opened{0};

long OnEvent(char**, long event, void*) {
  if (event == kEventCameraOpened) ++g_opened;
  return 0;
}

double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
  double framesPerSecond = 0;
  double cpuUsPerFrame = 0;
};

template <class Frame>
Figures Measure(int frames, Frame frame) {
  const double cpu0 = CpuSeconds();
  const auto t0 = SteadyClock::now();
  int got = 0;
  for (int i = 0; i < frames; ++i) got += frame() ? 1 : 0;
  const double wall = std::chrono::duration<double>(SteadyClock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  if (got != frames) std::fprintf(stderr, "%d of %d frames failed\n", frames - got, frames);
  return {got / wall, got ? cpu * 1e6 / got : 0};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  char runDir[] = "/tmp/bundle-liveview-XXXXXX";
  if (!::mkdtemp(runDir)) return std::perror("mkdtemp"), 1;
  const fs::path root = runDir;
  fs::create_directories(root / "home");
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("XDG_RUNTIME_DIR", runDir, 1);
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(bench::FreePort(SOCK_DGRAM)).c_str(), 1);
  ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(bench::FreePort(SOCK_STREAM)).c_str(), 1);
  ::unsetenv("CAPDECK_USB_SIMLINK");

  sim::CameraConfig config = sim::DefaultConfig();
  config.model = config.name = bench::KV0022Model();
  if (config.model.empty()) return std::fprintf(stderr, "no KV0022 model in the model list\n"), 1;
  config.big_object_bytes = 0;
  sim::Camera camera(config);
  auto behaviours = sim::commands::CommandBehaviours::Install(camera);
  sim::PtpIpServer server(camera, sim::PtpIpSettings{.port = 0});
  if (!server.start()) return std::fprintf(stderr, "simulator: %s\n", server.error().c_str()), 1;
  ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server.port()).c_str(), 1);
  sim::DiscoveryResponder discovery(camera, sim::FreePortDiscoverySettings());
  if (!discovery.start()) return std::fprintf(stderr, "discovery: %s\n", discovery.error().c_str()), 1;
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery.port()).c_str(), 1);

  const fs::path conditions = root / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
  fs::create_directories(conditions);
  port::plist::Dictionary settings{{"ConnectType", std::int64_t{0x20}},
                                   {"WiFiDetectionMethod", std::int64_t{1}},
                                   {"CameraIPAddress", std::string("127.0.0.1")}};
  if (!port::plist::WriteDictionary(conditions / "settings.plist", settings))
    return std::fprintf(stderr, "settings.plist not written\n"), 1;

  const fs::path bundle = fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle";
  void* library = ::dlopen((bundle / "Contents/MacOS/KorvaneLR_Pro").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::fprintf(stderr, "KorvaneLR_Pro.bundle: %s\n", ::dlerror()), 1;
  auto setModulePath = reinterpret_cast<klr::SetModulePath>(::dlsym(library, "SetModulePath"));
  auto init = reinterpret_cast<klr::Init>(::dlsym(library, "Init"));
  auto exitSession = reinterpret_cast<klr::Exit>(::dlsym(library, "Exit"));
  auto createIF = reinterpret_cast<klr::CreateIF>(::dlsym(library, "CreateIF"));
  auto getLiveviewData = reinterpret_cast<klr::GetLiveviewData>(::dlsym(library, "GetLiveviewData"));
  if (!setModulePath || !init || !exitSession || !createIF || !getLiveviewData)
    return std::fprintf(stderr, "a bundle entry point is missing\n"), 1;
  setModulePath(bundle.c_str());
  _KORVANELR_INFO* handle = nullptr;
  if (init(&handle, OnEvent, nullptr) != 0) return std::fprintf(stderr, "Init failed\n"), 1;
  const auto deadline = SteadyClock::now() + std::chrono::seconds(30);
  while (g_opened.load() == 0 && SteadyClock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (g_opened.load() == 0) return std::fprintf(stderr, "the camera did not open\n"), exitSession(&handle), 1;

  IKorvaneLR_OBJ* obj = nullptr;
  createIF(handle, kObjectCameraServices, &obj);
  auto* services = static_cast<IKorvaneLR*>(obj);
  if (!services || services->SetAppStartLiveView(false, kRunningNone) != 0)
    return std::fprintf(stderr, "live view did not start\n"), exitSession(&handle), 1;

  // The front the bundle loaded, by its path, without loading a second copy.
  const fs::path frontPath = fs::path(CAPDECK_RESOURCES) / "ZAMOAPI.bundle/Contents/MacOS/ZAMOAPI";
  void* front = ::dlopen(frontPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  using ByApiCode = long (*)(char**, long, long, ...);
  auto getProp = front ? reinterpret_cast<ByApiCode>(::dlsym(front, "ZSDK_GetProp")) : nullptr;
  if (!getProp) return std::fprintf(stderr, "the bundle's front is not loaded\n"), exitSession(&handle), 1;
  char** camera_handle = reinterpret_cast<char**>(services->GetCameraHandle());

  std::vector<unsigned char> frame(1 << 20);
  long lastSize = 0;
  const Figures direct = Measure(frames, [&] {
    long size = static_cast<long>(frame.size());
    const bool ok = getProp(camera_handle, 0x3335, 2, &size, frame.data()) == 0;
    lastSize = size;
    return ok;
  });
  const Figures bundled = Measure(frames, [&] {
    if (getLiveviewData(&handle) != 0) return false;
    long size = static_cast<long>(frame.size());
    return services->GetLiveVIewImage(frame.data(), &size) == 0;
  });

  std::printf("live view, %d frames of %ld bytes each, PTP/IP on loopback\n", frames, lastSize);
  std::printf("  front ZSDK_GetProp(0x3335): %8.1f frames/s  %8.1f us CPU/frame\n", direct.framesPerSecond,
              direct.cpuUsPerFrame);
  std::printf("  through the bundle:         %8.1f frames/s  %8.1f us CPU/frame\n", bundled.framesPerSecond,
              bundled.cpuUsPerFrame);
  std::printf("  ratio (bundle / front):     %8.3f\n",
              direct.framesPerSecond > 0 ? bundled.framesPerSecond / direct.framesPerSecond : 0.0);

  services->SetAppStopLiveView(kRunningNone);
  services->release();
  const int exitResult = exitSession(&handle);
  if (front) ::dlclose(front);
  if (exitResult == 0) ::dlclose(library);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
