// The camera object over the real chain (bundle, front, module and transports in a test
// application folder, the simulated camera on PTP/IP and on USB): loading, construction, the model
// profile and the function list on opening, images, the closing and Exit, and a second process.
#include <spawn.h>
#include <sys/wait.h>
#include <turbojpeg.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "bundle_host.h"
#include "camera/kv_camera.h"
#include "models/camera_dependent.h"
#include "platform/modules.h"
#include "sim/capture_files.h"
#include "sim/jpeg_maker.h"

extern char** environ;

namespace {

constexpr int kChildRefusedLock = 43;
const char* const kModel = "Zelko";  // a profile that takes its flags from the camera's function list

class NoTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

// What the delegate saw, with what the camera object held when it heard 100 and 7.
struct Heard {
  CKVCamera* camera = nullptr;
  std::mutex m;
  std::vector<long> events;
  bool profileAtOpen = false, profileAtClose = false;
  std::string productAtOpen;

  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<Heard*>(user);
    std::lock_guard<std::mutex> hold(self->m);
    self->events.push_back(event);
    if (event == kEventCameraOpened) {
      KorvaneLRLockGuard profile(self->camera->m_csDependent);
      self->profileAtOpen = self->camera->m_pDependent != nullptr;
    }
    if (event == kEventCameraClosed) {
      KorvaneLRLockGuard profile(self->camera->m_csDependent);
      self->profileAtClose = self->camera->m_pDependent != nullptr;
    }
    return 0;
  }
  int Count(long event) {
    std::lock_guard<std::mutex> hold(m);
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  size_t Size() {
    std::lock_guard<std::mutex> hold(m);
    return events.size();
  }
};

class CameraChain : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override { link_ = GetParam(); }

  void Start(port::plist::Dictionary settings = {}) {
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = config.name = kModel;
    config.big_object_bytes = 0;
    config.sample_images = 0;
    StartLinks(config);
    WriteLinkSettings(std::move(settings));
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    // Built while the simulated camera cannot answer, so the delegate is in place before it opens.
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      heard_.camera = object_.get();
      object_->AddDelegate(&heard_, Heard::Callback, &heard_);
      return 0;
    });
  }
  void WaitOpened() { ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) == 1; }, 30)); }

  void TearDown() override {
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }

  // A picture with a thumbnail in the capture folder, announced as the camera announces a shot.
  void PutPictureWithThumbnail() {
    camera_->with_state([](sim::CameraState& state) {
      sim::ObjectInfo info;
      info.storage_id = state.objects.storage_ids().front();
      info.format = sim::ptp::fmt::ExifJpeg;
      info.thumb_format = 0x3808;
      info.parent = state.capture_folder;
      info.filename = "CPDK7001.JPG";
      info.capture_date = "20261221T120000";
      state.objects.add(info, sim::MakeBytes(sim::MakeJpeg(64, 48, 7001)), sim::MakeBytes(sim::MakeJpeg(32, 24, 7001)));
      return 0;
    });
    behaviours_->announce(0xD20E, 998);
  }

  // The camera's one picture, its name and bytes (read before the transfer deletes it).
  std::pair<std::string, std::vector<uint8_t>> OnlyPicture() {
    return camera_->with_state([&](sim::CameraState& state) {
      for (uint32_t h : state.objects.handles(sim::ptp::kAllStorages, 0, 0)) {
        const sim::StoredObject* o = state.objects.find(h);
        if (o && o->content && o->info.format != sim::ptp::fmt::Association) {
          std::vector<uint8_t> bytes(o->content->size());
          o->content->read(0, bytes);
          return std::make_pair(o->info.filename, bytes);
        }
      }
      return std::make_pair(std::string(), std::vector<uint8_t>{});
    });
  }

  NoTetherService service_;
  Heard heard_;
  std::unique_ptr<CKVCamera> object_;
};

