#pragma once
// The camera object over the real bundle, front and KV0022 module against the simulated tethering
// camera, for the shooting sequences: a test may change the camera's description first, the time
// runs on a virtual clock once the camera is open, and the camera's journal tells which values it
// held at each capture.
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "bundle_host.h"
#include "camera/kv_camera.h"
#include "platform/modules.h"
#include "port/clock.h"
#include "sim/tether/tether_camera.h"

namespace sequence_test {

using Entry = sim::JournalEntry;
using Kind = sim::JournalEntry::Kind;

// Takes every released image at once, so a shot never waits for the image poll to give up.
class InstantImages : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 1; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

// A capture that takes a picture (the journal also holds the half presses).
inline bool IsPicture(const Entry& e) {
  return e.kind == Kind::Capture && (e.code == 0x0104 || e.code == 0x0300 || e.code == 0x0304 || e.code == 0x000C);
}

class SequenceCameraTest : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  // Changes the camera's description before it starts.
  virtual void Configure(sim::CameraConfig&) {}
  // The reported model: by default one the profile factory gives the common profile.
  virtual std::string Model() const { return ModelNameFor("KV0022"); }

  void SetUp() override {
    link_ = GetParam();
    sim::CameraConfig config = sim::tether::TetherCameraConfig(Model());
    config.big_object_bytes = 0;
    Configure(config);
    StartLinks(config);
    // Pictures are there at once: the camera's clock is the virtual one, which a waiting bundle
    // (on its own clock) would never move on.
    sim::commands::Settings settings;
    settings.captureDelay = std::chrono::milliseconds(0);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_, settings));
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&images_);
      object_->AddDelegate(this, &SequenceCameraTest::OnCameraEvent, this);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return opened_.load(); }, 30));
    camera_->clear_journal();
    clock_.emplace(virtual_);
  }
  void TearDown() override {
    clock_.reset();
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }
  static long OnCameraEvent(char**, long event, void* user) {
    auto* self = static_cast<SequenceCameraTest*>(user);
    if (event == kEventCameraOpened) self->opened_ = true;
    if (self->onEvent_) self->onEvent_(event);
    return 0;
  }

  // The pictures in order, each with the value the property held when it was taken.
  std::vector<int64_t> ValuesAtCaptures(uint16_t code, int64_t before) const {
    std::vector<int64_t> out;
    int64_t now = before;
    for (const Entry& e : camera_->journal()) {
      if (e.kind == Kind::Write && e.code == code) now = std::get<int64_t>(e.value);
      if (IsPicture(e)) out.push_back(now);
    }
    return out;
  }
  std::vector<int64_t> Writes(uint16_t code) const {
    std::vector<int64_t> out;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Write && e.code == code) out.push_back(std::get<int64_t>(e.value));
    return out;
  }
  int Captures() const {
    int n = 0;
    for (const Entry& e : camera_->journal()) n += IsPicture(e);
    return n;
  }

  InstantImages images_;
  // Hears the camera object's events, on the thread that raises them; set only while no series runs.
  std::function<void(long)> onEvent_;
  std::atomic<int> releases_{0};
  std::atomic<bool> opened_{false};
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CKVCamera> object_;
  port::VirtualClock virtual_;
  std::optional<port::ScopedClock> clock_;
};

}  // namespace sequence_test
