#pragma once
// ZAMOAPI.bundle with the real transports and KV0022API.bundle in a test application folder,
// against one simulated KV0022 camera on PTP/IP over loopback or on the simulated USB bus.
// A suite adds its properties in Configure, its behaviours in Prepare, then calls Start.
#include <dlfcn.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "front_app.h"
#include "datafile/model_list.h"
#include "model_name.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "sim_fixture.h"

enum class Link { Network, Usb };

// The image-information record as the front fills it.
#pragma pack(push, 1)
struct ImageInformation {
  char fileName[32];
  long format, dataSize, imageHeight, imageWidth, bitDepth, thumbnailSize, objectHandle;
};
#pragma pack(pop)
static_assert(sizeof(ImageInformation) == 88);

// Removes every object from the camera's cards: the only pictures are the ones a test takes.
inline void EmptyCards(sim::Camera& camera) {
  camera.with_state([](sim::CameraState& state) {
    for (uint32_t id : state.objects.storage_ids())
      for (uint32_t h : state.objects.handles(id, 0, 0)) state.objects.remove(h);
    return 0;
  });
}

// Asks for the shooting buffer until `wanted` stills are queued (the camera takes a moment): the
// count queued, or -1 when the call fails.
inline long WaitForQueuedStills(long (*capacity)(Handle, long*, long*), Handle h, long wanted) {
  long shot = 0, total = 0;
  for (int i = 0; i < 100 && shot < wanted; ++i) {
    if (capacity(h, &shot, &total) != 0) return -1;
    if (shot < wanted) ::usleep(20000);
  }
  return shot;
}

inline std::string ModelNameFor(const std::string& module) { return ModelNameIn(CAPDECK_ZSDK_MODEL_LIST, module); }

inline std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Network ? "Network" : "Usb";
}

// The fixture over any test parameter: the suite says which link its case runs on.
template <class Param>
class FrontCameraFixture : public ::testing::TestWithParam<Param> {
 protected:
  static constexpr int kNetworkDetectPasses = 3;

  virtual Link TheLink() const = 0;
  virtual void Configure(sim::CameraConfig&) {}
  virtual void Prepare(sim::Camera&) {}
  // The model family of the camera and of the module loaded for it.
  virtual std::string Family() const { return "KV0022"; }

  // Builds the camera and its link and loads the front; the camera is not opened yet.
  void StartLinks() {
    const std::string model = ModelNameFor(Family());
    ASSERT_FALSE(model.empty());
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    // A camera answers at once and ends the wait; the window only bounds a run where it does not,
    // so it is the transport's default, which a loaded machine's late notify still meets.
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "5000", 1);
    // A port nobody answers on, until the discovery responder has bound its own.
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(qln_test::FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(qln_test::FreePort(SOCK_STREAM)).c_str(), 1);
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = model;
    config.name = model;
    config.big_object_bytes = 0;
    for (uint16_t code : {0xD040, 0xD17B, 0xD21C, 0xD201, 0xD037})
      config.properties.push_back(sim::PropertyModel::Integer(code, code == 0xD040 ? sim::ptp::DataType::UInt32
                                                                                   : sim::ptp::DataType::UInt16, true, 0));
    Configure(config);
    camera_ = std::make_unique<sim::Camera>(config);
    Prepare(*camera_);
    std::vector<std::string> deliverables{"ZAMOAPI.bundle", "QLNPTP.dylib", "QLNPTPIP.dylib", "ZSDK.DAT"};
    if (module_bundle_.empty()) deliverables.push_back(Family() + "API.bundle");
    app_ = std::make_unique<FrontApp>(deliverables);
    if (!module_bundle_.empty()) app_->Link(module_bundle_, "KV0022API.bundle");
    if (TheLink() == Link::Network) {
      sim::PtpIpSettings ptpip;
      ptpip.port = 0;
      server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
      ASSERT_TRUE(server_->start()) << server_->error();
      ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server_->port()).c_str(), 1);
      discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::FreePortDiscoverySettings());
      ASSERT_TRUE(discovery_->start()) << discovery_->error();
      ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port()).c_str(), 1);
      ::unsetenv("CAPDECK_USB_SIMLINK");
    } else {
      bus_ = std::make_unique<sim::usb::VirtualBus>((app_->Root() / "usb-bus").string());
      ASSERT_TRUE(bus_->listening());
      ::setenv("CAPDECK_USB_SIMLINK", bus_->path().c_str(), 1);
      usb_device_ = sim::usb::MakeUsbCamera(*camera_);
      bus_->attach(usb_device_);
    }
    ASSERT_TRUE(app_->Load(api_));
  }

  // ZSDK_Init with the given bundle reference, detection on the link and ZSDK_Open of the camera
  // with the given user callback.
  void OpenCamera(void* reference = nullptr, long (*callback)(Handle, long, unsigned long) = nullptr,
                  unsigned long user = 0) {
    ASSERT_EQ(api_.Init(reference), 0);
    long count = 0;
    if (TheLink() == Link::Network) {
      // Discovery rides on UDP and a loaded machine can lose its window; the application's
      // connection pass asks again too, so a few passes stand for it.
      for (int pass = 0; pass < kNetworkDetectPasses && count == 0; ++pass)
        ASSERT_EQ(api_.Detect(0x20, const_cast<char*>("127.0.0.1"), nullptr, &count), 0);
    } else {
      ASSERT_EQ(api_.Detect(0x01, nullptr, nullptr, &count), 0);
    }
    ASSERT_EQ(count, 1);
    ASSERT_EQ(api_.Open(0, &handle_, callback, user), 0) << LastError(api_);
  }

  template <class Slot>
  void BindExport(Slot& slot, const char* name) {
    slot = reinterpret_cast<Slot>(::dlsym(app_->Library(), name));
    ASSERT_NE(slot, nullptr) << name;
  }

  void TearDown() override {
    if (handle_) api_.Close(handle_);
    if (app_) api_.Exit();
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
    bus_.reset();
  }

  std::string module_bundle_;  // another KV0022API.bundle in place of the real module, when set
  std::unique_ptr<sim::Camera> camera_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::unique_ptr<sim::usb::VirtualBus> bus_;
  std::shared_ptr<sim::usb::UsbPtpDevice> usb_device_;
  std::unique_ptr<FrontApp> app_;
  FrontApi api_{};
  Handle handle_ = nullptr;
};

// A suite whose parameter is the link.
class FrontCameraTest : public FrontCameraFixture<Link> {
 protected:
  Link TheLink() const override { return GetParam(); }
};
