// The camera access bundle hosted as the application hosts it, against the simulated camera on
// both links: the session, the connection thread's open and loss of the camera, the settings file
// and the process lock.
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "bundle_host.h"

extern char** environ;

// The second process's exit status when its Init was refused the lock.
constexpr int kChildRefused = 42;

namespace {

sim::CameraConfig Kv0022Camera() {
  sim::CameraConfig config = sim::DefaultConfig();
  config.model = config.name = ModelNameFor("KV0022");
  config.big_object_bytes = 0;
  return config;
}

// Runs this test program again with only the named test and the child flag; its exit status.
int RunChild(const char* filter) {
  std::string program = fs::read_symlink("/proc/self/exe").string();
  std::string filterArg = std::string("--gtest_filter=") + filter;
  char* argv[] = {program.data(), filterArg.data(), nullptr};
  ::setenv("CAPDECK_BUNDLE_CHILD", "1", 1);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  ::unsetenv("CAPDECK_BUNDLE_CHILD");
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BundleSession : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override { link_ = GetParam(); }
};

TEST_P(BundleSession, OpensTheCameraSetsItsMediaRecordAndReportsItsLoss) {
  StartLinks(Kv0022Camera());
  // The camera records RAW only while tethered.
  WriteLinkSettings({{"CardJPEG", false}, {"CardRAW", true}});
  ASSERT_EQ(api_.Init(&handle_, HostEvents::Callback, &events_), 0);
  ASSERT_NE(handle_, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30));
  EXPECT_TRUE(Connected());
  ZSDK_DeviceInformation info{};
  ASSERT_EQ(api_.GetDeviceInfo(&handle_, &info), 0);
  EXPECT_EQ(std::string(info.strProductName), ModelNameFor("KV0022"));

  const fs::path settings = Conditions() / "settings.plist";
  const auto file = port::plist::ReadDictionary(settings);
  ASSERT_TRUE(file);
  // The user's file is read, never rewritten by the bundle.
  EXPECT_EQ(port::plist::GetBool(*file, "CardRAW"), true);
  EXPECT_EQ(port::plist::GetBool(*file, "TransferJPEG"), std::nullopt);

  // The first probe sets the media record from the card settings.
  ASSERT_TRUE(WaitUntil([&] {
    auto v = camera_->property_value(0xD20C);
    return v && std::get<int64_t>(*v) == 2;
  }, 20));

  // A second host process is refused the lock while this session holds it.
  EXPECT_EQ(RunChild("BundleSecondProcess.*"), kChildRefused);

  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraClosed) == 1; }, 30));
  EXPECT_FALSE(Connected());
  EXPECT_EQ(api_.Exit(&handle_), 0);
  EXPECT_EQ(handle_, nullptr);
}

// A camera that goes away and comes back is closed with event 7 and opened again with event 100.
TEST_P(BundleSession, ReconnectsWhenTheCameraComesBack) {
  StartLinks(Kv0022Camera());
  WriteLinkSettings({});
  ASSERT_EQ(api_.Init(&handle_, HostEvents::Callback, &events_), 0);
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30));
  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraClosed) == 1; }, 30));
  EXPECT_FALSE(Connected());
  Replug();
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 2; }, 60));
  EXPECT_TRUE(Connected());
  ZSDK_DeviceInformation info{};
  ASSERT_EQ(api_.GetDeviceInfo(&handle_, &info), 0);
  EXPECT_EQ(std::string(info.strProductName), ModelNameFor("KV0022"));
  EXPECT_EQ(events_.Count(kEventCameraClosed), 1);
  EXPECT_EQ(api_.Exit(&handle_), 0);
}

TEST_P(BundleSession, FirstUseWritesTheSettingsFileWithItsDefaults) {
  StartLinks(Kv0022Camera());
  WriteLinkSettings({});
  ASSERT_EQ(api_.Init(&handle_, HostEvents::Callback, &events_), 0);
  ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30));
  const auto file = port::plist::ReadDictionary(Conditions() / "settings.plist");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), GetParam() == Link::Network ? 3u : 23u);
  if (GetParam() == Link::Usb) {
    for (const char* key : {"TransferJPEG", "TransferRAW", "CardJPEG", "CardRAW"})
      EXPECT_EQ(port::plist::GetBool(*file, key), true) << key;
    EXPECT_EQ(port::plist::GetInteger(*file, "ConnectType"), 1);
    EXPECT_EQ(port::plist::GetString(*file, "BackupRestorePath"), (home_ / "Documents" / "KORVANE").string());
    EXPECT_TRUE(fs::is_directory(home_ / "Pictures" / "KORVANE"));
  }
  EXPECT_TRUE(fs::exists(Conditions() / "Shortcut.plist"));
  EXPECT_EQ(api_.Exit(&handle_), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BundleSession, ::testing::Values(Link::Network, Link::Usb), LinkName);

// Run by RunChild only: a second process's Init is refused with -13 and starts nothing.
class BundleSecondProcess : public ::testing::Test {};

TEST_F(BundleSecondProcess, InitIsRefusedTheLock) {
  if (!std::getenv("CAPDECK_BUNDLE_CHILD")) GTEST_SKIP() << "run by the session test as its second process";
  // The first process's folders, reached through the environment it passed on.
  void* library = ::dlopen((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle/Contents/MacOS/KorvaneLR_Pro").c_str(),
                           RTLD_LAZY | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto init = reinterpret_cast<klr::Init>(::dlsym(library, "Init"));
  auto exitSession = reinterpret_cast<klr::Exit>(::dlsym(library, "Exit"));
  auto setModulePath = reinterpret_cast<klr::SetModulePath>(::dlsym(library, "SetModulePath"));
  setModulePath((fs::path(CAPDECK_RESOURCES) / "KorvaneLR_Pro.bundle").c_str());
  _KORVANELR_INFO* handle = nullptr;
  const int result = init(&handle, nullptr, nullptr);
  EXPECT_EQ(exitSession(&handle), 0);
  std::_Exit(result == -13 ? kChildRefused : 1);
}

}  // namespace
