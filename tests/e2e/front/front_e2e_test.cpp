// ZAMOAPI.bundle end to end against the simulated camera: initialisation, detection and append on
// the network by address, opening by both device texts, the module chosen from ZSDK.DAT and
// loaded, routing by API code with its errors, the camera-in-use guard, close, power-off, exit.
// The module is a test double of KV0022API (a separately built deliverable).
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include "front_app.h"
#include "datafile/model_list.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "sim_fixture.h"  // the simulator front ends and FreePort, shared with the transport's tests
#include "test_module_calls.h"

namespace {

#pragma pack(push, 1)
struct DetectedCamera {
  char productName[256];
  char serialNumber[256];
  char ipAddress[256];
  char framework[256];
  uint8_t valid;
};
#pragma pack(pop)
static_assert(sizeof(DetectedCamera) == 1025);


// The reported model name the model list pairs with a module.
std::string ModelNameFor(const std::string& module) {
  std::ifstream in(CAPDECK_ZSDK_MODEL_LIST);
  std::stringstream text;
  text << in.rdbuf();
  auto pairs = zsdkdat::ParseModelList(text.str(), nullptr);
  if (pairs) {
    for (const auto& p : *pairs)
      if (p.module_name == module) return p.reported_name;
  }
  return {};
}

char* Text(const char* s) { return const_cast<char*>(s); }

class FrontEndToEnd : public ::testing::Test {
 protected:
  void StartCamera(const std::string& name) {
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
    // A port nobody answers on, until the discovery responder has bound its own.
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(qln_test::FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(qln_test::FreePort(SOCK_STREAM)).c_str(), 1);
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = name;
    config.name = name;
    config.big_object_bytes = 0;
    // The properties the front writes on open and power-off and reads after a failure.
    config.properties.push_back(sim::PropertyModel::Integer(0xD040, sim::ptp::DataType::UInt32, true, 0));
    config.properties.push_back(sim::PropertyModel::Integer(0xD17B, sim::ptp::DataType::UInt16, true, 0));
    config.properties.push_back(sim::PropertyModel::Integer(0xD21C, sim::ptp::DataType::UInt16, true, 0));
    // Properties the generic access reads and writes, and a bulk list whose count claims one
    // record more than it holds.
    config.properties.push_back(
        sim::PropertyModel::Integer(0xD2F0, sim::ptp::DataType::UInt16, true, 100).Range(int64_t{100}, int64_t{400}, int64_t{50}));
    config.properties.push_back(sim::PropertyModel::Integer(0xD2F1, sim::ptp::DataType::UInt16, true, 1)
                                    .Enumeration({int64_t{1}, int64_t{5}, int64_t{9}}));
    config.properties.push_back(sim::PropertyModel::Text(0xD2F2, true, "hello"));
    // A text list longer than a module's 100 texts, and a UINT32 list holding all ones.
    std::vector<sim::PropValue> texts;
    for (int i = 0; i < 150; ++i) texts.emplace_back(std::to_string(i) + ",5");
    config.properties.push_back(sim::PropertyModel::Text(0xD2F3, true, "0,5").Enumeration(texts));
    config.properties.push_back(sim::PropertyModel::Integer(0xD2F4, sim::ptp::DataType::UInt32, true, 1)
                                    .Enumeration({int64_t{1}, int64_t{0xFFFFFFFF}}));
    // Sharpness, served by the real module's rows.
    config.properties.push_back(
        sim::PropertyModel::Integer(0x5015, sim::ptp::DataType::Int16, true, 0).Range(int64_t{-4}, int64_t{4}, int64_t{1}));
    config.properties.push_back(sim::PropertyModel::Raw(
        0xD235, true, {3, 0, 2, 0, 0, 0, 0x07, 0x50, 0x20, 0x03, 4, 0, 0, 0, 0x0D, 0x50, 1, 2, 3, 4, 9, 0, 0, 0}));
    camera_ = std::make_unique<sim::Camera>(config);
    sim::PtpIpSettings ptpip;
    ptpip.port = 0;
    server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
    ASSERT_TRUE(server_->start()) << server_->error();
    ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server_->port()).c_str(), 1);
    discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::FreePortDiscoverySettings());
    ASSERT_TRUE(discovery_->start()) << discovery_->error();
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port()).c_str(), 1);
  }

  // The same camera plugged into the simulated USB bus, which the USB transport finds through
  // $CAPDECK_USB_SIMLINK. Call after StartFront's folder exists and before ZSDK_Init.
  void PlugIntoUsb() {
    bus_ = std::make_unique<sim::usb::VirtualBus>((app_->Root() / "usb-bus").string());
    ASSERT_TRUE(bus_->listening());
    ::setenv("CAPDECK_USB_SIMLINK", bus_->path().c_str(), 1);
    usb_device_ = sim::usb::MakeUsbCamera(*camera_);
    bus_->attach(usb_device_);
  }

  void StartFront(bool withModule, bool usb = false) {
    app_ = std::make_unique<FrontApp>(std::vector<std::string>{"ZAMOAPI.bundle", "QLNPTP.dylib", "QLNPTPIP.dylib",
                                                               "ZSDK.DAT"});
    if (withModule) app_->Link(fs::path(FRONT_E2E_RESOURCES) / "KV0022API.bundle", "KV0022API.bundle");
    if (usb) PlugIntoUsb();
    ASSERT_TRUE(app_->Load(api_));
    ASSERT_EQ(api_.Init(nullptr), 0);
  }

  // The network camera found by its address and opened by index; null on failure.
  Handle DetectAndOpenOverTheNetwork() {
    long count = 0;
    Handle h = nullptr;
    if (api_.Detect(0x20, Text("127.0.0.1"), nullptr, &count) != 0 || count != 1) return nullptr;
    EXPECT_EQ(api_.Open(0, &h, nullptr, 0), 0) << LastError(api_);
    return h;
  }

  // The network camera found and opened by its address; option receives the module's name.
  Handle DetectAndOpenByAddress(char* option) {
    long count = 0, mode = 0;
    Handle h = nullptr;
    if (api_.Detect(0x20, Text("127.0.0.1"), nullptr, &count) != 0 || count != 1) return nullptr;
    EXPECT_EQ(api_.OpenEx(Text("V4IP:127.0.0.1"), &h, &mode, option), 0) << LastError(api_);
    return h;
  }

  // The test module as the front loaded it (the same file is the same loaded object). The test
  // keeps its own reference, so the records outlive the front's unloading of the module.
  TestModuleCalls* ModuleCalls() {
    const fs::path exe = app_->Resources() / "KV0022API.bundle" / "Contents" / "MacOS" / "KV0022API";
    module_ = ::dlopen(exe.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!module_) return nullptr;
    auto calls = reinterpret_cast<TestModuleCalls* (*)()>(::dlsym(module_, "TESTMODULE_Calls"));
    return calls ? calls() : nullptr;
  }

  void TearDown() override {
    if (module_) ::dlclose(module_);
    if (app_) api_.Exit();
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
    bus_.reset();
  }

  std::unique_ptr<sim::Camera> camera_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::unique_ptr<FrontApp> app_;
  FrontApi api_{};
  void* module_ = nullptr;
  std::unique_ptr<sim::usb::VirtualBus> bus_;
  std::shared_ptr<sim::usb::UsbPtpDevice> usb_device_;
};

