// ReadImage over the fake front: the information and data calls for each kind of image, deletion
// without transfer and its notices, the names from the metadata, dummy shots, live-view frames,
// the priority restore and the live-view restart.
#include <cstring>
#include <fstream>

#include "access/korvanelr_objects.h"
#include "access_fixture.h"
#include "fake_front_images.h"
#include "image_fixtures.h"
#include "port/plist.h"
#include "session/bundle_state.h"
#include "session/session_entries.h"
#include "image/read_image.h"
#include "platform/handles.h"
#include "session/session_record.h"

using namespace image_test;

namespace {

// What ReadImage fills in. The starting values are ones it does not normally write, such as 99,
// "x", "untouched" and a flag of 7, so a test can tell an output that was left alone from one that
// was set.
struct Outputs {
  unsigned long size = 0;
  int kind = -1;
  unsigned long origin = 99;
  char counter[32] = "x";
  char file[261] = "untouched";
  char folder[261] = "untouched";
  char flag = 7;
  char time[20] = {};
};

// Runs a whole session against the fake front. A test queues images, then reads each in two steps,
// Info for size and kind and Data for the bytes, sharing one Outputs between them.
class ReadImageTest : public AccessTest {
 protected:
  void SetUp() override {
    UseFront("full");
    auto images = reinterpret_cast<FakeImageStateFn>(::dlsym(library_, "FakeFront_Images"));
    ASSERT_NE(images, nullptr);
    // The state belongs to the loaded front, so the pointer is good only while that library stays
    // loaded.
    images_ = images();  // each test case runs in a process of its own
  }
  void TearDown() override {
    // The handle is null when a test never called Start, and Exit sets it to null again. The
    // session has to end here, while log_, which its callback writes to, still exists.
    if (handle_) {
      EXPECT_EQ(Exit(&handle_), 0);
    }
    AccessTest::TearDown();
  }

  // Both kinds transferred unless settings say otherwise.
  void Start(port::plist::Dictionary settings = {}) {
    // emplace leaves an existing key alone, so a test that passes TransferRAW as false keeps its
    // value.
    settings.emplace("TransferJPEG", true);
    settings.emplace("TransferRAW", true);
    fs::create_directories(ConditionsFolder());
    // The settings have to be on disk before Init starts the session that picks them up.
    ASSERT_TRUE(port::plist::WriteDictionary(ConditionsFolder() / "settings.plist", settings));
    ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
    // Init returns before the camera is connected, so the test has to wait until the connection is
    // reported.
    ASSERT_TRUE(Eventually([&] {
      char c = 0;
      return IsCameraConnect(&handle_, &c) == 0 && c == 1;
    }));
  }
  // Runs the change under the front's lock, as session threads may use the same state. The mutex
  // is not recursive: calling Queue, Queued or Images from inside the change would deadlock.
  template <class F>
  void Images(F change) {
    std::lock_guard<std::mutex> g(images_->m);
    change(*images_);
  }
  void Queue(long format, const Bytes& bytes) {
    // With -1 the front reports the real number of bytes; another value makes it claim a size that
    // the bytes do not have.
    Images([&](FakeImageState& s) { s.queue.push_back({format, bytes, -1}); });
  }
  size_t Queued() {
    std::lock_guard<std::mutex> g(images_->m);
    return images_->queue.size();
  }
  // The null buffer makes this the information call, which does not hand over any image bytes.
  int Info(Outputs& o) {
    return ReadImage(&handle_, nullptr, &o.size, &o.kind, &o.origin, o.counter, o.file, o.folder, &o.flag, o.time);
  }
  // Needs the size an earlier Info left in the same Outputs. With a size of 0 the vector may give
  // a null pointer, which would turn this into another information call.
  int Data(Outputs& o, std::vector<char>& buffer) {
    buffer.assign(o.size, 0);
    return ReadImage(&handle_, buffer.data(), &o.size, &o.kind, &o.origin, o.counter, o.file, o.folder, &o.flag,
                     o.time);
  }

