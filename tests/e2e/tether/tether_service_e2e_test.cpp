// The tether service end to end on both links: the camera listed and chosen, a RAW+JPEG shot
// saved and announced as a pair, a picture handed over byte for byte, a name already taken, and a
// folder that cannot take the image leaving it on the camera.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "bundle_host.h"
#include "camera/kv_camera.h"
#include "host_frames.h"
#include "platform/modules.h"
#include "sim/capture_files.h"
#include "sim/jpeg_maker.h"
#include "sim/tether/tether_camera.h"
#include "tether/saved_file_naming.h"
#include "tether/saved_image_writer.h"
#include "access/korvanelr_property.h"
#include "platform/utilities.h"
#include "tether/tether_service.h"

namespace {

using sim::media::Bytes;

AgLuaTETable* Args(const char* key, AgLuaTE* value) {
  auto* t = new AgLuaTETable();
  t->Set(key, value);
  return t;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An object put in the camera's capture folder and announced, as a shot's file arrives.
void PutOnCard(sim::Camera& camera, sim::commands::CommandBehaviours& commands, const std::string& name,
               const Bytes& bytes) {
  camera.with_state([&](sim::CameraState& state) {
    sim::ObjectInfo info;
    info.storage_id = state.objects.storage_ids().front();
    info.format = name.ends_with(".JPG") ? sim::ptp::fmt::ExifJpeg : sim::ptp::fmt::Undefined;
    info.parent = state.capture_folder;
    info.filename = name;
    info.capture_date = "20261226T234500";
    state.objects.add(info, sim::MakeBytes(bytes));
    return 0;
  });
  commands.announce(0xD20E, 1);
}

// The files a folder holds (not the hidden ones), sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  SeqFileMng::GetFolderFiles(folder, names);
  return names;
}

class TetherService : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    link_ = GetParam();
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    config.sample_images = 0;
    AdjustCamera(config);
    StartLinks(config);
    // Live-view frames come as objects to a host that does not fetch them, as camsim hands them out.
    sim::commands::Settings behaviour;
    behaviour.framesAsObjects = true;
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_, behaviour));
    WriteLinkSettings({{"TransferJPEG", true}, {"TransferRAW", true}});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    pictures_ = (home_ / "pictures" / "DCIM").string();
    service_ = std::make_unique<CImageCaptureTetherService>(nullptr);
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(service_.get());
      object_->AddDelegate(&heard_, HostEvents::Callback, &heard_);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) == 1; }, 30));
    service_->SetCamera(object_.get());
  }
  void TearDown() override {
    if (service_) service_->StopThreads();
    object_.reset();
    service_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }

  // A suite whose point is what the camera holds at start changes the camera here.
  virtual void AdjustCamera(sim::CameraConfig&) {}

  void Start(const std::string& folder) {
    service_->SetPictureFolder(folder);
    service_->StartImageThread();
  }
  void Send(std::unique_ptr<CRCMessage> m) {
    host_.OnRequestQueue([&] { DispatchHostMessage(service_.get(), *m, nullptr, nullptr); });
  }
  // Lists the camera and chooses it, as the host does first.
  std::string Connect() {
    Send(Request(1, "listDevices"));
    auto listed = host_.Next();
    EXPECT_TRUE(listed);
    if (!listed) return {};
    const AgLuaTE* devices = TableOf(*listed)->elementForKey("devices");
    const AgLuaTE* device = devices ? static_cast<const AgLuaTETable*>(devices)->elementForKey(1) : nullptr;
    EXPECT_NE(device, nullptr);
    if (!device) return {};
    const std::string id = TextAt(static_cast<const AgLuaTETable*>(device), "device_id");
    Send(Request(2, "connectDevice", Args("device_id", new AgLuaTEString(id))));
    return id;
  }
  // One shot taken as the host asks for it, saved into the pictures folder: its announcement.
  std::unique_ptr<CRCMessage> ShootOne() {
    Start(pictures_);
    Connect();
    Send(Request(3, "doCapture"));
    std::unique_ptr<CRCMessage> added;
    while ((added = host_.Next()) && NameOf(*added) != "objectWasAdded") {}
    return added;
  }
  // A picture put in the capture folder and announced, as a shot's file arrives.
  void Put(const std::string& name, const Bytes& bytes) { PutOnCard(*camera_, *tether_->commands, name, bytes); }
  std::size_t ObjectsOnCamera() {
    return camera_->with_state([](sim::CameraState& s) { return s.objects.handles(sim::ptp::kAllStorages, 0, 0).size(); });
  }
  // special: the maker note marks the image as a special one, named apart from its partner.
  static sim::media::ExifContent Content(const std::string& path, uint32_t counter, bool special = false) {
    sim::media::ExifContent content;
    content.maker_note->path = path;
    content.maker_note->counter = counter;
    if (!special) content.maker_note->flag.reset();
    return content;
  }

  HostFrameRecorder host_;
  HostEvents heard_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CImageCaptureTetherService> service_;
  std::unique_ptr<CKVCamera> object_;
  std::string pictures_;
};

