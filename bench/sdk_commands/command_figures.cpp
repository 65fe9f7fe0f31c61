// Prints figures of the command families against the simulated camera.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "harness.h"
#include "image/camera_command_read_image.h"
#include "liveview/live_view_commands.h"
#include "release/camera_command_shoot.h"
#include "release/release_codes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of the calling thread alone, in milliseconds: 2 s and 500000 ns give 2000.5. Work done
// on other threads does not show here.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// User and system time summed over all threads of the process, so the in-process simulator is
// counted along with the caller.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Reads the given number of frames one after another on this thread and prints the rate and the
// CPU cost per frame. Returns 1 at the first failed step, without printing figures, and 0
// otherwise.
int LiveView(int frames, std::chrono::milliseconds interval) {
  sim::commands::Settings s;
  s.frameInterval = interval;
  s.frameWidth = 640;
  s.frameHeight = 480;
  e2e::CommandsHarness h(s);
  if (!h.ok()) return std::fprintf(stderr, "cannot open the simulated camera\n"), 1;
  CCameraCommandOpenCapture start(CCameraCommandOpenCapture::API_START, h.handle());
  if (h.Exec(start) != 0) return std::fprintf(stderr, "live view did not start\n"), 1;
  // One 2 MiB buffer serves all frames, so its allocation stays out of the measured loop.
  std::vector<uint8_t> buffer(2 << 20);
  long bytes = 0;
  const double cpu0 = ThreadCpuMs(), proc0 = ProcessCpuMs();
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) {
    // Goes in as the buffer's capacity and is added up as the frame's length after the call, so it
    // is set afresh for each frame.
    long size = static_cast<long>(buffer.size());
    CCameraCommandGetLiveViewData read(0x3335, h.handle());
    read.plSize = &size;
    read.pData = buffer.data();
    if (h.Exec(read) != 0) return std::fprintf(stderr, "frame %d failed\n", i), 1;
    bytes += size;
  }
  // The clocks are read before live view is stopped, which keeps the stop command out of the
  // per-frame figures. For example, 150 frames in 5000 ms print as 30.0 frames/s.
  const double wall = Ms(Clock::now() - t0);
  const double cpu = ThreadCpuMs() - cpu0, proc = ProcessCpuMs() - proc0;
  std::printf("live view, camera interval %3lld ms: %d frames of %ld bytes in %.0f ms = %.1f frames/s; "
              "CPU per frame %.3f ms (caller), %.3f ms (process with simulator)\n",
              static_cast<long long>(interval.count()), frames, bytes / frames, wall, frames * 1e3 / wall,
              cpu / frames, proc / frames);
  CCameraCommandOpenCapture stop(CCameraCommandOpenCapture::API_STOP, h.handle());
  h.Exec(stop);
  return 0;
}

int FirstImage() {
  sim::commands::Settings s;
  s.captureDelay = std::chrono::milliseconds(0);
  // Taken before the harness is built, so the total includes opening the camera.
  const auto t0 = Clock::now();
  e2e::CommandsHarness h(s);
  if (!h.ok()) return std::fprintf(stderr, "cannot open the simulated camera\n"), 1;
  const auto opened = Clock::now();
  long count = 0;
  CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPressToReleased);
  press.pImageCnt = &count;
  if (h.Exec(press) != 0) return std::fprintf(stderr, "release failed\n"), 1;
  const auto released = Clock::now();
  SDK_ImageInformation info{};
  CCameraCommandReadImage describe(0x3101, h.handle());
  describe.m_pImageInformation = &info;
  // The size reported here sets the buffer's length for the read below, so an empty image ends the
  // run first.
  if (h.Exec(describe) != 0 || info.dataSize <= 0) return std::fprintf(stderr, "no image queued\n"), 1;
  std::vector<uint8_t> bytes(static_cast<size_t>(info.dataSize));
  CCameraCommandReadImage read(0x3102, h.handle());
  read.m_pData = bytes.data();
  read.m_DataSize = info.dataSize;
  if (h.Exec(read) != 0) return std::fprintf(stderr, "read failed\n"), 1;
  const auto done = Clock::now();
  std::printf("open to first image: open %.1f ms, release until the capture event %.1f ms, "
              "information and %ld bytes read and deleted %.1f ms, total %.1f ms\n",
              Ms(opened - t0), Ms(released - opened), static_cast<long>(info.dataSize), Ms(done - released),
              Ms(done - t0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 0);
  const int frames = argc > 1 ? std::atoi(argv[1]) : 150;
  int r = LiveView(frames, std::chrono::milliseconds(33));
  // With no interval between frames, four times as many are read: 600 for the default 150. The
  // results are combined with |=, so a failed part does not skip the later ones but still makes
  // the exit status 1.
  r |= LiveView(frames * 4, std::chrono::milliseconds(0));
  r |= FirstImage();
  return r;
}