  _KORVANELR_INFO* handle_ = nullptr;
  EventLog log_;
  FakeImageState* images_ = nullptr;
};

// A null pointer to the handle and a pointer to a null handle are both refused with -4.
TEST_F(ReadImageTest, WithoutASessionOrCamera) {
  Outputs o;
  EXPECT_EQ(ReadImage(nullptr, nullptr, &o.size, &o.kind, &o.origin, nullptr, nullptr, nullptr, &o.flag, nullptr), -4);
  _KORVANELR_INFO* none = nullptr;
  EXPECT_EQ(ReadImage(&none, nullptr, &o.size, &o.kind, &o.origin, nullptr, nullptr, nullptr, &o.flag, nullptr), -4);
}

TEST_F(ReadImageTest, EachKindGivesItsSizeKindOriginBytesAndNames) {
  Start();
  const std::string path = "DCIM\\100_TEST\\ABCD0001.RWQ";
  // The upper digits of the format decide the origin (0x0xx gives 0, 0x6xx 1, 0x3xx 2, 0x8xx 3)
  // and the lower ones the kind. The counter name holds the last eight digits, so 123 becomes
  // 00000123 and 123456789 becomes 23456789. HEIF swaps the file's extension for .heic, while the
  // JPEG keeps the .RWQ of its path.
  struct Row {
    const char* name;
    long format;
    Bytes bytes;
    int kind;
    unsigned long origin;
    const char* counter;
    const char* file;
  } rows[] = {
      {"RAW", 0x001, sim::media::MakeRaw(CaptureJpeg(WithPath(path))), 1, 0, "00000123.RWQ", "ABCD0001.RWQ"},
      {"JPEG from 0x6xx", 0x607, CaptureJpeg(WithPath(path, 123456789)), 0, 1, "23456789.JPG", "ABCD0001.RWQ"},
      {"HEIF from 0x3xx", 0x312, CaptureHeif(WithPath(path)), 2, 2, "00000123.heic", "ABCD0001.heic"},
      {"RAW from 0x8xx", 0x801, sim::media::MakeRaw(CaptureJpeg(WithPath(path))), 1, 3, "00000123.RWQ", "ABCD0001.RWQ"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Queue(r.format, r.bytes);
    Outputs o;
    ASSERT_EQ(Info(o), 0);
    EXPECT_EQ(o.size, r.bytes.size());
    EXPECT_EQ(o.kind, r.kind);
    EXPECT_EQ(o.origin, r.origin);
    std::vector<char> buffer;
    ASSERT_EQ(Data(o, buffer), 0);
    EXPECT_EQ(o.size, r.bytes.size());
    EXPECT_EQ(0, std::memcmp(buffer.data(), r.bytes.data(), r.bytes.size()));
    EXPECT_STREQ(o.counter, r.counter);
    EXPECT_STREQ(o.file, r.file);
    EXPECT_STREQ(o.folder, "100_TEST");
    EXPECT_EQ(o.flag, 1);
    // The time comes out the same for all the rows, so it is found inside RAW and HEIF files as
    // well as in a plain JPEG.
    EXPECT_STREQ(o.time, "2026:12:26 23:45:00");
  }
}

TEST_F(ReadImageTest, MetadataRules) {
  Start();
  sim::media::ExifContent flagOff = WithPath("DCIM\\D\\A.JPG");
  // The flag is given as 1 for the default content and as 0 for this value.
  flagOff.maker_note->flag = 3;
  sim::media::ExifContent noCounter = WithPath("DCIM\\D\\A.JPG");
  noCounter.maker_note->counter.reset();
  // The result and the names are judged apart. A missing counter fails with -6 although file and
  // folder are already filled in, while unusable names leave both untouched and still succeed. An
  // image without EXIF, or a HEIF without its JPEG item, is delivered with an empty counter name;
  // a RAW with a broken header is not. A flag of 7 means that the maker note was never reached.
  struct Row {
    const char* name;
    Bytes bytes;
    long format;
    int result;
    const char* counter;
    const char* file;
    const char* folder;
    char flag;
  } rows[] = {
      {"no EXIF", sim::MakeJpeg(16, 16, 9), 7, 0, "", "untouched", "untouched", 7},
      {"flag other than 6", CaptureJpeg(flagOff), 7, 0, "00000123.JPG", "A.JPG", "D", 0},
      {"no counter", CaptureJpeg(noCounter), 7, -6, "", "A.JPG", "D", 1},
      {"slash in the name", CaptureJpeg(WithPath("DCIM\\D\\..\\../x")), 7, 0, "00000123.JPG", "untouched", "untouched",
       1},
      {"dot-dot names", CaptureJpeg(WithPath("DCIM\\..\\..")), 7, 0, "00000123.JPG", "untouched", "untouched", 1},
      {"RAW header out of range", sim::media::MakeRaw(CaptureJpeg(), {}, {.bad_offset = true}), 1, -6, "", "untouched",
       "untouched", 7},
      {"RAW length past 32 bits", sim::media::MakeRaw(CaptureJpeg(), {}, {.bad_length = true}), 1, -6, "",
       "untouched", "untouched", 7},
      {"HEIF without a JPEG item", CaptureHeif({}, {.jpeg_in_iloc = false}), 0x12, 0, "", "untouched", "untouched",
       7},
      {"maker note offset out of range", CaptureJpeg({}, {.bad_offset = true}), 7, -6, "", "untouched", "untouched",
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Queue(r.format, r.bytes);
    Outputs o;
    // The information call succeeds for damaged files too, because the metadata is judged only
    // when the bytes are read.
    ASSERT_EQ(Info(o), 0);
    std::vector<char> buffer;
    EXPECT_EQ(Data(o, buffer), r.result);
    EXPECT_STREQ(o.counter, r.counter);
    EXPECT_STREQ(o.file, r.file);
    EXPECT_STREQ(o.folder, r.folder);
    EXPECT_EQ(o.flag, r.flag);
  }
}

TEST_F(ReadImageTest, SerialTagLeavesTheNamesUntouched) {
  Start({{"UseSerialTag", true}});
  // The setting reaches the record some time after the connection, so reading an image at once
  // could still see the old value.
  ASSERT_TRUE(Eventually([&] { return handle_->useSerialTag.load(); }));
  Queue(7, CaptureJpeg());
  Outputs o;
  ASSERT_EQ(Info(o), 0);
  std::vector<char> buffer;
  ASSERT_EQ(Data(o, buffer), 0);
  EXPECT_STREQ(o.file, "untouched");
  EXPECT_STREQ(o.folder, "untouched");
  EXPECT_STREQ(o.counter, "00000123.JPG");
}

// The information call itself deletes an image of a kind that is switched off and answers -14 with
// size 0. The first deletion passes in silence; the second and the third each raise the event.
TEST_F(ReadImageTest, KindsNotTransferredAreDeletedWithTwoStepNotice) {
  Start({{"TransferRAW", false}});
  const Bytes raw = sim::media::MakeRaw(CaptureJpeg());
  for (int i = 0; i < 3; ++i) Queue(0x001, raw);
  Queue(0x007, CaptureJpeg());
  Outputs o;
  EXPECT_EQ(Info(o), -14);
  EXPECT_EQ(o.size, 0u);
  EXPECT_EQ(log_.Count(kEventImagesRemovedWithoutTransfer), 0);
  EXPECT_EQ(Info(o), -14);
  EXPECT_EQ(log_.Count(kEventImagesRemovedWithoutTransfer), 1);
  EXPECT_EQ(Info(o), -14);
  EXPECT_EQ(log_.Count(kEventImagesRemovedWithoutTransfer), 2);
  // The three RAWs are gone and the JPEG is still waiting.
  EXPECT_EQ(Queued(), 1u);
  // A transfer afterwards: both counts cleared, event 113.
  EXPECT_EQ(Info(o), 0);
  EXPECT_EQ(o.kind, 0);
  EXPECT_EQ(log_.Count(kEventTransferAfterRemovalNotice), 1);
  // Four information calls were made so far, three that deleted and one that found an image. The
  // check is a lower bound because other updates may be logged as well.
  EXPECT_GE(log_.Count(kEventBufferCapacityUpdated), 4);
  EXPECT_EQ(handle_->bufferCapacity[1].load(), 100);
  std::vector<char> buffer;
  ASSERT_EQ(Data(o, buffer), 0);

  // A deletion the camera refuses leaves the image to be read.
  Queue(0x001, raw);
  // The RAW is still of a kind not to be transferred, but as it cannot be removed it is handed
  // over; otherwise it would block the queue.
  Images([](FakeImageState& s) { s.deleteError = 5; });
  Outputs kept;
  EXPECT_EQ(Info(kept), 0);
  EXPECT_EQ(kept.size, raw.size());
}

TEST_F(ReadImageTest, HeifFollowsTheJpegAndHeifTransferSettings) {
  Start({{"TransferJPEG", true}});
  // Set on the record directly, after Start, so that it can be switched between the two images.
  handle_->heifTransfer = false;
  Queue(0x012, CaptureHeif());
  Outputs o;
  EXPECT_EQ(Info(o), -14);
  // A HEIF that is not transferred is counted with the JPEGs. The next transfer sets the count
  // back to 0.
  EXPECT_EQ(handle_->jpegRemovalCount.load(), 1);
  handle_->heifTransfer = true;
  Queue(0x012, CaptureHeif());
  EXPECT_EQ(Info(o), 0);
  EXPECT_EQ(handle_->jpegRemovalCount.load(), 0);
}

// The first image read after a dummy shot fixes the counter to discard, here 500. The RAW and the
// JPEG with that counter give -1 and size 0, and 501 is delivered. From then on the dummy shot is
// over, so a later 500 is an ordinary photo.
TEST_F(ReadImageTest, DummyShotConsumesItsImagesAndOnlyThose) {
  Start();
  handle_->dummyShot = true;
  const Bytes first = CaptureJpeg(WithPath("DCIM\\D\\A.JPG", 500));
  Queue(0x001, sim::media::MakeRaw(first));
  Queue(0x007, first);
  Queue(0x007, CaptureJpeg(WithPath("DCIM\\D\\B.JPG", 501)));
  Queue(0x007, first);  // a later photo that carries the dummy shot's counter again
  int results[4];
  unsigned long sizes[4];
  for (int i = 0; i < 4; ++i) {
    Outputs o;
    // The information call does not know the counter yet, so it reports the dummy images like any
    // others.
    ASSERT_EQ(Info(o), 0);
    std::vector<char> buffer;
    results[i] = Data(o, buffer);
    sizes[i] = o.size;
  }
  EXPECT_EQ(results[0], -1);
  EXPECT_EQ(sizes[0], 0u);
  // A time out of 0 only polls. The check comes after the loop, so it shows that the event was set
  // but not by which image.
  EXPECT_EQ(WaitForSingleObject(handle_->dummyShotEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(results[1], -1);
  EXPECT_EQ(sizes[1], 0u);
  EXPECT_EQ(results[2], 0);
  EXPECT_EQ(results[3], 0);
  EXPECT_EQ(sizes[3], first.size());
}

// An information call that meets a frame stores it straight away and returns 0 with size 0 and
// kind -1, so the host has nothing to fetch with a data call. The frames go to buffer 0, then
// buffer 1.
TEST_F(ReadImageTest, LiveViewFramesGoToTheFreeBufferAndLargeOnesAreDropped) {
  Start();
  Bytes frame(5000, 0xAB);
  Images([&](FakeImageState& s) {
    s.queue.push_back({0x004, frame, -1});
    s.queue.push_back({0x004, Bytes(100, 0xCD), -1});
    // Claims 1048577 bytes, one more than the largest read of 1048576, while holding only 16.
    s.queue.push_back({0x004, Bytes(16, 0xEF), (1 << 20) + 1});
    s.queue.push_back({0x005, {}, -1});
  });
  // Counted before the first read so that events from the start of the session do not disturb the
  // comparison.
  const int stored = log_.Count(kEventLiveViewFrameStored);
  Outputs o;
  EXPECT_EQ(Info(o), 0);
  EXPECT_EQ(o.size, 0u);
  EXPECT_EQ(o.kind, -1);
  EXPECT_EQ(handle_->liveViewSizes[0].load(), 5000);
  EXPECT_EQ(Info(o), 0);
  EXPECT_EQ(handle_->liveViewSizes[1].load(), 100);
  EXPECT_EQ(Info(o), 0);  // both buffers taken: the other one again, and too large to keep
  EXPECT_EQ(handle_->liveViewSizes[1].load(), 100);
  // The dropped frame raises the event as well, so the event alone does not prove that a new frame
  // was kept.
  EXPECT_EQ(log_.Count(kEventLiveViewFrameStored), stored + 3);
  // The read was cut to the limit and did not use the size the front claimed.
  EXPECT_EQ(images_->readSizes.back(), 1 << 20);
  // A size other than 0 shows that the call resets it when the queue has nothing to give.
  o.size = 9;
  EXPECT_EQ(Info(o), 0);  // nothing to read
  EXPECT_EQ(o.size, 0u);
}

TEST_F(ReadImageTest, PriorityRestoreAndLiveViewRestart) {
  Start();
  handle_->appPriorityMode = 2;
  // The session wants priority 2 while the camera stands at 1, as after a change made on the
  // camera's side. The next information call notices and puts it back.
  Script([](FakeFrontState& s) { s.priorityMode = 1; });
  Queue(0x007, CaptureJpeg());
  Outputs o;
  const int restored = log_.Count(kEventPriorityModeRestored);
  ASSERT_EQ(Info(o), 0);
  EXPECT_EQ(log_.Count(kEventPriorityModeRestored), restored + 1);
  EXPECT_EQ(Read<long>([](auto& s) { return s.priorityMode; }), 2);

  // A shot with live view on and a zoom of 3: zoom, start, then the flags cleared.
  handle_->appLiveView = true;
  handle_->restartLiveView = true;
  handle_->throughImageZoom = 3;
  Script([](FakeFrontState& s) {
    s.propCodes.clear();
    s.zoomWrites.clear();
  });
  std::vector<char> buffer;
  ASSERT_EQ(Data(o, buffer), 0);
  // Live-view calls only: the connection thread may read other values meanwhile.
  auto liveViewCodes = [&] {
    std::vector<long> codes = Read<std::vector<long>>([](auto& s) { return s.propCodes; });
    // Keeps the codes 0x3300 to 0x33FF: 0x3327 masked with 0xFF00 gives 0x3300 and stays, while
    // 0x4220 gives 0x4200 and goes.
    std::erase_if(codes, [](long code) { return (code & 0xFF00) != 0x3300; });
    return codes;
  };
  const auto codes = liveViewCodes();
  ASSERT_EQ(codes.size(), 2u);
  // The order counts: the zoom is written before live view starts.
  EXPECT_EQ(codes[0], 0x3327);
  EXPECT_EQ(codes[1], 0x3301);
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.zoomWrites; }), std::vector<long>{3});
  EXPECT_FALSE(handle_->restartLiveView.load());

  // With the local live view and restart for shooting: 0x3334 and the priority set again.
  handle_->restartLiveView = true;
  handle_->restartLiveViewForShooting = true;
  handle_->localLiveView = true;
  handle_->seamlessLiveView = true;
  // At a zoom of 1 no zoom is written, so the start is the only live-view call expected.
  handle_->throughImageZoom = 1;
  Script([](FakeFrontState& s) {
    s.priorityMode = 1;
    s.propCodes.clear();
  });
  Queue(0x007, CaptureJpeg());
  // This time the information call alone sends the restart; no data call is needed.
  ASSERT_EQ(Info(o), 0);
  EXPECT_EQ(liveViewCodes(), std::vector<long>{0x3334});
  EXPECT_EQ(Read<long>([](auto& s) { return s.priorityMode; }), 2);
  EXPECT_FALSE(handle_->restartLiveViewForShooting.load());

  // Seamless, restarted for shooting with a zoom of 4: the start, then the zoom written again.
  handle_->restartLiveView = true;
  handle_->restartLiveViewForShooting = true;
  handle_->throughImageZoom = 4;
  Script([](FakeFrontState& s) {
    s.propCodes.clear();
    s.zoomWrites.clear();
  });
  Queue(0x007, CaptureJpeg());
  ASSERT_EQ(Info(o), 0);
  // The local flag is still on from the step before, so the start is 0x3334. The zoom now follows
  // the start, the reverse of the first case.
  EXPECT_EQ(liveViewCodes(), (std::vector<long>{0x3334, 0x3327}));
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.zoomWrites; }), std::vector<long>{4});
}