TEST_P(TetherService, AShotArrivesAsAnnouncedPairWithTheRawFirst) {
  Start(pictures_);
  EXPECT_EQ(Connect(), "KV22SIM0001");
  EXPECT_TRUE(service_->deviceAnnounced());
  // A readable host version turns HEIF off, for the service and the camera's services alike.
  Send(Request(9, "notifyVersion", Args("lr_version", new AgLuaTEString("13.1"))));
  EXPECT_EQ(service_->m_bTransferHEIF.load(), 0);
  EXPECT_FALSE(object_->IsTransferHEIF());
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::RawJpeg;
  files.content = Content("", 900);
  tether_->commands->capture_files(files);

  Send(Request(3, "doCapture"));
  auto ok = host_.Next();
  ASSERT_TRUE(ok);
  EXPECT_EQ(NameOf(*ok), "ok");
  EXPECT_EQ(ok->messageId, 3);
  auto raw = host_.Next();
  auto jpeg = host_.Next();
  ASSERT_TRUE(raw && jpeg);
  ASSERT_EQ(NameOf(*raw), "objectWasAdded");
  ASSERT_EQ(NameOf(*jpeg), "objectWasAdded");
  const AgLuaTETable* r = TableOf(*raw);
  const AgLuaTETable* j = TableOf(*jpeg);
  EXPECT_EQ(NumberAt(j, "capture_id"), NumberAt(r, "capture_id") + 1);
  EXPECT_EQ(NumberAt(r, "has_sidecar"), 1);
  EXPECT_EQ(NumberAt(j, "has_sidecar"), 1);
  EXPECT_EQ(TextAt(r, "primary_filename"), TextAt(j, "primary_filename"));
  EXPECT_TRUE(TextAt(r, "file_name").ends_with("-00000900.RWQ")) << TextAt(r, "file_name");
  EXPECT_TRUE(TextAt(j, "file_name").ends_with("-00000900.JPG")) << TextAt(j, "file_name");
  // Both halves share the sequence number.
  EXPECT_EQ(TextAt(r, "file_name").substr(0, TextAt(r, "file_name").size() - 4),
            TextAt(j, "file_name").substr(0, TextAt(j, "file_name").size() - 4));
  for (const AgLuaTETable* t : {r, j}) {
    struct stat st{};
    ASSERT_EQ(::stat(TextAt(t, "file_name").c_str(), &st), 0);
    EXPECT_EQ(static_cast<double>(st.st_size), NumberAt(t, "file_size"));
  }
}

// JPEG transfer off on a camera that makes RAW and JPEG: the JPEG half goes untransferred, the
// RAW is handed over, and nothing tells of shots deleted without transfer.
TEST_P(TetherService, APairsUnwantedHalfGoesWithoutANotice) {
  WriteLinkSettings({{"TransferJPEG", false}, {"TransferRAW", true}});
  Start(pictures_);
  Connect();
  for (uint32_t counter : {910u, 911u}) {
    sim::commands::CaptureFiles files;
    files.kind = sim::commands::CaptureKind::RawJpeg;
    files.content = Content("", counter);
    tether_->commands->capture_files(files);
    Send(Request(3, "doCapture"));
    std::unique_ptr<CRCMessage> added;
    while ((added = host_.Next()) && NameOf(*added) != "objectWasAdded") {}
    ASSERT_TRUE(added);
    EXPECT_TRUE(TextAt(TableOf(*added), "file_name").ends_with(".RWQ")) << TextAt(TableOf(*added), "file_name");
    EXPECT_EQ(NumberAt(TableOf(*added), "has_sidecar"), 0);
  }
  EXPECT_EQ(heard_.Count(kEventImagesRemovedWithoutTransfer), 0);
}

TEST_P(TetherService, AHeifShotIsSavedAsHeif) {
  Start(pictures_);
  Connect();
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::Heif;
  files.content = Content("", 901);
  tether_->commands->capture_files(files);
  Send(Request(3, "doCapture"));
  auto ok = host_.Next();
  ASSERT_TRUE(ok);
  EXPECT_EQ(NameOf(*ok), "ok");
  auto added = host_.Next();
  ASSERT_TRUE(added);
  ASSERT_EQ(NameOf(*added), "objectWasAdded");
  const AgLuaTETable* t = TableOf(*added);
  EXPECT_TRUE(TextAt(t, "file_name").ends_with("-00000901.heic")) << TextAt(t, "file_name");
  EXPECT_EQ(NumberAt(t, "has_sidecar"), 0);
  struct stat st{};
  ASSERT_EQ(::stat(TextAt(t, "file_name").c_str(), &st), 0);
  EXPECT_EQ(static_cast<double>(st.st_size), NumberAt(t, "file_size"));
}

// A plain capture carries the camera's image counter, as cameras write it, and no maker-note path:
// it takes the hand-over name of the common road from its counter and is announced under the name
// the camera gave its file on the card.
TEST_P(TetherService, APlainCaptureIsNamedByItsCounter) {
  const std::unique_ptr<CRCMessage> added = ShootOne();
  ASSERT_TRUE(added);
  const std::string primary = TextAt(TableOf(*added), "primary_filename");
  EXPECT_TRUE(primary.starts_with("CPDK") && primary.ends_with(".JPG")) << primary;
  const std::string file = fs::path(TextAt(TableOf(*added), "file_name")).filename();
  const std::size_t dash = file.find('-');
  ASSERT_NE(dash, std::string::npos) << file;
  const std::string counter = file.substr(dash + 1);
  EXPECT_EQ(counter.size(), 12u) << file;
  EXPECT_TRUE(counter.starts_with("0000500") && counter.ends_with(".JPG")) << file;
}

// A saved shot's picture reaches the camera object's delegates as the shot, not as a preview: its
// viewers (the compact status window's thumbnail, the live view's held image) show it as taken.
TEST_P(TetherService, ASavedShotIsHandedOverAsItsPictureNotAPreview) {
  struct HandedOver {
    CKVCamera* camera;
    std::mutex m;
    std::vector<bool> previews;
    static long Callback(char**, long event, void* user) {
      auto* self = static_cast<HandedOver*>(user);
      if (event != 102 || !self->camera->m_pCurrentImage) return 0;
      std::lock_guard<std::mutex> g(self->m);
      self->previews.push_back(self->camera->m_pCurrentImage->IsPreview());
      return 0;
    }
    std::size_t Count() {
      std::lock_guard<std::mutex> g(m);
      return previews.size();
    }
  } handedOver{object_.get(), {}, {}};
  object_->AddDelegate(&handedOver, &HandedOver::Callback, &handedOver);
  const std::unique_ptr<CRCMessage> added = ShootOne();
  ASSERT_TRUE(added);
  const bool handed = WaitUntil([&] { return handedOver.Count() >= 1; }, 30);
  object_->RemoveDelegate(&handedOver);
  ASSERT_TRUE(handed);
  EXPECT_EQ(handedOver.previews, std::vector<bool>(handedOver.previews.size(), false));
}

