// The tether service's polling threads on the virtual clock: their rhythms by connection and the
// configured network intervals, the 30-second limit of their joins, movie mode seen by the
// condition step, and a shut-down deferred while a download is still queued.
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>
#include <future>
#include <thread>

#include "tether/host_sender.h"
#include "tether_scripted_fixture.h"

namespace {

using tether_scripted::BundleReads;
using tether_scripted::kRealLimit;
using tether_scripted::TetherScriptedTest;

class TetherThreads : public TetherScriptedTest {};

// The shortest gap between consecutive times.
long long ShortestGap(const std::vector<long long>& times) {
  long long gap = -1;
  for (std::size_t i = 1; i < times.size(); ++i)
    if (gap < 0 || times[i] - times[i - 1] < gap) gap = times[i] - times[i - 1];
  return gap;
}

struct Rhythm {
  const char* name;
  const char* ptpVersion;
  bool network;
  long conditionInterval;  // "IntervalWifiCameraEvent", -1 when not given
  long previewInterval;    // "IntervalWifiReadImageForPreview", -1 when not given
  long conditionGap, readGap;
};

TEST_F(TetherThreads, EachThreadPollsAtTheRhythmOfItsConnection) {
  const Rhythm rhythms[] = {
      {"USB", "USB", false, -1, -1, 250, 50},
      {"network without bulk reading", "IP", true, -1, -1, 500, 100},
      {"network with configured intervals", "ET", true, 1000, 300, 1000, 300},
  };
  // The host chose the camera, so the image thread asks for new images on every pass.
  host_.OnRequestQueue([&] {
    AgLuaTETable args;
    args.Set("device_id", new AgLuaTEString("SCRIPTED01"));
    service_->connectDevice(1, &args);
  });
  // Each thread runs alone, so no other thread's waits move the clock while it works.
  auto run = [&](void (CImageCaptureTetherService::*start)(), std::vector<long long>& reads, long long& started) {
    {
      std::lock_guard lock(reads_.m);
      reads.clear();
    }
    started = port::now_ms();
    (service_.get()->*start)();
    const bool polled = reads_.WaitFor(reads, 6);
    service_->StopThreads();
    EXPECT_TRUE(polled);
    return reads_.Copy(reads);
  };
  for (const Rhythm& r : rhythms) {
    SCOPED_TRACE(r.name);
    {
      std::lock_guard lock(reads_.m);
      std::strcpy(reads_.ptpVersion, r.ptpVersion);
    }
    cam_.wifi = r.network;
    camera_->m_IntervalWifi[0] = r.conditionInterval;
    camera_->m_IntervalWifi[1] = r.previewInterval;
    long long conditionStart = 0, imageStart = 0;
    const std::vector<long long> conditions =
        run(&CImageCaptureTetherService::StartConditionThread, reads_.conditionAt, conditionStart);
    const std::vector<long long> images = run(&CImageCaptureTetherService::StartImageThread, reads_.imageAt, imageStart);
    ASSERT_GE(conditions.size(), 6u);
    ASSERT_GE(images.size(), 6u);
    // The first condition pass waits 600 ms, the first image pass 10 ms.
    EXPECT_GE(conditions.front() - conditionStart, 600);
    EXPECT_GE(images.front() - imageStart, 10);
    // Never sooner than the rhythm; and not a rhythm twice as slow either.
    EXPECT_GE(ShortestGap(conditions), r.conditionGap);
    EXPECT_LT(ShortestGap(conditions), 2 * r.conditionGap);
    EXPECT_GE(ShortestGap(images), r.readGap);
    EXPECT_LT(ShortestGap(images), 2 * r.readGap);
  }
}

// A network camera whose live-view frames are fetched on request: checks for new images among the
// fetched frames keep their gap, but a check made while live view was stopped for a release does
// not hold the next one back a whole gap once live view runs again. The frames and checks drive the
// steps themselves, on the image thread, so nothing depends on when the test thread looks.
struct FetchedFramesRoad {
  std::mutex m;
  std::condition_variable cv;
  bool* liveView = nullptr;
  int step = 0;  // 0 live view on; 1 stopped for a release; 2 running again; 3 checked after it
  long long frames = 0, framesAtRestart = 0, framesToCheck = -1;
  std::vector<long long> checksWhileOn;

