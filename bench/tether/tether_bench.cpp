// The tether service end to end against the in-process simulated camera on PTP/IP over loopback:
// "doCapture" to "objectWasAdded" latency, a RAW's bytes over the time from its arrival to
// "fileDownloadComplete" as a ratio to a plain copy of them, the RAW's road by stage (the wait for
// the image thread's pass, the camera read, the write, the fsync, the hand-over) against a plain
// read and write of the same bytes, and the peak memory rise saving a 100 MiB RAW over its size.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "camera/kv_camera.h"
#include "command_behaviours.h"
#include "host_frames.h"
#include "kv0022_model.h"
#include "loopback_copy.h"
#include "platform/modules.h"
#include "proc_status.h"
#include "port/plist.h"
#include "sim/capture_files.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"
#include "tether/tether_service.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// The ull keeps the shift in 64 bits; the value is 104,857,600 bytes.
constexpr std::uint64_t kRawBytes = 100ull << 20;

// Atomic because main polls it while the camera object's callback raises it.
std::atomic<int> g_opened{0};
long OnEvent(char**, long event, void*) {
  if (event == kEventCameraOpened) ++g_opened;
  return 0;
}

using bench::StatusKiB;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Messages with another name are read and dropped, so waits must follow the order in which the
// service sends. Null when the recorder has nothing more to give, or after 20 messages without a
// match.
std::unique_ptr<CRCMessage> WaitFor(HostFrameRecorder& host, const char* name) {
  for (int i = 0; i < 20; ++i) {
    auto m = host.Next();
    if (!m) return nullptr;
    if (NameOf(*m) == name) return m;
  }
  return nullptr;
}

}  // namespace

