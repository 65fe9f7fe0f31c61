// Capdeck as the tether host's child: this process names itself as the host, starts
// build/Capdeck.app/Contents/MacOS/Capdeck with a temporary HOME and speaks the framed channel on
// its standard streams with a codec of its own, against the simulated camera on PTP/IP loopback.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "capdeck_child.h"
#include "fat_folder.h"
#include "host_codec.h"
#include "port/plist.h"
#include "scoped_temp_dir.h"
#include "sim/camera.h"
#include "sim/capture_files.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"
#include "front_camera_fixture.h"
#include "sim_fixture.h"

namespace fs = std::filesystem;
using host::Value;

namespace {

constexpr const char* kHostName = "Adobe Lightroom";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Value Args(const char* key, Value value) { return Value::Table({{Value::String(key), std::move(value)}}); }

class TetherHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // The child reads its parent's short name: this process is the host.
    ::prctl(PR_SET_NAME, kHostName, 0, 0, 0);
    ASSERT_TRUE(dir_.made());
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "run");
    ::chmod((root_ / "run").c_str(), 0700);

    camera_ = std::make_unique<sim::Camera>(CameraConfig());
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
    sim::PtpIpSettings ptpip;
    ptpip.port = 0;
    server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
    ASSERT_TRUE(server_->start()) << server_->error();
    notifyPort_ = qln_test::FreePort(SOCK_STREAM);
    sim::DiscoverySettings discovery = sim::FreePortDiscoverySettings();
    discovery.notify_port = notifyPort_;
    discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, discovery);
    ASSERT_TRUE(discovery_->start()) << discovery_->error();

    const fs::path conditions = root_ / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
    fs::create_directories(conditions);
    port::plist::Dictionary settings;
    settings["ConnectType"] = std::int64_t{0x20};
    settings["WiFiDetectionMethod"] = std::int64_t{1};
    settings["CameraIPAddress"] = std::string("127.0.0.1");
    settings["TransferJPEG"] = true;
    settings["TransferRAW"] = true;
    ASSERT_TRUE(port::plist::WriteDictionary(conditions / "settings.plist", settings));
  }

  void TearDown() override {
    child_.reset();
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
    // The folder goes with the fixture: a failed run shows the end of the child's error output.
    if (HasFailure()) {
      const std::string errors = ReadFile((root_ / "stderr.txt").string());
      constexpr std::size_t kShown = 16 * 1024;
      std::cerr << "Capdeck's error output (its end):\n"
                << (errors.size() > kShown ? errors.substr(errors.size() - kShown) : errors) << "\n";
    }
  }

  static sim::CameraConfig CameraConfig() {
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    config.sample_images = 0;
    return config;
  }

  std::map<std::string, std::string> Environment() {
    std::map<std::string, std::string> env = {
        {"HOME", (root_ / "home").string()},
        {"XDG_RUNTIME_DIR", (root_ / "run").string()},
        {"QT_QPA_PLATFORM", "offscreen"},
        // No bus: the power service only logs.
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
        {"CAPDECK_PTPIP_PORT", std::to_string(server_->port())},
        {"CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port())},
        {"CAPDECK_NOTIFY_PORT", std::to_string(notifyPort_)},
        {"CAPDECK_DISCOVERY_INTERFACES", "lo"},
        {"CAPDECK_NOTIFY_WINDOW_MS", "2000"},
    };
#if defined(__SANITIZE_THREAD__)
    // The child is built with the thread sanitizer too. The toolkit's bus thread runs inside
    // libraries the sanitizer cannot see into (the bus tests are skipped for the same reason), so
    // reports from within them are set aside; everything else still stops the child.
    const fs::path suppressions = root_ / "tsan.supp";
    std::ofstream(suppressions) << "race:libQt6Core.so\nrace:libQt6DBus.so\nrace:libglib-2.0.so\n";
    const char* options = std::getenv("TSAN_OPTIONS");
    env["TSAN_OPTIONS"] = std::string(options ? options : "") + " suppressions=" + suppressions.string();
#endif
#if defined(__SANITIZE_ADDRESS__)
    // The child checks as the test executables do (cmake/sanitizer_defaults.cpp.in): leaks at exit,
    // with only what scripts/lsan.supp lists set aside.
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asanOptions ? asanOptions : "") + " detect_leaks=1 intercept_tls_get_addr=0";
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    env["LSAN_OPTIONS"] = std::string(leakOptions ? leakOptions : "") +
                          " suppressions=" CAPDECK_SOURCE_DIR "/scripts/lsan.supp";
#endif
    return env;
  }

  void Launch(const std::vector<std::string>& prefix = {}) {
    child_ = std::make_unique<CapdeckChild>();
    ASSERT_TRUE(child_->Start(CAPDECK_EXECUTABLE, Environment(), (root_ / "stderr.txt").string(), prefix));
  }

  // Asks until the camera is listed (it connects a moment after launch); its device id.
  std::string ListCamera() {
    for (int attempt = 0; attempt < 60; ++attempt) {
      EXPECT_TRUE(child_->Send(host::Frame(++id_, "listDevices")));
      auto reply = ReplyTo(id_);
      if (!reply) return {};
      const Value* devices = reply->arguments.At("devices");
      const Value* device = devices ? devices->At(1.0) : nullptr;
      if (device) return device->TextAt("device_id");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return {};
  }

  // The reply with this id, skipping events on the way.
  std::optional<host::Message> ReplyTo(std::int32_t id) {
    for (;;) {
      auto m = child_->Next();
      if (!m) return std::nullopt;
      if (m->id == id) return m;
      EXPECT_EQ(m->id, 0) << m->name;
    }
  }

  // No reply within the time (events may still come).
  bool NoReplyWithin(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      auto m = child_->Next(left);
      if (!m) return true;
      if (m->id != 0) {
        ADD_FAILURE() << "reply " << m->name << " to " << m->id;
        return false;
      }
    }
  }

  std::string Connect() {
    const std::string id = ListCamera();
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(child_->Send(host::Frame(++id_, "connectDevice", Args("device_id", Value::String(id)))));
    return id;
  }

  void ExpectExit(int code = 0) {
    auto status = child_->WaitExit(std::chrono::seconds(60));
    ASSERT_TRUE(status) << "Capdeck did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), code);
  }

  // A picture put in the capture folder and announced, as a shot's file arrives.
  sim::media::Bytes Put(const std::string& name, std::uint32_t counter) {
    sim::media::ExifContent content;
    content.maker_note->path = "DCIM\\100_TEST\\" + name;
    content.maker_note->counter = counter;
    sim::media::Bytes jpeg = sim::media::MakeCaptureJpeg(content);
    camera_->with_state([&](sim::CameraState& state) {
      sim::ObjectInfo info;
      info.storage_id = state.objects.storage_ids().front();
      info.format = sim::ptp::fmt::ExifJpeg;
      info.parent = state.capture_folder;
      info.filename = name;
      info.capture_date = "20261226T234500";
      state.objects.add(info, sim::MakeBytes(jpeg));
      return 0;
    });
    tether_->commands->announce(0xD20E, 1);
    return jpeg;
  }

  std::size_t ObjectsOnCamera() {
    return camera_->with_state(
        [](sim::CameraState& s) { return s.objects.handles(sim::ptp::kAllStorages, 0, 0).size(); });
  }

  ScopedTempDir dir_{"capdeck-host"};
  const fs::path root_ = dir_.path();
  std::unique_ptr<sim::Camera> camera_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::unique_ptr<CapdeckChild> child_;
  std::int32_t id_ = 0;
  std::uint16_t notifyPort_ = 0;
};

