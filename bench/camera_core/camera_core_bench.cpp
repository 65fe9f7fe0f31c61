// The camera object's condition polling against the in-process simulated camera through the real
// bundle, front, module and transports, on PTP/IP and (a second run of this program) on the
// simulated USB link. Two figures per link, each with the camera's transactions:
//  - the bulk read against the per-key reads of the same keys (the bulk table's), each as part of a
//    full pass with the same schedule, and the part of the pass both modes share;
//  - a scheduled pass with the application's schedule (the keys the shown controllers poll), with
//    where its time goes; on USB against the 100 ms pass budget.
#include <stdlib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "camera/bulk_getting_properties.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_battery.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_ctrl_media_info.h"
#include "controllers/kvt_ctrl_title.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "controllers/settings/kvt_ctrl_shooting_settings.h"
#include "loopback_copy.h"
#include "platform/modules.h"
#include "port/plist.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int kRuns = 9;
constexpr int kScheduledPasses = 50;
constexpr double kUsbBudgetMs = 100;

class NoTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

// Event 100 as the delegates hear it; the waiter is woken at once.
struct Opening {
  std::mutex mutex;
  std::condition_variable heard;
  bool opened = false;

  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<Opening*>(user);
    if (event != kEventCameraOpened) return 0;
    {
      std::lock_guard lock(self->mutex);
      self->opened = true;
    }
    self->heard.notify_all();
    return 0;
  }
  bool Wait(int seconds) {
    std::unique_lock lock(mutex);
    return heard.wait_for(lock, std::chrono::seconds(seconds), [&] { return opened; });
  }
};

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One measured operation: median time and median camera transactions over its runs.
struct Figure {
  double ms = 0;
  double transactions = 0;
  double worstMs = 0;
};

Figure Measure(const sim::Camera& camera, int runs, const std::function<void()>& operation) {
  std::vector<double> times, counts;
  for (int i = 0; i < runs; ++i) {
    const std::uint64_t before = camera.transaction_count();
    const auto t0 = SteadyClock::now();
    operation();
    times.push_back(Ms(SteadyClock::now() - t0));
    counts.push_back(static_cast<double>(camera.transaction_count() - before));
  }
  return {Median(times), Median(counts), *std::max_element(times.begin(), times.end())};
}

void PrintFigure(const char* what, const Figure& f) {
  std::printf("  %-58s %8.2f ms  %6.0f transactions\n", what, f.ms, f.transactions);
}

void Schedule(CKVCamera& camera, const std::vector<std::string>& keys) {
  DeviceKeyMap map;
  map.insertList(keys, false);
  camera.SetCmaerakeyMap(map);
}

std::vector<std::string> BulkTableKeys() {
  std::vector<std::string> keys;
  for (const BulkGettingPropRow& row : BulkGettingPropList()) keys.emplace_back(row.name);
  return keys;
}

// The keys the application polls while its main window shows the camera operation column (camera,
// battery, media and title panes) and the settings list (its four groups).
std::vector<std::string> ShownControllerKeys() {
  std::vector<KVTBase*> shown = {new KVTCtrlCamera,           new KVTCtrlBattery,
                                 new KVTCtrlMediaInfo,        new KVTCtrlTitlePain,
                                 new KVTCtrlShootingSettings, new KVTCtrlImageQualitySettings,
                                 new KVTCtrlFocusSetting,     new KVTCtrlSetUp};
  DeviceKeyMap keys;
  for (KVTBase* controller : shown) {
    controller->setShowCtrl(1);
    controller->GetReferenceCameraPropKeys(&keys);
    controller->Release();
  }
  std::vector<std::string> names;
  for (const DeviceKeyItem& item : keys) names.push_back(item.name);
  return names;
}

// A scheduled pass as the tether service's camera-event thread runs it.
void ScheduledPass(CKVCamera& camera) {
  KVCAMERA_CONDITION record;
  CKVCamera::BackupLock lock(camera, kBackupCsCondition);
  camera.GetCameraCondition(&record, 0, 1, kRunningNone);
}

void FullPass(CKVCamera& camera) {
  KVCAMERA_CONDITION record;
  camera.GetCameraCondition(&record, 0, 0, kRunningNone);
}

void SetBulk(CKVCamera& camera, bool on) {
  if (camera.m_pCameraServices) camera.m_pCameraServices->SetBulkGettingProperties(on);
}

