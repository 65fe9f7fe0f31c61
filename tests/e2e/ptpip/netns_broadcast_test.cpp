// Broadcast discovery (mode 0x10) between two network namespaces made for this run: the library
// runs on a thread inside the "computer" namespace, the simulated camera on a thread inside the
// "camera" namespace, joined by a veth pair whose computer end has a name the discovery rule
// takes. And in a namespace whose only interface is loopback, as the demo run serves its camera.
// Nothing is sent outside these namespaces. Skipped where namespaces cannot be made.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "sim_fixture.h"

namespace qln_test {
namespace {

bool Sh(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Two namespaces and the veth pair between them; removed whatever happens to the test.
class NamespacePair {
 public:
  NamespacePair() {
    const std::string tag = std::to_string(::getpid());
    host_ = "capdeck-host-" + tag;
    cam_ = "capdeck-cam-" + tag;
    const std::string a = "cdk" + tag + "a", b = "cdk" + tag + "b";
    ok_ = Sh("ip netns add " + host_) && Sh("ip netns add " + cam_) &&
          Sh("ip link add " + a + " type veth peer name " + b) && Sh("ip link set " + a + " netns " + host_) &&
          Sh("ip link set " + b + " netns " + cam_) && Sh("ip -n " + host_ + " link set " + a + " name en0test") &&
          Sh("ip -n " + cam_ + " link set " + b + " name eth-cam") &&
          Sh("ip -n " + host_ + " addr add 10.77.0.1/24 broadcast + dev en0test") &&
          Sh("ip -n " + cam_ + " addr add 10.77.0.2/24 broadcast + dev eth-cam") &&
          Sh("ip -n " + host_ + " link set en0test up") && Sh("ip -n " + cam_ + " link set eth-cam up") &&
          Sh("ip -n " + host_ + " link set lo up") && Sh("ip -n " + cam_ + " link set lo up");
    if (!ok_) Sh("ip link del " + a);
  }
  ~NamespacePair() {
    Sh("ip netns del " + host_);
    Sh("ip netns del " + cam_);
  }
  bool ok() const { return ok_; }
  const std::string& host() const { return host_; }
  const std::string& cam() const { return cam_; }

 private:
  std::string host_, cam_;
  bool ok_ = false;
};

// A namespace of its own whose only interface is loopback, up.
class LoopbackOnlyNamespace {
 public:
  LoopbackOnlyNamespace() : name_("capdeck-lo-" + std::to_string(::getpid())) {
    ok_ = Sh("ip netns add " + name_) && Sh("ip -n " + name_ + " link set lo up");
  }
  ~LoopbackOnlyNamespace() { Sh("ip netns del " + name_); }
  bool ok() const { return ok_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  bool ok_ = false;
};

// Moves the calling thread into a named network namespace.
bool EnterNamespace(const std::string& name) {
  const int fd = ::open(("/var/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::setns(fd, CLONE_NEWNET) == 0;
  ::close(fd);
  return ok;
}

// One broadcast enumeration by the library on the calling thread: the cameras found (-1 when the
// library does not load, with error said), the first one's record in info.
int EnumerateByBroadcast(_QLN_DEVICEINFO& info, std::string& error) {
  QlnLibrary lib(LibraryPath());
  if (!lib.loaded()) {
    error = lib.error();
    return -1;
  }
  lib.QLN_Init(nullptr);
  _QLN_WIFI_ENUM request{};
  request.enumModeFlags = QLN_ENUM_MODE_BROADCAST;
  const void* devices[4] = {};
  const int found = lib.QLN_EnumDevice(&request, sizeof request, devices, 4);
  if (found > 0) lib.QLN_GetDeviceInfo(devices[0], &info);
  lib.QLN_Exit();
  return found;
}

TEST(BroadcastDiscovery, FindsTheCameraInANamespace) {
  NamespacePair ns;
  if (!ns.ok()) GTEST_SKIP() << "network namespaces cannot be made here (needs root and ip netns); skipped";
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "en0test", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "1500", 1);

  // The camera lives on its own thread inside the camera namespace until the test is done.
  std::mutex m;
  std::condition_variable cv;
  bool cameraReady = false, cameraFailed = false, done = false;
  std::string cameraName;
  std::thread cameraThread([&] {
    std::unique_lock lock(m);
    if (!EnterNamespace(ns.cam())) {
      cameraFailed = true;
      cv.notify_all();
      return;
    }
    sim::Camera camera;
    sim::PtpIpSettings ptpip;
    ptpip.address = "10.77.0.2";
    sim::PtpIpServer server(camera, ptpip);
    sim::DiscoverySettings discovery;
    discovery.address = "10.77.0.2";
    sim::DiscoveryResponder responder(camera, discovery);
    cameraFailed = !server.start() || !responder.start();
    cameraName = camera.config().name;
    cameraReady = true;
    cv.notify_all();
    cv.wait(lock, [&] { return done; });
    responder.stop();
    server.stop();
  });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return cameraReady || cameraFailed; });
  }

  int found = -1;
  _QLN_DEVICEINFO info{};
  std::string clientError;
  if (!cameraFailed) {
    std::thread client([&] {
      if (!EnterNamespace(ns.host())) {
        clientError = "cannot enter the computer namespace";
        return;
      }
      found = EnumerateByBroadcast(info, clientError);
    });
    client.join();
  }
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_all();
  cameraThread.join();

  ASSERT_FALSE(cameraFailed) << "the simulated camera could not start in its namespace";
  ASSERT_TRUE(clientError.empty()) << clientError;
  EXPECT_EQ(found, 1);
  EXPECT_EQ(info.ipAddress, inet_addr("10.77.0.2"));
  EXPECT_EQ(info.interfaceKind, 2u);  // a veth is not wireless
  EXPECT_EQ(cameraName, info.cameraName);
}

// The demo run's road: the camera on 127.0.0.1 with the usual ports, the interface prefixes the
// demo run gives, and loopback the only interface there is.
TEST(BroadcastDiscovery, FindsTheCameraWhenLoopbackIsTheOnlyInterface) {
  LoopbackOnlyNamespace ns;
  if (!ns.ok()) GTEST_SKIP() << "network namespaces cannot be made here (needs root and ip netns); skipped";
  ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo,en,eth,wl", 1);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "1500", 1);
  for (const char* port : {"CAPDECK_PTPIP_PORT", "CAPDECK_DISCOVERY_PORT", "CAPDECK_NOTIFY_PORT"}) ::unsetenv(port);

  // Threads the camera and the library start inherit this thread's namespace.
  int found = -1;
  _QLN_DEVICEINFO info{};
  std::string error, cameraName;
  std::thread inside([&] {
    if (!EnterNamespace(ns.name())) {
      error = "cannot enter the namespace";
      return;
    }
    sim::Camera camera;
    cameraName = camera.config().name;
    sim::PtpIpServer server(camera, sim::PtpIpSettings{});
    sim::DiscoveryResponder responder(camera, sim::DiscoverySettings{});
    if (!server.start() || !responder.start()) {
      error = "the simulated camera could not start in the namespace";
      return;
    }
    found = EnumerateByBroadcast(info, error);
    responder.stop();
    server.stop();
  });
  inside.join();

  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(found, 1) << "broadcast discovery did not find the camera on loopback";
  EXPECT_EQ(info.ipAddress, inet_addr("127.0.0.1"));
  EXPECT_EQ(cameraName, info.cameraName);
}

}  // namespace
}  // namespace qln_test
