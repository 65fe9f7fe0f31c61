// The live-view controller's frame road end to end against the in-process simulated camera on
// PTP/IP over loopback: frames served and processed per second and the controllers' own CPU per
// frame, with the listeners a live-view window has: the view decoding each frame with libturbojpeg
// and computing its histogram, the navigator keeping its whole frame, the finder-grid preview
// copying the frame and the histogram's settings cell copying the histograms it is told of.
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "camera/kv_camera.h"
#include "command_behaviours.h"
#include "controllers/liveview/kvt_ctrl_finder_grid.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview_host.h"
#include "sim_camera.h"
#include "thread_cpu.h"
#include "platform/modules.h"
#include "port/dispatch.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameIntervalMs = 33;

using bench::ThreadCpuUs;

// The road of the camera-operation column and a window that decodes what it is shown.
struct Road {
  KVTCtrlLiveview* liveview = nullptr;
  KVTCtrlHistogram* histogram = nullptr;
  KVTCtrlFinderGridLiveview* finderGrid = nullptr;
  std::shared_ptr<port::dispatch::Queue> queue;
  tjhandle decoder = nullptr;
  std::vector<unsigned char> copy, pixels, previewCopy;
  std::uint64_t drawnHistogram[KVTCtrlHistogram::kChannels][KVTCtrlHistogram::kLevels] = {};
  int width = 0, height = 0;
  int histograms = 0, histogramsDrawn = 0;
  std::atomic<bool> running{false};
  std::atomic<int> processed{0}, decodeFailures{0};
  double controllerCpuUs = 0;  // on the queue's thread only
  double decodeCpuUs = 0;