// A front without the optional by-API-code entries: the restart after a shot cannot be sent, so it
// stays pending and the image is delivered all the same.
class ReadImageWithoutPropsTest : public ReadImageTest {
 protected:
  void SetUp() override {
    UseFront("no_props");
    auto images = reinterpret_cast<FakeImageStateFn>(::dlsym(library_, "FakeFront_Images"));
    ASSERT_NE(images, nullptr);
    images_ = images();
  }
};

// Both ways of restarting are tried in one session. The pending mark has to survive the whole
// read, so that it is not lost for a front that could not take the call.
TEST_F(ReadImageWithoutPropsTest, TheLiveViewRestartStaysPending) {
  Start();
  handle_->appLiveView = true;
  for (const bool forShooting : {false, true}) {
    SCOPED_TRACE(forShooting ? "restart for shooting" : "restart");
    handle_->restartLiveView = true;
    handle_->restartLiveViewForShooting = forShooting;
    handle_->throughImageZoom = 3;
    Queue(0x007, CaptureJpeg());
    Outputs o;
    ASSERT_EQ(Info(o), 0);
    std::vector<char> buffer;
    // The restart that could not be sent must not turn into a failure of the image.
    EXPECT_EQ(Data(o, buffer), 0);
    EXPECT_STREQ(o.counter, "00000123.JPG");
    EXPECT_TRUE(handle_->restartLiveView.load());
  }
}

