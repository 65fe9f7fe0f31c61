// A camera that goes away is told to the host with no section of the bundle held, on both links:
// the host's listeners take the camera object's locks, and another host thread holding those
// while it waits for the bundle's backup section must not meet a bundle thread holding it.
#include <future>

#include "access/korvanelr_objects.h"
#include "bundle_host.h"

namespace {

class CameraLoss : public OpenBundleTest {
 protected:
  // On the camera-closed event: can another thread take the backup section meanwhile?
  static long Callback(char** handle, long event, void* user) {
    auto* self = static_cast<CameraLoss*>(user);
    if (event == kEventCameraClosed && self->services_ != nullptr && !self->probe_.valid()) {
      IKorvaneLR* services = self->services_;
      self->probe_ = std::async(std::launch::async, [services] {
        services->EnterCriticalSectionForBackup(0);
        services->LeaveCriticalSectionForBackup(0);
      });
      // Kept in the fixture: its end is waited for after this event returned.
      self->freeDuringEvent_ = self->probe_.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
    return HostEvents::Callback(handle, event, &self->events_);
  }

  IKorvaneLR* services_ = nullptr;
  std::future<void> probe_;
  std::atomic<bool> freeDuringEvent_{false};
};

TEST_P(CameraLoss, TheClosedEventHoldsNoBackupSection) {
  link_ = GetParam();
  sim::CameraConfig config = sim::DefaultConfig();
  config.model = config.name = ModelNameFor("KV0022");
  config.big_object_bytes = 0;
  StartLinks(config);
  WriteLinkSettings({});
  ASSERT_EQ(api_.Init(&handle_, &CameraLoss::Callback, this), 0);
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30));
  services_ = Create<IKorvaneLR>(kObjectCameraServices);
  ASSERT_NE(services_, nullptr);
  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraClosed) == 1; }, 30));
  ASSERT_TRUE(probe_.valid());
  probe_.wait();
  EXPECT_TRUE(freeDuringEvent_);
  services_->release();
  services_ = nullptr;
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraLoss, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
