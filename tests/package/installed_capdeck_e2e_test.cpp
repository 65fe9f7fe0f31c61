// Capdeck as the Debian package installs it: the package unpacked into a temporary root, its
// launcher started as the photo editor starts its helper, against the simulated camera on the
// simulated USB bus; the host finds the camera through "listDevices".
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <vector>

#include "capdeck_child.h"
#include "datafile/model_list.h"
#include "host_codec.h"
#include "scoped_temp_dir.h"
#include "sim/camera.h"
#include "sim/tether/tether_camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHostName = "Adobe Lightroom";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The reported name of a model the module serves, from the one model list.
std::string ModelNameFor(const std::string& module) {
  if (auto pairs = zsdkdat::ParseModelList(ReadFile(CAPDECK_ZSDK_MODEL_LIST), nullptr))
    for (const auto& p : *pairs)
      if (p.module_name == module) return p.reported_name;
  return {};
}

// Every file below the folder, by path.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) files.insert(e.path().string());
  return files;
}

fs::path ThePackage() {
  for (const fs::directory_entry& e : fs::directory_iterator(CAPDECK_PACKAGE_DIR))
    if (e.path().extension() == ".deb") return e.path();
  return {};
}

TEST(InstalledPackage, ItsLauncherServesTheHostTheCameraOnUsb) {
  const fs::path deb = ThePackage();
  ASSERT_FALSE(deb.empty()) << "no package in " << CAPDECK_PACKAGE_DIR;
  ScopedTempDir dir{"capdeck-package"};
  ASSERT_TRUE(dir.made());
  const fs::path root = dir.path();
  const fs::path installed = root / "root";
  ASSERT_EQ(std::system(("dpkg -x '" + deb.string() + "' '" + installed.string() + "'").c_str()), 0);
  const fs::path launcher = installed / "usr" / "bin" / "capdeck";
  ASSERT_TRUE(fs::exists(launcher));
  // An installed tree belongs to the system: the running application writes nothing into it.
  const std::set<std::string> shipped = FilesBelow(installed / "usr" / "lib" / "capdeck");
  fs::create_directories(root / "home");
  fs::create_directories(root / "run");
  ::chmod((root / "run").c_str(), 0700);

  sim::Camera camera(sim::tether::TetherCameraConfig(ModelNameFor("KV0022")));
  sim::tether::TetherBehaviours behaviours = sim::tether::InstallTetherBehaviours(camera);
  sim::usb::VirtualBus bus((root / "run" / "usb.sock").string());
  ASSERT_TRUE(bus.listening());
  bus.attach(sim::usb::MakeUsbCamera(camera));

  // The child reads its parent's short name: this process is the host.
  ::prctl(PR_SET_NAME, kHostName, 0, 0, 0);
  const std::map<std::string, std::string> env = {
      {"PATH", "/usr/bin:/bin"},
      {"HOME", (root / "home").string()},
      {"XDG_RUNTIME_DIR", (root / "run").string()},
      {"QT_QPA_PLATFORM", "offscreen"},
      {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (root / "no-bus").string()},
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root / "no-bus").string()},
      {"CAPDECK_USB_SIMLINK", bus.path()},
  };
  CapdeckChild child;
  ASSERT_TRUE(child.Start(launcher.string(), env, (root / "stderr.txt").string()));

  // Asked until the camera is listed: it connects a moment after the start.
  std::string deviceId;
  std::int32_t id = 0;
  for (int attempt = 0; attempt < 60 && deviceId.empty(); ++attempt) {
    ASSERT_TRUE(child.Send(host::Frame(++id, "listDevices")));
    std::optional<host::Message> reply;
    while ((reply = child.Next()) && reply->id != id) {
    }
    ASSERT_TRUE(reply) << "no reply to listDevices; Capdeck's errors:\n" << ReadFile(root / "stderr.txt");
    const host::Value* devices = reply->arguments.At("devices");
    const host::Value* device = devices ? devices->At(1.0) : nullptr;
    if (device) deviceId = device->TextAt("device_id");
    else child.Next(std::chrono::milliseconds(500));  // the camera's arrival, or half a second
  }
  EXPECT_FALSE(deviceId.empty()) << "the installed Capdeck never listed the camera";
  child.CloseInput();
  EXPECT_TRUE(child.WaitExit(std::chrono::seconds(60)).has_value());
  std::vector<std::string> written;
  for (const std::string& file : FilesBelow(installed / "usr" / "lib" / "capdeck"))
    if (!shipped.count(file)) written.push_back(file);
  EXPECT_EQ(written, std::vector<std::string>{}) << "the application wrote into its installed tree";
}

}  // namespace