// Images the camera marks as special are named by their stem alone: a pair's second file does not
// share its partner's stem, whatever its extension.
TEST_P(TetherService, ASpecialPairIsNamedApart) {
  Start(pictures_);
  Connect();
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::RawJpeg;
  files.content = Content("", 960, true);
  tether_->commands->capture_files(files);
  Send(Request(3, "doCapture"));
  std::vector<std::string> saved;
  while (saved.size() < 2) {
    auto m = host_.Next();
    ASSERT_TRUE(m);
    if (NameOf(*m) == "objectWasAdded") saved.push_back(fs::path(TextAt(TableOf(*m), "file_name")).filename());
  }
  ASSERT_TRUE(saved[0].ends_with("-00000960.RWQ")) << saved[0];
  EXPECT_EQ(saved[1], saved[0].substr(0, saved[0].size() - 4) + "(1).JPG");
}

TEST_P(TetherService, APictureIsHandedOverByteForByteOnce) {
  Start(pictures_);
  Connect();
  const Bytes jpeg = sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0001.JPG", 123));
  Put("ABCD0001.JPG", jpeg);
  auto added = host_.Next();
  ASSERT_TRUE(added);
  ASSERT_EQ(NameOf(*added), "objectWasAdded");
  const double id = NumberAt(TableOf(*added), "capture_id");
  EXPECT_EQ(NumberAt(TableOf(*added), "has_sidecar"), 0);
  EXPECT_EQ(TextAt(TableOf(*added), "primary_filename"), "ABCD0001.JPG");

  Send(Request(4, "startDownload", Args("capture_id", new AgLuaTENumber(id))));
  auto ok = host_.Next();
  auto done = host_.Next();
  ASSERT_TRUE(ok && done);
  EXPECT_EQ(NameOf(*ok), "ok");
  ASSERT_EQ(NameOf(*done), "fileDownloadComplete");
  const std::string path = TextAt(TableOf(*done), "file_path");
  EXPECT_EQ(path.rfind(pictures_ + "/", 0), 0u) << path;
  EXPECT_EQ(ReadFile(path), std::string(jpeg.begin(), jpeg.end()));

  Send(Request(5, "startDownload", Args("capture_id", new AgLuaTENumber(id))));
  auto again = host_.Next();
  ASSERT_TRUE(again);
  EXPECT_EQ(NameOf(*again), "error");
  EXPECT_EQ(NumberAt(TableOf(*again), "error_code"), 65535);
}

TEST_P(TetherService, ANameAlreadyTakenLeavesThatFileAlone) {
  // A file an earlier run left in the picture folder: announced once the host chose the camera.
  CreateFolderLevels(pictures_);
  const std::string taken = JoinPath(pictures_, std::to_string(fileSeqNo.load() + 1) + "-00000124.JPG");
  std::ofstream(taken) << "someone else's";
  Start(pictures_);
  Connect();
  Put("../../ABCD0002.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\../../ABCD0002.JPG", 124)));
  auto earlier = host_.Next();
  ASSERT_TRUE(earlier);
  ASSERT_EQ(NameOf(*earlier), "objectWasAdded");
  EXPECT_EQ(TextAt(TableOf(*earlier), "file_name"), taken);
  EXPECT_EQ(TextAt(TableOf(*earlier), "primary_filename"), "00000124.JPG");
  EXPECT_EQ(NumberAt(TableOf(*earlier), "has_sidecar"), 0);
  auto added = host_.Next();
  ASSERT_TRUE(added);
  ASSERT_EQ(NameOf(*added), "objectWasAdded");
  const std::string saved = TextAt(TableOf(*added), "file_name");
  EXPECT_EQ(saved, taken.substr(0, taken.size() - 4) + "(1).JPG");
  EXPECT_EQ(saved.rfind(pictures_ + "/", 0), 0u) << saved;
  EXPECT_EQ(saved.find("/..", pictures_.size()), std::string::npos) << saved;
  EXPECT_EQ(ReadFile(taken), "someone else's");
}

TEST_P(TetherService, AFolderThatCannotTakeTheImageLeavesItOnTheCamera) {
  // A file where the folder should be: no folder can be made there.
  const std::string blocked = (home_ / "blocked").string();
  std::ofstream(blocked) << "x";
  Start(JoinPath(blocked, "DCIM"));
  Connect();
  const std::size_t before = ObjectsOnCamera();
  Put("ABCD0003.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0003.JPG", 125)));
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventFatalError) == 1; }, 20));
  EXPECT_TRUE(service_->fatalErrorPending());
  EXPECT_EQ(ObjectsOnCamera(), before + 1);
  for (auto& m : host_.Take()) EXPECT_NE(NameOf(*m), "objectWasAdded");
}

