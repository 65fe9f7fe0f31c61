// The live view's frame road end to end against the in-process simulated camera on PTP/IP over
// loopback, offscreen: frames the camera served, the view processed (decoded, measured, handed to
// the main queue) and drew per second, and the view's CPU per frame from decode to display step
// (the live-view queue's thread and the main thread, painting included), on 640 x 480 frames 33 ms
// apart.

#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "camera/kv_camera.h"
#include "command_behaviours.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_host.h"
#include "sim_camera.h"
#include "thread_cpu.h"
#include "platform/modules.h"
#include "port/appkit.h"
#include "port/dispatch.h"
#include "ui/texts.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameIntervalMs = 33;

using bench::ThreadCpuUs;

double ProcessCpuUs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// The column's road with the live-view queue's CPU measured around each frame.
struct Road {
  std::shared_ptr<port::dispatch::Queue> queue = port::dispatch::CreateSerialQueue("liveview-view-bench");
  std::atomic<bool> running{false};
  std::atomic<int> processed{0};
  double queueCpuUs = 0;  // on the queue's thread only
  LiveviewColumnHost* host = nullptr;

  static long CameraEvent(char**, long event, void* user) {
    auto* road = static_cast<Road*>(user);
    if (!road->running) return 0;
    if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE) {
      road->host->notifyEvent(event, nullptr);
      return 0;
    }
    road->queue->Async([road] {
      if (!road->running) return;
      const double t0 = ThreadCpuUs();
      KVTCtrlLiveview::GetInstance()->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
      road->queueCpuUs += ThreadCpuUs() - t0;
      ++road->processed;
    });
    return 0;
  }
};

// Runs the main loop for d, sleeping while it has nothing to do (so its CPU is the view's work).
void Spin(Clock::duration d) {
  QEventLoop loop;
  QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(d), &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  sim::commands::Settings camera;
  camera.frameWidth = 640, camera.frameHeight = 480;
  camera.frameInterval = std::chrono::milliseconds(static_cast<int>(kFrameIntervalMs));
  bench::SimCamera network("/tmp/liveview-view-bench-XXXXXX", camera);
  if (!network.Start()) return 1;
  auto& behaviours = network.behaviours();
  QApplication app(argc, argv);
  port::appkit::InstallQtMainQueue();
  ui::InstallTexts();

  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  int result = 1;
  {
    static std::atomic<int> opened{0};
    NoImagesService service;
    Road road;
    LiveviewColumnHost host;
    road.host = &host;
    QWidget* pane = host.view();
    pane->resize(1060, 660);
    pane->show();
    road.running = true;
    auto object = std::make_unique<CKVCamera>(&service);
    object->AddDelegate(&opened, [](char**, long event, void*) -> long {
      if (event == kEventCameraOpened) ++opened;
      return 0;
    }, nullptr);
    object->AddDelegate(&road, &Road::CameraEvent, &road);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (opened.load() == 0 && Clock::now() < deadline) Spin(std::chrono::milliseconds(5));
    if (opened.load() == 0) return std::fprintf(stderr, "the camera did not open\n"), 1;
    KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
    if (liveview->StartLiveView(0) != 0) return std::fprintf(stderr, "live view did not start\n"), 1;
    auto puller = std::make_unique<FramePuller>(*object);
    Spin(std::chrono::seconds(1));  // the first frames settle the road

    Liveview* view = host.liveView();
    road.queue->Sync([&] { road.processed = 0, road.queueCpuUs = 0; });
    const long drawn0 = view->framesShown();
    const auto served0 = behaviours.commands->counters().framesServed;
    const double main0 = ThreadCpuUs();
    const double process0 = ProcessCpuUs();
    const auto t0 = Clock::now();
    Spin(std::chrono::seconds(seconds));
    const double mainUs = ThreadCpuUs() - main0;
    const double processUs = ProcessCpuUs() - process0;
    double queueUs = 0;
    int processed = 0;
    road.queue->Sync([&] { processed = road.processed.load(), queueUs = road.queueCpuUs; });
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const long drawn = view->framesShown() - drawn0;
    const auto served = behaviours.commands->counters().framesServed - served0;
    road.running = false;
    puller.reset();
    liveview->StopLiveView(0, 0, 1, 0, kRunningNone);
    road.queue->Sync([] {});
    host.exitProc();

    const double perFrameUs = drawn ? (queueUs + mainUs) / drawn : 0;
    std::printf("frames of 640 x 480, %.0f ms apart, over %.1f s\n", kFrameIntervalMs, wall);
    std::printf("camera %.1f/s, processed %.1f/s, drawn %.1f/s; drawn/served %.3f\n", served / wall, processed / wall,
                drawn / wall, served ? static_cast<double>(drawn) / served : 0.0);
    std::printf("view CPU per frame %.0f us (%.1f %% of the interval): live-view queue %.0f us, main thread %.0f us\n",
                perFrameUs, perFrameUs / (kFrameIntervalMs * 10), processed ? queueUs / processed : 0.0,
                drawn ? mainUs / drawn : 0.0);
    // Qt's painting helpers run on threads of its own; the whole process (the simulated camera and
    // the transport included) bounds them from above.
    std::printf("whole process CPU per frame %.0f us, simulated camera and transport included\n",
                drawn ? processUs / drawn : 0.0);
    delete pane;
    QCoreApplication::processEvents();
    road.queue.reset();
    object.reset();
    result = 0;
  }
  CKVCamera::ReleaseSDK();
  return result;
}
