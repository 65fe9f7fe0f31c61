// The live-view controller over the real chain against the simulated tethering camera, on both
// links and on a seamless-live-view model: frames read on a serial queue as the camera-operation
// column reads them and fanned out to a recording view, the start and stop of live view, and the
// camera-side zoom written and refused.
#include <algorithm>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "bundle_host.h"
#include "liveview_host.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/modules.h"
#include "port/dispatch.h"
#include "sim/jpeg_maker.h"
#include "sim/tether/seamless_liveview.h"
#include "sim/tether/tether_camera.h"

namespace {

using Entry = sim::JournalEntry;
using Kind = sim::JournalEntry::Kind;

constexpr std::size_t kBuffer = 1048576;
constexpr uint16_t kThroughZoom = 0xD01B;

// What the view heard: events, and for frames the length it read during the event.
struct View {
  std::mutex m;
  std::vector<long> events;
  std::vector<long> frameLengths;
  int Count(long event) {
    std::lock_guard<std::mutex> g(m);
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  bool SawFrameOf(long length) {
    std::lock_guard<std::mutex> g(m);
    return std::find(frameLengths.begin(), frameLengths.end(), length) != frameLengths.end();
  }
  long Longest() {
    std::lock_guard<std::mutex> g(m);
    return frameLengths.empty() ? 0 : *std::max_element(frameLengths.begin(), frameLengths.end());
  }
};

// A real JPEG padded with zeros after its end to exactly size bytes.
std::vector<uint8_t> PaddedJpeg(std::size_t size, uint32_t seed) {
  std::vector<uint8_t> jpeg = sim::MakeJpeg(320, 240, seed, 70);
  jpeg.resize(size, 0);
  return jpeg;
}

// A camera by the name it reports: the common model on both links, the Drisk model, and a model of
// the common module's family with seamless live view.
struct Case {
  Link link;
  const char* model;  // empty: the model list's name for module KV0022
  bool drisk;
  bool seamless = false;
};

class LiveviewEndToEnd : public BundleHostTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    link_ = GetParam().link;
    const std::string model = *GetParam().model ? GetParam().model : ModelNameFor("KV0022");
    sim::CameraConfig config = sim::tether::TetherCameraConfig(model);
    config.big_object_bytes = 0;
    if (GetParam().seamless) sim::tether::AddSeamlessLiveView(config);
    StartLinks(config);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    queue_ = port::dispatch::CreateSerialQueue("liveview-e2e");
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(this, &LiveviewEndToEnd::CameraEvent, this);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return opened_.load(); }, 30));
    ASSERT_EQ(object_->IsDrisk(), GetParam().drisk);
    ASSERT_EQ(object_->IsLiveviewSeanlessSupport(), GetParam().seamless);
    ctrl_ = std::make_unique<KVTCtrlLiveview>();
    ctrl_->setShowCtrl(1);
    ctrl_->SetCallback(&LiveviewEndToEnd::ViewCallback, this);
    ready_ = true;
    puller_ = std::make_unique<FramePuller>(*object_);
    camera_->clear_journal();
  }
  void TearDown() override {
    ready_ = false;
    if (ctrl_ && object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      ctrl_->StopLiveView(0, 0, 1, 0, kRunningNone);
    puller_.reset();
    queue_.reset();  // runs what it holds, then joins
    object_.reset();
    ctrl_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }
  // The column's road: frames on the serial live-view queue, every other event at once.
  static long CameraEvent(char**, long event, void* user) {
    auto* self = static_cast<LiveviewEndToEnd*>(user);
    if (event == kEventCameraOpened) self->opened_ = true;
    if (!self->ready_) return 0;
    if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) {
      self->queue_->Async([self] {
        if (self->ready_) self->ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
      });
      return 0;
    }
    self->ctrl_->Update(event, event == KVT_EVENTTYPE_IMAGECAPTURED ? self->object_->m_pCurrentImage : nullptr);
    return 0;
  }
  static long ViewCallback(long event, void* user, long, void*) {
    auto* self = static_cast<LiveviewEndToEnd*>(user);
    std::lock_guard<std::mutex> g(self->view_.m);
    self->view_.events.push_back(event);
    if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) self->view_.frameLengths.push_back(*self->ctrl_->GetLiveImageDataSize());
    return 0;
  }
  // Counts the camera's live-view stops from now on.
  std::shared_ptr<std::atomic<int>> CountLiveViewStops() {
    auto stops = std::make_shared<std::atomic<int>>(0);
    const std::optional<sim::OperationSpec> terminate = camera_->operation(sim::ptp::op::TerminateOpenCapture);
    if (!terminate) return stops;
    sim::OperationSpec counting = *terminate;
    counting.handler = [stops, inner = terminate->handler](sim::OperationContext& ctx) {
      ++*stops;
      return inner(ctx);
    };
    camera_->set_operation(sim::ptp::op::TerminateOpenCapture, counting);
    return stops;
  }
  std::vector<Entry> Writes(uint16_t code) const {
    std::vector<Entry> out;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Write && e.code == code) out.push_back(e);
    return out;
  }

  NoImagesService service_;
  View view_;
  std::atomic<bool> opened_{false}, ready_{false};
  std::shared_ptr<port::dispatch::Queue> queue_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CKVCamera> object_;
  std::unique_ptr<FramePuller> puller_;
  std::unique_ptr<KVTCtrlLiveview> ctrl_;
};