// The camera goes while an image it gave is still the host's to fetch: "deviceRemoved" waits until
// the image has been handed over.
TEST_P(TetherService, ACameraGoneWithAnImagePendingIsToldGoneAfterItsHandOver) {
  Start(pictures_);
  service_->StartConditionThread();
  Connect();
  Put("ABCD0030.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0030.JPG", 150)));
  std::unique_ptr<CRCMessage> added;
  while ((added = host_.Next()) && NameOf(*added) != "objectWasAdded") {}
  ASSERT_TRUE(added);
  const double capture = NumberAt(TableOf(*added), "capture_id");
  Unplug();
  // The pass that saw it go has kept the device for the image.
  ASSERT_TRUE(WaitUntil([&] { return service_->deviceId().empty(); }, 30));
  for (auto& m : host_.Take()) EXPECT_NE(NameOf(*m), "deviceRemoved");
  Send(Request(9, "startDownload", Args("capture_id", new AgLuaTENumber(capture))));
  std::vector<std::string> order;
  for (std::unique_ptr<CRCMessage> m; (m = host_.Next());) {
    order.push_back(NameOf(*m));
    if (order.back() == "deviceRemoved") break;
  }
  const auto done = std::find(order.begin(), order.end(), "fileDownloadComplete");
  const auto removed = std::find(order.begin(), order.end(), "deviceRemoved");
  ASSERT_NE(removed, order.end());
  EXPECT_LT(done, removed);
}

// A camera that writes no metadata into its images (no counter, no maker-note name): each image
// keeps a name of its own (no "(1)(1)…" growing from one to the next) and is announced under the
// name the camera gave its file.
TEST_P(TetherService, ImagesWithoutCounterNamesKeepNamesOfTheirOwn) {
  Start(pictures_);
  Connect();
  for (std::uint32_t i = 0; i < 3; ++i) {
    Put("ABCD001" + std::to_string(i) + ".JPG", sim::MakeJpeg(64, 48, 40 + i));
    std::unique_ptr<CRCMessage> added;
    while ((added = host_.Next()) && NameOf(*added) != "objectWasAdded") {}
    ASSERT_TRUE(added) << i;
    const std::string file = fs::path(TextAt(TableOf(*added), "file_name")).filename();
    EXPECT_EQ(file.find('('), std::string::npos) << file;
    EXPECT_EQ(TextAt(TableOf(*added), "primary_filename"), "ABCD001" + std::to_string(i) + ".JPG");
  }
}

// A series shot with storage saving on in a host run: its files stay in the user's storage folder
// and nothing of it is handed to the host.
TEST_P(TetherService, ASeriesSavedToTheStorageFolderIsNotHandedOver) {
  const std::string storage = (home_ / "storage").string();
  ASSERT_TRUE(CreateFolderLevels(storage));
  auto record = std::make_unique<_KORVANELR_PROPERTY>();
  ASSERT_EQ(object_->m_pPropertyIF->ReadProperty(record.get()), 0);
  record->StorageSave = 1;
  std::snprintf(record->StorageSavePath, sizeof record->StorageSavePath, "%s", storage.c_str());
  ASSERT_EQ(object_->m_pPropertyIF->WriteProperty(record.get()), 0);
  object_->m_pCameraServices->SetShootMode(kShootSequential, false);
  Start(pictures_);
  Connect();
  host_.Take();
  const std::size_t before = ObjectsOnCamera();
  Put("ABCD0020.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0020.JPG", 140)));
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(JoinPath(storage, "ABCD0020.JPG")); }, 20));
  ASSERT_TRUE(WaitUntil([&] { return ObjectsOnCamera() == before && !service_->processing(); }, 20));
  service_->StopThreads();
  for (auto& m : host_.Take()) EXPECT_NE(NameOf(*m), "objectWasAdded");
  EXPECT_EQ(service_->registry().GetEntryNum(), 0);
  object_->m_pCameraServices->SetShootMode(kShootNone, true);
}

TEST_P(TetherService, ACameraComingAndGoingIsToldOnceEach) {
  Start(pictures_);
  service_->StartConditionThread();
  std::unique_ptr<CRCMessage> added;
  while ((added = host_.Next()) && NameOf(*added) != "deviceAdded") {}
  ASSERT_TRUE(added);
  EXPECT_EQ(TextAt(TableOf(*added), "device_id"), "KV22SIM0001");
  EXPECT_TRUE(service_->deviceAnnounced());
  Unplug();
  std::unique_ptr<CRCMessage> removed;
  int addedAgain = 0;
  while ((removed = host_.Next()) && NameOf(*removed) != "deviceRemoved") addedAgain += NameOf(*removed) == "deviceAdded";
  ASSERT_TRUE(removed);
  EXPECT_EQ(TextAt(TableOf(*removed), "device_id"), "KV22SIM0001");
  EXPECT_EQ(addedAgain, 0);
  EXPECT_FALSE(service_->deviceAnnounced());
}

// With the shutter at bulb, the first "doCapture" opens the exposure and the second closes it.
TEST_P(TetherService, TwoCapturesOpenAndCloseABulbExposure) {
  ASSERT_TRUE(camera_->set_property_value(0x500D, int64_t{sim::commands::kBulbSpeedAllOnes}));
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return object_->IsBulbSupport(); }, 20));
  Send(Request(20, "doCapture"));
  ASSERT_TRUE(WaitUntil([&] { return tether_->commands->counters().bulbOpen; }, 20));
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventControlsBlocked) >= 1 && object_->m_pCameraServices->GetShootMode() == kShootBulb; }, 20));
  Send(Request(21, "doCapture"));
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventBulbEnded) == 1; }, 20));
  EXPECT_FALSE(tether_->commands->counters().bulbOpen);
  EXPECT_EQ(tether_->commands->counters().bulbExposures, 1u);
  EXPECT_EQ(object_->m_pCameraServices->GetShootMode(), kShootNone);
  int oks = 0;
  for (auto& m : host_.Take()) oks += NameOf(*m) == "ok";
  EXPECT_EQ(oks, 2);
}

