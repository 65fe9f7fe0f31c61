// From ZSDK_Release to the image's last byte in the caller's buffer, through ZAMOAPI.bundle and
// KV0022API.bundle over PTP/IP on loopback against the in-process simulated camera, beside a plain
// loopback TCP copy of the same bytes. Best and median of N runs.
#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command_behaviours.h"
#include "zsdk/zsdk.h"
#include "loopback_copy.h"
#include "kv0022_model.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using Handle = void*;

using ImageInformation = ZSDK_ImageInformation;

// Once the environment is set and the simulated camera, its server and its discovery responder
// run, main loads the bundle, looks up its C entry points by name into this table and makes its
// calls through it. Each run puts a new picture in the camera, releases, announces the object,
// polls until it is queued, then reads its description and its bytes. Four clock readings split
// that time into release, notice and read. The port variables are exported before the bundle is
// loaded, so the front can find them from its first call.
struct Front {
  long (*Init)(void*);
  long (*Exit)();
  long (*Detect)(long, char*, char*, long*);
  long (*Open)(long, Handle*, long (*)(Handle, long, unsigned long), unsigned long);
  long (*Close)(Handle);
  long (*GetErrorNumber)(Handle, long*, long*);
  long (*Release)(Handle, long, long*, long*);
  long (*GetBufferCapacity)(Handle, long*, long*);
  long (*ReadImageInfo)(Handle, ImageInformation*);
  long (*ReadImage)(Handle, unsigned char*, long);
};

constexpr long kFullPress = 0x0104;      // half press, then the full press
constexpr uint16_t kNewObject = 0xD20E;  // the change-list entry that announces a picture

// Slot is deduced from the table member, so the member's declaration alone gives the signature.
// dlsym checks only the name; a wrong parameter list in the table would still bind and then fail
// at the call.
template <class Slot>
bool Bind(void* library, Slot& slot, const char* name) {
  slot = reinterpret_cast<Slot>(::dlsym(library, name));
  if (!slot) std::fprintf(stderr, "missing %s\n", name);
  return slot != nullptr;
}

// The chain stops at the first missing name, so one message is printed and the later members stay
// null.
bool BindFront(void* library, Front& f) {
  return Bind(library, f.Init, "ZSDK_Init") && Bind(library, f.Exit, "ZSDK_Exit") &&
         Bind(library, f.Detect, "ZSDK_Detect") && Bind(library, f.Open, "ZSDK_Open") &&
         Bind(library, f.Close, "ZSDK_Close") && Bind(library, f.GetErrorNumber, "ZSDK_GetErrorNumber") &&
         Bind(library, f.Release, "ZSDK_Release") && Bind(library, f.GetBufferCapacity, "ZSDK_GetBufferCapacity") &&
         Bind(library, f.ReadImageInfo, "ZSDK_ReadImageInfo") && Bind(library, f.ReadImage, "ZSDK_ReadImage");
}

// Returns 1 so that main can return the call's result directly. The handle is null for failures
// before ZSDK_Open has given one, and the two numbers print as 0 when the front does not fill them
// in.
int Fail(const Front& f, Handle h, const char* what) {
  long api = 0, number = 0;
  if (f.GetErrorNumber) f.GetErrorNumber(h, &api, &number);
  std::fprintf(stderr, "%s failed (API 0x%lx, error 0x%lx)\n", what, api, number);
  return 1;
}