TEST_F(FrontEndToEnd, NetworkCameraFromDetectionToExit) {
  const std::string model = ModelNameFor("KV0022");
  ASSERT_FALSE(model.empty());
  StartCamera(model);
  StartFront(true);

  long count = 0;
  ASSERT_EQ(api_.Detect(0x20, Text("127.0.0.1"), nullptr, &count), 0);
  ASSERT_EQ(count, 1);
  DetectedCamera records[2] = {};
  count = 2;
  ASSERT_EQ(api_.Append(0x20, Text("127.0.0.1"), nullptr, &count, records), 0);
  EXPECT_EQ(count, 1);
  EXPECT_STREQ(records[0].productName, model.c_str());
  EXPECT_STREQ(records[0].serialNumber, "");
  EXPECT_STREQ(records[0].ipAddress, "127.000.000.001");
  EXPECT_TRUE(std::string(records[0].framework) == "ETHER(Ethernet)" ||
              std::string(records[0].framework) == "IP(Wi-Fi)") << records[0].framework;
  EXPECT_EQ(records[0].valid, 1);
  EXPECT_EQ(records[1].productName[0], '\0');

  Handle h = nullptr;
  long mode = -1;
  char option[256] = {};
  ASSERT_EQ(api_.OpenEx(Text("V4IP:127.0.0.1"), &h, &mode, option), 0) << LastError(api_);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(mode, 5);  // no camera-mode property, but the camera can shoot
  EXPECT_STREQ(option, "KV0022");
  EXPECT_EQ(camera_->property_value(0xD040), sim::PropValue(int64_t{1}));

  // The module got the handle and the front's own instance.
  TestModuleCalls* calls = ModuleCalls();
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(calls->inits, 1);
  EXPECT_EQ(calls->init_handle, h);
  EXPECT_NE(calls->init_instance, nullptr);

  // The camera in use is refused to a second opener, by either device text.
  Handle second = nullptr;
  EXPECT_EQ(api_.OpenEx(Text("V4IP:127.0.0.1"), &second, &mode, nullptr), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1024, 0x1001}));
  EXPECT_EQ(api_.OpenEx(Text("IDEX:0"), &second, &mode, nullptr), -1);
  EXPECT_EQ(second, nullptr);

  // Routed calls reach the module's functions with the handle and the arguments.
  long n = 3, values[3] = {};
  EXPECT_EQ(api_.CapProp(h, 0x2181, 2, &n, values), 0);
  EXPECT_STREQ(calls->last_function, "SDK_CapSharpness");
  EXPECT_EQ(calls->last_handle, h);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(values[2], 2);
  EXPECT_EQ(api_.SetProp(h, 0x2103, 1, 7L), 0);
  EXPECT_EQ(calls->last_args[0], 7);
  long sharpness = 0;
  EXPECT_EQ(api_.GetProp(h, 0x2104, 1, &sharpness), 0);
  EXPECT_EQ(sharpness, 7);
  EXPECT_EQ(api_.SetProp(h, 0x3301, 0), 0);
  EXPECT_STREQ(calls->last_function, "SDK_StartLiveView");

  // Routing errors, recorded on the camera under the entry point's API code.
  const long callsBefore = calls->calls;
  struct Case {
    const char* what;
    std::function<long()> call;
    ErrorPair error;
  } errors[] = {
      {"capability through the get entry", [&] { return api_.GetProp(h, 0x2181, 2, &n, values); }, {0x1403, 0x1014}},
      {"getter through the set entry", [&] { return api_.SetProp(h, 0x2104, 1, &n); }, {0x1402, 0x1014}},
      {"wrong argument count", [&] { return api_.CapProp(h, 0x2181, 1, &n); }, {0x1401, 0x1002}},
      {"unknown API code", [&] { return api_.GetProp(h, 0x7777, 1, &n); }, {0x1403, 0x1013}},
      {"listed but not exported", [&] { return api_.GetProp(h, 0x2999, 1, &n); }, {0x1403, 0x1013}},
  };
  for (const auto& c : errors) {
    EXPECT_EQ(c.call(), -1) << c.what;
    EXPECT_EQ(LastError(api_, h), c.error) << c.what;
  }
  EXPECT_EQ(calls->calls, callsBefore);

  char name[256], signature[256];
  long argCount = -1;
  EXPECT_EQ(api_.GetModelDependentAPIInfo(h, 0x2181, name, &argCount, signature), 0);
  EXPECT_STREQ(name, "SDK_CapSharpness");
  EXPECT_EQ(argCount, 2);
  EXPECT_STREQ(signature, "Cpp");
  EXPECT_EQ(api_.GetModelDependentAPIInfo(h, 0x7777, name, &argCount, signature), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(argCount, 0);

  EXPECT_EQ(api_.Close(h), 0);
  EXPECT_EQ(calls->exits, 1);
  EXPECT_EQ(calls->exit_handle, h);
  // The closed handle fails cleanly everywhere.
  EXPECT_EQ(api_.Close(h), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1022, 0x1003}));
  EXPECT_EQ(api_.GetProp(h, 0x2104, 1, &sharpness), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1403, 0x1002}));
  EXPECT_EQ(api_.PowerOFF(h), -1);

  // Closing released the guard: the camera opens again, by index this time, and powers off.
  Handle again = nullptr;
  ASSERT_EQ(api_.Open(0, &again, nullptr, 0), 0) << LastError(api_);
  EXPECT_EQ(calls->inits, 2);
  EXPECT_EQ(api_.PowerOFF(again), 0);
  EXPECT_EQ(camera_->property_value(0xD17B), sim::PropValue(int64_t{1}));
  EXPECT_EQ(calls->exits, 2);
  EXPECT_EQ(api_.PowerOFF(again), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1023, 0x1003}));

  EXPECT_EQ(api_.Exit(), 0);
  EXPECT_EQ(api_.Exit(), 0);
  app_.reset();
}