// The settings record names an earlier run of this program: it is stopped, and this run's id is
// stored in its place only when the host started it.
TEST_P(TetherService, AnEarlierRunIsStoppedAndThisRunIsStoredOnlyWhenTheHostStartedIt) {
  for (const std::uint32_t mode : {0u, 1u}) {
    const pid_t earlier = fork();
    if (earlier == 0) {
      for (;;) pause();
    }
    ASSERT_GT(earlier, 0);
    auto record = std::make_unique<_KORVANELR_PROPERTY>();
    ASSERT_EQ(object_->m_pPropertyIF->ReadProperty(record.get()), 0);
    record->ProcessId = earlier;
    ASSERT_EQ(object_->m_pPropertyIF->WriteProperty(record.get()), 0);
    *StartingModeRetention::GetInstance() = mode;
    service_->killLastTimeProcess();
    *StartingModeRetention::GetInstance() = 0;
    int status = 0;
    ASSERT_EQ(waitpid(earlier, &status, 0), earlier);
    EXPECT_TRUE(WIFSIGNALED(status)) << mode;
    ASSERT_EQ(object_->m_pPropertyIF->ReadProperty(record.get()), 0);
    const std::int64_t stored = record->ProcessId;  // a packed field: read by value
    EXPECT_EQ(stored, mode == 0 ? getpid() : 0) << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, TetherService, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace

namespace {

// A standalone run: images go to the user's storage folder under the camera's name, and the
// application linked to the format opens each one.
class StandaloneTetherService : public TetherService {
 protected:
  void SetUp() override {
    *StartingModeRetention::GetInstance() = 1;
    TetherService::SetUp();
    storage_ = (home_ / "storage").string();
  }
  void TearDown() override {
    TetherService::TearDown();
    *StartingModeRetention::GetInstance() = 0;
  }
  // Changes the settings record the service reads before each save.
  void Settings(const std::function<void(_KORVANELR_PROPERTY&)>& change) {
    auto record = std::make_unique<_KORVANELR_PROPERTY>();
    ASSERT_EQ(object_->m_pPropertyIF->ReadProperty(record.get()), 0);
    change(*record);
    ASSERT_EQ(object_->m_pPropertyIF->WriteProperty(record.get()), 0);
  }
  static void SetText(char* field, std::size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
  }
  // Saves into the storage folder with a JPEG application linked that lists each path it is given
  // in the file returned, and runs until the camera is the device.
  std::string StartWithLinkedJpegApplication() {
    CreateFolderLevels(storage_);
    const std::string opened = (home_ / "opened.txt").string();
    const std::string opener = (home_ / "opener.sh").string();
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " << opened << "\n";
    ::chmod(opener.c_str(), 0755);
    Settings([&](_KORVANELR_PROPERTY& r) {
      SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_);
      SetText(r.JPEGAppPath, sizeof r.JPEGAppPath, opener);
    });
    Start(pictures_);
    service_->StartConditionThread();
    EXPECT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20)) << "the camera never became the device";
    return opened;
  }
  std::string storage_;
};

TEST_P(StandaloneTetherService, ACameraNameTakenGetsTheNextNameAndTheLinkedApplicationOpensIt) {
  CreateFolderLevels(storage_);
  std::ofstream(JoinPath(storage_, "ABCD0005.JPG")) << "kept";
  const std::string opened = (home_ / "opened.txt").string();
  const std::string opener = (home_ / "opener.sh").string();
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << opened << "\n";
  ::chmod(opener.c_str(), 0755);
  Settings([&](_KORVANELR_PROPERTY& r) {
    SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_);
    SetText(r.JPEGAppPath, sizeof r.JPEGAppPath, opener);
    SetText(r.JPEGAppOption, sizeof r.JPEGAppOption, "-a -b");
  });
  Start(pictures_);
  // The condition thread takes the camera's serial number as the device: images are processed.
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  EXPECT_FALSE(service_->deviceAnnounced());
  const Bytes jpeg = sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0005.JPG", 126));
  const int shown = heard_.Count(kEventImageReady);
  Put("ABCD0005.JPG", jpeg);
  const std::string saved = JoinPath(storage_, "ABCD0005(1).JPG");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(opened).find(saved) != std::string::npos; }, 20)) << ReadFile(opened);
  EXPECT_EQ(ReadFile(opened), "-a\n-b\n" + saved + "\n");
  EXPECT_EQ(ReadFile(saved), std::string(jpeg.begin(), jpeg.end()));
  EXPECT_EQ(ReadFile(JoinPath(storage_, "ABCD0005.JPG")), "kept");
  EXPECT_TRUE(WaitUntil([&] { return heard_.Count(kEventImageReady) > shown; }, 20));
  // Nothing was put in the host's picture folder.
  std::vector<std::string> handOver;
  SeqFileMng::GetFolderFiles(pictures_, handOver);
  EXPECT_TRUE(handOver.empty());
}

// Answers event 110 as the user would: another folder is chosen, then 1.
struct FolderChooser {
  std::function<void()> choose;
  std::atomic<int> failed{0}, asked{0};
  SaveFolderTrouble firstTrouble;  // what the first question could tell the user
  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<FolderChooser*>(user);
    if (event == kEventPictureFileFailed) ++self->failed;
    if (event != kEventAskPictureFolder) return 0;
    if (self->asked == 0) self->firstTrouble = LastSaveFolderTrouble();
    if (++self->asked == 2) self->choose();
    return 1;
  }
};

