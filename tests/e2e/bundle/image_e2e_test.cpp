// Images read through the bundle as the application reads them, over the real front and module on
// both links: a RAW+JPEG shot from the simulated camera with its maker-note names, and a RAW the
// user does not transfer, deleted on the camera.
#include <cstring>

#include "bundle_host.h"
#include "sim/capture_files.h"
#include "sim/tether/tether_camera.h"

namespace {

using sim::media::Bytes;

sim::CameraConfig ImageCamera() {
  sim::CameraConfig config = sim::DefaultConfig();
  config.model = config.name = ModelNameFor("KV0022");
  config.big_object_bytes = 0;
  config.sample_images = 0;
  return config;
}

// The maker-note path and counter are what the bundle's names are checked against: path
// DCIM\100_TEST\ABCD0001.RWQ gives folder 100_TEST and file ABCD0001.RWQ, and counter 123 gives
// 00000123.RWQ.
sim::media::ExifContent Content(const std::string& path, uint32_t counter) {
  sim::media::ExifContent content;
  content.maker_note->path = path;
  content.maker_note->counter = counter;
  return content;
}

// The result of one picture's calls. The starting values are markers: a kind below 0 means no
// picture has been reported yet, and "untouched" shows that the bundle did not write a name.
struct Read {
  int info = 0, data = 0;
  unsigned long size = 0;
  int kind = -1;
  unsigned long origin = 9;
  char counter[32] = {};
  char file[261] = "untouched";
  char folder[261] = "untouched";
  char flag = 7;
  char time[20] = {};
  std::vector<char> bytes;
};

class BundleImages : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  // Only the link is chosen here; each test calls Open itself because the transfer settings
  // differ.
  void SetUp() override { link_ = GetParam(); }

  void Open(port::plist::Dictionary settings, sim::CameraConfig camera = ImageCamera()) {
    // The order matters: StartLinks sets home_, which the settings path is built from, and the
    // settings file is in place before Init starts the bundle.
    StartLinks(std::move(camera));
    WriteLinkSettings(std::move(settings));
    ASSERT_EQ(api_.Init(&handle_, HostEvents::Callback, &events_), 0);
    ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30));
  }

  // A picture in the capture folder, announced in the next change report.
  void Put(const std::string& name, Bytes bytes) {
    camera_->with_state([&](sim::CameraState& state) {
      sim::ObjectInfo info;
      info.storage_id = state.objects.storage_ids().front();
      // Only names ending in .JPG are stored as JPEG; the RAW files go in with the undefined
      // format.
      info.format = name.ends_with(".JPG") ? sim::ptp::fmt::ExifJpeg : sim::ptp::fmt::Undefined;
      info.parent = state.capture_folder;
      info.filename = name;
      info.capture_date = "20261226T234500";
      state.objects.add(info, sim::MakeBytes(std::move(bytes)));
      return 0;
    });
    // Announced after the object is in the camera's state, so that a bundle reacting at once finds
    // it there.
    behaviours_->announce(0xD20E, 1);
  }

  // The information call until the camera reports the picture, then the data call.
  Read Next(bool data = true) {
    Read r;
    // A null buffer makes this the information call. It is repeated every 5 ms until a kind is
    // reported or the call fails; after 20 seconds without either, r comes back with its kind
    // still negative.
    WaitUntil([&] {
      r.info = api_.ReadImage(&handle_, nullptr, &r.size, &r.kind, &r.origin, r.counter, r.file, r.folder, &r.flag,
                              r.time);
      return r.kind >= 0 || r.info != 0;
    }, 20);
    // In these cases no data call is made and r.data keeps its initial 0, so a test that expects a
    // failure has to look at r.info.
    if (!data || r.info != 0 || r.size == 0) return r;
    // The buffer gets exactly the size the information call reported, so the two calls must
    // concern the same picture.
    r.bytes.assign(r.size, 0);
    r.data = api_.ReadImage(&handle_, r.bytes.data(), &r.size, &r.kind, &r.origin, r.counter, r.file, r.folder,
                            &r.flag, r.time);
    return r;
  }
};