TEST_F(FrontEndToEnd, ACameraWithoutAModuleStaysOpenAndRefusesRouting) {
  // No pair in ZSDK.DAT, and neither the camera-mode key's module nor the fallback is installed.
  StartCamera("Unlisted Model");
  StartFront(false);
  long count = 0;
  ASSERT_EQ(api_.Detect(0x20, Text("127.0.0.1"), nullptr, &count), 0);
  ASSERT_EQ(count, 1);
  Handle h = nullptr;
  long mode = 0;
  char option[256] = "untouched";
  ASSERT_EQ(api_.OpenEx(Text("IDEX:0"), &h, &mode, option), 0) << LastError(api_);
  EXPECT_STREQ(option, "untouched");
  long n = 0;
  EXPECT_EQ(api_.CapProp(h, 0x2181, 2, &n, nullptr), -1);
  EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1401, 0x1012}));
  char name[256];
  EXPECT_EQ(api_.GetModelDependentAPIInfo(h, 0x2181, name, nullptr, nullptr), -1);
  EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1507, 0x1005}));
  // An exit while the camera is open is refused, and the table is emptied all the same.
  EXPECT_EQ(api_.Exit(), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1002, 0x1001}));
  EXPECT_EQ(api_.CapProp(h, 0x2181, 2, &n, nullptr), -1);
  // The camera was closed with the SDK: a new start finds and opens it again.
  ASSERT_EQ(api_.Init(nullptr), 0);
  ASSERT_EQ(api_.Detect(0x20, Text("127.0.0.1"), nullptr, &count), 0);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(api_.OpenEx(Text("IDEX:0"), &h, &mode, nullptr), 0) << LastError(api_);
  EXPECT_EQ(api_.Close(h), 0);
  EXPECT_EQ(api_.Exit(), 0);
  app_.reset();
}