// The two steps fail differently. An error while reading the bytes gives -6, but an error while
// asking for the information returns 0 with the outputs of an empty queue, so the host cannot tell
// the two apart.
TEST_F(ReadImageTest, FailedReadsGiveUnreadable) {
  Start();
  Queue(0x007, CaptureJpeg());
  Outputs o;
  ASSERT_EQ(Info(o), 0);
  // Set after a good Info, so that the failure falls on the data read.
  Images([](FakeImageState& s) { s.readError = 9; });
  std::vector<char> buffer;
  EXPECT_EQ(Data(o, buffer), -6);
  Images([](FakeImageState& s) { s.readInfoError = 9; });
  Outputs untouched;
  EXPECT_EQ(Info(untouched), 0);
  EXPECT_EQ(untouched.kind, -1);
  EXPECT_EQ(untouched.size, 0u);
}

// Whatever the front throws stays inside the bundle: the host gets the entry's failure.
TEST_F(ReadImageTest, AnExceptionFromTheFrontGivesUnreadable) {
  Start();
  Queue(0x007, CaptureJpeg());
  Outputs o;
  ASSERT_EQ(Info(o), 0);
  // Thrown in the data read, after the information call has passed, so the exception has to be
  // stopped inside ReadImage and become its result.
  Images([](FakeImageState& s) { s.throwOnRead = true; });
  std::vector<char> buffer;
  EXPECT_EQ(Data(o, buffer), -6);
  // The SDK lock was given back: the next call goes through.
  Images([](FakeImageState& s) { s.throwOnRead = false; });
  EXPECT_EQ(Data(o, buffer), 0);
}