TEST_P(StandaloneTetherService, AStorageFolderThatCannotTakeTheImageIsAskedForAgainUntilOneCan) {
  const std::string blocked = (home_ / "blocked").string();
  std::ofstream(blocked) << "x";
  Settings([&](_KORVANELR_PROPERTY& r) { SetText(r.StorageSavePath, sizeof r.StorageSavePath, JoinPath(blocked, "in")); });
  FolderChooser chooser;
  chooser.choose = [&] { Settings([&](_KORVANELR_PROPERTY& r) { SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_); }); };
  object_->AddDelegate(&chooser, FolderChooser::Callback, &chooser);
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  const std::size_t before = ObjectsOnCamera();
  Put("ABCD0006.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0006.JPG", 127)));
  ASSERT_TRUE(WaitUntil([&] { return chooser.asked >= 1; }, 20));
  // Refused before the read: the image is still on the camera while the user is asked.
  EXPECT_EQ(ObjectsOnCamera(), before + 1);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(JoinPath(storage_, "ABCD0006.JPG")); }, 20));
  EXPECT_EQ(chooser.failed.load(), 1);
  EXPECT_GE(chooser.asked.load(), 2);
  EXPECT_EQ(chooser.firstTrouble.folder, JoinPath(blocked, "in"));
  EXPECT_EQ(chooser.firstTrouble.reason, SaveImageResult::kFolderNotWritable);
  EXPECT_EQ(ObjectsOnCamera(), before);
  service_->StopThreads();
  object_->RemoveDelegate(&chooser);
}

// A save that fails after the image was read off the camera (the series' sub-folder cannot be
// made): the bytes are kept in the folder of unsaved images and the user is told and asked for
// another folder.
TEST_P(StandaloneTetherService, AnImageWhoseSaveFailsAfterItsReadIsKept) {
  CreateFolderLevels(storage_);
  std::ofstream(JoinPath(storage_, "ABCD0021")) << "a file where the series' folder would go";
  const std::string unsaved = (home_ / "unsaved").string();
  service_->SetRescueFolder(unsaved);
  Settings([&](_KORVANELR_PROPERTY& r) {
    SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_);
    r.bAppSaveSubFolder = 1;
  });
  FolderChooser chooser;
  chooser.choose = [] {};
  object_->AddDelegate(&chooser, FolderChooser::Callback, &chooser);
  object_->m_pCameraServices->SetShootMode(kShootSequential, true);
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  const std::size_t before = ObjectsOnCamera();
  const Bytes jpeg = sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0021.JPG", 141));
  Put("ABCD0021.JPG", jpeg);
  ASSERT_TRUE(WaitUntil([&] { return chooser.asked >= 1; }, 20));
  service_->StopThreads();
  object_->RemoveDelegate(&chooser);
  object_->m_pCameraServices->SetShootMode(kShootNone, true);
  EXPECT_EQ(ObjectsOnCamera(), before) << "read off the camera";
  EXPECT_EQ(chooser.failed.load(), 1);
  EXPECT_EQ(ReadFile(JoinPath(unsaved, "ABCD0021.JPG")), std::string(jpeg.begin(), jpeg.end()));
}

// The application linked to JPEG opens each shot with exactly its own arguments, started without a
// shell from a folder whose name holds a blank, quotes and a semicolon: as an executable with its
// options, then as a desktop entry whose Exec line puts the options and the file where %f stands.
TEST_P(StandaloneTetherService, ALinkedExecutableOrDesktopEntryGetsExactlyItsArguments) {
  CreateFolderLevels(storage_);
  const fs::path apps = home_ / "my apps; 'it\"s";
  fs::create_directories(apps);
  const std::string recorded = (home_ / "recorded.txt").string();
  const std::string program = (apps / "record args").string();
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << recorded
                         << "'\n";
  ::chmod(program.c_str(), 0755);
  const std::string entry = (apps / "recorder.desktop").string();
  std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=\"" << apps.string()
                       << "/record args\" --first %f --last\n";
  // The quote inside the quoted Exec word is written escaped.
  {
    std::string text = ReadFile(entry);
    const std::string bare = "'it\"s";
    text.replace(text.find(bare), bare.size(), "'it\\\"s");
    std::ofstream(entry, std::ios::trunc) << text;
  }
  Settings([&](_KORVANELR_PROPERTY& r) {
    SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_);
    SetText(r.JPEGAppPath, sizeof r.JPEGAppPath, program);
    SetText(r.JPEGAppOption, sizeof r.JPEGAppOption, "-a -b");
  });
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  Put("ABCD0031.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0031.JPG", 151)));
  const std::string first = JoinPath(storage_, "ABCD0031.JPG");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(recorded).find(first) != std::string::npos; }, 20)) << ReadFile(recorded);
  const std::string byExecutable = "[" + program + "]\n[-a]\n[-b]\n[" + first + "]\n";
  EXPECT_EQ(ReadFile(recorded), byExecutable);
  Settings([&](_KORVANELR_PROPERTY& r) {
    SetText(r.JPEGAppPath, sizeof r.JPEGAppPath, entry);
    SetText(r.JPEGAppOption, sizeof r.JPEGAppOption, "-tethered jpeg");
  });
  Put("ABCD0032.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0032.JPG", 152)));
  const std::string second = JoinPath(storage_, "ABCD0032.JPG");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(recorded).find("[--last]") != std::string::npos; }, 20)) << ReadFile(recorded);
  EXPECT_EQ(ReadFile(recorded),
            byExecutable + "[" + program + "]\n[--first]\n[-tethered]\n[jpeg]\n[" + second + "]\n[--last]\n");
}

// An object that is not a picture (the camera's "BULK0001.BIN", which the front reports as an image
// kind) keeps its own name and extension and is not handed to the application linked to JPEG; the
// JPEG after it is.
TEST_P(StandaloneTetherService, AnObjectThatIsNotAPictureKeepsItsKindAndIsNotOpenedAsOne) {
  const std::string opened = StartWithLinkedJpegApplication();
  ASSERT_FALSE(HasFailure());
  const Bytes bulk(256 * 1024, 0x5A);
  Put("BULK0001.BIN", bulk);
  Put("CPDK0007.JPG", sim::MakeJpeg(64, 48, 7));
  const std::string jpeg = JoinPath(storage_, "CPDK0007.JPG");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(opened).find(jpeg) != std::string::npos; }, 20)) << ReadFile(opened);
  EXPECT_EQ(ReadFile(opened), jpeg + "\n");
  EXPECT_EQ(FilesIn(storage_), (std::vector<std::string>{"BULK0001.BIN", "CPDK0007.JPG"}));
  EXPECT_EQ(ReadFile(JoinPath(storage_, "BULK0001.BIN")), std::string(bulk.begin(), bulk.end()));
}