TEST_F(FrontEndToEnd, ACameraNameMatchingNoModuleFileIsNeverLoadedFromThatName) {
  // "KV0021" is a module name; with no KV0021API.bundle the front falls back, and a camera name
  // that the data file does not list would never reach the loader at all.
  StartCamera(ModelNameFor("KV0021"));
  StartFront(true);
  char option[256] = {};
  Handle h = DetectAndOpenByAddress(option);
  ASSERT_NE(h, nullptr);
  // The camera-mode key "TetherZ" is resolved through the data file to KV0022, which is here.
  EXPECT_STREQ(option, "KV0022");
  EXPECT_EQ(api_.Close(h), 0);
}

// SDK errors outside the table's direct set take their public number from the camera's status
// property 0xD21C, which the front resets afterwards; the direct set never asks the camera.
TEST_F(FrontEndToEnd, ErrorsTheCameraExplainsComeFromItsStatus) {
  StartCamera(ModelNameFor("KV0022"));
  uint16_t refusal = 0x2002;  // General Error: SDK error 36
  sim::PropertyBehaviour refuse;
  refuse.on_set = [&refusal](sim::CameraState&, sim::PropertyModel&, sim::PropValue&) { return refusal; };
  camera_->set_property_behaviour(0xD17B, refuse);
  StartFront(true);
  Handle h = DetectAndOpenOverTheNetwork();
  ASSERT_NE(h, nullptr);

  struct Case {
    uint16_t response;
    int64_t status;
    long expected;
  } cases[] = {
      {0x2002, 3, 0x1005},   // the camera says busy
      {0x2002, 11, 0x9100},  // a status the table does not know
      {0x2019, 7, 0x1006},   // Device Busy maps directly, whatever the status
      {0x200C, 3, 0x1009},   // Store Full maps directly
  };
  for (const auto& c : cases) {
    refusal = c.response;
    ASSERT_TRUE(camera_->set_property_value(0xD21C, sim::PropValue(c.status)));
    EXPECT_EQ(api_.PowerOFF(h), -1);
    EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1023, c.expected})) << std::hex << c.response;
    EXPECT_EQ(camera_->property_value(0xD21C), sim::PropValue(int64_t{0})) << std::hex << c.response;
  }
  // The handle's record is the camera's own; the process-wide one is untouched by it.
  EXPECT_NE(LastError(api_), (ErrorPair{0x1023, 0x1009}));
  EXPECT_EQ(api_.Close(h), 0);
}

