// Release, new image, read and delete through ZAMOAPI.bundle and KV0022API against the simulated
// camera, on the network and on USB.
#include "command_behaviours.h"
#include "front_camera_fixture.h"
#include "sim/jpeg_maker.h"

namespace {

// Follows a picture from the release through the front's queue to its reading and removal,
// checking both the export's answers and the camera's own state. SetUp starts the links, binds the
// exports and opens the camera in that order, so each case begins with an open handle. The
// installed behaviours record the capture codes the camera receives and let a case announce
// property changes. The cards are emptied before the front loads, so queue and object counts
// reflect what a case adds. Asking for the buffer capacity is also what makes the front take up
// the camera's changes.
struct Exports {
  long (*Release)(Handle, long, long*, long*);
  long (*ReleaseEx)(Handle, long, long*, long*);
  long (*CapRelease)(Handle, long*, long*);
  long (*GetBufferCapacity)(Handle, long*, long*);
  long (*ReadImageInfo)(Handle, ImageInformation*);
  long (*ReadImage)(Handle, unsigned char*, long);
  long (*ReadPreview)(Handle, unsigned char*, long);
  long (*DeleteImage)(Handle);
  long (*GetChangedProperty)(Handle, void*);
};

class MainRoad : public FrontCameraTest {
 protected:
  void Configure(sim::CameraConfig& config) override {
    config.properties.push_back(sim::PropertyModel::Integer(0x500A, sim::ptp::DataType::UInt16, true, 0x8001)
                                    .Enumeration({int64_t{1}, int64_t{0x8001}}));
    // Receives the extended capture codes, which the ReleaseEx case reads back at each capture.
    config.properties.push_back(sim::PropertyModel::Integer(0xD039, sim::ptp::DataType::UInt32, true, 0));
  }

  void Prepare(sim::Camera& camera) override {
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);
    EmptyCards(camera);
  }

  void SetUp() override {
    // Later steps depend on earlier ones: the exports come from the library StartLinks loads, and
    // opening needs the running link. Each wrapper stops SetUp when its helper fails fatally.
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(Bind());
    ASSERT_NO_FATAL_FAILURE(OpenCamera());
  }

  void Bind() {
    BindExport(x_.Release, "ZSDK_Release");
    BindExport(x_.ReleaseEx, "ZSDK_ReleaseEx");
    BindExport(x_.CapRelease, "ZSDK_CapRelease");
    BindExport(x_.GetBufferCapacity, "ZSDK_GetBufferCapacity");
    BindExport(x_.ReadImageInfo, "ZSDK_ReadImageInfo");
    BindExport(x_.ReadImage, "ZSDK_ReadImage");
    BindExport(x_.ReadPreview, "ZSDK_ReadPreview");
    BindExport(x_.DeleteImage, "ZSDK_DeleteImage");
    BindExport(x_.GetChangedProperty, "ZSDK_GetChangedProperty");
  }

  // Returns -1 when the call fails and a smaller number when the stills do not appear within about
  // two seconds (100 tries, 20 ms apart), so callers compare with the exact number wanted.
  long WaitForQueuedImages(long wanted) { return WaitForQueuedStills(x_.GetBufferCapacity, handle_, wanted); }

