#pragma once
// A host of the camera access bundle: a test application folder holding the real deliverables (by
// link, as tests/sdk/front/front_app.h lays them out), the bundle loaded by path with RTLD_LOCAL and
// its twelve entry points resolved by name, a temporary HOME, and one simulated camera on
// PTP/IP over loopback or on the simulated USB bus.
#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "access/korvanelr.h"
#include "access/korvanelr_objects.h"
#include "command_behaviours.h"
#include "front_camera_fixture.h"
#include "port/plist.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"
#include "sim_fixture.h"
#include "zsdk/zsdk_entry_points.h"

struct BundleApi {
  klr::SetModulePath SetModulePath;
  klr::Init Init;
  klr::Exit Exit;
  klr::IsCameraConnect IsCameraConnect;
  klr::GetDeviceInfo GetDeviceInfo;
  klr::ReceiveNotification ReceiveNotification;
  klr::CreateIF CreateIF;
  klr::CameraDisconnect CameraDisconnect;
  klr::ReadImage ReadImage;
  klr::GetCameraCondition GetCameraCondition;
  klr::Shoot Shoot;
  klr::GetLiveviewData GetLiveviewData;
};

// The events the bundle sent.
class HostEvents {
 public:
  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<HostEvents*>(user);
    std::lock_guard<std::mutex> g(self->m_);
    self->events_.push_back(event);
    return 0;
  }
  int Count(long code) {
    std::lock_guard<std::mutex> g(m_);
    return static_cast<int>(std::count(events_.begin(), events_.end(), code));
  }

 private:
  std::mutex m_;
  std::vector<long> events_;
};

class BundleHostTest : public ::testing::Test {
 protected:
  // Lays out the application, starts the camera's link and loads the bundle.
  void StartLinks(sim::CameraConfig config) {
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(qln_test::FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(qln_test::FreePort(SOCK_STREAM)).c_str(), 1);
    camera_ = std::make_unique<sim::Camera>(config);
    behaviours_ = sim::commands::CommandBehaviours::Install(*camera_);
    std::vector<std::string> deliverables{"ZAMOAPI.bundle", "QLNPTP.dylib",    "QLNPTPIP.dylib",
                                          "ZSDK.DAT",       "KV0022API.bundle", "KorvaneLR_Pro.bundle"};
    deliverables.insert(deliverables.end(), extra_modules_.begin(), extra_modules_.end());
    app_ = std::make_unique<FrontApp>(deliverables);
    home_ = app_->Root() / "home";
    fs::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::chmod((app_->Root() / "run").c_str(), 0700);
    if (link_ == Link::Network) {
      sim::PtpIpSettings ptpip;
      ptpip.port = 0;
      server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
      ASSERT_TRUE(server_->start()) << server_->error();
      ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server_->port()).c_str(), 1);
      // Its own port, chosen at the bind: a port found free beforehand may be taken by a test
      // running beside this one before the responder binds it.
      discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::FreePortDiscoverySettings());
      ASSERT_TRUE(discovery_->start()) << discovery_->error();
      ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port()).c_str(), 1);
    } else {
      bus_ = std::make_unique<sim::usb::VirtualBus>((app_->Root() / "usb-bus").string());
      ASSERT_TRUE(bus_->listening());
      ::setenv("CAPDECK_USB_SIMLINK", bus_->path().c_str(), 1);
      usb_id_ = bus_->attach(sim::usb::MakeUsbCamera(*camera_));
    }
    LoadBundle();
  }

  void LoadBundle() {
    const fs::path bundle = app_->Resources() / "KorvaneLR_Pro.bundle";
    library_ = ::dlopen((bundle / "Contents" / "MacOS" / "KorvaneLR_Pro").c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << ::dlerror();
    auto bind = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(library_, name));
      ASSERT_NE(slot, nullptr) << name;
    };
    bind(api_.SetModulePath, "SetModulePath");
    bind(api_.Init, "Init");
    bind(api_.Exit, "Exit");
    bind(api_.IsCameraConnect, "IsCameraConnect");
    bind(api_.GetDeviceInfo, "GetDeviceInfo");
    bind(api_.ReceiveNotification, "ReceiveNotification");
    bind(api_.CreateIF, "CreateIF");
    bind(api_.CameraDisconnect, "CameraDisconnect");
    bind(api_.ReadImage, "ReadImage");
    bind(api_.GetCameraCondition, "GetCameraCondition");
    bind(api_.Shoot, "Shoot");
    bind(api_.GetLiveviewData, "GetLiveviewData");
    api_.SetModulePath(bundle.c_str());
  }

  fs::path Conditions() const { return home_ / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS"; }

  // Settings for the link: USB is the default; a network camera is opened by its address.
  void WriteLinkSettings(port::plist::Dictionary settings) {
    if (link_ == Link::Network) {
      settings["ConnectType"] = std::int64_t{0x20};
      settings["WiFiDetectionMethod"] = std::int64_t{1};
      settings["CameraIPAddress"] = std::string("127.0.0.1");
    }
    if (settings.empty()) return;
    fs::create_directories(Conditions());
    ASSERT_TRUE(port::plist::WriteDictionary(Conditions() / "settings.plist", settings));
  }

  bool Connected() {
    char c = 0;
    return api_.IsCameraConnect(&handle_, &c) == 0 && c == 1;
  }

  // Unplugs the camera, or takes the network camera away.
  void Unplug() {
    if (bus_) bus_->detach(usb_id_);
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
  }

  // Plugs the camera in again, or brings the network camera back on the port it had.
  void Replug() {
    if (bus_) usb_id_ = bus_->attach(sim::usb::MakeUsbCamera(*camera_));
    if (server_) {
      sim::PtpIpSettings ptpip;
      ptpip.port = server_->port();
      server_.reset();
      server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
      ASSERT_TRUE(server_->start()) << server_->error();
    }
    if (discovery_) {
      discovery_.reset();
      discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::DiscoverySettings{});
      ASSERT_TRUE(discovery_->start()) << discovery_->error();
    }
  }

  void TearDown() override {
    if (handle_) api_.Exit(&handle_);
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
    bus_.reset();
    if (library_ && !handle_) ::dlclose(library_);
  }

  Link link_ = Link::Usb;
  // Model modules laid out beside KV0022's, set before the links start ("KV0001API.bundle"); a
  // model whose module is missing is served by the camera-mode module.
  std::vector<std::string> extra_modules_;
  std::unique_ptr<sim::Camera> camera_;
  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::unique_ptr<sim::usb::VirtualBus> bus_;
  uint32_t usb_id_ = 0;
  std::unique_ptr<FrontApp> app_;
  fs::path home_;
  void* library_ = nullptr;
  BundleApi api_{};
  _KORVANELR_INFO* handle_ = nullptr;
  HostEvents events_;
};

// Waits in real time until pred holds, running step (for example the interface's events) meanwhile.
template <class Pred>
bool WaitUntil(Pred pred, int seconds, const std::function<void()>& step = [] {}) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A bundle that has opened its camera on the test's link, and its interface objects.
class OpenBundleTest : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void Open(sim::CameraConfig config) {
    link_ = GetParam();
    config.big_object_bytes = 0;
    StartLinks(config);
    WriteLinkSettings({});
    ASSERT_EQ(api_.Init(&handle_, HostEvents::Callback, &events_), 0);
    ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30));
  }
  template <class T>
  T* Create(unsigned long type) {
    IKorvaneLR_OBJ* obj = nullptr;
    EXPECT_EQ(api_.CreateIF(handle_, type, &obj), 0);
    return static_cast<T*>(obj);
  }
};