TEST_P(LiveviewEndToEnd, FramesUpToTheBufferAreFannedOutAndNoneAfterTheStop) {
  tether_->commands->set_frames({PaddedJpeg(kBuffer, 1), PaddedJpeg(kBuffer + 1, 2), PaddedJpeg(20000, 3)});
  ASSERT_EQ(ctrl_->StartLiveView(0), 0);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED), 1);
  ASSERT_TRUE(WaitUntil([&] { return view_.SawFrameOf(kBuffer) && view_.SawFrameOf(20000); }, 60));
  // The larger frame never reaches a listener, and no frame is longer than the buffer.
  EXPECT_EQ(view_.Longest(), static_cast<long>(kBuffer));
  EXPECT_FALSE(view_.SawFrameOf(kBuffer + 1));

  EXPECT_EQ(ctrl_->StopLiveView(1, 0, 1, 0, kRunningNone), 0);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED), 1);
  queue_->Sync([] {});
  const int framesAtStop = view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE);
  // Frames the bundle still holds are read but reach no listener.
  ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), framesAtStop);
  EXPECT_FALSE(object_->m_pCameraServices->IsAppStartLiveView());
}

TEST_P(LiveviewEndToEnd, CameraZoomIsWrittenAndARefusedOneKeepsTheZoom) {
  ASSERT_EQ(ctrl_->StartLiveView(0), 0);
  const std::shared_ptr<std::atomic<int>> stops = CountLiveViewStops();
  ASSERT_EQ(ctrl_->SetZoomValue(250, false, true, true, kRunningNone), 0);
  EXPECT_EQ(ctrl_->GetZoomValue(), 250);
  EXPECT_TRUE(object_->m_pCameraServices->IsAppStartLiveView());
  const auto writes = Writes(kThroughZoom);
  if (GetParam().drisk) {
    // The Drisk model's zoom is the view's own: nothing is written.
    EXPECT_TRUE(writes.empty());
    return;
  }
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().value, sim::PropValue(int64_t{2}));
  // A seamless camera zooms while its live view runs on; the others stop it around the zoom.
  if (GetParam().seamless)
    EXPECT_EQ(stops->load(), 0);
  else
    EXPECT_GE(stops->load(), 1);

  // The camera refuses the next zoom: the percentage and the display point stay.
  const int x = ctrl_->GetDisplayPointX(), y = ctrl_->GetDisplayPointY();
  camera_->set_property_behaviour(
      kThroughZoom, sim::PropertyBehaviour{[](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) -> uint16_t {
                                             return sim::ptp::rc::GeneralError;
                                           },
                                           nullptr});
  EXPECT_NE(ctrl_->SetZoomValue(1000, false, true, true, kRunningNone), 0);
  EXPECT_EQ(ctrl_->GetZoomValue(), 250);
  EXPECT_EQ(ctrl_->GetDisplayPointX(), x);
  EXPECT_EQ(ctrl_->GetDisplayPointY(), y);
}

// Each road of a zoom while live view runs (the screen controls' setter, the zoom tool's, the
// switch-and-zoom panel's) steps to 250 % and straight back as soon as the camera answers, before the
// host's thread has restarted a live view the first step left to it: the camera gets its zoom codes
// in turn, its live view is stopped at most twice a step (for the AF settings and for the zoom; a
// stop that finds it already stopped is not tried again for seconds), and the frames come back.
TEST_P(LiveviewEndToEnd, EveryZoomRoadStepsInAndOutAndTheFramesComeBack) {
  if (GetParam().drisk) GTEST_SKIP() << "the Drisk model's zoom is the view's own";
  puller_ = std::make_unique<FramePuller>(*object_, false);
  ASSERT_EQ(ctrl_->StartLiveView(0), 0);
  struct Road {
    const char* name;
    std::function<long(int)> zoom;
  };
  const Road roads[] = {
      {"screen controls", [&](int z) { return ctrl_->SetZoomValue(z, true, true, true, kRunningNone); }},
      {"zoom tool",
       [&](int z) {
         ctrl_->SetZoomValueForTool(z, true, true, true);
         return 0L;
       }},
      {"switch and zoom", [&](int z) { return ctrl_->SetZoomValueToSwitchAndZoom(z, true, true); }},
  };
  for (const Road& road : roads) {
    for (int zoom : {250, 100}) {
      SCOPED_TRACE(std::string(road.name) + " to " + std::to_string(zoom));
      camera_->clear_journal();
      const std::shared_ptr<std::atomic<int>> stops = CountLiveViewStops();
      EXPECT_EQ(road.zoom(zoom), 0);
      EXPECT_EQ(ctrl_->GetZoomValue(), zoom);
      EXPECT_LE(stops->load(), 2);
      const auto writes = Writes(kThroughZoom);
      ASSERT_FALSE(writes.empty());
      EXPECT_EQ(writes.back().value, sim::PropValue(int64_t{zoom == 100 ? 1 : 2}));
    }
    SCOPED_TRACE(road.name);
    puller_->CheckImages(true);
    const int frames = view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE);
    EXPECT_TRUE(WaitUntil([&] { return view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE) >= frames + 3; }, 30))
        << "live view runs again";
    puller_->CheckImages(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, LiveviewEndToEnd,
                         ::testing::Values(Case{Link::Network, "", false}, Case{Link::Usb, "", false},
                                           Case{Link::Network, "Arven", true},
                                           Case{Link::Network, "Zelko", false, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string model = *info.param.model ? info.param.model : "Common";
                           if (info.param.seamless) model += "Seamless";
                           return model + (info.param.link == Link::Network ? "Network" : "Usb");
                         });

}  // namespace
