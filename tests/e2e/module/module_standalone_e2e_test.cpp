// The session functions of block 0x10xx as a program that uses the module by itself calls them:
// start, detect the simulated camera on the simulated USB bus, open, work, close, end; and what
// serves only such an instance: the families' error maps and error-status steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

// The family under test: its module, the model its cameras report and the product id its
// detection asks the USB library for.
struct Family {
  const char* module;
  const char* model;
  uint32_t productId;
};
constexpr Family kReference{"KV0022API", "KV0022", 703};

class StandaloneModule : public ::testing::Test {
 protected:
  virtual Family Under() const { return kReference; }

  void SetUp() override {
    bus = std::make_unique<sim::usb::VirtualBus>(dir.file("bus"));
    ASSERT_TRUE(bus->listening());
    ::setenv("CAPDECK_USB_SIMLINK", bus->path().c_str(), 1);
    ::setenv("CAPDECK_USB_VENDOR_ID", std::to_string(qln::usb::VendorId()).c_str(), 1);
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = Under().model;
    sim::params::AddParameterProperties(config, {});
    camera = std::make_unique<sim::Camera>(config);
    bundle = port::Bundle::Create(std::string(CAPDECK_RESOURCES) + "/" + Under().module + ".bundle");
    ASSERT_NE(bundle, nullptr);
    module = std::make_unique<LoadedModule>(Under().module);
    ASSERT_TRUE(module->loaded()) << dlerror();
  }

  void TearDown() override {
    if (module && module->loaded()) Fn<long (*)()>("SDK_Exit")();
    module.reset();
    bus.reset();
  }

  void Attach() {
    sim::usb::Identity identity = sim::usb::DefaultIdentity(*camera);
    identity.product_id = Under().productId;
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

// ---- what serves only an instance the module set up itself ----

class StandaloneFamily : public StandaloneModule, public ::testing::WithParamInterface<Family> {
 protected:
  Family Under() const override { return GetParam(); }

  ZSDK_CameraHandle Open() {
    Attach();
    EXPECT_EQ(Init(), 0);
    long count = 0;
    EXPECT_EQ(Fn<long (*)(long, long*)>("SDK_Detect")(0, &count), 0);
    EXPECT_EQ(count, 1);
    ZSDK_CameraHandle h = nullptr;
    using OpenFn = long (*)(long, ZSDK_CameraHandle*, ZSDK_UserCallback, unsigned long);
    EXPECT_EQ(Fn<OpenFn>("SDK_Open")(0, &h, nullptr, 0), 0);
    camera->with_state([](sim::CameraState& state) {
      if (!state.properties.find(kErrorStatus))
        state.properties.add(sim::PropertyModel::Integer(kErrorStatus, sim::ptp::DataType::UInt16, true, 0));
    });
    camera->clear_journal();
    return h;
  }
  // The camera refuses writes of a property with a response code, setting its error status first.
  void Refuse(uint16_t code, uint16_t response, int64_t status) {
    sim::PropertyBehaviour refuse;
    refuse.on_set = [response, status](sim::CameraState& state, sim::PropertyModel&, sim::PropValue&) {
      if (sim::PropertyModel* p = state.properties.find(kErrorStatus); p && status != 0) p->current = status;
      return response;
    };
    camera->set_property_behaviour(code, refuse);
  }
  std::vector<std::pair<uint16_t, int64_t>> Writes() {
    std::vector<std::pair<uint16_t, int64_t>> writes;
    for (const sim::JournalEntry& e : camera->journal())
      if (e.kind == sim::JournalEntry::Kind::Write && std::holds_alternative<int64_t>(e.value))
        writes.emplace_back(e.code, std::get<int64_t>(e.value));
    return writes;
  }

  static constexpr uint16_t kErrorStatus = 0xD21C;
  static constexpr uint16_t kPriority = 0xD207;
};

// Families and the public numbers of a write the camera refuses with vendor responses 0xA001 and
// 0xA002. A response the family's map has stays an error the camera explains (its status 3 gives
// 0x1005); one it lacks is an unknown transport error (25, public 0x2001), which also fails the
// session.
struct VendorCase {
  Family family;
  long a001, a002;
};

class StandaloneErrorMap : public StandaloneFamily {};

TEST_P(StandaloneErrorMap, VendorResponsesByTheFamilysMap) {
  static const VendorCase kCases[] = {
      {kReference, 0x1005, 0x1005},
      {{"KV0000API", "KV0000", 600}, 0x1005, 0x2001},
      {{"KV0001API", "Arven", 601}, 0x2001, 0x2001},
  };
  const VendorCase* c = nullptr;
  for (const VendorCase& row : kCases)
    if (std::string(row.family.module) == GetParam().module) c = &row;
  ASSERT_NE(c, nullptr);
  const ZSDK_CameraHandle h = Open();
  ASSERT_NE(h, nullptr);
  for (auto [response, expected] : {std::pair<uint16_t, long>{0xA001, c->a001}, {0xA002, c->a002}}) {
    SCOPED_TRACE(response);
    Refuse(kPriority, response, 3);
    EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 2), -1);
    EXPECT_EQ(LastError(h), std::make_pair(0x1037L, expected));
  }
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(h), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, StandaloneErrorMap,
                         ::testing::Values(kReference, Family{"KV0000API", "KV0000", 600},
                                           Family{"KV0001API", "Arven", 601}),
                         [](const auto& info) { return std::string(info.param.module); });

