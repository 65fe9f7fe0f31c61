// The camera object's property work against the in-process simulated camera through the real
// bundle, front, module and transports. On PTP/IP: the time from event 100 (the camera opened) to
// all default keys read, with bulk getting and per key, best and median of 5 runs each, and their
// ratio. On the simulated USB link (a second run of this program): median and worst scheduled pass
// over the same keys against the pass budget.
#include <stdlib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "camera/kv_camera.h"
#include "loopback_copy.h"
#include "platform/modules.h"
#include "port/plist.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr double kRatioLimit = 0.5;
constexpr int kUsbPasses = 50;
constexpr double kUsbBudgetMs = 100;

class NoTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

// Event 100 as the delegates hear it: its time, and bulk getting switched off for per-key runs.
// The waiter is woken at once, so no polling interval lands in the figures.
struct Opening {
  std::mutex mutex;
  std::condition_variable heard;
  int count = 0;
  bool perKey = false;
  SteadyClock::time_point at;
  CKVCamera* camera = nullptr;

  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<Opening*>(user);
    if (event != kEventCameraOpened) return 0;
    const auto now = SteadyClock::now();
    if (self->perKey && self->camera->m_pCameraServices)
      self->camera->m_pCameraServices->SetBulkGettingProperties(false);
    {
      std::lock_guard lock(self->mutex);
      self->at = now;
      ++self->count;
    }
    self->heard.notify_all();
    return 0;
  }

  bool WaitFor(int at, int seconds) {
    std::unique_lock lock(mutex);
    return heard.wait_for(lock, std::chrono::seconds(seconds), [&] { return count >= at; });
  }
  SteadyClock::time_point OpenedAt() {
    std::lock_guard lock(mutex);
    return at;
  }
};

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void ScheduleDefaultKeys(CKVCamera& camera) {
  DeviceKeyMap keys;
  for (const char* key : CKVCamera::DefaultPropertyMapKeys()) keys.insert(key, false, false);
  camera.SetCmaerakeyMap(keys);
}

fs::path PrepareHome(const char* pattern) {
  std::string dir = pattern;
  if (!::mkdtemp(dir.data())) return {};
  const fs::path root = dir;
  fs::create_directories(root / "home");
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  return root;
}

bool WriteSettings(const fs::path& root, port::plist::Dictionary settings) {
  const fs::path conditions = root / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
  fs::create_directories(conditions);
  return port::plist::WriteDictionary(conditions / "settings.plist", settings);
}

// A model whose profile takes bulk getting from the camera's function list.
constexpr const char* kBulkModel = "Zelko";

sim::CameraConfig BenchCamera() {
  sim::CameraConfig config = sim::tether::TetherCameraConfig(kBulkModel);
  config.big_object_bytes = 0;
  config.sample_images = 0;
  return config;
}