TEST_F(TetherHost, ListsShootsHandsOverAndShutsDown) {
  Launch();
  ASSERT_EQ(Connect(), "KV22SIM0001");

  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::RawJpeg;
  files.content.maker_note->path = "";
  files.content.maker_note->counter = 900;
  tether_->commands->capture_files(files);
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "doCapture")));
  auto ok = ReplyTo(id_);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->name, "ok");
  auto raw = child_->NextNamed("objectWasAdded");
  auto jpeg = child_->NextNamed("objectWasAdded");
  ASSERT_TRUE(raw && jpeg);
  EXPECT_TRUE(raw->arguments.TextAt("file_name").ends_with(".RWQ")) << raw->arguments.TextAt("file_name");
  EXPECT_TRUE(jpeg->arguments.TextAt("file_name").ends_with(".JPG"));
  EXPECT_EQ(jpeg->arguments.NumberAt("capture_id"), raw->arguments.NumberAt("capture_id") + 1);
  EXPECT_EQ(raw->arguments.NumberAt("has_sidecar"), 1);
  EXPECT_EQ(jpeg->arguments.NumberAt("has_sidecar"), 1);

  // A picture handed over byte for byte, once.
  const sim::media::Bytes bytes = Put("ABCD0001.JPG", 123);
  auto added = child_->NextNamed("objectWasAdded");
  ASSERT_TRUE(added);
  const double capture = added->arguments.NumberAt("capture_id");
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "startDownload", Args("capture_id", Value::Number(capture)))));
  auto started = ReplyTo(id_);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->name, "ok");
  auto done = child_->NextNamed("fileDownloadComplete");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->arguments.NumberAt("capture_id"), capture);
  EXPECT_EQ(ReadFile(done->arguments.TextAt("file_path")), std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "startDownload", Args("capture_id", Value::Number(capture)))));
  auto again = ReplyTo(id_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name, "error");
  EXPECT_EQ(again->arguments.NumberAt("error_code"), 65535);
  EXPECT_EQ(again->arguments.TextAt("error_description"), "invalid capture id");

  // An unknown request gets no reply: the next reply is the next request's.
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "noSuchRequest")));
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "getCameraSettings")));
  auto settings = ReplyTo(id_);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->name, "ok");
  EXPECT_NE(settings->arguments.At("isoSpeed"), nullptr);

  ASSERT_TRUE(child_->Send(host::Frame(++id_, "shutdown")));
  ExpectExit();
}