int main() {
  char runDir[] = "/tmp/tether-bench-XXXXXX";
  // mkdtemp writes the final name over the X's, so runDir has to be a writable array and is read
  // only after this call.
  if (!::mkdtemp(runDir)) return 1;
  const fs::path root = runDir;
  // HOME points here from the next line on, and with XDG_CONFIG_HOME unset the settings written
  // further down under .config belong to this run alone.
  fs::create_directories(root / "home");
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("XDG_RUNTIME_DIR", runDir, 1);
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
  ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(bench::FreePort(SOCK_STREAM)).c_str(), 1);
  ::unsetenv("CAPDECK_USB_SIMLINK");

  sim::CameraConfig config = sim::tether::TetherCameraConfig(bench::KV0022Model());
  config.big_object_bytes = 0;
  config.sample_images = 0;
  sim::Camera camera(config);
  auto behaviours = sim::tether::InstallTetherBehaviours(camera);
  // Port 0 leaves the choice to the system; the number is known only once the server has started,
  // and is then passed on through the environment.
  sim::PtpIpServer server(camera, sim::PtpIpSettings{.port = 0});
  if (!server.start()) return std::fprintf(stderr, "simulator: %s\n", server.error().c_str()), 1;
  ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server.port()).c_str(), 1);
  sim::DiscoveryResponder discovery(camera, sim::FreePortDiscoverySettings());
  if (!discovery.start()) return std::fprintf(stderr, "discovery: %s\n", discovery.error().c_str()), 1;
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery.port()).c_str(), 1);
  const fs::path conditions = root / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
  fs::create_directories(conditions);
  // Written before the bundle loads and the camera object is made, so both start with the settings
  // in place.
  port::plist::WriteDictionary(conditions / "settings.plist",
                               {{"ConnectType", std::int64_t{0x20}},
                                {"WiFiDetectionMethod", std::int64_t{1}},
                                {"CameraIPAddress", std::string("127.0.0.1")},
                                {"TransferJPEG", true},
                                {"TransferRAW", true}});

  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  // Stays 1 until the block below has run to its end. The block also bounds the lives of the
  // recorder, the service and the camera object, which must be gone before ReleaseSDK.
  int result = 1;
  {
    HostFrameRecorder host;
    CImageCaptureTetherService service(nullptr);
    // Ownership stays here: the service gets a plain pointer through SetCamera. Declared after the
    // service, the object is also destroyed before it on an early return.
    auto object = std::make_unique<CKVCamera>(&service);
    object->AddDelegate(&g_opened, OnEvent, nullptr);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (g_opened.load() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (g_opened.load() == 0) return std::fprintf(stderr, "the camera did not open\n"), 1;
    // Camera and picture folder are set before the image thread starts, so its first pass finds
    // both.
    service.SetCamera(object.get());
    service.SetPictureFolder((root / "home" / "DCIM").string());
    service.StartImageThread();
    // Requests go to the dispatcher as message objects on the recorder's request queue, so reading
    // and parsing a frame is no part of the times.
    auto send = [&](std::unique_ptr<CRCMessage> m) {
      host.OnRequestQueue([&] { DispatchHostMessage(&service, *m, nullptr, nullptr); });
    };
    auto* args = new AgLuaTETable();
    args->Set("device_id", new AgLuaTEString(config.serial_number));
    send(Request(1, "connectDevice", args));

    // Capture latency: a JPEG shot, best and median of the runs.
    std::vector<double> latencies;
    for (int run = 0; run < 5; ++run) {
      sim::commands::CaptureFiles files;
      files.kind = sim::commands::CaptureKind::Jpeg;
      // Counters run from 100 to 104, so each shot differs from the others and from the RAW, which
      // uses 1.
      files.content.maker_note->counter = 100 + static_cast<uint32_t>(run);
      behaviours.commands->capture_files(files);
      // The clock starts after the shot's files are set up, and the pause at the loop's end falls
      // outside it too.
      const auto t0 = Clock::now();
      send(Request(2, "doCapture"));
      if (!WaitFor(host, "objectWasAdded")) return std::fprintf(stderr, "no objectWasAdded\n"), 1;
      latencies.push_back(Ms(Clock::now() - t0));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::sort(latencies.begin(), latencies.end());
    // Index 2 is the median only for five runs: sorted 40, 42, 45, 50, 90 gives best 40 and median
    // 45. Change it together with the run count.
    std::printf("doCapture to objectWasAdded: best %.1f ms, median %.1f ms\n", latencies.front(), latencies[2]);

    // A 100 MiB RAW from its arrival to its hand-over, with the peak memory rise meanwhile.
    sim::media::ExifContent content;
    content.maker_note->path = "DCIM\\100_TEST\\BNCH0001.RWQ";
    content.maker_note->counter = 1;
    // Built before the memory baseline is read: the simulator shares this process, and its copy of
    // the RAW would otherwise count as the service's rise.
    auto raw = sim::MakeBytes(sim::media::MakeRaw(sim::media::MakeCaptureJpeg(content), {.total_bytes = kRawBytes}));
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long rssBefore = StatusKiB("VmRSS:");
    const auto t0 = Clock::now();
    camera.with_state([&](sim::CameraState& state) {
      sim::ObjectInfo info;
      info.storage_id = state.objects.storage_ids().front();
      info.format = sim::ptp::fmt::Undefined;
      info.parent = state.capture_folder;
      info.filename = "BNCH0001.RWQ";
      info.capture_date = "20261227T010000";
      state.objects.add(info, raw);
      return 0;
    });
    // Announced only after the object is in the store, so whoever reacts to the event can find it.
    behaviours.commands->announce(0xD20E, 1);
    auto added = WaitFor(host, "objectWasAdded");
    if (!added) return std::fprintf(stderr, "the RAW was not announced\n"), 1;
    auto* download = new AgLuaTETable();
    // The id comes from the RAW's own objectWasAdded; those of the JPEG shots were already
    // consumed in the loop.
    download->Set("capture_id", new AgLuaTENumber(NumberAt(TableOf(*added), "capture_id")));
    const auto downloadAsked = Clock::now();
    send(Request(3, "startDownload", download));
    auto done = WaitFor(host, "fileDownloadComplete");
    if (!done) return std::fprintf(stderr, "no fileDownloadComplete\n"), 1;
    const auto doneAt = Clock::now();
    const double serviceMs = Ms(Clock::now() - t0);
    // Read before the comparisons below, whose 100 MiB receive buffer would lift the peak.
    const long peak = StatusKiB("VmHWM:");
    const std::string saved = TextAt(TableOf(*done), "file_path");

    // The RAW is the last image of the run, so the last road is its own.
    const CImageCaptureTetherService::ImageRoad road = service.lastImageRoad();

    const auto c0 = Clock::now();
    fs::copy_file(saved, root / "plain-copy.RWQ");
    { std::ifstream in(root / "plain-copy.RWQ", std::ios::binary); }
    const double copyMs = Ms(Clock::now() - c0);
    const double mib = static_cast<double>(raw->size()) / (1 << 20);
    // The ratio reduces to copy time over service time: 400 ms against a 100 ms copy is 250
    // against 1000 MiB/s, or 0.250. Higher is better.
    std::printf("RAW %.0f MiB arrival to fileDownloadComplete: %.0f ms (%.1f MiB/s); plain file copy %.0f ms "
                "(%.1f MiB/s); ratio %.3f\n",
                mib, serviceMs, mib / (serviceMs / 1000), copyMs, mib / (copyMs / 1000), (mib / serviceMs) / (mib / copyMs));

    // The same road by stage, and the whole against a plain read of the bytes over loopback plus a
    // plain write of them to a file put on the disk.
    std::vector<std::uint8_t> received(raw->size());
    const double plainReadMs = Ms(bench::PlainCopy(*raw, received));
    // This time takes in the open and the fsync, as the service's road includes a sync; the plain
    // copy above has none.
    const auto w0 = Clock::now();
    {
      const int fd = ::open((root / "plain-write.RWQ").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      // write may take fewer bytes than asked, so each pass goes on from what is done.
      for (std::size_t done = 0; fd >= 0 && done < received.size();) {
        const ssize_t n = ::write(fd, received.data() + done, received.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
      }
    }
    const double plainWriteMs = Ms(Clock::now() - w0);
    // The first five stages meet end to end and add up to wholeMs: 20 + 300 + 100 + 200 + 5 gives
    // 625 ms. The hand-over is timed separately, from the startDownload request.
    const double passWait = Ms(road.readStart - t0), readMs = Ms(road.readEnd - road.readStart),
                 writeMs = Ms(road.written - road.readEnd), syncMs = Ms(road.synced - road.written),
                 announceMs = Ms(road.announced - road.synced), handOverMs = Ms(doneAt - downloadAsked);
    const double wholeMs = Ms(road.announced - t0);
    std::printf("RAW road by stage: pass wait %.1f ms, camera read %.0f ms, write %.0f ms, fsync %.0f ms, "
                "to objectWasAdded %.1f ms, startDownload to fileDownloadComplete %.1f ms\n",
                passWait, readMs, writeMs, syncMs, announceMs, handOverMs);
    // The pass wait stands on both sides, so it is not held against the service: 600 ms against
    // 200 + 280 + 20 gives 1.20, just at the goal.
    std::printf("RAW arrival to objectWasAdded %.0f ms against plain read %.0f ms + plain write %.0f ms + pass wait "
                "%.1f ms: %.2f of it (goal 1.2)\n",
                wholeMs, plainReadMs, plainWriteMs, passWait, wholeMs / (plainReadMs + plainWriteMs + passWait));
    // The status figures are in KiB: a rise of 153,600 prints as 150.0 MiB and 1.50 of a 100 MiB
    // RAW.
    std::printf("peak memory rise saving the RAW: %.1f MiB, %.2f of its size\n", (peak - rssBefore) / 1024.0,
                (peak - rssBefore) / 1024.0 / mib);
    // The threads stop first, since the service still holds a pointer to the camera object
    // destroyed next.
    service.StopThreads();
    object.reset();
    result = 0;
  }
  CKVCamera::ReleaseSDK();
  // With an error code remove_all reports failure without throwing, so a leftover folder does not
  // change the result.
  std::error_code ec;
  fs::remove_all(root, ec);
  return result;
}