TEST_P(BundleImages, RawAndJpegShotWithTheirNames) {
  Open({{"TransferJPEG", true}, {"TransferRAW", true}});
  const Bytes jpeg = sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0001.RWQ", 123));
  // The RAW is built from the JPEG, so its names come from that JPEG's maker note: counter 123 and
  // the .RWQ path.
  const Bytes raw = sim::media::MakeRaw(jpeg);
  // A counter of nine digits: only the last eight are handed on, so 123456789 is expected as
  // 23456789.JPG.
  const Bytes second = sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0001.JPG", 123456789), 2);
  Put("ABCD0001.RWQ", raw);
  Put("ABCD0001.JPG", second);

  // Pictures are read in the order they were put in, the RAW (kind 1) before the JPEG (kind 0).
  const Read first = Next();
  ASSERT_EQ(first.info, 0);
  EXPECT_EQ(first.kind, 1);
  ASSERT_EQ(first.data, 0);
  EXPECT_EQ(first.size, raw.size());
  EXPECT_EQ(0, std::memcmp(raw.data(), first.bytes.data(), raw.size()));
  EXPECT_STREQ(first.counter, "00000123.RWQ");
  EXPECT_STREQ(first.file, "ABCD0001.RWQ");
  EXPECT_STREQ(first.folder, "100_TEST");
  EXPECT_EQ(first.flag, 1);
  EXPECT_STREQ(first.time, "2026:12:26 23:45:00");

  const Read jpegRead = Next();
  ASSERT_EQ(jpegRead.data, 0);
  EXPECT_EQ(jpegRead.kind, 0);
  EXPECT_EQ(0, std::memcmp(second.data(), jpegRead.bytes.data(), second.size()));
  EXPECT_STREQ(jpegRead.counter, "23456789.JPG");
  EXPECT_STREQ(jpegRead.file, "ABCD0001.JPG");
}

