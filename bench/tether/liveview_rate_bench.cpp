// Live-view frames through the tether service's own reading thread against the in-process simulated
// camera on PTP/IP, as the demo camera hands them out (fetched on request where the model can, else
// as objects): the frames the camera served and the frames stored for the window per second,
// against the camera's own rate of one frame each 33 ms.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "camera/kv_camera.h"
#include "network_camera.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "tether/tether_service.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrameIntervalMs = 33;

std::atomic<int> g_opened{0}, g_stored{0};

long Heard(char**, long event, void*) {
  if (event == kEventCameraOpened) ++g_opened;
  if (event == kEventLiveViewFrameStored) ++g_stored;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  *StartingModeRetention::GetInstance() = 1;  // a standalone run
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  sim::commands::Settings behaviour;
  behaviour.frameWidth = 640, behaviour.frameHeight = 480;
  behaviour.frameInterval = std::chrono::milliseconds(kFrameIntervalMs);
  behaviour.framesAsObjects = true;
  bench::NetworkCamera network("/tmp/liveview-rate-bench-XXXXXX", behaviour);
  if (!network.Start()) return 1;
  SetModulePath((std::filesystem::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  int result = 1;
  {
    CImageCaptureTetherService service(nullptr);
    auto object = std::make_unique<CKVCamera>(&service);
    object->AddDelegate(&g_opened, &Heard, nullptr);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (g_opened.load() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (g_opened.load() == 0) return std::fprintf(stderr, "the camera did not open\n"), 1;
    service.SetCamera(object.get());
    service.SetPictureFolder((network.root() / "pictures").string());
    service.StartImageThread();
    service.StartConditionThread();
    while (service.deviceId().empty() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (service.deviceId().empty()) return std::fprintf(stderr, "the service found no camera\n"), 1;
    const bool onRequest = object->IsGetLiveviewDataSupport();
    if (object->StartLiveView(10000, 0, kRunningNone) != 0) return std::fprintf(stderr, "live view did not start\n"), 1;
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the first frames settle the road

    const int stored0 = g_stored.load();
    const auto served0 = network.behaviours().commands->counters().framesServed;
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const int stored = g_stored.load() - stored0;
    const auto served = network.behaviours().commands->counters().framesServed - served0;
    object->StopLiveView(10000, kRunningNone);
    service.StopThreads();

    std::printf("network, frames of 640 x 480 %s, the camera's rate %.1f/s, over %.1f s\n",
                onRequest ? "fetched on request" : "as objects", 1000.0 / kFrameIntervalMs, wall);
    std::printf("camera served %.1f/s, stored for the window %.1f/s; %.0f %% of the camera's rate\n", served / wall,
                stored / wall, 100.0 * stored / wall / (1000.0 / kFrameIntervalMs));
    object.reset();
    result = 0;
  }
  CKVCamera::ReleaseSDK();
  return result;
}