// The camera goes and comes back with its card still holding a picture saved before (a camera that
// keeps its card's images): that picture stays on the card and is not saved twice, and the next
// shot is saved once.
TEST_P(StandaloneTetherService, ACameraThatComesBackSavesNothingTwice) {
  CreateFolderLevels(storage_);
  Settings([&](_KORVANELR_PROPERTY& r) { SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_); });
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  const std::size_t empty = ObjectsOnCamera();  // its folders
  const Bytes first = sim::MakeJpeg(64, 48, 11);
  Put("CPDK0011.JPG", first);
  ASSERT_TRUE(WaitUntil([&] { return FilesIn(storage_).size() == 1 && ObjectsOnCamera() == empty; }, 20));
  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraClosed) >= 1; }, 30));
  Put("CPDK0011.JPG", first);  // on the card when the camera is opened again
  Replug();
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) >= 2; }, 60));
  Put("CPDK0012.JPG", sim::MakeJpeg(64, 48, 12));
  ASSERT_TRUE(WaitUntil([&] { return ObjectsOnCamera() == empty + 1 && FilesIn(storage_).size() >= 2; }, 30));
  service_->StopThreads();
  EXPECT_EQ(FilesIn(storage_), (std::vector<std::string>{"CPDK0011.JPG", "CPDK0012.JPG"}));
  EXPECT_EQ(ReadFile(JoinPath(storage_, "CPDK0011.JPG")), std::string(first.begin(), first.end()));
}

// The camera as camsim serves it: its card holds two pictures and a large object from before.
class CardAtConnection : public StandaloneTetherService {
 protected:
  void AdjustCamera(sim::CameraConfig& config) override { config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022")); }
  std::vector<std::string> NamesOnCamera() {
    return camera_->with_state([](sim::CameraState& s) {
      std::vector<std::string> names;
      for (uint32_t h : s.objects.handles(sim::ptp::kAllStorages, 0, 0))
        if (s.objects.find(h)->info.format != sim::ptp::fmt::Association) names.push_back(s.objects.find(h)->info.filename);
      std::sort(names.begin(), names.end());
      return names;
    });
  }
};

// What the card held at connection stays on it, is not saved and is not opened in the linked
// application, in this folder or another; the shot taken meanwhile is saved and opened once.
TEST_P(CardAtConnection, TheCardsEarlierObjectsStayOnItAndOnlyTheShotIsSavedAndOpened) {
  const std::vector<std::string> onCard{"BULK0001.BIN", "CPDK0001.JPG", "CPDK0002.JPG"};
  ASSERT_EQ(NamesOnCamera(), onCard);
  const std::string opened = StartWithLinkedJpegApplication();
  ASSERT_FALSE(HasFailure());
  Put("CPDK0031.JPG", sim::MakeJpeg(64, 48, 31));
  const std::string shot = JoinPath(storage_, "CPDK0031.JPG");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(opened).find(shot) != std::string::npos; }, 30)) << ReadFile(opened);
  EXPECT_EQ(FilesIn(storage_), std::vector<std::string>{"CPDK0031.JPG"});
  EXPECT_EQ(NamesOnCamera(), onCard);

  // Another folder chosen, the camera gone and back: the same card saves nothing there either.
  const std::string other = (home_ / "other").string();
  CreateFolderLevels(other);
  Settings([&](_KORVANELR_PROPERTY& r) { SetText(r.StorageSavePath, sizeof r.StorageSavePath, other); });
  Unplug();
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraClosed) >= 1; }, 30));
  Replug();
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) >= 2; }, 60));
  Put("CPDK0032.JPG", sim::MakeJpeg(64, 48, 32));
  const std::string second = JoinPath(other, "CPDK0032.JPG");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(opened).find(second) != std::string::npos; }, 30)) << ReadFile(opened);
  service_->StopThreads();
  EXPECT_EQ(FilesIn(other), std::vector<std::string>{"CPDK0032.JPG"});
  EXPECT_EQ(FilesIn(storage_), std::vector<std::string>{"CPDK0031.JPG"});
  EXPECT_EQ(ReadFile(opened), shot + "\n" + second + "\n");
  EXPECT_EQ(NamesOnCamera(), onCard);
}

// JPEG transfer turned off on a camera that makes JPEG only: the shots are deleted untransferred,
// and the user is told from the first one on (the notice of event 112), not left without a word.
TEST_P(StandaloneTetherService, ShotsOfAKindNotTransferredAreToldFromTheFirstOn) {
  CreateFolderLevels(storage_);
  Settings([&](_KORVANELR_PROPERTY& r) {
    SetText(r.StorageSavePath, sizeof r.StorageSavePath, storage_);
    r.TransferJPEG = 0;
  });
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  const std::size_t empty = ObjectsOnCamera();
  Put("CPDK0021.JPG", sim::MakeJpeg(64, 48, 21));
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventImagesRemovedWithoutTransfer) == 1; }, 20));
  EXPECT_EQ(ObjectsOnCamera(), empty);
  Put("CPDK0022.JPG", sim::MakeJpeg(64, 48, 22));
  ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventImagesRemovedWithoutTransfer) == 2; }, 20));
  service_->StopThreads();
  EXPECT_TRUE(FilesIn(storage_).empty());
}

