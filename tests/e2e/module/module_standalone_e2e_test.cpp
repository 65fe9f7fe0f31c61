// The session functions of block 0x10xx as a program that uses the module by itself calls them:
// start, detect the simulated camera on the simulated USB bus, open, work, close, end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/sdk_property.h"
#include "core/sdk_types.h"
#include "loaded_module.h"
#include "params/device_information.h"
#include "port/bundle.h"
#include "qln/usb_settings.h"
#include "sim/camera.h"
#include "sim/params/param_model.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "temp_dir.h"

namespace {

// The product id the family's detection asks the USB library for.
constexpr uint32_t kFamilyProductId = 703;

class StandaloneModule : public ::testing::Test {
 protected:
  void SetUp() override {
    bus = std::make_unique<sim::usb::VirtualBus>(dir.file("bus"));
    ASSERT_TRUE(bus->listening());
    ::setenv("CAPDECK_USB_SIMLINK", bus->path().c_str(), 1);
    ::setenv("CAPDECK_USB_VENDOR_ID", std::to_string(qln::usb::VendorId()).c_str(), 1);
    sim::CameraConfig config = sim::DefaultConfig();
    sim::params::AddParameterProperties(config, {});
    camera = std::make_unique<sim::Camera>(config);
    bundle = port::Bundle::Create(std::string(CAPDECK_RESOURCES) + "/KV0022API.bundle");
    ASSERT_NE(bundle, nullptr);
    module = std::make_unique<LoadedModule>("KV0022API");
    ASSERT_TRUE(module->loaded()) << dlerror();
  }

  void TearDown() override {
    if (module && module->loaded()) Fn<long (*)()>("SDK_Exit")();
    module.reset();
    bus.reset();
  }

  void Attach() {
    sim::usb::Identity identity = sim::usb::DefaultIdentity(*camera);
    identity.product_id = kFamilyProductId;
    bus->attach(sim::usb::MakeUsbCamera(*camera, identity));
  }

  template <class F>
  F Fn(const char* name) {
    F fn = module->function<F>(name);
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  long Init() { return Fn<long (*)(void*)>("SDK_Init")(bundle.get()); }
  std::pair<long, long> LastError(ZSDK_CameraHandle h) {
    long api = 0, error = 0;
    Fn<long (*)(ZSDK_CameraHandle, long*, long*)>("SDK_GetErrorNumber")(h, &api, &error);
    return {api, error};
  }
  int64_t SimInt(uint16_t code) { return std::get<int64_t>(*camera->property_value(code)); }
  std::string SimText(uint16_t code) { return std::get<std::string>(*camera->property_value(code)); }

  TempDir dir;
  std::unique_ptr<sim::usb::VirtualBus> bus;
  std::unique_ptr<sim::Camera> camera;
  std::unique_ptr<port::Bundle> bundle;
  std::unique_ptr<LoadedModule> module;
};

using GetFn = long (*)(ZSDK_CameraHandle, long*);
using SetFn = long (*)(ZSDK_CameraHandle, long);
using TextFn = long (*)(ZSDK_CameraHandle, const char*);

TEST_F(StandaloneModule, StartWithoutACameraKeepsOneInstanceAndOpenFindsNothing) {
  ASSERT_EQ(Init(), 0);
  long count = -1;
  EXPECT_EQ(Fn<long (*)(long, long*)>("SDK_Detect")(0, &count), 0);
  EXPECT_EQ(count, 0);
  ZSDK_CameraHandle h = nullptr;
  using OpenFn = long (*)(long, ZSDK_CameraHandle*, ZSDK_UserCallback, unsigned long);
  EXPECT_EQ(Fn<OpenFn>("SDK_Open")(0, &h, nullptr, 0), -1);  // index 0 of no detected cameras
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(LastError(nullptr).first, 0x1021);
}

// The family's detection reads each camera's model before any session is open.
TEST_F(StandaloneModule, SessionFromStartToEnd) {
  Attach();
  ASSERT_EQ(Init(), 0);
  long count = 0;
  ASSERT_EQ(Fn<long (*)(long, long*)>("SDK_Detect")(0, &count), 0);
  ASSERT_EQ(count, 1);

  char serial[256] = {};
  EXPECT_EQ(Fn<long (*)(long, char*)>("SDK_GetSerialNo")(0, serial), 0);
  EXPECT_STREQ(serial, camera->config().serial_number.c_str());
  char version[256] = {};
  EXPECT_EQ(Fn<long (*)(char*)>("SDK_GetVersionString")(version), 0);
  EXPECT_EQ(std::string(version).rfind("Shooting SDK ", 0), 0u) << version;

  ZSDK_CameraHandle h = nullptr;
  using OpenFn = long (*)(long, ZSDK_CameraHandle*, ZSDK_UserCallback, unsigned long);
  EXPECT_EQ(Fn<OpenFn>("SDK_Open")(1, &h, nullptr, 0), -1);  // index equal to the number detected
  EXPECT_EQ(LastError(nullptr), std::make_pair(0x1021L, 0x1002L));  // SDK error 4, as its public number
  ASSERT_EQ(Fn<OpenFn>("SDK_Open")(0, &h, nullptr, 0), 0);
  ASSERT_NE(h, nullptr);

  ZSDK_DeviceInformation info{};
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle, ZSDK_DeviceInformation*)>("SDK_GetDeviceInfo")(h, &info), 0);
  EXPECT_STRNE(info.strProductName, "");

  EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 2), 0);
  EXPECT_EQ(SimInt(0xD207), 2);
  long mode = 0;
  EXPECT_EQ(Fn<GetFn>("SDK_GetPriorityMode")(h, &mode), 0);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 3), -1);
  EXPECT_EQ(LastError(h).first, 0x1037);

  EXPECT_EQ(Fn<SetFn>("SDK_SetStandbyMode")(h, 1), 0);
  EXPECT_EQ(SimInt(0xD176), 1);
  EXPECT_EQ(Fn<GetFn>("SDK_GetStandbyMode")(h, &mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(Fn<SetFn>("SDK_SetStandbyMode")(h, 3), -1);
  // The two getters refuse a null pointer with different errors; both are recorded.
  EXPECT_EQ(Fn<GetFn>("SDK_GetStandbyMode")(h, nullptr), -1);
  EXPECT_EQ(LastError(h).first, 0x1040);
  EXPECT_EQ(Fn<GetFn>("SDK_GetPriorityMode")(h, nullptr), -1);
  EXPECT_EQ(LastError(h).first, 0x1038);

  EXPECT_EQ(Fn<TextFn>("SDK_WriteDeviceName")(h, "SIXTEEN-CHARS-OK"), 0);
  EXPECT_EQ(SimText(0xD20B), "SIXTEEN-CHARS-OK");
  EXPECT_EQ(Fn<TextFn>("SDK_WriteDeviceName")(h, "SEVENTEEN-CHARS-X"), -1);
  EXPECT_EQ(SimText(0xD20B), "SIXTEEN-CHARS-OK");
  EXPECT_EQ(Fn<TextFn>("SDK_WriteDeviceName")(h, nullptr), 0);
  EXPECT_EQ(SimText(0xD20B), "");

  SDK_CHANGEDPROPERTY block{};
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle, SDK_CHANGEDPROPERTY*)>("SDK_GetChangedProperty")(h, &block), 0);
  EXPECT_EQ(Fn<long (*)(long)>("SDK_SetShootingTimeout")(20), 0);

  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(h), 0);
  // The instance is free again: a second open succeeds.
  ZSDK_CameraHandle again = nullptr;
  ASSERT_EQ(Fn<OpenFn>("SDK_Open")(0, &again, nullptr, 0), 0);
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(again), 0);
  EXPECT_EQ(Fn<long (*)()>("SDK_Exit")(), 0);
}

}  // namespace