// Hostile frames: a bad tag is dropped and parsing resumes; a length no channel carries ends the
// run as the end of input does, with the host's pipe still open.
TEST_F(TetherHost, BadFramesAreDroppedAndImpossibleLengthsEndTheRun) {
  Launch();
  ASSERT_FALSE(ListCamera().empty());
  std::string badTag = host::RawHeader(4 + 8, ++id_) + std::string("\x09\0\0\0\x01\0\0\0", 8);
  ASSERT_TRUE(child_->Send(badTag));
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "getCameraSettings")));
  auto reply = ReplyTo(id_);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->name, "ok");

  // 2 GiB: nothing after it is served, and the run ends without the host closing its end.
  std::string impossible = host::RawHeader(0x7FFFFFFF, ++id_);
  impossible += host::Frame(++id_, "getCameraSettings");
  ASSERT_TRUE(child_->Send(impossible));
  EXPECT_TRUE(NoReplyWithin(std::chrono::seconds(60)));
  EXPECT_TRUE(child_->OutputEnded());
  ExpectExit();
}

TEST_F(TetherHost, ANegativeLengthEndsTheRunAndStdinClosedMidFrameEndsTheRun) {
  Launch();
  std::string negative = host::RawHeader(-5, ++id_);
  negative += host::Frame(++id_, "listDevices");
  ASSERT_TRUE(child_->Send(negative));
  ExpectExit();

  Launch();
  const std::string frame = host::Frame(++id_, "listDevices");
  ASSERT_TRUE(child_->Send(frame.substr(0, frame.size() / 2)));
  child_->CloseInput();
  ExpectExit();
}

// The run ends while requests are still queued behind "shutdown": they run out before the
// application goes, and the process ends cleanly every time.
TEST_F(TetherHost, EndingWithRequestsQueuedIsClean) {
  for (int run = 0; run < 3; ++run) {
    Launch();
    ASSERT_FALSE(ListCamera().empty());
    std::string burst = host::Frame(++id_, "shutdown");
    for (int i = 0; i < 400; ++i) burst += host::Frame(++id_, i % 2 ? "listDevices" : "getCameraSettings");
    ASSERT_TRUE(child_->Send(burst));
    // Whatever is still answered is read, so the child never waits on a full pipe.
    while (child_->Next()) {}
    EXPECT_TRUE(child_->OutputEnded()) << run;
    ExpectExit();
  }
}