  // Counts on the camera's side over all its storages, independently of what the front has queued.
  size_t CameraObjects() {
    size_t n = 0;
    camera_->with_state([&](sim::CameraState& state) {
      for (uint32_t id : state.objects.storage_ids()) n += state.objects.handles(id, 0, 0).size();
      return 0;
    });
    return n;
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  Exports x_{};
};

TEST_P(MainRoad, FullPressThenTheNewImageIsReadWholeAndDeletedAfterTheRead) {
  const size_t before = CameraObjects();
  long shotOpt = -1, af = -1;
  ASSERT_EQ(x_.Release(handle_, 0x0104, &shotOpt, &af), 0) << LastError(api_, handle_);
  EXPECT_EQ(shotOpt, 1);
  EXPECT_EQ(af, 1);  // focused
  const auto codes = behaviours_->counters().captureCodes;
  // Needed before the next line, where size() - 2 would wrap around with fewer than two codes.
  // Only the last two are compared, so codes recorded earlier do not matter.
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], 0x200);  // half press, then the full press
  EXPECT_EQ(codes.back(), 0x304);

  ASSERT_EQ(WaitForQueuedImages(1), 1);
  ImageInformation info{};
  ASSERT_EQ(x_.ReadImageInfo(handle_, &info), 0) << LastError(api_, handle_);
  EXPECT_EQ(info.format & 0xFF, 7);
  ASSERT_GT(info.dataSize, 0);
  EXPECT_EQ(CameraObjects(), before + 1);

  // A buffer one byte short is refused and the picture stays on the camera.
  std::vector<unsigned char> small(static_cast<size_t>(info.dataSize - 1));
  EXPECT_EQ(x_.ReadImage(handle_, small.data(), static_cast<long>(small.size())), -1);
  EXPECT_EQ(CameraObjects(), before + 1);

  // Sixteen bytes more than needed, so the end marker is looked for at dataSize and not at the end
  // of the buffer.
  std::vector<unsigned char> data(static_cast<size_t>(info.dataSize) + 16);
  ASSERT_EQ(x_.ReadImage(handle_, data.data(), static_cast<long>(data.size())), 0) << LastError(api_, handle_);
  EXPECT_EQ(data[0], 0xFF);
  EXPECT_EQ(data[1], 0xD8);  // a whole JPEG: start and end markers where its size says
  EXPECT_EQ(data[static_cast<size_t>(info.dataSize) - 2], 0xFF);
  EXPECT_EQ(data[static_cast<size_t>(info.dataSize) - 1], 0xD9);
  // A complete read removes the picture from the camera without a DeleteImage call. The refused
  // short read above left it there.
  EXPECT_EQ(CameraObjects(), before);

  // The queue is empty now.
  ImageInformation none{};
  EXPECT_EQ(x_.ReadImageInfo(handle_, &none), 0);
  // An empty queue is not an error for ReadImageInfo: it returns 0 and reports format 5. ReadImage
  // and DeleteImage fail in the same state.
  EXPECT_EQ(none.format, 5);
  EXPECT_EQ(x_.ReadImage(handle_, data.data(), static_cast<long>(data.size())), -1);
  EXPECT_EQ(x_.DeleteImage(handle_), -1);
}

TEST_P(MainRoad, ReleaseExFullPressWritesTheExtendedCodes) {
  // This camera takes the extended codes: it records each one it is asked to capture with.
  auto codes = std::make_shared<std::vector<int64_t>>();
  // Replaces the capture handler while the camera is already open. The handler holds its own
  // reference to codes, so the vector outlives the test body if the camera is asked again.
  camera_->set_operation(sim::ptp::op::InitiateCapture,
                         sim::OperationSpec{sim::DataPhase::None, true, [codes](sim::OperationContext& ctx) {
                           const sim::PropertyModel* p = ctx.state.properties.find(0xD039);
                           // Records -1 when the property is missing, which then shows as a wrong
                           // code in the comparison.
                           codes->push_back(p ? std::get<int64_t>(p->current) : -1);
                           return sim::Response::Code(sim::ptp::rc::OK);
                         }});
  long shotOpt = -1, status = -1;
  // The mode 0x30000 is both steps in one, 0x10000 + 0x20000, and the camera must see them as two
  // captures in that order.
  ASSERT_EQ(x_.ReleaseEx(handle_, 0x30000, &shotOpt, &status), 0) << LastError(api_, handle_);
  EXPECT_EQ(shotOpt, 1);
  // Half press 0x10000, then the full press 0x20000 in the 32-bit capture property.
  EXPECT_EQ(*codes, (std::vector<int64_t>{0x10000, 0x20000}));
}

TEST_P(MainRoad, UnknownModeAndMissingOutputsAreRefusedBeforeTheCamera) {
  long shotOpt = -1, af = -1;
  const size_t codes = behaviours_->counters().captureCodes.size();
  EXPECT_EQ(x_.Release(handle_, 0x0600, &shotOpt, &af), -1);
  // The outputs are written even though the call fails: both start at -1 and come back as 0 and 1.
  EXPECT_EQ(shotOpt, 0);
  EXPECT_EQ(af, 1);
  EXPECT_EQ(x_.Release(handle_, 0x0104, nullptr, &af), -1);
  // Neither refused call added a capture code, so both ended before reaching the camera.
  EXPECT_EQ(behaviours_->counters().captureCodes.size(), codes);
}