  static FetchedFramesRoad*& Current() {
    static FetchedFramesRoad* current = nullptr;
    return current;
  }
  static int Frame(_KORVANELR_INFO**) {
    std::lock_guard lock(Current()->m);
    ++Current()->frames;
    return 0;
  }
  // No image is waiting; each check moves the road a step.
  static int Check(_KORVANELR_INFO**, char*, unsigned long* size, int*, unsigned long*, char*, char*, char*, char*,
                   char*) {
    FetchedFramesRoad& self = *Current();
    {
      std::lock_guard lock(self.m);
      if (self.step == 0) {
        self.checksWhileOn.push_back(port::now_ms());
        if (self.checksWhileOn.size() == 3) {
          *self.liveView = false;
          self.step = 1;
        }
      } else if (self.step == 1) {
        *self.liveView = true;
        self.framesAtRestart = self.frames;
        self.step = 2;
      } else if (self.step == 2) {
        self.framesToCheck = self.frames - self.framesAtRestart;
        self.step = 3;
      }
    }
    self.cv.notify_all();
    if (size) *size = 0;
    return -1;
  }
};

TEST_F(TetherThreads, ACheckWhileLiveViewWasStoppedDoesNotDelayTheNextCheckAmongFetchedFrames) {
  host_.OnRequestQueue([&] {
    AgLuaTETable args;
    args.Set("device_id", new AgLuaTEString("SCRIPTED01"));
    service_->connectDevice(1, &args);
  });
  FetchedFramesRoad road;
  road.liveView = &cam_.liveView;
  FetchedFramesRoad::Current() = &road;
  CKVCamera::m_pfnReadImage = &FetchedFramesRoad::Check;
  CKVCamera::m_pfnGetLiveviewData = &FetchedFramesRoad::Frame;
  {
    std::lock_guard lock(reads_.m);
    std::strcpy(reads_.ptpVersion, "IP");
  }
  cam_.wifi = true;
  cam_.liveView = true;
  Flags2().IsGetLiveviewDataSupport = 1;

  service_->StartImageThread();
  bool reached = false;
  {
    std::unique_lock lock(road.m);
    reached = road.cv.wait_for(lock, kRealLimit, [&] { return road.step == 3; });
  }
  service_->StopThreads();
  CKVCamera::m_pfnGetLiveviewData = nullptr;
  FetchedFramesRoad::Current() = nullptr;
  ASSERT_TRUE(reached) << "the image thread stopped at step " << road.step;
  // Among fetched frames the checks keep the gap of one second.
  EXPECT_GE(road.checksWhileOn[1] - road.checksWhileOn[0], 1000);
  EXPECT_GE(road.checksWhileOn[2] - road.checksWhileOn[1], 1000);
  // Live view runs again: the pass that fetches its first frame looks for the release's picture too.
  EXPECT_EQ(road.framesToCheck, 1);
}

TEST_F(TetherThreads, AThreadHeldInACameraCallIsGivenUpAfterThirtySecondsAndStillJoined) {
  reads_.holdCondition = true;
  service_->StartConditionThread();
  service_->StartImageThread();
  ASSERT_TRUE(reads_.WaitForHeldCondition());
  const long long start = port::now_ms();
  EXPECT_FALSE(service_->closeThread());
  EXPECT_GE(port::now_ms() - start, 30000);
  // Once the camera answers, the thread ends and is joined; a later close finds none running.
  reads_.LetConditionsGo();
  service_->StopThreads();
  EXPECT_TRUE(service_->closeThread());
}

TEST_F(TetherThreads, IdleThreadsStopAtOnce) {
  service_->StartConditionThread();
  service_->StartImageThread();
  ASSERT_TRUE(reads_.WaitFor(reads_.conditionAt, 1));
  EXPECT_TRUE(service_->closeThread());
  // Stopped threads start no capture.
  host_.OnRequestQueue([&] { service_->doCapture(1, nullptr); });
  service_->StopThreads();
  EXPECT_TRUE(cam_.log.Texts("SetShootMode").empty());
}

TEST_F(TetherThreads, MovieModeEmptiesTheSettingsBlocksShootingAndLeavingItAllowsShootingAgain) {
  cam_.values[0xD201] = 8;  // movie, on a camera without a mode dial
  service_->chkCameraCondition(1);
  EXPECT_TRUE(service_->isMovieMode());
  std::vector<std::unique_ptr<CRCMessage>> sent = host_.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(NameOf(*sent[0]), "cameraSettingsChanged");
  for (const char* key : {"isoSpeed", "aperture", "shutter", "whiteBalance"})
    EXPECT_EQ(TextAt(TableOf(*sent[0]), key), "") << key;
  EXPECT_EQ(events_.Take(), (std::vector<long>{kEventConditionChanged, kEventControlsBlocked}));
  // The camera object forgets what it knew of the settings.
  KVCAMERA_CONDITION blank;
  std::memset(&blank, 0xFF, sizeof blank);
  KVCAMERA_CONDITION held{};
  camera_->CopyCondition(&held);
  EXPECT_EQ(std::memcmp(&held, &blank, sizeof held), 0);

  // Still in movie mode: nothing is read or told.
  const std::size_t reads = reads_.Copy(reads_.conditionAt).size();
  service_->chkCameraCondition(1);
  EXPECT_TRUE(host_.Take().empty());
  EXPECT_TRUE(events_.Take().empty());
  EXPECT_EQ(reads_.Copy(reads_.conditionAt).size(), reads);

  cam_.values[0xD201] = 0;
  service_->chkCameraCondition(1);
  EXPECT_FALSE(service_->isMovieMode());
  sent = host_.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextAt(TableOf(*sent[0]), "aperture"), "F2.8");
  EXPECT_EQ(events_.Take(), (std::vector<long>{kEventControlsAllowed, kEventConditionChanged}));
}