TEST_P(CameraChain, BindsTheProfileOnOpeningAndForgetsItAfterTheClosing) {
  Start();
  HMODULE loaded = CKVCamera::m_hDLL;
  ASSERT_TRUE(CKVCamera::LoadSDK());
  EXPECT_EQ(CKVCamera::m_hDLL, loaded);
  EXPECT_EQ(object_->m_bInitialized, 1);
  EXPECT_EQ(CKVCamera::GetInstance(), object_.get());
  for (long interval : object_->m_IntervalWifi) EXPECT_EQ(interval, -1);
  WaitOpened();
  EXPECT_TRUE(heard_.profileAtOpen);
  ASSERT_TRUE(object_->IsCameraConnect());
  EXPECT_TRUE(object_->IsValidByCameraFunctionSupport());
  EXPECT_EQ(object_->IsCommonCamera(), 0);
  EXPECT_EQ(object_->IsWifiConnected(), GetParam() == Link::Network);

  // The camera's function list decides the flags the profile leaves to it.
  ASSERT_FALSE(object_->m_AvailableAPI.empty());
  auto listed = [&](long code) {
    return std::find(object_->m_AvailableAPI.begin(), object_->m_AvailableAPI.end(), code) !=
           object_->m_AvailableAPI.end();
  };
  const struct {
    long code;
    bool (CKVCamera::*query)();
  } decided[] = {{0x1375, &CKVCamera::IsSaveRestoreSupport}, {0x2154, &CKVCamera::IsShadowing},
                 {0x2158, &CKVCamera::IsBlackImageTone},     {0x216C, &CKVCamera::IsClaritySupport},
                 {0x2150, &CKVCamera::IsRAWCompressionSupport}, {0x137A, &CKVCamera::IsModeDialSupport}};
  for (const auto& d : decided) EXPECT_EQ((object_.get()->*d.query)(), listed(d.code)) << std::hex << d.code;
  EXPECT_TRUE(object_->IsAPISupport(object_->m_AvailableAPI.front()));

  ZSDK_DeviceInformation info{};
  ASSERT_EQ(object_->GetDeviceInfo(&info), 0);
  EXPECT_STREQ(info.strProductName, kModel);
  EXPECT_FALSE(object_->IsWenda());

  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraClosed) == 1; }, 30));
  EXPECT_TRUE(heard_.profileAtClose);
  // The profile goes once the broadcast of 7 is over, on the bundle's thread.
  EXPECT_TRUE(WaitUntil([&] {
    KorvaneLRLockGuard profile(object_->m_csDependent);
    return object_->m_pDependent == nullptr;
  }, 10));
  EXPECT_FALSE(object_->IsCameraConnect());
  EXPECT_FALSE(object_->IsValidByCameraFunctionSupport());
  EXPECT_FALSE(object_->IsSaveRestoreSupport());
  EXPECT_EQ(object_->GetTVWBIconType(), 1);

  EXPECT_EQ(object_->Exit(), 0);
  EXPECT_EQ(CKVCamera::GetInstance(), nullptr);
  EXPECT_EQ(CKVCamera::m_hKorvaneLR, nullptr);
  const size_t before = heard_.Size();
  object_->SendCallbackMessage(kEventConditionChanged);
  EXPECT_EQ(heard_.Size(), before);
}

TEST_P(CameraChain, TakesTheIntervalsFromTheSettingsFile) {
  Start({{"IntervalWifiSession", std::int64_t{900}},
         {"IntervalWifiCameraEvent", std::int64_t{110}},
         {"IntervalWifiReadImageForPreview", std::int64_t{120}},
         {"IntervalWifiReadImageForLiveviewL", std::int64_t{130}},
         {"IntervalWifiReadImageForLiveviewM", std::int64_t{140}},
         {"IntervalWifiReadImageForLiveviewS", std::int64_t{150}},
         {"IntervalWifiGetCommand", std::int64_t{160}},
         {"IntervalNewImagesForGetLiveviewData", std::int64_t{170}}});
  const long expected[7] = {110, 120, 130, 140, 150, 160, 170};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(object_->m_IntervalWifi[i], expected[i]) << i;
}

TEST_P(CameraChain, ReadsThePreviewAndTheImageOfAPicture) {
  Start({{"TransferJPEG", true}, {"TransferRAW", true}});
  WaitOpened();
  PutPictureWithThumbnail();
  ASSERT_TRUE(WaitUntil([&] { return object_->IsNewImage() == 0; }, 20));

  CCameraData* preview = new CCameraData;
  ASSERT_EQ(object_->ReadPreview(preview), 0);
  ASSERT_GT(preview->GetDataLength(), 2u);
  EXPECT_FALSE(preview->IsRaw());
  tjhandle tj = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  EXPECT_EQ(tjDecompressHeader3(tj, preview->GetData(), static_cast<unsigned long>(preview->GetDataLength()), &width,
                                &height, &subsampling, &colourspace),
            0);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  EXPECT_EQ(tjDecompress2(tj, preview->GetData(), static_cast<unsigned long>(preview->GetDataLength()), pixels.data(),
                          width, 0, height, TJPF_RGB, 0),
            0);
  tjDestroy(tj);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 24);
  preview->Release();

  const auto [name, original] = OnlyPicture();
  ASSERT_EQ(name, "CPDK7001.JPG");
  CCameraData* image = new CCameraData;
  char counter[261] = {}, file[261] = "stale", folder[261] = "stale";
  ASSERT_EQ(object_->ReadImage(image, counter, file, folder), 0);
  ASSERT_EQ(image->GetDataLength(), original.size());
  EXPECT_EQ(0, std::memcmp(image->GetData(), original.data(), original.size()));
  EXPECT_EQ(image->GetFormat(), kImageFormatJpeg);
  EXPECT_FALSE(image->IsRaw());
  image->Release();
}