// Whole standalone runs as the application starts them: the service loads the bundle, makes its
// own camera object and finds its folders. Files the camera names keep those names; the others
// take "IMGK" numbers that count on from run to run and from folder to folder.
class StandaloneRuns : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    *StartingModeRetention::GetInstance() = 1;
    link_ = GetParam();
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    config.sample_images = 0;
    StartLinks(config);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_, {}));
    WriteLinkSettings({{"TransferJPEG", true}, {"TransferRAW", true}});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
  }
  void TearDown() override {
    service_.reset();
    BundleHostTest::TearDown();
    *StartingModeRetention::GetInstance() = 0;
  }
  // A run started as the application starts it, saving into folder.
  void StartRun(const std::string& folder) {
    ASSERT_TRUE(CreateFolderLevels(folder));
    service_ = std::make_unique<CImageCaptureTetherService>(nullptr);
    ASSERT_TRUE(service_->Start({}));
    CKVCamera* camera = service_->camera();
    auto record = std::make_unique<_KORVANELR_PROPERTY>();
    ASSERT_EQ(camera->m_pPropertyIF->ReadProperty(record.get()), 0);
    std::snprintf(record->StorageSavePath, sizeof record->StorageSavePath, "%s", folder.c_str());
    ASSERT_EQ(camera->m_pPropertyIF->WriteProperty(record.get()), 0);
    ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 30));
  }
  // One shot's file on the card (cameraName empty: the camera named it not at all): the name it
  // was saved under in folder.
  std::string Shoot(const std::string& folder, const std::string& cameraName, std::uint32_t seed) {
    const std::vector<std::string> before = FilesIn(folder);
    PutOnCard(*camera_, *tether_->commands, cameraName, sim::MakeJpeg(64, 48, seed));
    if (!WaitUntil([&] { return FilesIn(folder).size() > before.size(); }, 30)) return "(not saved)";
    for (const std::string& name : FilesIn(folder))
      if (std::find(before.begin(), before.end(), name) == before.end()) return name;
    return "(not saved)";
  }

  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CImageCaptureTetherService> service_;
};

TEST_P(StandaloneRuns, NamesCountOnAcrossRunsAndFoldersAndTheCamerasOwnNamesAreKept) {
  const std::string first = (home_ / "shoot" / "first").string();
  const std::string second = (home_ / "shoot" / "second").string();
  StartRun(first);
  EXPECT_EQ(Shoot(first, "", 1), "IMGK0001.JPG");
  EXPECT_EQ(Shoot(first, "", 2), "IMGK0002.JPG");
  EXPECT_EQ(Shoot(first, "CPDK0103.JPG", 3), "CPDK0103.JPG");
  service_.reset();
  StartRun(second);
  EXPECT_EQ(Shoot(second, "", 4), "IMGK0003.JPG");
  EXPECT_EQ(Shoot(second, "CPDK0105.JPG", 5), "CPDK0105.JPG");
  EXPECT_EQ(Shoot(second, "", 6), "IMGK0004.JPG");
}

// Reads each live-view frame the camera object tells of, as the live view does.
class FrameReader {
 public:
  explicit FrameReader(CKVCamera& camera) : camera_(camera) { camera_.AddDelegate(this, &FrameReader::Callback, this); }
  ~FrameReader() { camera_.RemoveDelegate(this); }
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;
  int Count() {
    std::lock_guard<std::mutex> g(m_);
    return count_;
  }
  std::size_t Distinct() {
    std::lock_guard<std::mutex> g(m_);
    return seen_.size();
  }

 private:
  static long Callback(char**, long event, void* user) {
    if (event != kEventLiveViewFrameStored) return 0;
    auto* self = static_cast<FrameReader*>(user);
    long length = static_cast<long>(self->buffer_.size());
    if (self->camera_.ReadLiveViewImage(self->buffer_.data(), &length) != 0 || length <= 0) return 0;
    std::lock_guard<std::mutex> g(self->m_);
    ++self->count_;
    self->seen_.insert(std::string(reinterpret_cast<const char*>(self->buffer_.data()), static_cast<std::size_t>(length)));
    return 0;
  }

  CKVCamera& camera_;
  std::vector<unsigned char> buffer_ = std::vector<unsigned char>(1 << 20);  // read on the thread that tells
  std::mutex m_;
  int count_ = 0;
  std::set<std::string> seen_;
};

// Live view in a standalone run on a model whose frames are not fetched on request: the camera hands
// them out as objects, the image-reading thread keeps bringing each new one, and none of them is
// saved as a picture.
using LiveViewFrames = StandaloneTetherService;

TEST_P(LiveViewFrames, KeepComingAndNoneIsSaved) {
  ASSERT_FALSE(object_->IsGetLiveviewDataSupport());
  FrameReader frames(*object_);
  Start(pictures_);
  service_->StartConditionThread();
  ASSERT_TRUE(WaitUntil([&] { return !service_->deviceId().empty(); }, 20));
  ASSERT_EQ(object_->StartLiveView(10000, 1, kRunningNone), 0);
  // The camera's eight frames come round in turn: all of them, and then again.
  EXPECT_TRUE(WaitUntil([&] { return frames.Distinct() == 8 && frames.Count() >= 20; }, 60))
      << frames.Count() << " frames, " << frames.Distinct() << " different";
  EXPECT_EQ(object_->StopLiveView(10000, kRunningNone), 0);
  service_->StopThreads();
  std::vector<std::string> saved, handOver;
  SeqFileMng::GetFolderFiles(storage_, saved);
  SeqFileMng::GetFolderFiles(pictures_, handOver);
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(handOver.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CardAtConnection, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, StandaloneTetherService, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, LiveViewFrames, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, StandaloneRuns, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
