#pragma once
// The camera object over the real chain (the camera access bundle, front, transports and KV0022
// module) to the simulated tethering camera on either link, for the suites that drive the
// application's camera object and its controllers: what the camera object broadcast, and the
// camera's journal of writes and captures.
#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "bundle_host.h"
#include "camera/kv_camera.h"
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

namespace e2e {

using Entry = sim::JournalEntry;
using Kind = sim::JournalEntry::Kind;

// A host service that finds a given answer on each look for new images: none, or the shot's at once.
class FixedImages : public ITetherService {
 public:
  explicit FixedImages(int found) : found_(found) {}
  int findAndProcessNewImages() override { return found_; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }

 private:
  int found_;
};
struct NoImages : FixedImages {
  NoImages() : FixedImages(0) {}
};
struct EveryImage : FixedImages {
  EveryImage() : FixedImages(1) {}
};

// The events a camera object's delegate or a controller's view callback heard, in order.
struct Heard {
  static long Callback(char**, long event, void* user) { return static_cast<Heard*>(user)->Add(event); }
  static long View(long event, void* user, long, void*) { return static_cast<Heard*>(user)->Add(event); }

  // Runs on the raising thread after the event is recorded, which it may hold up.
  std::function<void(long)> onEvent;

  int Count(long event) {
    std::lock_guard<std::mutex> g(m);
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  std::size_t Size() {
    std::lock_guard<std::mutex> g(m);
    return events.size();
  }
  void Clear() {
    std::lock_guard<std::mutex> g(m);
    events.clear();
  }
  // Those of the given events heard, in order.
  std::vector<long> Only(std::initializer_list<long> wanted) {
    std::lock_guard<std::mutex> g(m);
    std::vector<long> out;
    for (long e : events)
      if (std::find(wanted.begin(), wanted.end(), e) != wanted.end()) out.push_back(e);
    return out;
  }
  // The application's own control events (105, 106, 108).
  std::vector<long> Controls() { return Only({kEventControlsBlocked, kEventControlsAllowed, kEventConditionChanged}); }
  // The controls' frame is closed as the window takes it: the last 105 or 106 heard is a 106, or none
  // was heard. (Counting them does not do after a Clear(): a frame opened before it, by a capability
  // read on the network, closes after it.)
  bool FramesClosed() {
    std::lock_guard<std::mutex> g(m);
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (*it == kEventControlsAllowed) return true;
      if (*it == kEventControlsBlocked) return false;
    }
    return true;
  }
  // The 105 and 106 heard, as a text like "105 106".
  std::string Frames() {
    std::ostringstream out;
    for (long e : Only({kEventControlsBlocked, kEventControlsAllowed})) out << (out.tellp() > 0 ? " " : "") << e;
    return out.str();
  }

  std::mutex m;
  std::vector<long> events;
  // onEvent calls running now: a fixture that stops routing waits for none before its targets go.
  std::atomic<int> delivering{0};

 private:
  long Add(long event) {
    {
      std::lock_guard<std::mutex> g(m);
      events.push_back(event);
    }
    std::function<void(long)> hook;
    {
      std::lock_guard<std::mutex> g(m);
      hook = onEvent;
    }
    if (hook) {
      ++delivering;
      hook(event);
      --delivering;
    }
    return 0;
  }
};

class CameraChainTest : public BundleHostTest {
 protected:
  // The simulated tethering camera reporting `model` on `link`, its link up and its behaviours in.
  void StartTetherCamera(Link link, const std::string& model, const std::function<void(sim::CameraConfig&)>& adjust = {},
                         sim::commands::Settings settings = {}) {
    link_ = link;
    // The camera as camsim serves the model (without its large object).
    sim::CameraConfig config = sim::tether::ServedCameraConfig(model);
    config.big_object_bytes = 0;
    if (adjust) adjust(config);
    ASSERT_NO_FATAL_FAILURE(StartLinks(config));
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_, settings));
  }
  // The camera object made over the bundle, with heard_ as its delegate, once it has opened the camera.
  void OpenCameraObject(ITetherService& service) {
    ASSERT_NO_FATAL_FAILURE(WriteLinkSettings({}));
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    // Made under the camera's state lock, so that no event reaches the delegate before it is added.
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service);
      object_->AddDelegate(&heard_, Heard::Callback, &heard_);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) == 1; }, 30));
  }
  // Both, for the common model on the given link.
  void OpenChain(Link link, ITetherService& service, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(link, ModelNameFor("KV0022"), adjust));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service));
  }

  void TearDown() override {
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }

  // The journal's captures and the writes of the given property codes, in order.
  std::vector<Entry> Steps(std::initializer_list<uint16_t> codes) const {
    std::vector<Entry> steps;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Capture || std::find(codes.begin(), codes.end(), e.code) != codes.end()) steps.push_back(e);
    return steps;
  }
  static std::vector<uint16_t> Captures(const std::vector<Entry>& steps) {
    std::vector<uint16_t> out;
    for (const Entry& e : steps)
      if (e.kind == Kind::Capture) out.push_back(e.code);
    return out;
  }
  std::vector<uint16_t> Captures() const { return Captures(Steps({})); }
  // The integer values written to one property, in order.
  std::vector<int64_t> Writes(uint16_t code) const {
    std::vector<int64_t> out;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Write && e.code == code && std::holds_alternative<int64_t>(e.value))
        out.push_back(std::get<int64_t>(e.value));
    return out;
  }

  Heard heard_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CKVCamera> object_;
};

}  // namespace e2e