// Runs the file helpers of the camera services on generated files: the size of the JPEG inside a
// RAW or HEIF, and the names taken from a file on disk.
TEST_F(ReadImageTest, CameraServicesSlotsOnTheSimulatorsFiles) {
  Start();
  IKorvaneLR_OBJ* obj = nullptr;
  ASSERT_EQ(CreateIF(handle_, kObjectCameraServices, &obj), 0);
  auto* services = static_cast<IKorvaneLR*>(obj);
  const std::string hif = "DCIM\\F\\B.HIF";
  const Bytes jpeg = CaptureJpeg(WithPath(hif));
  Bytes raw = sim::media::MakeRaw(jpeg);
  Bytes heif = CaptureHeif(WithPath(hif));
  Bytes badRaw = sim::media::MakeRaw(jpeg, {}, {.bad_length = true});
  Bytes avif = CaptureHeif({}, {.major_brand = "avif", .compatible = {"avif"}});
  // The two damaged or foreign files must be refused by both helpers: -6 for the JPEG inside, and
  // false with empty names for the file.
  struct Row {
    const char* name;
    Bytes* file;
    ImageFormat format;
    int inJpeg;          // GetRawInJpeg for RAW, GetHeifInJpeg for HEIF
    bool named;
    const char* fileName;
  } rows[] = {
      {"RAW", &raw, kImageFormatRaw, 0, true, "B.HIF"},
      {"HEIF", &heif, kImageFormatHeif, 0, true, "B.heic"},
      {"RAW past 32 bits", &badRaw, kImageFormatRaw, -6, false, ""},
      {"avif", &avif, kImageFormatHeif, -6, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    long size = 0;
    const long n = static_cast<long>(r.file->size());
    // A null destination asks for the size only.
    const int got = r.format == kImageFormatRaw ? services->GetRawInJpeg(r.file->data(), n, nullptr, &size)
                                                : services->GetHeifInJpeg(r.file->data(), n, nullptr, &size);
    EXPECT_EQ(got, r.inJpeg);
    if (got == 0) {
      // The RAW and the HEIF were built around the same JPEG, so both must report its full length.
      EXPECT_EQ(size, static_cast<long>(jpeg.size()));
    }
    const fs::path path = root_ / "saved";
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before the file is read back. Truncating matters because the rows share one path and a
    // longer earlier file would leave its tail.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(r.file->data()), n);
    char fileName[261] = {}, folderName[261] = {};
    EXPECT_EQ(services->GetExifMediaFileName(path.c_str(), fileName, folderName, r.format), r.named);
    EXPECT_STREQ(fileName, r.fileName);
    EXPECT_STREQ(folderName, r.named ? "F" : "");
  }
  // Released while the session still exists; the Exit in TearDown frees the record this object was
  // created over.
  services->release();
}

}  // namespace