// Event 100 to the default keys read, kRuns times per mode, reopening the camera between runs.
int NetworkFigures() {
  const fs::path root = PrepareHome("/tmp/camera-core-XXXXXX");
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
  ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(bench::FreePort(SOCK_STREAM)).c_str(), 1);
  ::unsetenv("CAPDECK_USB_SIMLINK");
  sim::CameraConfig config = BenchCamera();
  sim::Camera camera(config);
  auto behaviours = sim::tether::InstallTetherBehaviours(camera);
  sim::PtpIpServer server(camera, sim::PtpIpSettings{.port = 0});
  if (!server.start()) return std::fprintf(stderr, "simulator: %s\n", server.error().c_str()), 1;
  ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server.port()).c_str(), 1);
  sim::DiscoveryResponder discovery(camera, sim::FreePortDiscoverySettings());
  if (!discovery.start()) return std::fprintf(stderr, "discovery: %s\n", discovery.error().c_str()), 1;
  ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery.port()).c_str(), 1);
  if (!WriteSettings(root, {{"ConnectType", std::int64_t{0x20}},
                            {"WiFiDetectionMethod", std::int64_t{1}},
                            {"CameraIPAddress", std::string("127.0.0.1")}}))
    return std::fprintf(stderr, "settings.plist not written\n"), 1;

  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  NoTetherService service;

  // Each run is a new camera object: its Init starts the connection that ends in event 100.
  std::vector<double> bulk, perKey, bulkAgain, perKeyAgain;
  for (int run = 0; run < 2 * kRuns; ++run) {
    Opening opening;
    opening.perKey = run >= kRuns;
    std::unique_ptr<CKVCamera> object;
    camera.with_state([&](sim::CameraState&) {
      object = std::make_unique<CKVCamera>(&service);
      opening.camera = object.get();
      object->AddDelegate(&opening, Opening::Callback, &opening);
      return 0;
    });
    if (!opening.WaitFor(1, 60)) return std::fprintf(stderr, "the camera did not open\n"), 1;
    const bool bulkOn = object->m_pCameraServices && object->m_pCameraServices->GetBulkGettingProperties();
    if (bulkOn == opening.perKey)
      return std::fprintf(stderr, "run %d: bulk getting is %s where it should not be\n", run, bulkOn ? "on" : "off"), 1;
    ScheduleDefaultKeys(*object);
    DevicePropMap map;
    object->GetDeviceProp(&map, 0, kRunningNone);
    const double ms = Ms(SteadyClock::now() - opening.OpenedAt());
    if (map.size() != CKVCamera::DefaultPropertyMapKeys().size()) std::fprintf(stderr, "run %d: map not filled\n", run);
    (opening.perKey ? perKey : bulk).push_back(ms);
    // The same keys again on the open camera: the first pass also rebuilt the capability cache (the
    // exposure mode went from unknown to known); a later pass reads the device-capability map
    // instead, to compare shutter speeds. Both cost the two modes alike.
    DevicePropMap again;
    const auto t0 = SteadyClock::now();
    object->GetDeviceProp(&again, 0, kRunningNone);
    (opening.perKey ? perKeyAgain : bulkAgain).push_back(Ms(SteadyClock::now() - t0));
  }
  CKVCamera::ReleaseSDK();
  discovery.stop();
  server.stop();

  const double bulkBest = *std::min_element(bulk.begin(), bulk.end());
  const double keyBest = *std::min_element(perKey.begin(), perKey.end());
  const double ratio = Median(perKey) > 0 ? Median(bulk) / Median(perKey) : 0;
  std::printf("event 100 to all %zu default keys read, PTP/IP on loopback, %d runs each\n",
              CKVCamera::DefaultPropertyMapKeys().size(), kRuns);
  std::printf("  bulk getting:  best %8.1f ms  median %8.1f ms\n", bulkBest, Median(bulk));
  std::printf("  per key:       best %8.1f ms  median %8.1f ms\n", keyBest, Median(perKey));
  std::printf("  ratio (bulk / per key, medians): %.3f  (limit %.1f: %s)\n", ratio, kRatioLimit,
              ratio <= kRatioLimit ? "within" : "over");
  const double againRatio = Median(perKeyAgain) > 0 ? Median(bulkAgain) / Median(perKeyAgain) : 0;
  std::printf("the same keys read again on the open camera (a later pass: no cache rebuild, one capability map read)\n");
  std::printf("  bulk getting:  best %8.1f ms  median %8.1f ms\n",
              *std::min_element(bulkAgain.begin(), bulkAgain.end()), Median(bulkAgain));
  std::printf("  per key:       best %8.1f ms  median %8.1f ms\n",
              *std::min_element(perKeyAgain.begin(), perKeyAgain.end()), Median(perKeyAgain));
  std::printf("  ratio (bulk / per key, medians): %.3f\n", againRatio);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}

// Scheduled passes over the default keys on the simulated USB link.
int UsbFigures() {
  const fs::path root = PrepareHome("/tmp/camera-core-usb-XXXXXX");
  sim::CameraConfig config = BenchCamera();
  sim::Camera camera(config);
  auto behaviours = sim::tether::InstallTetherBehaviours(camera);
  sim::usb::VirtualBus bus((root / "usb-bus").string());
  if (!bus.listening()) return std::fprintf(stderr, "the simulated USB bus did not start\n"), 1;
  ::setenv("CAPDECK_USB_SIMLINK", bus.path().c_str(), 1);
  bus.attach(sim::usb::MakeUsbCamera(camera));

  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  NoTetherService service;
  Opening opening;
  auto object = std::make_unique<CKVCamera>(&service);
  opening.camera = object.get();
  object->AddDelegate(&opening, Opening::Callback, &opening);
  if (!opening.WaitFor(1, 60)) return std::fprintf(stderr, "the camera did not open\n"), 1;
  const bool bulkOn = object->m_pCameraServices && object->m_pCameraServices->GetBulkGettingProperties();
  ScheduleDefaultKeys(*object);

  std::vector<double> passes;
  for (int i = 0; i < kUsbPasses; ++i) {
    KVCAMERA_CONDITION record;
    const auto t0 = SteadyClock::now();
    CKVCamera::BackupLock lock(*object, kBackupCsCondition);
    object->GetCameraCondition(&record, 0, 1, kRunningNone);
    passes.push_back(Ms(SteadyClock::now() - t0));
  }
  object.reset();
  CKVCamera::ReleaseSDK();
  std::printf("scheduled passes over the default keys, simulated USB, bulk getting %s, %d passes\n",
              bulkOn ? "on" : "off", kUsbPasses);
  std::printf("  median %8.1f ms  worst %8.1f ms  budget %.0f ms (keys with limit 0 are outside it)\n", Median(passes),
              *std::max_element(passes.begin(), passes.end()), kUsbBudgetMs);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--usb") return UsbFigures();
  if (const int result = NetworkFigures(); result != 0) return result;
  std::fflush(stdout);
  // The bundle's links are chosen once per process: the USB figures come from a second run.
  return std::system((std::string("\"") + argv[0] + "\" --usb").c_str()) == 0 ? 0 : 1;
}
