// The in-process form: what the main window drives, against the simulated camera in this process.
// The tether service starts as a standalone run does (its camera object through the bundle, its
// polling threads, images saved to the storage folder); the live-view controller gets each frame on
// a serial queue as the window's column does; the camera controller releases every period. A camera
// that hands frames out only on request and that the service's thread does not ask (USB, or a
// network camera without that flag) is asked by the frame puller the live-view tests use.
#include <filesystem>
#include <set>
#include <thread>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_host.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "port/dispatch.h"
#include "soak_runs.h"
#include "tether/tether_service.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

constexpr auto kTick = std::chrono::milliseconds(50);
constexpr int kOpenSeconds = 60;

// The window's side: the controllers, and the camera's events routed to them.
struct Window {
  KVTCtrlLiveview liveview;
  KVTCtrlCamera camera;
  std::shared_ptr<port::dispatch::Queue> frames = port::dispatch::CreateSerialQueue("soak.liveview");
  std::shared_ptr<port::dispatch::Queue> work = port::dispatch::CreateSerialQueue("soak.work");
  Ledger* ledger = nullptr;
  CKVCamera* object = nullptr;
  std::atomic<bool> open{true};
  std::atomic<bool> releasing{false};

  static long CameraEvent(char**, long event, void* user) {
    auto* w = static_cast<Window*>(user);
    if (!w->open) return 0;
    if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) {
      w->frames->Async([w] {
        if (w->open) w->liveview.Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
      });
      return 0;
    }
    if (event == kEventCameraOpened) {
      w->ledger->Opened();
      // As the window does when its camera connects: live view on, off the camera's thread.
      w->work->Async([w] { w->StartLiveView(); });
    }
    void* data = event == KVT_EVENTTYPE_IMAGECAPTURED ? w->object->m_pCurrentImage : nullptr;
    w->liveview.Update(event, data);
    w->camera.Update(event, data);
    return 0;
  }
  static long View(long event, void* user, long, void*) {
    auto* w = static_cast<Window*>(user);
    if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE && *w->liveview.GetLiveImageDataSize() > 0) w->ledger->Frame();
    return 0;
  }
  static long Quiet(long, void*, long, void*) { return 0; }

  void StartLiveView() {
    if (!open) return;
    IKorvaneLR* services = object->m_pCameraServices;
    if (services != nullptr && !services->IsAppStartLiveView()) liveview.StartLiveView(0);
  }
  // One release through the camera controller; a release asked while one runs is skipped.
  void Release() {
    if (releasing.exchange(true)) return;
    const double askedAt = ledger->Asked();
    work->Async([this, askedAt] {
      if (camera.Shoot() != 0) ledger->Failed(askedAt);
      releasing = false;
    });
  }
};

}  // namespace

bool RunInProcess(const Options& options, SoakCamera& sim, Ledger& ledger, FigureSampler& sampler,
                  const std::atomic<bool>& interrupted, RunFacts& facts) {
  *StartingModeRetention::GetInstance() = 1;
  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  port::dispatch::InstallMainThreadDrain();

  auto service = std::make_unique<CImageCaptureTetherService>(nullptr);
  TetherStartAlerts alerts;
  alerts.exclusion = [] { std::fprintf(stderr, "soak: the camera bundle did not start\n"); };
  alerts.bundleMissing = [](const std::string& path) { std::fprintf(stderr, "soak: no bundle at %s\n", path.c_str()); };
  alerts.startCheck = [] { std::fprintf(stderr, "soak: the storage folder cannot be used\n"); };
  if (!service->Start(alerts)) return false;
  CKVCamera* object = service->camera();
  const fs::path pictures = sim.pictures();

  auto window = std::make_unique<Window>();
  window->ledger = &ledger;
  window->object = object;
  window->liveview.setShowCtrl(1);
  window->liveview.SetCallback(&Window::View, window.get());
  window->camera.setShowCtrl(1);
  window->camera.SetCallback(&Window::Quiet, window.get());
  DeviceKeyMap keys;
  window->camera.GetReferenceCameraPropKeys(&keys);
  window->liveview.GetReferenceCameraPropKeys(&keys);
  object->SetCmaerakeyMap(keys);
  object->AddDelegate(window.get(), &Window::CameraEvent, window.get());
  // The camera may have opened before the delegate was in.
  const auto openBy = Clock::now() + std::chrono::seconds(kOpenSeconds);
  while (!object->IsCameraConnect() && Clock::now() < openBy && !interrupted) {
    port::dispatch::DrainMainQueue();
    std::this_thread::sleep_for(kTick);
  }
  if (!object->IsCameraConnect()) {
    std::fprintf(stderr, "soak: the camera did not open within %d s\n", kOpenSeconds);
  } else if (ledger.Opens().empty()) {
    ledger.Opened();
    window->work->Async([w = window.get()] { w->StartLiveView(); });
  }

  std::unique_ptr<FramePuller> puller;
  if (!(object->IsWifiConnected() && object->IsGetLiveviewDataSupport())) puller = std::make_unique<FramePuller>(*object);
  sim.StartOutages();
  MinuteClock clock(options, ledger, sampler);
  std::set<std::string> seen;
  long lastScan = -1;
  while (!interrupted && clock.Tick()) {
    port::dispatch::DrainMainQueue();
    if (clock.OutagesOver()) sim.StopOutages();
    if (clock.ReleaseDue()) window->Release();
    // Saved images counted as they appear in the storage folder.
    if (const long second = static_cast<long>(ledger.Now()); second != lastScan) {
      lastScan = second;
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(pictures, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        if (it->is_regular_file() && !it->path().filename().string().starts_with(".") &&
            seen.insert(it->path().string()).second)
          ledger.Saved();
    }
    std::this_thread::sleep_for(kTick);
  }
  facts.settledAtEnd = sampler.Settled();
  facts.endedAt = ledger.Now();
  // The camera is present again before the application is asked to end.
  sim.StopOutages();

  const auto stopStart = Clock::now();
  // Each stage's end, for the summary: where an end that overran its bound spent its time.
  std::vector<std::pair<const char*, double>> stages;
  auto stage = [&](const char* name) { stages.emplace_back(name, std::chrono::duration<double>(Clock::now() - stopStart).count()); };
  window->open = false;
  object->RemoveDelegate(window.get());
  window->work->Sync([] {});
  stage("window's work done");
  IKorvaneLR* services = object->m_pCameraServices;
  if (services != nullptr && services->IsAppStartLiveView()) window->liveview.StopLiveView(0, 0, 1, 0, kRunningNone);
  stage("live view stopped");
  puller.reset();
  window->frames->Sync([] {});
  service->EndThreads();
  stage("service threads joined");
  window.reset();
  service.reset();
  stage("camera object gone");
  CKVCamera::ReleaseSDK();
  port::dispatch::DrainMainQueue();
  stage("bundle released");
  for (const auto& [name, at] : stages) std::fprintf(stderr, "soak: end: %s at %.2f s\n", name, at);
  facts.stopSeconds = std::chrono::duration<double>(Clock::now() - stopStart).count();

  facts.saved = FilesWithDigests(pictures);
  return true;
}

}  // namespace soak
