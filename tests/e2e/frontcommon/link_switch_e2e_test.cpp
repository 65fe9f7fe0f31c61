// One camera reached on USB and on the network at once, opened on one link and then the other as
// the application's connection switch does: each link holds a session of its own, so the camera
// opens on USB again after its network connection ended, and its properties read there.
#include "front_camera_fixture.h"

namespace {

constexpr uint16_t kDriveMode = 0xD201;  // one of the fixture camera's integers
constexpr long kUInt16 = 4;
constexpr long kUsbType = 0x01;
constexpr long kNetworkType = 0x20;

class LinkSwitch : public FrontCameraFixture<Link> {
 protected:
  Link TheLink() const override { return Link::Network; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    // The same camera on the simulated USB bus too, found once the front starts.
    bus_ = std::make_unique<sim::usb::VirtualBus>((app_->Root() / "usb-bus").string());
    ASSERT_TRUE(bus_->listening());
    ::setenv("CAPDECK_USB_SIMLINK", bus_->path().c_str(), 1);
    usb_device_ = sim::usb::MakeUsbCamera(*camera_);
    bus_->attach(usb_device_);
    BindExport(getValue_, "ZSDK_GetPropertyValue");
    ASSERT_TRUE(camera_->set_property_value(kDriveMode, int64_t{3}));
    ASSERT_EQ(api_.Init(nullptr), 0);
  }

  // The camera detected on one link and opened there; null when either fails.
  Handle OpenOn(Link link) {
    long count = 0;
    for (int pass = 0; pass < kNetworkDetectPasses && count == 0; ++pass) {
      if (link == Link::Usb)
        EXPECT_EQ(api_.Detect(kUsbType, nullptr, nullptr, &count), 0);
      else
        EXPECT_EQ(api_.Detect(kNetworkType, const_cast<char*>("127.0.0.1"), nullptr, &count), 0);
    }
    EXPECT_EQ(count, 1);
    Handle h = nullptr;
    EXPECT_EQ(api_.Open(0, &h, nullptr, 0), 0) << LastError(api_);
    return h;
  }

  long DriveMode(Handle h) {
    long value = -1;
    EXPECT_EQ(getValue_(h, kDriveMode, kUInt16, &value), 0) << LastError(api_, h);
    return value;
  }

  long (*getValue_)(Handle, long, long, void*) = nullptr;
};

TEST_F(LinkSwitch, TheCameraOpensOnUsbAgainAfterItsNetworkConnectionEnded) {
  Handle h = OpenOn(Link::Usb);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(DriveMode(h), 3);
  ASSERT_EQ(api_.Close(h), 0);

  h = OpenOn(Link::Network);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(DriveMode(h), 3);
  ASSERT_EQ(api_.Close(h), 0);
  // The network connection's end leaves the USB link's session, which its host still holds.
  h = OpenOn(Link::Usb);
  ASSERT_NE(h, nullptr);
  handle_ = h;
  EXPECT_EQ(DriveMode(h), 3);
}

}  // namespace
