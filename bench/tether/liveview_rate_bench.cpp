// Live-view frames through the tether service's own reading thread against the in-process simulated
// camera, as the demo camera hands them out (fetched on request where the model can, else as
// objects), into the live view of a window offscreen: the frames the camera served, the frames
// stored for the window and the frames the window drew per second, against the camera's own rate of
// one frame each 33 ms; on the network and on USB, each link in a process of its own. A model named
// last is served as camsim serves it (scripts/run.sh serves "Zelko"); without one, module KV0022's
// tethering camera.
//   bench_liveview_rate [seconds] [network|usb|both] [model]
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "port/appkit.h"
#include "sim_camera.h"
#include "tether/tether_service.h"
#include "ui/texts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrameIntervalMs = 33;

// The camera object's events as the window's column hears them: frames on its live-view queue,
// every other event on the camera's thread.
struct Window {
  std::atomic<int> opened{0}, stored{0};
  LiveviewColumnHost* host = nullptr;

  static long Heard(char**, long event, void* user) {
    auto* window = static_cast<Window*>(user);
    if (event == kEventCameraOpened) ++window->opened;
    if (event == kEventLiveViewFrameStored) ++window->stored;
    window->host->notifyEvent(event, nullptr);
    return 0;
  }
};

// Runs the main loop for d, so the window draws what reaches it.
void Spin(Clock::duration d) {
  QEventLoop loop;
  QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(d), Qt::PreciseTimer, &loop,
                     &QEventLoop::quit);
  loop.exec();
}

bool SpinUntil(const std::function<bool()>& done, Clock::time_point deadline) {
  while (!done() && Clock::now() < deadline) Spin(std::chrono::milliseconds(5));
  return done();
}

int RunOn(bench::Link link, int seconds, const std::string& model, int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  sim::commands::Settings behaviour;
  behaviour.frameWidth = 640, behaviour.frameHeight = 480;
  behaviour.frameInterval = std::chrono::milliseconds(kFrameIntervalMs);
  behaviour.framesAsObjects = true;
  bench::SimCamera camera("/tmp/liveview-rate-bench-XXXXXX", behaviour, link, model);
  if (!camera.Start()) return 1;
  QApplication app(argc, argv);
  port::appkit::InstallQtMainQueue();
  ui::InstallTexts();
  SetModulePath((std::filesystem::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  int result = 1;
  {
    CImageCaptureTetherService service(nullptr);
    Window window;
    LiveviewColumnHost host;
    window.host = &host;
    QWidget* pane = host.view();
    pane->resize(1060, 660);
    pane->show();
    auto object = std::make_unique<CKVCamera>(&service);
    object->AddDelegate(&window, &Window::Heard, &window);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    if (!SpinUntil([&] { return window.opened.load() > 0; }, deadline))
      return std::fprintf(stderr, "the camera did not open\n"), 1;
    service.SetCamera(object.get());
    service.SetPictureFolder((camera.root() / "pictures").string());
    service.StartImageThread();
    service.StartConditionThread();
    if (!SpinUntil([&] { return !service.deviceId().empty(); }, deadline))
      return std::fprintf(stderr, "the service found no camera\n"), 1;
    const bool onRequest = object->IsGetLiveviewDataSupport();
    KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
    if (liveview->StartLiveView(0) != 0) return std::fprintf(stderr, "live view did not start\n"), 1;
    Spin(std::chrono::seconds(1));  // the first frames settle the road

    Liveview* view = host.liveView();
    const int stored0 = window.stored.load();
    const long drawn0 = view->framesShown();
    const auto served0 = camera.behaviours().commands->counters().framesServed;
    const auto t0 = Clock::now();
    Spin(std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const int stored = window.stored.load() - stored0;
    const long drawn = view->framesShown() - drawn0;
    const auto served = camera.behaviours().commands->counters().framesServed - served0;
    liveview->StopLiveView(0, 0, 1, 0, kRunningNone);
    service.StopThreads();
    host.exitProc();

    const double rate = 1000.0 / kFrameIntervalMs;
    std::printf("%s, %s, frames of 640 x 480 %s, the camera's rate %.1f/s, over %.1f s\n",
                model.empty() ? "module KV0022's camera" : model.c_str(), bench::LinkName(link),
                onRequest ? "fetched on request" : "as objects", rate, wall);
    std::printf(
        "camera served %.1f/s, stored for the window %.1f/s, drawn %.1f/s; drawn %.0f %% of the camera's rate\n",
        served / wall, stored / wall, drawn / wall, 100.0 * drawn / wall / rate);
    std::fflush(stdout);
    delete pane;
    QCoreApplication::processEvents();
    object.reset();
    result = 0;
  }
  CKVCamera::ReleaseSDK();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  *StartingModeRetention::GetInstance() = 1;  // a standalone run
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* which = argc > 2 ? argv[2] : "both";
  const std::string model = argc > 3 ? argv[3] : "";
  std::vector<bench::Link> links;
  if (std::strcmp(which, "usb") != 0) links.push_back(bench::Link::Network);
  if (std::strcmp(which, "network") != 0) links.push_back(bench::Link::Usb);
  int failed = 0;
  for (bench::Link link : links) {
    // A process of its own for each link: the camera object, its bundle and the live view's
    // controller are the process's own once made.
    const pid_t child = ::fork();
    if (child < 0) return std::perror("fork"), 1;
    if (child == 0) ::_exit(RunOn(link, seconds, model, argc, argv));
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "the %s run failed\n", bench::LinkName(link));
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
