// Each family's bundle on its own against simulated USB cameras of several models and product
// ids: its detection finds exactly the cameras of its own model string and product id, its
// priority-mode conversion is its own, and a reset notice expands into its own reset rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/camera_property_list.h"
#include "core/sdk_types.h"
#include "family_list.h"
#include "loaded_module.h"
#include "port/bundle.h"
#include "qln/usb_settings.h"
#include "sim/camera.h"
#include "sim/params/param_model.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "temp_dir.h"

namespace {

using PropData = CCameraPropertyList::PropData;
using OpenFn = long (*)(long, ZSDK_CameraHandle*, ZSDK_UserCallback, unsigned long);
using NotifyFn = long (*)(ZSDK_CameraHandle, const PropData*, PropData**);

struct PluggedCamera {
  std::string model;
  uint32_t productId;
  std::string serial;
};

// Each family meets one camera of its own, one of the other family's, and one of the reference
// model behind the test family's product id, so only the model string tells the last one apart.
const std::vector<PluggedCamera> kCameras = {
    {"KV0022", 703, "SERIAL-REF"},
    {"KV9100", 704, "SERIAL-TEST"},
    {"KV0022", 704, "SERIAL-MIXED"},
};

class FamilySession : public ::testing::TestWithParam<FamilyUnderTest> {
 protected:
  void SetUp() override {
    bus = std::make_unique<sim::usb::VirtualBus>(dir.file("bus"));
    ASSERT_TRUE(bus->listening());
    ::setenv("CAPDECK_USB_SIMLINK", bus->path().c_str(), 1);
    ::setenv("CAPDECK_USB_VENDOR_ID", std::to_string(qln::usb::VendorId()).c_str(), 1);
    uint32_t location = 0x14100000;
    for (const PluggedCamera& plugged : kCameras) {
      sim::CameraConfig config = sim::DefaultConfig();
      config.model = plugged.model;
      config.serial_number = plugged.serial;
      sim::params::AddParameterProperties(config, {});
      cameras.push_back(std::make_unique<sim::Camera>(config));
      sim::usb::Identity identity = sim::usb::DefaultIdentity(*cameras.back());
      identity.product_id = plugged.productId;
      identity.location_id = location += 0x10000;
      bus->attach(sim::usb::MakeUsbCamera(*cameras.back(), identity));
    }
    const FamilyUnderTest& family = GetParam();
    const std::string name = family.descriptor.moduleName;
    bundle = port::Bundle::Create(family.resources + "/" + name + ".bundle");
    ASSERT_NE(bundle, nullptr);
    module = std::make_unique<LoadedModule>(name, family.resources);
    ASSERT_TRUE(module->loaded()) << dlerror();
    ASSERT_EQ(Fn<long (*)(void*)>("SDK_Init")(bundle.get()), 0);
  }

  void TearDown() override {
    if (module && module->loaded()) Fn<long (*)()>("SDK_Exit")();
    module.reset();
    bus.reset();
  }

  template <class F>
  F Fn(const char* name) {
    F fn = module->function<F>(name);
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  // The camera this family should find: its model string behind its product id.
  sim::Camera& OwnCamera() {
    const core::FamilyTables& tables = GetParam().descriptor.tables;
    for (size_t i = 0; i < kCameras.size(); ++i)
      if (kCameras[i].model == tables.modelString && kCameras[i].productId == tables.usbProductId) return *cameras[i];
    ADD_FAILURE() << "no camera for " << tables.modelString;
    return *cameras[0];
  }

  ZSDK_CameraHandle DetectAndOpen() {
    long count = 0;
    EXPECT_EQ(Fn<long (*)(long, long*)>("SDK_Detect")(0, &count), 0);
    EXPECT_EQ(count, 1);
    char serial[256] = {};
    EXPECT_EQ(Fn<long (*)(long, char*)>("SDK_GetSerialNo")(0, serial), 0);
    EXPECT_EQ(serial, OwnCamera().config().serial_number);
    ZSDK_CameraHandle h = nullptr;
    EXPECT_EQ(Fn<OpenFn>("SDK_Open")(0, &h, nullptr, 0), 0);
    return h;
  }

  TempDir dir;
  std::unique_ptr<sim::usb::VirtualBus> bus;
  std::vector<std::unique_ptr<sim::Camera>> cameras;
  std::unique_ptr<port::Bundle> bundle;
  std::unique_ptr<LoadedModule> module;
};

TEST_P(FamilySession, FindsItsOwnModelAndConvertsWithItsOwnRows) {
  ZSDK_CameraHandle h = DetectAndOpen();
  ASSERT_NE(h, nullptr);
  // Priority mode 1 goes out as the family's own conversion row says (the test family's swaps 1
  // and 2).
  int expected = 0;
  for (const auto& row : GetParam().descriptor.tables.convertRows)
    if (row.apiNumber == 0x1037 && row.kind == 0) CCommonAPI::GetDevValueFromParamConvTable(row.table, row.rows, 1, expected);
  ASSERT_NE(expected, 0);
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle, long)>("SDK_SetPriorityMode")(h, 1), 0);
  EXPECT_EQ(std::get<int64_t>(*OwnCamera().property_value(0xD207)), expected);
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(h), 0);
}

TEST_P(FamilySession, ResetNoticeExpandsIntoTheFamilysRows) {
  ZSDK_CameraHandle h = DetectAndOpen();
  ASSERT_NE(h, nullptr);
  const core::FamilyTables& tables = GetParam().descriptor.tables;
  struct Notice {
    int32_t value;
    std::span<const CCameraPropertyList::PropList> rows;
  };
  for (const Notice& notice : {Notice{5, tables.setupReset}, Notice{4, tables.menuReset}}) {
    // Rows the camera refuses are left out; strings are listed without a read.
    std::vector<uint16_t> expected;
    for (const auto& row : notice.rows)
      if (row.type == QLN_PTP_DATA_TYPE_STRING || OwnCamera().property_value(row.code)) expected.push_back(row.code);
    const PropData data{0xD17F, notice.value, 0};
    PropData* out = nullptr;
    EXPECT_EQ(Fn<NotifyFn>("ZSDK_PropChangedNotify")(h, &data, &out), 0);
    ASSERT_NE(out, nullptr);
    std::vector<uint16_t> listed;
    for (const PropData* entry = out; entry->code != 0; ++entry) listed.push_back(entry->code);
    EXPECT_EQ(listed, expected) << "reset " << notice.value;
    Fn<NotifyFn>("ZSDK_PropChangedNotify")(nullptr, nullptr, &out);
  }
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(h), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilySession, ::testing::ValuesIn(FamiliesUnderTest()),
                         [](const auto& info) { return FamilyName(info.param); });

}  // namespace