// Any device property by its code and data type, and the bulk property list 0xD235.
TEST_F(FrontEndToEnd, GenericPropertyAccess) {
  StartCamera(ModelNameFor("KV0022"));
  StartFront(true);
  Handle h = DetectAndOpenOverTheNetwork();
  ASSERT_NE(h, nullptr);
  auto caps = reinterpret_cast<long (*)(Handle, long, long*, long*, long*, void*)>(::dlsym(app_->Library(), "ZSDK_GetPropertyCaps"));
  auto set = reinterpret_cast<long (*)(Handle, long, long, void*)>(::dlsym(app_->Library(), "ZSDK_SetPropertyValue"));
  auto get = reinterpret_cast<long (*)(Handle, long, long, void*)>(::dlsym(app_->Library(), "ZSDK_GetPropertyValue"));
  ASSERT_TRUE(caps && set && get);

  // A range 100 to 400 in steps of 50: form 1, minimum and maximum, the step in the count.
  long type = 4, form = -1, n = 10, values[10] = {};
  ASSERT_EQ(caps(h, 0xD2F0, &type, &form, &n, values), 0) << LastError(api_, h);
  EXPECT_EQ(form, 1);
  EXPECT_EQ(values[0], 100);
  EXPECT_EQ(values[1], 400);
  EXPECT_EQ(n, 50);
  type = 4, n = 10;
  ASSERT_EQ(caps(h, 0xD2F1, &type, &form, &n, values), 0);
  EXPECT_EQ(form, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(values[2], 9);
  // Data type 0 asks for the camera's own; a property the camera lacks reads as one without values.
  type = 0, n = 10;
  ASSERT_EQ(caps(h, 0xD2F0, &type, &form, &n, values), 0) << LastError(api_, h);
  EXPECT_EQ(type, 4);
  type = 4, n = 10, form = -1;
  ASSERT_EQ(caps(h, 0xD2FF, &type, &form, &n, values), 0) << LastError(api_, h);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(caps(h, 0xD2F1, &type, nullptr, &n, values), -1);
  EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1511, 0x1002}));

  long value = 250;
  EXPECT_EQ(set(h, 0xD2F0, 4, &value), 0);
  value = 0;
  EXPECT_EQ(get(h, 0xD2F0, 4, &value), 0);
  EXPECT_EQ(value, 250);
  EXPECT_EQ(set(h, 0xD2F0, 4, nullptr), -1);
  EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1512, 0x1002}));
  char text[256] = {};
  EXPECT_EQ(set(h, 0xD2F2, 0xFFFF, Text("world")), 0);
  EXPECT_EQ(get(h, 0xD2F2, 0xFFFF, text), 0);
  EXPECT_STREQ(text, "world");

  // The value text of two records of 2 and 4 bytes; a record the data does not hold is not read.
  auto list = std::make_unique<char[]>(2097152);
  ASSERT_EQ(get(h, 0xD235, 0, list.get()), 0) << LastError(api_, h);
  EXPECT_STREQ(list.get(), "PropCode:0x5007 [20 03],PropCode:0x500D [01 02 03 04]");
  EXPECT_EQ(list[2097151], '\0');
  // Three codes, hexadecimal and decimal, go to the camera as u16 count and codes.
  EXPECT_EQ(set(h, 0xD235, 0, Text("0x5007,0x500D,12")), 0);
  EXPECT_EQ(camera_->property_value(0xD235),
            sim::PropValue(std::vector<uint8_t>{3, 0, 0x07, 0x50, 0x0D, 0x50, 0x0C, 0x00}));
  EXPECT_EQ(set(h, 0xD235, 0, nullptr), -1);
  EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1512, 0x1002}));
  EXPECT_EQ(api_.Close(h), 0);
}