// The figures of one link on an open camera.
int Figures(const sim::Camera& sim, CKVCamera& camera, const char* link, bool usb) {
  if (!camera.m_pCameraServices || !camera.m_pCameraServices->GetBulkGettingProperties())
    return std::fprintf(stderr, "%s: bulk getting is off on a camera that offers it\n", link), 1;
  std::printf("%s (bulk getting on; the camera reports its capabilities itself: %s)\n", link,
              camera.IsUseCameraCapInfoSupport() ? "yes" : "no");

  // The bulk read against the per-key reads of its own keys, in full passes over those keys.
  const std::vector<std::string> bulkKeys = BulkTableKeys();
  Schedule(camera, bulkKeys);
  FullPass(camera);  // the capability cache is filled once, as on any connection
  const Figure bulkRead = Measure(sim, kRuns, [&] {
    KVCAMERA_CONDITION record;
    camera.CopyCondition(&record);
    camera.ExecBulkGettingProperties(&record, 0);
  });
  const Figure bulkPass = Measure(sim, kRuns, [&] { FullPass(camera); });
  SetBulk(camera, false);
  const Figure keyPass = Measure(sim, kRuns, [&] { FullPass(camera); });
  SetBulk(camera, true);
  const Figure shared{bulkPass.ms - bulkRead.ms, bulkPass.transactions - bulkRead.transactions};
  const Figure keyReads{keyPass.ms - shared.ms, keyPass.transactions - shared.transactions};
  std::printf(" the %zu keys of the bulk table, full passes, medians of %d\n", bulkKeys.size(), kRuns);
  PrintFigure("bulk read (one call)", bulkRead);
  PrintFigure("per-key reads of the same keys (per-key pass less shared part)", keyReads);
  PrintFigure("shared part of a pass (bulk pass less bulk read)", shared);
  PrintFigure("whole pass with bulk getting", bulkPass);
  PrintFigure("whole pass per key", keyPass);
  std::printf("  per-key reads / bulk read: %.1f x the time, %.0f x the transactions\n",
              bulkRead.ms > 0 ? keyReads.ms / bulkRead.ms : 0,
              bulkRead.transactions > 0 ? keyReads.transactions / bulkRead.transactions : 0);

  // The application's schedule, scheduled passes, and the parts of one.
  const std::vector<std::string> appKeys = ShownControllerKeys();
  Schedule(camera, appKeys);
  FullPass(camera);
  const Figure pass = Measure(sim, kScheduledPasses, [&] { ScheduledPass(camera); });
  const Figure exposure = Measure(sim, kRuns, [&] {
    _CAMERA_CONDITION block{};
    CKVCamera::m_pfnGetCameraCondition(&CKVCamera::m_hKorvaneLR, &block, true);
  });
  const Figure deviceInfo = Measure(sim, kRuns, [&] {
    ZSDK_DeviceInformation info{};
    camera.GetDeviceInfo(&info);
  });
  const Figure capsMap = Measure(sim, kRuns, [&] {
    DeviceCapMap map;  // owns what it holds
    camera.GetDeviceCaps(&map, 0, kRunningNone, 1);
  });
  std::printf(" the application's schedule (%zu keys of the shown controllers), %d scheduled passes\n", appKeys.size(),
              kScheduledPasses);
  PrintFigure("scheduled pass (median)", pass);
  std::printf("  %-58s %8.2f ms\n", "scheduled pass (worst)", pass.worstMs);
  if (usb) std::printf("  budget %.0f ms: the median is %s it\n", kUsbBudgetMs, pass.ms <= kUsbBudgetMs ? "within" : "over");
  std::printf(" where a pass's time goes (each part alone, medians of %d)\n", kRuns);
  PrintFigure("bundle's exposure block", exposure);
  PrintFigure("device information (the pass's link check)", deviceInfo);
  PrintFigure("bulk read", bulkRead);
  PrintFigure("device-capability map of the scheduled keys (one read)", capsMap);
  const double rest = pass.ms - exposure.ms - deviceInfo.ms - bulkRead.ms - capsMap.ms;
  const double restTransactions =
      pass.transactions - exposure.transactions - deviceInfo.transactions - bulkRead.transactions - capsMap.transactions;
  PrintFigure("the rest: due keys outside the bulk table, cache work", {rest, restTransactions});
  return 0;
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

// Opens the camera through a new camera object and runs the figures on it.
int OpenAndMeasure(const sim::Camera& sim, const char* link, bool usb) {
  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  NoTetherService service;
  Opening opening;
  auto camera = std::make_unique<CKVCamera>(&service);
  camera->AddDelegate(&opening, Opening::Callback, &opening);
  if (!opening.Wait(60)) return std::fprintf(stderr, "%s: the camera did not open\n", link), 1;
  // The passes run where the application runs them, off the main thread: there a wait for a lock or
  // a transfer turns the main loop in 10 ms slices instead of blocking.
  int result = 1;
  std::thread eventThread([&] { result = Figures(sim, *camera, link, usb); });
  eventThread.join();
  camera->RemoveDelegate(&opening);
  camera.reset();
  CKVCamera::ReleaseSDK();
  return result;
}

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
  const int result = OpenAndMeasure(camera, "PTP/IP on loopback", false);
  discovery.stop();
  server.stop();
  std::error_code ec;
  fs::remove_all(root, ec);
  return result;
}

int UsbFigures() {
  const fs::path root = PrepareHome("/tmp/camera-core-usb-XXXXXX");
  sim::CameraConfig config = BenchCamera();
  sim::Camera camera(config);
  auto behaviours = sim::tether::InstallTetherBehaviours(camera);
  sim::usb::VirtualBus bus((root / "usb-bus").string());
  if (!bus.listening()) return std::fprintf(stderr, "the simulated USB bus did not start\n"), 1;
  ::setenv("CAPDECK_USB_SIMLINK", bus.path().c_str(), 1);
  bus.attach(sim::usb::MakeUsbCamera(camera));
  const int result = OpenAndMeasure(camera, "simulated USB", true);
  std::error_code ec;
  fs::remove_all(root, ec);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--usb") return UsbFigures();
  if (const int result = NetworkFigures(); result != 0) return result;
  std::fflush(stdout);
  // The bundle's links are chosen once per process: the USB figures come from a second run.
  return std::system((std::string("\"") + argv[0] + "\" --usb").c_str()) == 0 ? 0 : 1;
}
