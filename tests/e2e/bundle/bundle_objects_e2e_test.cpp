// The bundle's interface objects and its condition read through the whole chain, on both links:
// the host's calls reach the simulated camera's properties.
#include <cstring>

#include "access/korvanelr_objects.h"
#include "bundle_host.h"

namespace {

// The fixture opens the camera before each test, so a test starts with a live handle and only has
// to create, use and release its objects.
class BundleObjects : public OpenBundleTest {
 protected:
  void SetUp() override {
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = config.name = ModelNameFor("KV0022");
    Open(config);
  }
};

TEST_P(BundleObjects, ForwardingAndConditionReachTheCamerasValues) {
  ASSERT_TRUE(camera_->set_property_value(0x500F, int64_t{800}));
  _CAMERA_CONDITION condition{};
  // The overall result is only compared with the no-session code; the sensitivity carries its own
  // result field, checked two lines below.
  EXPECT_NE(api_.GetCameraCondition(&handle_, &condition, false), kKLRNoSession);
  EXPECT_EQ(condition.sensitivity, 800);
  EXPECT_EQ(condition.sensitivityResult, 0);
  ZSDK_DeviceInformation info{};
  ASSERT_EQ(api_.GetDeviceInfo(&handle_, &info), 0);
  EXPECT_EQ(std::string(condition.cameraName), std::string(info.strManufacturer) + " " + info.strProductName);

  auto* f = Create<IKorvaneLR_ZSDKAPI>(kObjectSdkForwarding);
  ASSERT_NE(f, nullptr);
  long iso = 0;
  ASSERT_EQ(f->KLR_GetSensitivity(&iso), 0);
  EXPECT_EQ(iso, 800);
  ASSERT_EQ(f->KLR_SetSensitivity(1600), 0);
  EXPECT_EQ(camera_->property_value(0x500F), sim::PropValue(int64_t{1600}));
  // Eleven arguments are refused with -1.
  EXPECT_EQ(f->KLR_CapProp(0x2209, 11, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L), -1);
  EXPECT_EQ(f->release(), 0);

  auto* s = Create<IKorvaneLR>(kObjectCameraServices);
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->GetCameraHandle(), 0);
  _CAMERA_CONDITION copy{};
  s->GetCameraCondition(&copy);
  // Still 800 although the camera now holds 1600: this call copies the bundle's record, last
  // filled by the condition read above, and does not ask the camera.
  EXPECT_EQ(copy.sensitivity, 800);
  EXPECT_EQ(s->addref(), 2);
  EXPECT_EQ(s->release(), 1);
  EXPECT_EQ(s->release(), 0);

  // Type 4 gives success and a null object, so a caller has to test the pointer as well as the
  // result.
  IKorvaneLR_OBJ* none = nullptr;
  EXPECT_EQ(api_.CreateIF(handle_, 4, &none), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(api_.Exit(&handle_), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BundleObjects, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace

namespace {

TEST_P(BundleObjects, LiveViewStartedBySlotHandsOverTheCamerasFrame) {
  auto* s = Create<IKorvaneLR>(kObjectCameraServices);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->SetAppStartLiveView(false, kRunningNone), 0);
  EXPECT_TRUE(s->IsAppStartLiveView());
  ASSERT_EQ(api_.GetLiveviewData(&handle_), 0);
  EXPECT_EQ(events_.Count(kEventLiveViewFrameStored), 1);
  std::vector<unsigned char> frame(1 << 20);
  // Two bytes cannot hold the frame. The refused call writes the needed length into size and keeps
  // the frame, so the second call, with 1 MiB, can still fetch it.
  long size = 2;
  ASSERT_EQ(s->GetLiveVIewImage(frame.data(), &size), kKLRBufferTooSmall);
  ASSERT_GT(size, 2);
  const long length = size;
  size = static_cast<long>(frame.size());
  ASSERT_EQ(s->GetLiveVIewImage(frame.data(), &size), 0);  // the frame was kept
  EXPECT_EQ(size, length);
  // FF D8 is the marker that starts a JPEG.
  EXPECT_EQ(frame[0], 0xFF);
  EXPECT_EQ(frame[1], 0xD8);
  EXPECT_EQ(s->SetAppStopLiveView(kRunningNone), 0);
  EXPECT_EQ(s->release(), 0);
  EXPECT_EQ(api_.Exit(&handle_), 0);
}

}  // namespace