TEST_P(CameraChain, AReleaseThroughTheCameraServicesGivesTheCapturedImage) {
  Start({{"TransferJPEG", true}, {"TransferRAW", true}});
  WaitOpened();
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::Jpeg;
  files.content.maker_note->counter = 321;
  behaviours_->capture_files(files);
  long afStatus = 0;
  // The release wrapper waits for the picture as long as the camera's shutter speed asks; the
  // simulated camera's speed is not one of the table's, so it may stop waiting (0x2002) before the
  // picture is announced. The shot was made either way.
  const long released = object_->m_pCameraServices->AppRelease(0x104, &afStatus);
  ASSERT_TRUE(released == 0 || released == 0x2002) << std::hex << released;
  EXPECT_GE(behaviours_->counters().captureCodes.size(), 1u);
  ASSERT_TRUE(WaitUntil([&] { return object_->IsNewImage() == 0; }, 20));
  const auto [name, original] = OnlyPicture();
  ASSERT_FALSE(original.empty());
  CCameraData* image = new CCameraData;
  char counter[261] = {}, file[261] = {}, folder[261] = {};
  ASSERT_EQ(object_->ReadImage(image, counter, file, folder), 0);
  EXPECT_EQ(file, name);
  ASSERT_EQ(image->GetDataLength(), original.size());
  EXPECT_EQ(0, std::memcmp(image->GetData(), original.data(), original.size()));
  EXPECT_EQ(image->GetFormat(), kImageFormatJpeg);
  EXPECT_GE(image->GetKind(), 0);
  EXPECT_LE(image->GetKind(), 3);
  EXPECT_EQ(image->GetCaptureTime(), files.content.capture_time);
  EXPECT_STREQ(counter, "00000321.JPG");
  image->Release();
}

TEST_P(CameraChain, AHeifCaptureArrivesAsHeifWithItsCameraName) {
  Start({{"TransferJPEG", true}, {"TransferRAW", true}});
  WaitOpened();
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::Heif;
  files.content.maker_note->counter = 322;
  behaviours_->capture_files(files);
  long afStatus = 0;
  const long released = object_->m_pCameraServices->AppRelease(0x104, &afStatus);
  ASSERT_TRUE(released == 0 || released == 0x2002) << std::hex << released;
  ASSERT_TRUE(WaitUntil([&] { return object_->IsNewImage() == 0; }, 20));
  const auto [name, original] = OnlyPicture();
  ASSERT_TRUE(name.ends_with(".HIF")) << name;
  CCameraData* image = new CCameraData;
  char counter[261] = {}, file[261] = {}, folder[261] = {};
  ASSERT_EQ(object_->ReadImage(image, counter, file, folder), 0);
  EXPECT_EQ(file, name.substr(0, name.size() - 4) + ".heic");
  ASSERT_EQ(image->GetDataLength(), original.size());
  EXPECT_EQ(0, std::memcmp(image->GetData(), original.data(), original.size()));
  EXPECT_EQ(image->GetFormat(), kImageFormatHeif);
  EXPECT_STREQ(counter, "00000322.heic");
  image->Release();
}

// A delegate of the settings-read event only: what the camera object held when it heard it, and
// whether it heard it on the thread that read the settings.
struct SettingsReadSeen {
  CKVCamera* camera = nullptr;
  std::thread::id reader;
  std::atomic<int> heard{0};
  std::atomic<bool> onReader{false}, defaults{false};

  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<SettingsReadSeen*>(user);
    if (event != kEventSettingsRead) return 0;
    CKVCamera* camera = self->camera;
    KVCAMERA_CONDITION condition;
    camera->CopyCondition(&condition);
    self->defaults = CKVCamera::GetInstance() == camera && camera->m_bExiting == 0 &&
                     camera->m_pCameraServices != nullptr && camera->m_lUserDriveMode == -1 &&
                     condition.HardSwitchStatus == -1 && condition.base.apertureResult == -1;
    self->onReader = std::this_thread::get_id() == self->reader;
    ++self->heard;
    return 0;
  }
};

