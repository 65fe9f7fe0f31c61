#pragma once
// The camera controller over the camera object and the real chain to the simulated tethering
// camera, with a recording view callback and the camera's journal.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>

#include "bundle_host.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "kvt_test_support.h"
#include "platform/modules.h"
#include "sim/tether/tether_camera.h"

namespace sim {
// Journal entries in failure messages: "W D207=2", "C 0500".
inline void PrintTo(const JournalEntry& e, std::ostream* out) {
  const int64_t* v = std::get_if<int64_t>(&e.value);
  *out << (e.kind == JournalEntry::Kind::Capture ? "C " : "W ") << std::hex << e.code;
  if (v) *out << "=" << *v;
  *out << std::dec;
}
}  // namespace sim

namespace ctrl_e2e {

using Entry = sim::JournalEntry;
using Kind = sim::JournalEntry::Kind;

// Collects each shot's image on the first look.
class Service : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 1; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

// The camera object's broadcasts (105, 106, 108, ...), in order.
struct Heard {
  std::mutex m;
  std::vector<long> events;
  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<Heard*>(user);
    {
      std::lock_guard<std::mutex> g(self->m);
      self->events.push_back(event);
    }
    if (self->onEvent) self->onEvent(event);  // on the raising thread, which it may hold up
    return 0;
  }
  std::function<void(long)> onEvent;
  int Count(long event) {
    std::lock_guard<std::mutex> g(m);
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // The 105 and 106 heard, as a text like "105 106".
  std::string Frames() {
    std::lock_guard<std::mutex> g(m);
    std::ostringstream out;
    for (long e : events)
      if (e == kEventControlsBlocked || e == kEventControlsAllowed) out << (out.tellp() > 0 ? " " : "") << e;
    return out.str();
  }
  void Clear() {
    std::lock_guard<std::mutex> g(m);
    events.clear();
  }
};

// The controller with its capability cache open to the test.
struct OpenCtrlCamera : KVTCtrlCamera {
  DeviceCapMap& Caps() { return m_mapCaps; }
};

class ControllerTest : public BundleHostTest {
 protected:
  void Start(Link link, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    link_ = link;
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    if (adjust) adjust(config);
    StartLinks(config);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(&heard_, Heard::Callback, &heard_);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) == 1; }, 30));
    ctrl_ = std::make_unique<OpenCtrlCamera>();
    ctrl_->setShowCtrl(1);
    ctrl_->SetCallback(&ViewRecord::Callback, &view_);
    DeviceKeyMap keys;
    ctrl_->GetReferenceCameraPropKeys(&keys);
    keys.insert("LiveViewImageSize", false);  // polled for the live-view controller
    object_->SetCmaerakeyMap(keys);
    Poll();
    camera_->clear_journal();
    heard_.Clear();
  }
  void TearDown() override {
    ctrl_.reset();
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }
  // One condition pass over the controller's keys, as the condition thread makes.
  void Poll() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
  }
  IKorvaneLR& Services() { return *object_->m_pCameraServices; }
  // The journal's captures and the writes of the given property codes, in order.
  std::vector<Entry> Steps(std::initializer_list<uint16_t> codes) const {
    std::vector<Entry> steps;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Capture || std::find(codes.begin(), codes.end(), e.code) != codes.end()) steps.push_back(e);
    return steps;
  }
  std::vector<uint16_t> Captures() const {
    std::vector<uint16_t> out;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Capture) out.push_back(e.code);
    return out;
  }
  static Entry Capture(uint16_t code) { return {Kind::Capture, code, {}}; }
  static Entry Write(uint16_t code, int64_t value) { return {Kind::Write, code, value}; }
  void SetReleaseStatus(int64_t status) { ASSERT_TRUE(camera_->set_property_value(sim::commands::kReleaseStatus, status)); }

  Service service_;
  Heard heard_;
  ViewRecord view_;  // what the view callback got, in order
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CKVCamera> object_;
  std::unique_ptr<OpenCtrlCamera> ctrl_;
};

}  // namespace ctrl_e2e
