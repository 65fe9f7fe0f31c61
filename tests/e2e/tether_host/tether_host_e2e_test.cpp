// Capdeck as the tether host's child: this process names itself as the host, starts
// build/Capdeck.app/Contents/MacOS/Capdeck with a temporary HOME and speaks the framed channel on
// its standard streams with a codec of its own, against the simulated camera on PTP/IP loopback.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "fat_folder.h"
#include "helper_run.h"
#include "sim/capture_files.h"
#include "sim/tether/tether_camera.h"

namespace fs = std::filesystem;
using host::Value;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Value Args(const char* key, Value value) { return Value::Table({{Value::String(key), std::move(value)}}); }

class TetherHost : public ::testing::Test {
 protected:
  void SetUp() override { ServeModel({}); }

  // The camera of another model (empty: the default one's), before the helper is launched.
  void ServeModel(const std::string& model) {
    run_.reset();
    run_ = std::make_unique<HelperRun>(CAPDECK_EXECUTABLE, CAPDECK_ZSDK_MODEL_LIST, model);
    ASSERT_TRUE(run_->ready()) << run_->error();
    camera_ = &run_->camera();
    tether_ = &run_->tether();
    root_ = run_->root();
  }

  void TearDown() override {
    run_->EndChild();
    run_->StopServers();
    // The folder goes with the run: a failed run shows the end of the child's error output.
    if (HasFailure()) {
      const std::string errors = ReadFile((root_ / "stderr.txt").string());
      constexpr std::size_t kShown = 16 * 1024;
      std::cerr << "Capdeck's error output (its end):\n"
                << (errors.size() > kShown ? errors.substr(errors.size() - kShown) : errors) << "\n";
    }
  }

  CapdeckChild* child() { return run_->child.get(); }

  void Launch(const std::vector<std::string>& prefix = {}) { ASSERT_TRUE(run_->Launch(prefix)); }

  std::string ListCamera() { return run_->ListCamera(); }

  // The reply with this id, skipping events on the way; a reply to another request fails the test.
  std::optional<host::Message> ReplyTo(std::int32_t id) {
    return run_->ReplyTo(id, [](const host::Message& m) { ADD_FAILURE() << "reply " << m.name << " to " << m.id; });
  }

  // No reply within the time (events may still come).
  bool NoReplyWithin(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      auto m = child()->Next(left);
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
    EXPECT_TRUE(child()->Send(host::Frame(run_->NextId(), "connectDevice", Args("device_id", Value::String(id)))));
    return id;
  }

  void ExpectExit(int code = 0) {
    auto status = child()->WaitExit(std::chrono::seconds(60));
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

  // The extended release codes the camera was sent, in order.
  std::vector<std::int64_t> ExtendedReleases() {
    std::vector<std::int64_t> codes;
    for (const sim::JournalEntry& e : camera_->journal())
      if (e.kind == sim::JournalEntry::Kind::Capture && e.code == 0)
        if (const auto* code = std::get_if<std::int64_t>(&e.value)) codes.push_back(*code);
    return codes;
  }
  // Waits, within a bound, until the camera was sent this extended release code.
  bool ReleaseSent(std::int64_t code) {
    for (int i = 0; i < 600; ++i) {
      const std::vector<std::int64_t> codes = ExtendedReleases();
      if (std::find(codes.begin(), codes.end(), code) != codes.end()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::size_t ObjectsOnCamera() {
    return camera_->with_state(
        [](sim::CameraState& s) { return s.objects.handles(sim::ptp::kAllStorages, 0, 0).size(); });
  }

  std::unique_ptr<HelperRun> run_;
  sim::Camera* camera_ = nullptr;
  sim::tether::TetherBehaviours* tether_ = nullptr;
  fs::path root_;
};

TEST_F(TetherHost, ListsShootsHandsOverAndShutsDown) {
  Launch();
  ASSERT_EQ(Connect(), "KV22SIM0001");

  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::RawJpeg;
  files.content.maker_note->path = "";
  files.content.maker_note->counter = 900;
  tether_->commands->capture_files(files);
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "doCapture")));
  auto ok = ReplyTo(run_->LastId());
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->name, "ok");
  auto raw = child()->NextNamed("objectWasAdded");
  auto jpeg = child()->NextNamed("objectWasAdded");
  ASSERT_TRUE(raw && jpeg);
  EXPECT_TRUE(raw->arguments.TextAt("file_name").ends_with(".RWQ")) << raw->arguments.TextAt("file_name");
  EXPECT_TRUE(jpeg->arguments.TextAt("file_name").ends_with(".JPG"));
  EXPECT_EQ(jpeg->arguments.NumberAt("capture_id"), raw->arguments.NumberAt("capture_id") + 1);
  EXPECT_EQ(raw->arguments.NumberAt("has_sidecar"), 1);
  EXPECT_EQ(jpeg->arguments.NumberAt("has_sidecar"), 1);

