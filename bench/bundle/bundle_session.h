/*
 * Brings up a whole camera session in the constructor and takes it down in the destructor, so a
 * benchmark has to check ok() before using anything else. Start builds the simulator first and
 * publishes its ports through environment variables, then loads the bundle and waits for the
 * opened event, which reaches it through a process-wide counter. A step that fails returns at once
 * and leaves the destructor to clean up whatever exists by then.
 */
#pragma once
// What the bundle benchmarks share: a private HOME, the in-process simulated camera on PTP/IP over
// loopback with discovery, the settings that open it, KorvaneLR_Pro.bundle loaded by path with its
// session opened, and the front that bundle loaded (by its path, without a second copy).
#include <dlfcn.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "access/korvanelr.h"
#include "access/korvanelr_objects.h"
#include "command_behaviours.h"
#include "kv0022_model.h"
#include "loopback_copy.h"
#include "port/plist.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"

namespace bench {

namespace fs = std::filesystem;

// Atomic because Start polls it while the bundle's callback may be raising it on another thread.
inline std::atomic<int> g_bundleOpened{0};

inline long OnBundleEvent(char**, long event, void*) {
  if (event == kEventCameraOpened) ++g_bundleOpened;
  return 0;
}

class BundleSession {
 public:
  // Prints what failed and leaves ok() false.
  explicit BundleSession(sim::CameraConfig config) { ok_ = Start(std::move(config)); }
  BundleSession(const BundleSession&) = delete;
  BundleSession& operator=(const BundleSession&) = delete;
  ~BundleSession() {
    // Exit runs while the simulator is still up, so the bundle can close its connection against a
    // camera that answers. The result also decides whether the library is unloaded: if Exit failed
    // or was not reached, the code stays mapped, since unmapping code that is still running would
    // crash the process.
    const int exitResult = handle_ && exit_ ? exit_(&handle_) : -1;
    if (front_) ::dlclose(front_);
    if (library_ && exitResult == 0) ::dlclose(library_);
    // Both were built on *camera_, so they go first; camera_ is declared ahead of everything that
    // uses it and is therefore destroyed after them.
    discovery_.reset();
    server_.reset();
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  bool ok() const { return ok_; }
  sim::Camera& camera() { return *camera_; }
  sim::commands::CommandBehaviours& behaviours() { return *behaviours_; }
  _KORVANELR_INFO** handle() { return &handle_; }
  // The cast is unchecked, so Fn has to match the export's real signature. A name that is not
  // exported gives null, which callers test before use.
  template <class Fn>
  Fn Entry(const char* name) const { return reinterpret_cast<Fn>(::dlsym(library_, name)); }
  // An export of the front the bundle runs on.
  template <class Fn>
  Fn FrontEntry(const char* name) const { return front_ ? reinterpret_cast<Fn>(::dlsym(front_, name)) : nullptr; }
  // Gives null when CreateIF is missing or leaves obj unset. The caller releases the object, and
  // does so before the session ends.
  IKorvaneLR_OBJ* Create(unsigned long type) {
    IKorvaneLR_OBJ* obj = nullptr;
    auto createIF = Entry<klr::CreateIF>("CreateIF");
    if (createIF) createIF(handle_, type, &obj);
    return obj;
  }

 private:
  bool Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    return false;
  }

  bool Start(sim::CameraConfig config) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array; afterwards
    // it holds the real path.
    char runDir[] = "/tmp/bundle-bench-XXXXXX";
    if (!::mkdtemp(runDir)) return Fail("mkdtemp");
    root_ = runDir;
    fs::create_directories(root_ / "home");
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("XDG_RUNTIME_DIR", runDir, 1);
    ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(FreePort(SOCK_STREAM)).c_str(), 1);
    ::unsetenv("CAPDECK_USB_SIMLINK");

    config.model = config.name = KV0022Model();
    if (config.model.empty()) return Fail("no KV0022 model in the model list");
    camera_ = std::make_unique<sim::Camera>(config);
    behaviours_ = sim::commands::CommandBehaviours::Install(*camera_);
    // Port 0 leaves the choice to the system, so the real number is read and exported only after
    // start().
    server_ = std::make_unique<sim::PtpIpServer>(*camera_, sim::PtpIpSettings{.port = 0});
    if (!server_->start()) return Fail("simulator", server_->error());
    ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server_->port()).c_str(), 1);
    discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::FreePortDiscoverySettings());
    if (!discovery_->start()) return Fail("discovery", discovery_->error());
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port()).c_str(), 1);

    const fs::path conditions = root_ / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
    fs::create_directories(conditions);
    port::plist::Dictionary settings{{"ConnectType", std::int64_t{0x20}},
                                     {"WiFiDetectionMethod", std::int64_t{1}},
                                     {"CameraIPAddress", std::string("127.0.0.1")},
                                     {"TransferJPEG", true},
                                     {"TransferRAW", true}};
    if (!port::plist::WriteDictionary(conditions / "settings.plist", settings)) return Fail("settings.plist not written");

    const fs::path bundle = fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle";
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a measurement.
    library_ = ::dlopen((bundle / "Contents/MacOS/KorvaneLR_Pro").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) return Fail("KorvaneLR_Pro.bundle", ::dlerror());
    auto setModulePath = Entry<klr::SetModulePath>("SetModulePath");
    auto init = Entry<klr::Init>("Init");
    exit_ = Entry<klr::Exit>("Exit");
    if (!setModulePath || !init || !exit_) return Fail("a bundle entry point is missing");
    setModulePath(bundle.c_str());
    if (init(&handle_, OnBundleEvent, nullptr) != 0) return Fail("Init failed");
    // Init returning 0 does not yet mean an open camera; that is reported through OnBundleEvent,
    // so this polls every 5 ms for up to 30 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_bundleOpened.load() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (g_bundleOpened.load() == 0) return Fail("the camera did not open");
    const fs::path frontPath = fs::path(CAPDECK_RESOURCES) / "ZAMOAPI.bundle/Contents/MacOS/ZAMOAPI";
    // RTLD_NOLOAD yields a handle only if the bundle has already loaded the front. It still takes
    // a reference, which the destructor's dlclose gives back.
    front_ = ::dlopen(frontPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!front_) return Fail("the bundle's front is not loaded");
    return true;
  }

  bool ok_ = false;
  fs::path root_;
  std::unique_ptr<sim::Camera> camera_;
  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  void* library_ = nullptr;
  void* front_ = nullptr;
  klr::Exit exit_ = nullptr;
  _KORVANELR_INFO* handle_ = nullptr;
};

}  // namespace bench