// The camera object reads the settings inside its construction, and the bundle sends 104 on the
// reading thread: with no delegate yet it reaches no one, and the object comes out with every
// default. The same read by the owner before the camera opens is heard once, on the owner's
// thread, every default still in place; the camera then opens as ever.
TEST_P(CameraChain, TheSettingsReadInConstructionFindsEveryDefault) {
  sim::CameraConfig config = sim::DefaultConfig();
  config.model = config.name = kModel;
  config.big_object_bytes = 0;
  config.sample_images = 0;
  ASSERT_NO_FATAL_FAILURE(StartLinks(config));
  ASSERT_NO_FATAL_FAILURE(WriteLinkSettings({}));
  SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
  ASSERT_TRUE(CKVCamera::LoadSDK());
  // Lives as long as the program: the bundle's thread may still hold a copy of the entry.
  static SettingsReadSeen seen;
  seen.heard = 0;
  seen.reader = std::this_thread::get_id();
  camera_->with_state([&](sim::CameraState&) {
    object_ = std::make_unique<CKVCamera>(&service_);
    heard_.camera = object_.get();
    object_->AddDelegate(&heard_, Heard::Callback, &heard_);
    EXPECT_EQ(heard_.Size(), 0u);
    EXPECT_EQ(object_->m_bInitialized, 1);
    EXPECT_EQ(CKVCamera::GetInstance(), object_.get());
    EXPECT_EQ(object_->m_bExiting, 0);
    EXPECT_NE(object_->m_pCameraServices, nullptr);
    EXPECT_EQ(object_->m_lUserDriveMode, -1);
    KVCAMERA_CONDITION condition;
    object_->CopyCondition(&condition);
    EXPECT_EQ(condition.HardSwitchStatus, -1);
    EXPECT_EQ(condition.base.apertureResult, -1);
    for (long interval : object_->m_IntervalWifi) EXPECT_EQ(interval, -1);

    seen.camera = object_.get();
    object_->AddDelegate(&seen, SettingsReadSeen::Callback, &seen);
    object_->ReadPropertySetting();
    object_->RemoveDelegate(&seen);
    return 0;
  });
  EXPECT_EQ(seen.heard, 1);
  EXPECT_TRUE(seen.onReader);
  EXPECT_TRUE(seen.defaults);
  EXPECT_EQ(heard_.Count(kEventSettingsRead), 1);
  WaitOpened();
  EXPECT_TRUE(heard_.profileAtOpen);
  EXPECT_EQ(heard_.Count(kEventSettingsRead), 1);
}

// Runs this test program again with only the named test; its exit status.
int RunSecondProcess(const char* filter) {
  std::string program = fs::read_symlink("/proc/self/exe").string();
  std::string filterArg = std::string("--gtest_filter=") + filter;
  char* argv[] = {program.data(), filterArg.data(), nullptr};
  ::setenv("CAPDECK_CAMERA_CHILD", "1", 1);
  pid_t pid = 0;
  const bool spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
  ::unsetenv("CAPDECK_CAMERA_CHILD");
  int status = 0;
  if (!spawned || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(CameraChain, ASecondProcessIsRefusedAndFailsCleanly) {
  Start();
  WaitOpened();
  EXPECT_EQ(RunSecondProcess("CameraSecondProcess.*"), kChildRefusedLock);
  EXPECT_TRUE(object_->IsCameraConnect());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraChain, ::testing::Values(Link::Network, Link::Usb), LinkName);

// Run by the test above only: the bundle refuses this process its lock, and the camera object
// still comes up without a session and ends cleanly.
TEST(CameraSecondProcess, IsRefusedTheLock) {
  if (!std::getenv("CAPDECK_CAMERA_CHILD")) GTEST_SKIP() << "run as the second process of the chain test";
  SetModulePath((fs::path(std::getenv("CAPDECK_MAIN_BUNDLE")) / "Contents" / "Resources" / "KorvaneLR_Pro.bundle").c_str());
  NoTetherService service;
  bool clean = CKVCamera::LoadSDK();
  {
    CKVCamera camera(&service);
    clean = clean && camera.m_bInitialized == 0 && CKVCamera::m_pZSDKAPI == nullptr && !camera.IsCameraConnect() &&
            camera.m_pCameraServices != nullptr;
    clean = clean && camera.Exit() == 0 && CKVCamera::GetInstance() == nullptr;
  }
  CKVCamera::ReleaseSDK();
  std::_Exit(clean ? kChildRefusedLock : 1);
}

}  // namespace