// The host asks for an image, says "shutdown" and closes its end at once: whether the shut-down
// was deferred behind the queued download or not, the end of input ends the run cleanly (the
// download may be dropped with the service, as any end of input drops what is queued).
TEST_F(TetherHost, EndOfInputWithAShutdownBehindADownloadEndsTheRun) {
  Launch();
  Connect();
  Put("ABCD0009.JPG", 129);
  auto added = child_->NextNamed("objectWasAdded");
  ASSERT_TRUE(added);
  const double capture = added->arguments.NumberAt("capture_id");
  std::string requests = host::Frame(++id_, "startDownload", Args("capture_id", Value::Number(capture)));
  requests += host::Frame(++id_, "shutdown");
  requests += host::Frame(++id_, "getCameraSettings");
  ASSERT_TRUE(child_->Send(requests));
  child_->CloseInput();
  while (child_->Next()) {}
  EXPECT_TRUE(child_->OutputEnded());
  ExpectExit();
}

// The host stops reading: Capdeck's writes fail and are dropped, it neither crashes nor saves
// half a file, and the end of its input still ends it.
TEST_F(TetherHost, StdoutClosedByTheHostIsSurvived) {
  Launch();
  Connect();
  child_->CloseOutput();
  const std::size_t before = ObjectsOnCamera();
  Put("ABCD0002.JPG", 124);
  // The image is still read and saved: wait until it has left the camera.
  for (int i = 0; i < 200 && ObjectsOnCamera() > before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ObjectsOnCamera(), before);
  child_->CloseInput();
  ExpectExit();
}

// The picture folder on a memory card's file system (FAT32: no hard links, no no-replace rename):
// every image read off the camera is saved there whole and handed over.
TEST_F(TetherHost, APictureFolderOnFatTakesEveryImage) {
  FatFolder card(root_, FatFolder::Kind::kFat32);
  if (!card.mounted()) GTEST_SKIP() << "FAT32 folder: " << card.whyNot();
  const fs::path dcim = root_ / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "DCIM";
  fs::create_directory_symlink(card.path(), dcim);
  Launch();
  Connect();
  for (std::uint32_t counter : {126u, 127u}) {
    const sim::media::Bytes bytes = Put("ABCD" + std::to_string(counter + 7000) + ".JPG", counter);
    auto added = child_->NextNamed("objectWasAdded");
    ASSERT_TRUE(added) << counter;
    const std::string path = added->arguments.TextAt("file_name");
    EXPECT_EQ(fs::path(path).parent_path(), dcim) << path;
    EXPECT_EQ(ReadFile(path), std::string(bytes.begin(), bytes.end())) << path;
    EXPECT_EQ(ReadFile((card.path() / fs::path(path).filename()).string()), std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(added->arguments.TextAt("primary_filename").empty());
  }
  ASSERT_TRUE(child_->Send(host::Frame(++id_, "shutdown")));
  ExpectExit();
}

// The picture folder on a full file system (a small tmpfs in a user namespace of the child's own):
// the image is refused before it is read, so it stays on the camera, and the run ends.
TEST_F(TetherHost, AFullDiskLeavesTheImageOnTheCamera) {
  if (std::system("unshare -Urm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no user namespaces here";
  const fs::path dcim = root_ / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "DCIM";
  fs::create_directories(dcim);
  Launch({"/usr/bin/unshare", "-Urm", "/bin/sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$0\" && exec \"$1\"",
          dcim.string()});
  Connect();
  // Filled through the child's own view of the file system, once its start-up write test passed.
  const fs::path full = fs::path("/proc") / std::to_string(child_->pid()) / "root" / dcim.relative_path();
  {
    std::ofstream filler(full / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
  }
  const std::size_t before = ObjectsOnCamera();
  Put("ABCD0003.JPG", 125);
  // The refusal is told with the fatal-error event, and the host's run then ends on its own: no
  // camera thread waits on the alert that nobody in this run can answer.
  EXPECT_TRUE(NoReplyWithin(std::chrono::seconds(60)));
  EXPECT_TRUE(child_->OutputEnded());
  ExpectExit();
  EXPECT_EQ(ObjectsOnCamera(), before + 1);
}

}  // namespace