  static long CameraEvent(char**, long event, void* user) {
    auto* road = static_cast<Road*>(user);
    if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE || !road->running) return 0;
    road->queue->Async([road] {
      const double t0 = ThreadCpuUs();
      const double decodeBefore = road->decodeCpuUs;
      road->liveview->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
      road->controllerCpuUs += ThreadCpuUs() - t0 - (road->decodeCpuUs - decodeBefore);
    });
    return 0;
  }
  static long View(long event, void* user, long, void*) {
    auto* road = static_cast<Road*>(user);
    if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE) return 0;
    const double t0 = ThreadCpuUs();
    const long length = *road->liveview->GetLiveImageDataSize();
    road->copy.assign(road->liveview->GetLiveImageData(), road->liveview->GetLiveImageData() + length);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(road->decoder, road->copy.data(), static_cast<unsigned long>(length), &width, &height,
                            &subsampling, &colourspace) == 0) {
      road->pixels.resize(static_cast<std::size_t>(width) * height * 4);
      road->width = width, road->height = height;
      if (tjDecompress2(road->decoder, road->copy.data(), static_cast<unsigned long>(length), road->pixels.data(), width,
                        0, height, TJPF_BGRA, 0) != 0)
        ++road->decodeFailures;
    } else {
      ++road->decodeFailures;
      road->width = road->height = 0;
    }
    ++road->processed;
    road->decodeCpuUs += ThreadCpuUs() - t0;
    // The drawn histogram is refreshed once a second: only the frame it hears is counted (the
    // clipping warning, which paints every frame, is off here).
    if (road->liveview->IsHistogramFrame()) road->CountHistogram();
    return 0;
  }
  // The window's histogram of the shown frame (layout 5: B, G, R, A), over the recording area.
  void CountHistogram() {
    if (width == 0 || height == 0) return;
    histogram->HistogramCalculation(pixels.data(), pixels.data(), static_cast<unsigned long>(width),
                                    static_cast<unsigned long>(height), static_cast<unsigned long>(width) * 4, 5, 1);
    ++histograms;
  }
  // The histogram's settings cell copies what it is told of.
  static long HistogramCell(long event, void* user, long, void*) {
    auto* road = static_cast<Road*>(user);
    if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE) return 0;
    std::memcpy(road->drawnHistogram, road->histogram->m_Histogram, sizeof road->drawnHistogram);
    ++road->histogramsDrawn;
    return 0;
  }
  // The finder-grid window's preview copies the frame it is told of.
  static long FinderGridPreview(long event, void* user, long, void*) {
    auto* road = static_cast<Road*>(user);
    if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE) return 0;
    const long length = road->finderGrid->GetLiveImageDataSize();
    road->previewCopy.assign(road->finderGrid->GetLiveImageData(), road->finderGrid->GetLiveImageData() + length);
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  // A window's live view: 640 x 480 frames, 33 ms apart.
  sim::commands::Settings camera;
  camera.frameWidth = 640, camera.frameHeight = 480;
  camera.frameInterval = std::chrono::milliseconds(static_cast<int>(kFrameIntervalMs));
  bench::SimCamera network("/tmp/liveview-bench-XXXXXX", camera);
  if (!network.Start()) return 1;
  auto& behaviours = network.behaviours();

  SetModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  if (!CKVCamera::LoadSDK()) return std::fprintf(stderr, "the bundle did not load\n"), 1;
  int result = 1;
  {
    static std::atomic<int> opened{0};
    NoImagesService service;
    Road road;
    road.decoder = tjInitDecompress();
    road.queue = port::dispatch::CreateSerialQueue("liveview-bench");
    auto object = std::make_unique<CKVCamera>(&service);
    object->AddDelegate(&opened, [](char**, long event, void*) -> long {
      if (event == kEventCameraOpened) ++opened;
      return 0;
    }, nullptr);
    object->AddDelegate(&road, &Road::CameraEvent, &road);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (opened.load() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (opened.load() == 0) return std::fprintf(stderr, "the camera did not open\n"), 1;

    KVTCtrlLiveview liveview;
    liveview.setShowCtrl(1);
    liveview.SetCallback(&Road::View, &road);
    road.liveview = &liveview;
    // The window's listeners, each registering itself with the live-view controller.
    auto* navigator = new KVTCtrlLiveviewNav;
    navigator->SetSubScreenSize(296, 222);
    road.histogram = new KVTCtrlHistogram;
    road.histogram->setShowCtrl(1);
    road.histogram->SetCallback(&Road::HistogramCell, &road);
    road.finderGrid = new KVTCtrlFinderGridLiveview(&liveview);
    road.finderGrid->SetCallback(&Road::FinderGridPreview, &road);
    road.running = true;
    if (liveview.StartLiveView(0) != 0) return std::fprintf(stderr, "live view did not start\n"), 1;
    auto puller = std::make_unique<FramePuller>(*object);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the first frames settle the road

    road.queue->Sync([&] {
      road.processed = 0, road.controllerCpuUs = 0, road.decodeCpuUs = 0;
      road.histograms = 0, road.histogramsDrawn = 0;
    });
    const auto served0 = behaviours.commands->counters().framesServed;
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    double controllerUs = 0, decodeUs = 0;
    int processed = 0, histograms = 0, histogramsDrawn = 0, width = 0, height = 0;
    road.queue->Sync([&] {
      processed = road.processed.load();
      controllerUs = road.controllerCpuUs;
      decodeUs = road.decodeCpuUs;
      histograms = road.histograms, histogramsDrawn = road.histogramsDrawn;
      width = road.width, height = road.height;
    });
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const auto served = behaviours.commands->counters().framesServed - served0;
    road.running = false;
    puller.reset();
    liveview.StopLiveView(0, 0, 1, 0, kRunningNone);
    road.queue->Sync([] {});
    road.finderGrid->Release();
    road.histogram->Release();
    navigator->Release();

    const double perFrameUs = processed ? controllerUs / processed : 0;
    std::printf("frames served %.1f/s, processed %.1f/s, processed/served %.3f over %.1f s\n", served / wall,
                processed / wall, served ? static_cast<double>(processed) / served : 0.0, wall);
    std::printf("controller CPU per frame %.1f us (%.2f %% of the %.0f ms interval); view decode %.1f us per frame;"
                " %d frames failed to decode\n",
                perFrameUs, perFrameUs / (kFrameIntervalMs * 10), kFrameIntervalMs,
                processed ? decodeUs / processed : 0.0, road.decodeFailures.load());
    std::printf("frames of %d x %d; histograms computed %.1f/s, drawn %.1f/s; listeners: navigator, histogram,"
                " finder grid\n",
                width, height, histograms / wall, histogramsDrawn / wall);
    road.queue.reset();
    object.reset();
    tjDestroy(road.decoder);
    result = 0;
  }
  CKVCamera::ReleaseSDK();
  return result;
}