// The picture the camera has ready when the release returns: a JPEG-named object of `size`
// pattern bytes in the capture folder, not yet announced.
void PutPicture(sim::Camera& camera, uint64_t size, int n) {
  camera.with_state([&](sim::CameraState& state) {
    sim::ObjectInfo info;
    info.storage_id = state.objects.storage_ids().front();
    info.format = sim::ptp::fmt::ExifJpeg;
    info.parent = state.capture_folder;
    info.image_width = 6000;
    info.image_height = 4000;
    info.bit_depth = 24;
    char name[32];
    // The run number keeps the names apart: run 0 gives CPDK9000.JPG, run 3 gives CPDK9003.JPG.
    std::snprintf(name, sizeof name, "CPDK%04d.JPG", 9000 + n);
    info.filename = name;
    info.capture_date = "20261221T120000";
    state.objects.add(info, std::make_shared<sim::PatternBytes>(size));
    return 0;
  });
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty; for an
// even count this is the upper middle value, the third smallest of four.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is no number reads as 0 and is raised to 1, so the loop below runs at least once and
  // the best and median have a value to work on.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  // The size in MiB is held to 1 through 2000; the upper end is 2,097,152,000 bytes, which still
  // fits a signed 32-bit integer.
  const uint64_t mb = argc > 2 ? std::clamp<uint64_t>(std::strtoull(argv[2], nullptr, 10), 1, 2000) : 64;
  const uint64_t size = mb * 1024 * 1024;

  // mkdtemp writes the chosen name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char runDir[] = "/tmp/front-release-XXXXXX";
  if (!::mkdtemp(runDir)) return std::perror("mkdtemp"), 1;
  ::setenv("XDG_RUNTIME_DIR", runDir, 1);  // the camera-in-use lock lives here
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
  // A port nobody answers on, until the discovery responder has bound its own.
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(bench::FreePort(SOCK_DGRAM)).c_str(), 1);
  ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(bench::FreePort(SOCK_STREAM)).c_str(), 1);
  ::unsetenv("CAPDECK_USB_SIMLINK");

  sim::CameraConfig config = sim::DefaultConfig();
  config.model = config.name = bench::KV0022Model();
  if (config.model.empty()) return std::fprintf(stderr, "no KV0022 model in the model list\n"), 1;
  config.big_object_bytes = 0;
  config.sample_images = 0;
  for (uint16_t code : {0xD17B, 0xD21C, 0xD201, 0xD037})
    config.properties.push_back(sim::PropertyModel::Integer(code, sim::ptp::DataType::UInt16, true, 0));
  config.properties.push_back(sim::PropertyModel::Integer(0xD040, sim::ptp::DataType::UInt32, true, 0));
  config.properties.push_back(sim::PropertyModel::Integer(0x500A, sim::ptp::DataType::UInt16, true, 0x8001)
                                  .Enumeration({int64_t{1}, int64_t{0x8001}}));
  config.properties.push_back(sim::PropertyModel::Integer(0xD039, sim::ptp::DataType::UInt32, true, 0));
  sim::Camera camera(config);
  auto behaviours = sim::commands::CommandBehaviours::Install(camera);
  behaviours->swallow_captures(true);  // the bench puts the large picture in place itself

  // Port 0 leaves the choice of a free port to the system, so the real number can be exported only
  // after start.
  sim::PtpIpServer server(camera, sim::PtpIpSettings{.port = 0});
  if (!server.start()) return std::fprintf(stderr, "simulator: %s\n", server.error().c_str()), 1;
  ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server.port()).c_str(), 1);
  sim::DiscoveryResponder discovery(camera, sim::FreePortDiscoverySettings());
  if (!discovery.start()) return std::fprintf(stderr, "discovery: %s\n", discovery.error().c_str()), 1;
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery.port()).c_str(), 1);

  const std::string exe = std::string(CAPDECK_RESOURCES) + "/ZAMOAPI.bundle/Contents/MacOS/ZAMOAPI";
  // Declared after the camera, server and responder, so on every return the bundle is unloaded
  // before they are destroyed. RTLD_NOW resolves the bundle's functions here, which keeps lazy
  // binding out of the timed calls.
  std::unique_ptr<void, int (*)(void*)> library(::dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL), &::dlclose);
  if (!library) return std::fprintf(stderr, "ZAMOAPI.bundle: %s\n", ::dlerror()), 1;
  Front f{};
  if (!BindFront(library.get(), f)) return 1;
  if (f.Init(nullptr) != 0) return Fail(f, nullptr, "ZSDK_Init");
  long count = 0;
  char address[] = "127.0.0.1";
  // A zero return is not enough: the front must also have counted at least one camera.
  if (f.Detect(0x20, address, nullptr, &count) != 0 || count < 1) return Fail(f, nullptr, "ZSDK_Detect");
  Handle h = nullptr;
  if (f.Open(0, &h, nullptr, 0) != 0) return Fail(f, nullptr, "ZSDK_Open");

  // The caller's buffer is made and touched once, before any run.
  std::vector<uint8_t> buffer(size + 16, 0);
  std::vector<double> total, release, notice, read, plain;
  for (int run = 0; run < runs; ++run) {
    // Done before the clock starts, so making the picture is not part of any figure.
    PutPicture(camera, size, run);
    // The queued count has to start at 0 in each run, or the polling loop below would be skipped.
    long shotOpt = 0, af = 0, shot = 0, frames = 0;
    const auto start = Clock::now();
    if (f.Release(h, kFullPress, &shotOpt, &af) != 0) return Fail(f, h, "ZSDK_Release");
    const auto released = Clock::now();
    // The object is announced only after the release has returned, so the time to notice it falls
    // in the second figure and not in the release.
    behaviours->announce(kNewObject, 1);
    // Polls without sleeping, so no wait interval is added to the figure; after 1000 calls with
    // nothing queued the run gives up.
    for (int i = 0; i < 1000 && shot < 1; ++i)
      if (f.GetBufferCapacity(h, &shot, &frames) != 0) return Fail(f, h, "ZSDK_GetBufferCapacity");
    if (shot < 1) return std::fprintf(stderr, "the picture was never queued\n"), 1;
    ImageInformation info{};
    if (f.ReadImageInfo(h, &info) != 0) return Fail(f, h, "ZSDK_ReadImageInfo");
    if (static_cast<uint64_t>(info.dataSize) != size) return std::fprintf(stderr, "queued a %ld-byte image\n", info.dataSize), 1;
    // Reading the description belongs to the notice figure; only ZSDK_ReadImage lies between this
    // reading and the next.
    const auto readStart = Clock::now();
    if (f.ReadImage(h, buffer.data(), static_cast<long>(buffer.size())) != 0) return Fail(f, h, "ZSDK_ReadImage");
    const auto end = Clock::now();
    // Checked after the last clock reading, so the comparison costs the figures nothing.
    if (buffer[size - 1] != sim::PatternByte(size - 1)) return std::fprintf(stderr, "the last byte is wrong\n"), 1;
    // The three parts share their end points, so within one run release, notice and read add up to
    // this total.
    total.push_back(Ms(end - start));
    release.push_back(Ms(released - start));
    notice.push_back(Ms(readStart - released));
    read.push_back(Ms(end - readStart));
    // The reference copy runs once in each pass, so both see similar machine load, and it reuses
    // the same buffer, whose pages are already touched.
    plain.push_back(Ms(bench::PlainCopy(sim::PatternBytes(size), buffer)));
  }
  // The camera is closed and the front shut down while the server still runs, so they have a peer
  // to talk to.
  f.Close(h);
  f.Exit();
  discovery.stop();
  server.stop();
  std::error_code ignored;
  fs::remove_all(runDir, ignored);

  // Each best is picked on its own and may come from a different run, so the best parts need not
  // add up to the best total.
  const double bestTotal = *std::min_element(total.begin(), total.end());
  const double bestRead = *std::min_element(read.begin(), read.end());
  const double bestRelease = *std::min_element(release.begin(), release.end());
  const double bestNotice = *std::min_element(notice.begin(), notice.end());
  const double bestPlain = *std::min_element(plain.begin(), plain.end());
  const double mib = static_cast<double>(size) / (1024.0 * 1024.0);
  std::printf("image %.0f MiB over PTP/IP on loopback, %d runs (best / median)\n", mib, runs);
  // MiB times 1000 over milliseconds gives MiB per second: 64 MiB in 200 ms prints 320.0.
  std::printf("ZSDK_Release to the last byte in the buffer: %8.1f / %8.1f ms  (%7.1f MiB/s)\n", bestTotal,
              Median(total), mib * 1e3 / bestTotal);
  std::printf("  ZSDK_Release (half, then full press):      %8.1f / %8.1f ms\n", bestRelease, Median(release));
  std::printf("  picture queued and described:              %8.1f / %8.1f ms\n", bestNotice, Median(notice));
  std::printf("  ZSDK_ReadImage:                            %8.1f / %8.1f ms  (%7.1f MiB/s)\n", bestRead,
              Median(read), mib * 1e3 / bestRead);
  std::printf("plain loopback TCP copy of the same bytes:   %8.1f / %8.1f ms  (%7.1f MiB/s)\n", bestPlain,
              Median(plain), mib * 1e3 / bestPlain);
  // Compares the two best times: 100 ms against 50 ms prints 2.00, and lower is better.
  std::printf("release to last byte / plain copy:           %8.2f\n", bestTotal / bestPlain);
  return 0;
}
