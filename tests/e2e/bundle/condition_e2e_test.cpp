// GetCameraCondition over the whole chain, on both links: with the camera gone the host is handed
// the cleared record and "no camera"; while the host gets the properties in bulk only the camera's
// name is copied and the camera is not asked.
#include <cstring>

#include "access/korvanelr_objects.h"
#include "bundle_host.h"

namespace {

constexpr unsigned char kFill = 0x5A;

class BundleCondition : public OpenBundleTest {
 protected:
  void SetUp() override {
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = config.name = ModelNameFor("KV0022");
    Open(config);
    ASSERT_TRUE(camera_->set_property_value(0x500F, int64_t{800}));
    _CAMERA_CONDITION first{};
    // Not every value is offered by this camera, so only the sensitivity's read is asked to succeed.
    ASSERT_NE(api_.GetCameraCondition(&handle_, &first, false), kKLRNoSession);
    ASSERT_EQ(first.sensitivityResult, 0);
    ASSERT_EQ(first.sensitivity, 800);
    ZSDK_DeviceInformation info{};
    ASSERT_EQ(api_.GetDeviceInfo(&handle_, &info), 0);
    name_ = std::string(info.strManufacturer) + " " + info.strProductName;
    ASSERT_EQ(std::string(first.cameraName), name_);
  }
  static _CAMERA_CONDITION Filled() {
    _CAMERA_CONDITION out;
    std::memset(&out, kFill, sizeof out);
    return out;
  }
  std::string name_;
};

TEST_P(BundleCondition, NoCameraHandsOverTheClearedRecord) {
  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraClosed) == 1; }, 30));
  const _CAMERA_CONDITION cleared{};
  _CAMERA_CONDITION out = Filled();
  int result = 0;
  // The connection thread clears the record when it next looks for a camera.
  ASSERT_TRUE(WaitUntil([&] {
    out = Filled();
    result = api_.GetCameraCondition(&handle_, &out, false);
    return std::memcmp(&out, &cleared, sizeof out) == 0;
  }, 30));
  EXPECT_EQ(result, kKLRNoSession);
  EXPECT_EQ(api_.Exit(&handle_), 0);
}

TEST_P(BundleCondition, BulkGettingCopiesTheNameOnly) {
  auto* s = Create<IKorvaneLR>(kObjectCameraServices);
  ASSERT_NE(s, nullptr);
  s->SetBulkGettingProperties(true);
  EXPECT_TRUE(s->GetBulkGettingProperties());
  ASSERT_TRUE(camera_->set_property_value(0x500F, int64_t{1600}));
  _CAMERA_CONDITION out = Filled();
  EXPECT_EQ(api_.GetCameraCondition(&handle_, &out, false), kKLRSuccess);
  EXPECT_EQ(std::string(out.cameraName), name_);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&out);
  for (std::size_t i = sizeof out.cameraName; i < sizeof out; ++i) ASSERT_EQ(bytes[i], kFill) << i;
  // The camera was not read: the bundle's record still holds the earlier value.
  _CAMERA_CONDITION kept{};
  s->GetCameraCondition(&kept);
  EXPECT_EQ(kept.sensitivity, 800);

  s->SetBulkGettingProperties(false);
  EXPECT_NE(api_.GetCameraCondition(&handle_, &out, false), kKLRNoSession);
  EXPECT_EQ(out.sensitivity, 1600);
  EXPECT_EQ(s->release(), 0);
  EXPECT_EQ(api_.Exit(&handle_), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BundleCondition, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