// KV0016, KV0017 and the older families clear the camera's error status before every call (not
// the close), where the others clear it after a recorded error; a refused clear stops nothing but
// a lost link.
class StandaloneErrorStatus : public StandaloneFamily {
 protected:
  bool ClearsBefore() const {
    const std::string module = GetParam().module;
    return module == "KV0016API" || module == "KV0017API" || module == "KV0001API";
  }
};

TEST_P(StandaloneErrorStatus, ClearedBeforeEveryCallOrAfterAnError) {
  const ZSDK_CameraHandle h = Open();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(camera->set_property_value(kErrorStatus, int64_t{4}));
  EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 2), 0);
  using Writes_ = std::vector<std::pair<uint16_t, int64_t>>;
  EXPECT_EQ(Writes(), (ClearsBefore() ? Writes_{{kErrorStatus, 0}, {kPriority, 2}} : Writes_{{kPriority, 2}}));

  // A failure the camera explains: its status gives the number, and stays until the next call.
  Refuse(kPriority, 0xA00A, 3);  // a vendor response every family's map has
  EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 1), -1);
  EXPECT_EQ(LastError(h), std::make_pair(0x1037L, 0x1005L));
  EXPECT_EQ(SimInt(kErrorStatus), ClearsBefore() ? 3 : 0);

  // The camera refuses the status write itself: the call goes on.
  camera->set_property_behaviour(kPriority, {});
  Refuse(kErrorStatus, 0x2019, 0);
  camera->clear_journal();
  long mode = 0;
  EXPECT_EQ(Fn<GetFn>("SDK_GetPriorityMode")(h, &mode), 0);
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(h), 0);
}

// A clear that the camera answers with a response no map knows is a lost link (SDK error 25,
// public 0x2001): a family that clears before every call stops there, before its own work.
TEST_P(StandaloneErrorStatus, LostLinkOnTheClearStopsTheCall) {
  const ZSDK_CameraHandle h = Open();
  ASSERT_NE(h, nullptr);
  const int64_t before = SimInt(kPriority);
  Refuse(kErrorStatus, 0xA0FF, 0);
  camera->clear_journal();
  if (ClearsBefore()) {
    EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 2), -1);
    EXPECT_EQ(LastError(h), std::make_pair(0x1037L, 0x2001L));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(SimInt(kPriority), before);
  } else {
    EXPECT_EQ(Fn<SetFn>("SDK_SetPriorityMode")(h, 2), 0);
    EXPECT_EQ(Writes(), (std::vector<std::pair<uint16_t, int64_t>>{{kPriority, 2}}));
  }
  EXPECT_EQ(Fn<long (*)(ZSDK_CameraHandle)>("SDK_Close")(h), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, StandaloneErrorStatus,
                         ::testing::Values(kReference, Family{"KV0014API", "Isken", 614},
                                           Family{"KV0016API", "Miskel", 616}, Family{"KV0017API", "Hovra", 617},
                                           Family{"KV0001API", "Arven", 601}),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