// A request queue whose senders of events are held at its door while it is shut.
class DoorQueue final : public port::dispatch::Queue {
 public:
  void Async(port::dispatch::Block block) override {
    {
      std::unique_lock lock(m_);
      ++waiting_;
      cv_.notify_all();
      cv_.wait(lock, [&] { return open_; });
      --waiting_;
    }
    inner_->Async(std::move(block));
  }
  void Sync(const port::dispatch::Block& block) override { inner_->Sync(block); }
  bool IsCurrent() const override { return inner_->IsCurrent(); }
  const std::string& Label() const override { return inner_->Label(); }
  void Shut() {
    std::lock_guard lock(m_);
    open_ = false;
  }
  void Open() {
    {
      std::lock_guard lock(m_);
      open_ = true;
    }
    cv_.notify_all();
  }
  bool WaitForSender() {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, kRealLimit, [&] { return waiting_ > 0; });
  }

 private:
  std::shared_ptr<port::dispatch::Queue> inner_ = port::dispatch::CreateSerialQueue("capdeck.test.door");
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = true;
  int waiting_ = 0;
};

// The delegate's side of a shut-down: when it ran, and what the host had been sent by then.
struct ShutdownSeen {
  HostFrameRecorder* host = nullptr;
  std::mutex m;
  std::condition_variable cv;
  int calls = 0;
  std::vector<std::string> sentBefore;
  static void Callback(void* data) {
    auto* self = static_cast<ShutdownSeen*>(data);
    std::vector<std::string> names;
    for (auto& message : self->host->Take()) names.push_back(NameOf(*message));
    // Told under the lock: a waiter that wakes may end the test, and this object with it.
    std::lock_guard lock(self->m);
    ++self->calls;
    self->sentBefore = names;
    self->cv.notify_all();
  }
  bool WaitForCall() {
    std::unique_lock lock(m);
    return cv.wait_for(lock, kRealLimit, [&] { return calls > 0; });
  }
  int Calls() {
    std::lock_guard lock(m);
    return calls;
  }
};