// The front's own capability classes: string lists of up to 700 texts, clipped to the caller's
// count, and UINT32 values widened with their sign.
TEST_F(FrontEndToEnd, TheFrontsCapabilityListsHoldMoreTextsThanAModule) {
  StartCamera(ModelNameFor("KV0022"));
  StartFront(true);
  Handle h = DetectAndOpenOverTheNetwork();
  ASSERT_NE(h, nullptr);
  auto caps = reinterpret_cast<long (*)(Handle, long, long*, long*, long*, void*)>(::dlsym(app_->Library(), "ZSDK_GetPropertyCaps"));
  ASSERT_NE(caps, nullptr);

  std::vector<std::array<char, 256>> texts(151);
  std::vector<char*> slots;
  for (auto& t : texts) slots.push_back(t.data());
  long type = 0xFFFF, form = -1, n = 0;
  ASSERT_EQ(caps(h, 0xD2F3, &type, &form, &n, nullptr), 0) << LastError(api_, h);
  EXPECT_EQ(n, 150) << "a count query";
  n = 151;
  ASSERT_EQ(caps(h, 0xD2F3, &type, &form, &n, slots.data()), 0) << LastError(api_, h);
  EXPECT_EQ(form, 2);
  ASSERT_EQ(n, 150);
  EXPECT_STREQ(texts[0].data(), "0,5");
  EXPECT_STREQ(texts[149].data(), "149,5");
  EXPECT_EQ(texts[150][0], '\0');
  std::strcpy(texts[120].data(), "untouched");
  n = 120;
  ASSERT_EQ(caps(h, 0xD2F3, &type, &form, &n, slots.data()), 0) << LastError(api_, h);
  EXPECT_EQ(n, 120);
  EXPECT_STREQ(texts[119].data(), "119,5");
  EXPECT_STREQ(texts[120].data(), "untouched");

  long values[2] = {};
  type = 6, n = 2;
  ASSERT_EQ(caps(h, 0xD2F4, &type, &form, &n, values), 0) << LastError(api_, h);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(values[1], -1);
  EXPECT_EQ(api_.Close(h), 0);
}

