// Live-view frames through KorvaneLR_Pro.bundle (GetLiveviewData, then the camera-services object's
// GetLiveVIewImage) beside ZSDK_GetProp(0x3335) on the same front instance, over PTP/IP on loopback
// against the in-process simulated camera: frames per second, CPU per frame and their ratio.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bundle_session.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Counts the CPU time of every thread in the process, so the in-process simulated camera's share
// is part of both figures.
double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
  double framesPerSecond = 0;
  double cpuUsPerFrame = 0;
};

// Failed frames cost time but are not counted as delivered: 190 good frames out of 200 in 2
// seconds give 95 frames per second. With no good frame at all both figures are 0.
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
  // Text that is not a number becomes 0 in atoi and is raised to 1, so Measure has at least one
  // frame to fetch.
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  sim::CameraConfig config = sim::DefaultConfig();
  config.big_object_bytes = 0;
  bench::BundleSession session(config);
  if (!session.ok()) return 1;
  auto getLiveviewData = session.Entry<klr::GetLiveviewData>("GetLiveviewData");
  auto* services = static_cast<IKorvaneLR*>(session.Create(kObjectCameraServices));
  if (!getLiveviewData || !services || services->SetAppStartLiveView(false, kRunningNone) != 0)
    return std::fprintf(stderr, "live view did not start\n"), 1;
  using ByApiCode = long (*)(char**, long, long, ...);
  auto getProp = session.FrontEntry<ByApiCode>("ZSDK_GetProp");
  if (!getProp) return std::fprintf(stderr, "ZSDK_GetProp is missing\n"), 1;
  char** camera_handle = reinterpret_cast<char**>(services->GetCameraHandle());

  std::vector<unsigned char> frame(1 << 20);
  long lastSize = 0;
  const Figures direct = Measure(frames, [&] {
    // Goes in as the buffer's capacity and comes back as the frame's length, so it is set again
    // for each frame.
    long size = static_cast<long>(frame.size());
    const bool ok = getProp(camera_handle, 0x3335, 2, &size, frame.data()) == 0;
    lastSize = size;
    return ok;
  });
  // A frame takes two calls here, the fetch by the bundle and then the copy out of the services
  // object, and both are inside the measured time.
  const Figures bundled = Measure(frames, [&] {
    if (getLiveviewData(session.handle()) != 0) return false;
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

  // Live view stops while the services object still exists, and the object is released before the
  // session's destructor calls Exit.
  services->SetAppStopLiveView(kRunningNone);
  services->release();
  return 0;
}