// A device announced and one download asked for, its hand-over's event held at the door: the
// shut-down asked for then is deferred.
void DeferShutdownBehindADownload(CImageCaptureTetherService& service, DoorQueue& door, HostFrameRecorder& host,
                                  ShutdownSeen& seen) {
  host.OnRequestQueue([&] { service.listDevices(1, nullptr); });
  ASSERT_TRUE(service.deviceAnnounced());
  // The settings are known, so later passes have nothing to tell.
  service.chkCameraCondition(1);
  host.Take();
  auto* item = new CImageItemInfo("/nowhere/1-00000001.JPG", "ABCD0001.JPG", 10, false);
  const int id = service.RegisterSavedImage(item);
  item->Release();
  door.Shut();
  host.OnRequestQueue([&] {
    AgLuaTETable args;
    args.Set("capture_id", new AgLuaTENumber(id));
    service.startDownload(2, &args);
  });
  ASSERT_TRUE(door.WaitForSender());
  seen.host = &host;
  service.ShutdownRequest(&ShutdownSeen::Callback, &seen);
}

TEST_F(TetherThreads, AShutdownWithADownloadQueuedWaitsForItsHandOver) {
  auto door = std::make_shared<DoorQueue>();
  HostFrameRecorder host(door);
  ShutdownSeen seen;
  DeferShutdownBehindADownload(*service_, *door, host, seen);
  if (HasFatalFailure()) return;
  EXPECT_EQ(seen.Calls(), 0);
  EXPECT_TRUE(service_->deviceId().empty());
  // Condition passes go by while it is queued, and leave the shut-down waiting.
  service_->StartConditionThread();
  ASSERT_TRUE(reads_.WaitFor(reads_.conditionAt, 3));
  EXPECT_EQ(seen.Calls(), 0);

  door->Open();
  ASSERT_TRUE(seen.WaitForCall());
  {
    std::lock_guard lock(seen.m);
    EXPECT_NE(std::find(seen.sentBefore.begin(), seen.sentBefore.end(), "fileDownloadComplete"), seen.sentBefore.end());
  }
  // Later passes do not call it again.
  const std::size_t passes = reads_.Copy(reads_.conditionAt).size();
  ASSERT_TRUE(reads_.WaitFor(reads_.conditionAt, passes + 2));
  service_->StopThreads();
  EXPECT_EQ(seen.Calls(), 1);
}

// A request on the queue waits for whoever stops the service (the delegate's lock held by the end
// of input): the deferred shut-down found due by the condition thread is queued, never waited for,
// so the stop finishes and the callback runs once the request has.
TEST_F(TetherThreads, ADeferredShutdownNeverWaitsOnTheRequestQueue) {
  auto door = std::make_shared<DoorQueue>();
  HostFrameRecorder host(door);
  ShutdownSeen seen;
  DeferShutdownBehindADownload(*service_, *door, host, seen);
  if (HasFatalFailure()) return;
  door->Open();
  const auto end = std::chrono::steady_clock::now() + kRealLimit;
  while (service_->getDownloadQueueEntryNum() != 0 && std::chrono::steady_clock::now() < end)
    host.OnRequestQueue([] {});
  ASSERT_EQ(service_->getDownloadQueueEntryNum(), 0);
  // Behind the hand-over's event, a request held until the stop has ended.
  struct Held {
    std::promise<void> stopped;
    std::shared_future<void> stoppedSeen = stopped.get_future().share();
    std::atomic<bool> sawTheStop{false};
  };
  auto held = std::make_shared<Held>();
  door->Async([held] { held->sawTheStop = held->stoppedSeen.wait_for(kRealLimit) == std::future_status::ready; });
  const std::size_t passes = reads_.Copy(reads_.conditionAt).size();
  service_->StartConditionThread();
  EXPECT_TRUE(reads_.WaitFor(reads_.conditionAt, passes + 1)) << "the condition thread waits on the request queue";
  std::thread stopper([this, held] {
    service_->StopThreads();
    held->stopped.set_value();
  });
  stopper.join();
  ASSERT_TRUE(seen.WaitForCall());
  EXPECT_TRUE(held->sawTheStop) << "the stop waited for the held request";
  EXPECT_EQ(seen.Calls(), 1);
  std::lock_guard lock(seen.m);
  EXPECT_NE(std::find(seen.sentBefore.begin(), seen.sentBefore.end(), "fileDownloadComplete"), seen.sentBefore.end());
}

}  // namespace
