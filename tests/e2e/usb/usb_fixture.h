#pragma once
// QLNPTP.dylib loaded by path, finding the simulated camera on the simulated USB bus that the test
// serves on a private socket ($CAPDECK_USB_SIMLINK).
#include <stdlib.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qln/usb_settings.h"
#include "qln_library.h"
#include "sim/camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "temp_dir.h"

namespace qln_test {

inline constexpr uint32_t kUsbTimeout = 5000;  // passed where the interface asks; the library ignores it

class UsbCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus = std::make_unique<sim::usb::VirtualBus>(dir.file("bus"));
    ASSERT_TRUE(bus->listening());
    ::setenv("CAPDECK_USB_SIMLINK", bus->path().c_str(), 1);
    camera = std::make_unique<sim::Camera>();
    device = sim::usb::MakeUsbCamera(*camera);
    attachment = bus->attach(device);
    lib = std::make_unique<QlnLibrary>(std::string(CAPDECK_RESOURCES) + "/QLNPTP.dylib");
    ASSERT_TRUE(lib->loaded()) << lib->error();
  }

  void TearDown() override {
    if (lib && lib->loaded()) lib->QLN_Exit();
    lib.reset();
    bus.reset();
  }

  // An enumeration request for the maker's cameras.
  static _QLN_WIFI_ENUM VendorRequest() {
    _QLN_WIFI_ENUM r{};
    r.usbFilterFlags = QLN_USB_FILTER_VENDOR;
    r.usbVendorId = qln::usb::VendorId();
    return r;
  }

  // QLN_Init and an enumeration: the first camera's handle.
  const void* InitAndFind() {
    if (lib->QLN_Init(nullptr) != 0) return nullptr;
    _QLN_WIFI_ENUM request = VendorRequest();
    const void* devices[4] = {};
    if (lib->QLN_EnumDevice(&request, sizeof request, devices, 4) < 1) return nullptr;
    return devices[0];
  }

  // A listed camera with its PTP session open.
  const void* OpenSession(const void* handle) {
    const void* session = lib->QLN_Open(handle);
    if (session && lib->QLN_PTP_OpenSession(session, kUsbTimeout) != 0) return nullptr;
    return session;
  }

  // Plugs the same camera in again under a new device.
  void Reattach() {
    device = sim::usb::MakeUsbCamera(*camera);
    attachment = bus->attach(device);
  }

  TempDir dir;
  std::unique_ptr<sim::usb::VirtualBus> bus;
  std::unique_ptr<sim::Camera> camera;
  std::shared_ptr<sim::usb::UsbPtpDevice> device;
  uint32_t attachment = 0;
  std::unique_ptr<QlnLibrary> lib;
};

}  // namespace qln_test