  // A picture handed over byte for byte, once.
  const sim::media::Bytes bytes = Put("ABCD0001.JPG", 123);
  auto added = child()->NextNamed("objectWasAdded");
  ASSERT_TRUE(added);
  const double capture = added->arguments.NumberAt("capture_id");
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "startDownload", Args("capture_id", Value::Number(capture)))));
  auto started = ReplyTo(run_->LastId());
  ASSERT_TRUE(started);
  EXPECT_EQ(started->name, "ok");
  auto done = child()->NextNamed("fileDownloadComplete");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->arguments.NumberAt("capture_id"), capture);
  EXPECT_EQ(ReadFile(done->arguments.TextAt("file_path")), std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "startDownload", Args("capture_id", Value::Number(capture)))));
  auto again = ReplyTo(run_->LastId());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name, "error");
  EXPECT_EQ(again->arguments.NumberAt("error_code"), 65535);
  EXPECT_EQ(again->arguments.TextAt("error_description"), "invalid capture id");

  // An unknown request gets no reply: the next reply is the next request's.
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "noSuchRequest")));
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "getCameraSettings")));
  auto settings = ReplyTo(run_->LastId());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->name, "ok");
  EXPECT_NE(settings->arguments.At("isoSpeed"), nullptr);

  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "shutdown")));
  ExpectExit();
}

// Hostile frames: a bad tag is dropped and parsing resumes; a length no channel carries ends the
// run as the end of input does, with the host's pipe still open.
TEST_F(TetherHost, BadFramesAreDroppedAndImpossibleLengthsEndTheRun) {
  Launch();
  ASSERT_FALSE(ListCamera().empty());
  std::string badTag = host::RawHeader(4 + 8, run_->NextId()) + std::string("\x09\0\0\0\x01\0\0\0", 8);
  ASSERT_TRUE(child()->Send(badTag));
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "getCameraSettings")));
  auto reply = ReplyTo(run_->LastId());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->name, "ok");

  // 2 GiB: nothing after it is served, and the run ends without the host closing its end.
  std::string impossible = host::RawHeader(0x7FFFFFFF, run_->NextId());
  impossible += host::Frame(run_->NextId(), "getCameraSettings");
  ASSERT_TRUE(child()->Send(impossible));
  EXPECT_TRUE(NoReplyWithin(std::chrono::seconds(60)));
  EXPECT_TRUE(child()->OutputEnded());
  ExpectExit();
}

TEST_F(TetherHost, ANegativeLengthEndsTheRunAndStdinClosedMidFrameEndsTheRun) {
  Launch();
  std::string negative = host::RawHeader(-5, run_->NextId());
  negative += host::Frame(run_->NextId(), "listDevices");
  ASSERT_TRUE(child()->Send(negative));
  ExpectExit();

  Launch();
  const std::string frame = host::Frame(run_->NextId(), "listDevices");
  ASSERT_TRUE(child()->Send(frame.substr(0, frame.size() / 2)));
  child()->CloseInput();
  ExpectExit();
}