TEST_P(BundleImages, SerialTagLeavesTheNamesUntouched) {
  Open({{"TransferJPEG", true}, {"TransferRAW", true}, {"UseSerialTag", true}});
  Put("ABCD0002.JPG", sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0002.JPG", 124)));
  const Read r = Next();
  ASSERT_EQ(r.data, 0);
  // With the serial tag on, the file and folder buffers keep their initial text while the counter
  // name is still written.
  EXPECT_STREQ(r.file, "untouched");
  EXPECT_STREQ(r.folder, "untouched");
  EXPECT_STREQ(r.counter, "00000124.JPG");
}

TEST_P(BundleImages, RawNotTransferredIsDeletedOnTheCameraWithNotices) {
  Open({{"TransferJPEG", true}, {"TransferRAW", false}});
  const Bytes jpeg = sim::media::MakeCaptureJpeg(Content("DCIM\\100_TEST\\ABCD0003.RWQ", 125));
  Put("ABCD0003.RWQ", sim::media::MakeRaw(jpeg));
  // The information call alone settles this picture: it returns -14 with size 0, and there is no
  // data to fetch.
  Read r = Next(false);
  EXPECT_EQ(r.info, -14);
  EXPECT_EQ(r.size, 0u);
  // Nothing else of the shot waits: it went whole, and the user is told at once.
  EXPECT_TRUE(WaitUntil([&] { return events_.Count(kEventImagesRemovedWithoutTransfer) == 1; }, 5));
  // Taken after the first RAW was removed. The second RAW adds one object, so finding the same
  // count again below shows that it was deleted on the camera.
  const size_t objects = camera_->with_state([](sim::CameraState& s) {
    return s.objects.handles(sim::ptp::kAllStorages, 0, 0).size();
  });
  Put("ABCD0004.RWQ", sim::media::MakeRaw(jpeg));
  r = Next(false);
  EXPECT_EQ(r.info, -14);
  // The host's event list is never cleared, so the second notice brings the count to 2.
  EXPECT_TRUE(WaitUntil([&] { return events_.Count(kEventImagesRemovedWithoutTransfer) == 2; }, 5));
  EXPECT_EQ(camera_->with_state([](sim::CameraState& s) {
    return s.objects.handles(sim::ptp::kAllStorages, 0, 0).size();
  }), objects);
  // The first picture transferred after the removals brings its own notice, once.
  Put("ABCD0005.JPG", jpeg);
  r = Next();
  EXPECT_EQ(r.data, 0);
  EXPECT_TRUE(WaitUntil([&] { return events_.Count(kEventTransferAfterRemovalNotice) == 1; }, 5));
}

// The files the simulated camera writes for each kind of capture.
TEST_P(BundleImages, CapturesOfEachKind) {
  Open({{"TransferJPEG", true}, {"TransferRAW", true}});
  // kinds and files run in parallel, one entry for each file of the shot in the order the bundle
  // should hand them over.
  struct Row {
    sim::commands::CaptureKind kind;
    std::vector<int> kinds;
    std::vector<std::string> files;
  } rows[] = {
      {sim::commands::CaptureKind::RawJpeg, {1, 0}, {"ABCD0001.RWQ", "ABCD0001.JPG"}},
      {sim::commands::CaptureKind::Raw, {1}, {"ABCD0002.RWQ"}},
      {sim::commands::CaptureKind::Jpeg, {0}, {"ABCD0003.JPG"}},
      // Cameras name HEIF files .HIF; the bundle hands the name on as .heic.
      {sim::commands::CaptureKind::Heif, {2}, {"ABCD0004.heic"}},
  };
  uint32_t shot = 0;
  for (const Row& r : rows) {
    sim::commands::CaptureFiles files;
    files.kind = r.kind;
    // The path is left empty, so the expected file names follow the shot number instead: shot 2
    // gives ABCD0002.
    files.content = Content("", 700);
    ++shot;
    camera_->with_state([&](sim::CameraState& state) {
      sim::ObjectInfo base;
      base.storage_id = state.objects.storage_ids().front();
      base.parent = state.capture_folder;
      sim::commands::AddCaptureFiles(state, base, files, shot);
      return 0;
    });
    // A shot may write several files, and the announcement carries their number: 2 for RAW+JPEG, 1
    // for the others.
    behaviours_->announce(0xD20E, static_cast<uint32_t>(r.kinds.size()));
    for (size_t i = 0; i < r.kinds.size(); ++i) {
      SCOPED_TRACE(r.files[i]);
      const Read read = Next();
      ASSERT_EQ(read.data, 0);
      EXPECT_EQ(read.kind, r.kinds[i]);
      EXPECT_STREQ(read.file, r.files[i].c_str());
      char counter[16];
      // The counter starts at 700 with shot 1 and rises with each shot, not each file: both files
      // of the first shot have 00000700, and the HEIF of shot 4 has 00000703.heic.
      std::snprintf(counter, sizeof counter, "%08u.%s", 700 + shot - 1,
                    r.kinds[i] == 1 ? "RWQ" : r.kinds[i] == 2 ? "heic" : "JPG");
      EXPECT_STREQ(read.counter, counter);
    }
  }
}

// A shot the bundle releases arrives as the camera's files: the RAW, then its JPEG.
TEST_P(BundleImages, ShotReleasedByTheBundleArrivesAsItsFiles) {
  sim::CameraConfig camera = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
  camera.big_object_bytes = 0;
  camera.sample_images = 0;
  Open({{"TransferJPEG", true}, {"TransferRAW", true}}, camera);
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::RawJpeg;
  files.content = Content("", 900);
  // Set before Shoot, so that the release already finds which files to write.
  behaviours_->capture_files(files);
  ASSERT_EQ(api_.Shoot(&handle_), 0);
  const Read raw = Next();
  ASSERT_EQ(raw.data, 0);
  EXPECT_EQ(raw.kind, 1);
  EXPECT_STREQ(raw.counter, "00000900.RWQ");
  const Read jpeg = Next();
  ASSERT_EQ(jpeg.data, 0);
  EXPECT_EQ(jpeg.kind, 0);
  // Both files of one release carry the same counter.
  EXPECT_STREQ(jpeg.counter, "00000900.JPG");
  ASSERT_GE(jpeg.bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(jpeg.bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg.bytes[1]), 0xD8);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BundleImages, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