TEST_P(MainRoad, ChangedPropertiesGiveTheFrontsRowsFirstAndEmptyTheStore) {
#pragma pack(push, 1)
  struct Record {
    long apiCode;
    long values[10];
  };
  struct Block {
    uint16_t count;
    Record records[200];
  };
#pragma pack(pop)
  // Two bytes for the count and 200 records of eleven 8-byte longs: 2 + 200 * 88 = 17602. Without
  // the packing, padding after count would move the records away from where the front writes them.
  static_assert(sizeof(Block) == 17602);
  behaviours_->announce(0x500F, 200);
  behaviours_->announce(0xD36D, 5);
  long shot = 0, total = 0;
  ASSERT_EQ(x_.GetBufferCapacity(handle_, &shot, &total), 0) << LastError(api_, handle_);  // reads the change list
  auto block = std::make_unique<Block>();
  ASSERT_EQ(x_.GetChangedProperty(handle_, block.get()), 0) << LastError(api_, handle_);
  ASSERT_GE(int{block->count}, 2);
  // The change of 0x500F is reported under API code 0x1313 with its value 200, and that of 0xD36D
  // under 0x1044 with 5.
  EXPECT_EQ(long{block->records[0].apiCode}, 0x1313);  // packed record: compare a copy
  EXPECT_EQ(int64_t{block->records[0].values[0]}, 200);
  EXPECT_EQ(int64_t{block->records[1].apiCode}, 0x1044);
  EXPECT_EQ(int64_t{block->records[1].values[0]}, 5);
  // The first read took the stored changes, so a second one succeeds with a count of 0.
  ASSERT_EQ(x_.GetChangedProperty(handle_, block.get()), 0);
  EXPECT_EQ(int{block->count}, 0);
  EXPECT_EQ(x_.GetChangedProperty(handle_, nullptr), -1);
}

TEST_P(MainRoad, PreviewThatDoesNotFitIsRefusedAndABusyHeadStaysQueued) {
  // A picture with a thumbnail, announced by the camera's free-frame change.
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
  ASSERT_EQ(WaitForQueuedImages(1), 1);
  ImageInformation info{};
  ASSERT_EQ(x_.ReadImageInfo(handle_, &info), 0) << LastError(api_, handle_);
  ASSERT_GT(long{info.thumbnailSize}, 2);  // packed record: compare copies
  // Kept from the first read so that the end of the test can tell whether the same picture still
  // heads the queue.
  const long head = info.objectHandle;

  // One byte short, and filled with 0xAA so that a partial copy before the refusal would be seen.
  std::vector<unsigned char> small(static_cast<size_t>(info.thumbnailSize - 1), 0xAA);
  EXPECT_EQ(x_.ReadPreview(handle_, small.data(), static_cast<long>(small.size())), -1);
  EXPECT_EQ(LastError(api_, handle_), (ErrorPair{0x1202, 0x1002})) << "the size error";
  EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](unsigned char b) { return b == 0xAA; })) << "nothing written";
  // Exactly the thumbnail's size, which must be enough.
  std::vector<unsigned char> preview(static_cast<size_t>(info.thumbnailSize));
  ASSERT_EQ(x_.ReadPreview(handle_, preview.data(), static_cast<long>(preview.size())), 0) << LastError(api_, handle_);
  EXPECT_EQ(preview[0], 0xFF);
  EXPECT_EQ(preview.back(), 0xD9);

  // The camera answers busy to every information read: the call fails, the head is not dropped.
  camera_->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::GetObjectInfo, 0, 0});
  ImageInformation busy{};
  EXPECT_EQ(x_.ReadImageInfo(handle_, &busy), -1);
  // The fault answers each information read until it is cleared, so the retry below could not
  // succeed without this.
  camera_->clear_faults();
  ImageInformation again{};
  ASSERT_EQ(x_.ReadImageInfo(handle_, &again), 0) << LastError(api_, handle_);
  // The same handle as before the busy answer, so the failed read did not move the queue on.
  EXPECT_EQ(long{again.objectHandle}, head);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainRoad, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