// The run ends while requests are still queued behind "shutdown": they run out before the
// application goes, and the process ends cleanly every time.
TEST_F(TetherHost, EndingWithRequestsQueuedIsClean) {
  for (int run = 0; run < 3; ++run) {
    Launch();
    ASSERT_FALSE(ListCamera().empty());
    std::string burst = host::Frame(run_->NextId(), "shutdown");
    for (int i = 0; i < 400; ++i) burst += host::Frame(run_->NextId(), i % 2 ? "listDevices" : "getCameraSettings");
    ASSERT_TRUE(child()->Send(burst));
    // Whatever is still answered is read, so the child never waits on a full pipe.
    while (child()->Next()) {}
    EXPECT_TRUE(child()->OutputEnded()) << run;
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
  auto added = child()->NextNamed("objectWasAdded");
  ASSERT_TRUE(added);
  const double capture = added->arguments.NumberAt("capture_id");
  std::string requests = host::Frame(run_->NextId(), "startDownload", Args("capture_id", Value::Number(capture)));
  requests += host::Frame(run_->NextId(), "shutdown");
  requests += host::Frame(run_->NextId(), "getCameraSettings");
  ASSERT_TRUE(child()->Send(requests));
  child()->CloseInput();
  while (child()->Next()) {}
  EXPECT_TRUE(child()->OutputEnded());
  ExpectExit();
}

// The host stops reading: Capdeck's writes fail and are dropped, it neither crashes nor saves
// half a file, and the end of its input still ends it.
TEST_F(TetherHost, StdoutClosedByTheHostIsSurvived) {
  Launch();
  Connect();
  child()->CloseOutput();
  const std::size_t before = ObjectsOnCamera();
  Put("ABCD0002.JPG", 124);
  // The image is still read and saved: wait until it has left the camera.
  for (int i = 0; i < 200 && ObjectsOnCamera() > before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ObjectsOnCamera(), before);
  child()->CloseInput();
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
    auto added = child()->NextNamed("objectWasAdded");
    ASSERT_TRUE(added) << counter;
    const std::string path = added->arguments.TextAt("file_name");
    EXPECT_EQ(fs::path(path).parent_path(), dcim) << path;
    EXPECT_EQ(ReadFile(path), std::string(bytes.begin(), bytes.end())) << path;
    EXPECT_EQ(ReadFile((card.path() / fs::path(path).filename()).string()), std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(added->arguments.TextAt("primary_filename").empty());
  }
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "shutdown")));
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
  const fs::path full = fs::path("/proc") / std::to_string(child()->pid()) / "root" / dcim.relative_path();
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
  EXPECT_TRUE(child()->OutputEnded());
  ExpectExit();
  EXPECT_EQ(ObjectsOnCamera(), before + 1);
}

// Ten captures asked back to back while the camera's shot is under way (its picture held, as in a
// long exposure): the nine asked meanwhile are refused at once and leave the shot alone, no cancel
// reaching the camera; the first is answered "ok" once the camera has taken it, and its picture
// arrives.
TEST_F(TetherHost, CapturesRefusedWhileAShotRunsLeaveItAlone) {
  // A release-seamless model, whose running shot the camera can be asked to cancel.
  ASSERT_NO_FATAL_FAILURE(ServeModel("Zelko"));
  Launch();
  Connect();
  tether_->commands->hold_pictures(true);
  camera_->clear_journal();
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "doCapture")));
  const std::int32_t first = run_->LastId();
  if (!ReleaseSent(sim::commands::kExSecondStage)) {
    auto answer = ReplyTo(first);
    FAIL() << "the shot's full press never reached the camera; the capture was answered "
           << (answer ? answer->name : std::string("nothing"));
  }
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += host::Frame(run_->NextId(), "doCapture");
  ASSERT_TRUE(child()->Send(nine));
  for (std::int32_t id = first + 1; id <= first + 9; ++id) {
    auto refused = ReplyTo(id);
    ASSERT_TRUE(refused) << id;
    EXPECT_EQ(refused->name, "error") << id;
    EXPECT_EQ(refused->arguments.NumberAt("error_code"), 4294967295.0) << id;
  }
  tether_->commands->hold_pictures(false);
  auto ok = ReplyTo(first);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->name, "ok");
  const std::vector<std::int64_t> codes = ExtendedReleases();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), sim::commands::kExCancel), 0) << "a refusal cancelled the shot";
  EXPECT_EQ(tether_->commands->counters().cancels, 0u);
  EXPECT_TRUE(child()->NextNamed("objectWasAdded")) << "the shot's picture";
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "shutdown")));
  ExpectExit();
}

// A camera that answers busy to every release: the capture is answered with the failure code once
// the release is given up, never "ok", and the helper goes on answering.
TEST_F(TetherHost, ACaptureTheCameraRefusesIsAnsweredWithTheFailureCode) {
  Launch();
  Connect();
  camera_->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::InitiateCapture, 0, 0, 0});
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "doCapture")));
  auto refused = ReplyTo(run_->LastId());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->name, "error");
  EXPECT_EQ(refused->arguments.NumberAt("error_code"), 4294967295.0);
  camera_->clear_faults();
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "getCameraSettings")));
  auto settings = ReplyTo(run_->LastId());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->name, "ok");
  ASSERT_TRUE(child()->Send(host::Frame(run_->NextId(), "shutdown")));
  ExpectExit();
}

}  // namespace