// The real KV0022API beside the front: its functions run on the front's instance for the camera,
// and the errors they record are the front's, on the camera's handle.
TEST_F(FrontEndToEnd, TheRealModuleRunsOnTheFrontsInstance) {
  StartCamera(ModelNameFor("KV0022"));
  app_ = std::make_unique<FrontApp>(
      std::vector<std::string>{"ZAMOAPI.bundle", "QLNPTP.dylib", "QLNPTPIP.dylib", "ZSDK.DAT", "KV0022API.bundle"});
  ASSERT_TRUE(app_->Load(api_));
  ASSERT_EQ(api_.Init(nullptr), 0);
  char option[256] = {};
  Handle h = DetectAndOpenByAddress(option);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(option, "KV0022");

  long sharpness = 7;
  EXPECT_EQ(api_.GetProp(h, 0x2104, 1, &sharpness), 0) << LastError(api_, h);
  EXPECT_EQ(sharpness, 0);
  EXPECT_EQ(api_.SetProp(h, 0x2103, 1, -2L), 0) << LastError(api_, h);
  EXPECT_EQ(camera_->property_value(0x5015), sim::PropValue(int64_t{-2}));
  long n = 0;
  EXPECT_EQ(api_.CapProp(h, 0x2181, 2, &n, nullptr), 0) << LastError(api_, h);
  EXPECT_EQ(n, 9);  // the range -4 to 4 expanded
  // A value the camera refuses: the module's failure is recorded under its own API code.
  EXPECT_EQ(api_.SetProp(h, 0x2103, 1, 99L), -1);
  const ErrorPair refused = LastError(api_, h);
  EXPECT_EQ(refused.api, 0x2103);
  EXPECT_NE(refused.number, 0);
  // A function the module exports without a row in its table is out of the front's reach.
  long aperture = 0;
  EXPECT_EQ(api_.GetProp(h, 0x2040, 1, &aperture), -1);
  EXPECT_EQ(LastError(api_, h), (ErrorPair{0x1403, 0x1013}));
  char name[256], signature[256];
  long argCount = 0;
  EXPECT_EQ(api_.GetModelDependentAPIInfo(h, -1, name, &argCount, signature), 0);
  EXPECT_NE(std::string(name).find("KV0022API"), std::string::npos) << name;
  EXPECT_EQ(api_.Close(h), 0);
}

TEST_F(FrontEndToEnd, UsbCameraOnTheSimulatedLink) {
  const std::string model = ModelNameFor("KV0022");
  StartCamera(model);
  StartFront(true, true);
  long count = 0;
  ASSERT_EQ(api_.Detect(0x01, nullptr, nullptr, &count), 0);
  ASSERT_EQ(count, 1);
  char serial[256] = {}, name[256] = {};
  ASSERT_EQ(api_.GetSerialNo(0, serial, name), 0);
  EXPECT_STREQ(name, model.c_str());
  EXPECT_STREQ(serial, camera_->config().serial_number.c_str());

  Handle h = nullptr;
  long events = 0;
  ASSERT_EQ(api_.Open(0, &h, [](Handle, long, unsigned long) -> long { return 0; },
                      reinterpret_cast<unsigned long>(&events)), 0)
      << LastError(api_);
  TestModuleCalls* calls = ModuleCalls();
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(calls->init_handle, h);
  long sharpness = 0;
  EXPECT_EQ(api_.SetProp(h, 0x2103, 1, -2L), 0);
  EXPECT_EQ(api_.GetProp(h, 0x2104, 1, &sharpness), 0);
  EXPECT_EQ(sharpness, -2);
  // The same camera by its other form of device text is in use.
  Handle second = nullptr;
  long mode = 0;
  EXPECT_EQ(api_.OpenEx(Text("IDEX:0"), &second, &mode, nullptr), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1024, 0x1001}));
  EXPECT_EQ(api_.Close(h), 0);
  EXPECT_EQ(api_.OpenEx(Text("ENUM:0"), &second, &mode, nullptr), 0) << LastError(api_);
  EXPECT_EQ(api_.Close(second), 0);
  EXPECT_EQ(api_.Exit(), 0);
  app_.reset();
}

}  // namespace
