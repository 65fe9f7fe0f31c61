// Registering the camera's objects in the image queues of the handle data.
#include <cstring>

#include "core_fixture.h"

namespace {
// Registers objects of the fake camera through CCameraHandleData::AddImageObj and checks the
// queues, the kinds and the errors left behind. AddObject appends to the fake's object list, which
// has 16 slots; Register runs one pass and returns how many objects were added. Order matters:
// objects present when OpenCamera runs are taken as known, so tests that expect new ones open
// first and add afterwards. Later tests work on bare handle data and on the object count.
class ImageObjects : public CoreFixture {
 protected:
  void AddObject(uint32_t handle, uint32_t size, uint16_t format, const char* name) {
    const uint32_t i = usb->objectCount++;
    usb->objectHandles[i] = handle;
    usb->objectSizes[i] = size;
    usb->objectFormats[i] = format;
    // One byte less than the field, so the zero left by FakeQln_Reset ends a long name.
    std::strncpy(usb->objectNames[i], name, sizeof usb->objectNames[i] - 1);
  }
  int Register(std::vector<int>& kinds) {
    // Starts at -1, so a call that does not write it cannot pass for 0 added.
    int added = -1;
    EXPECT_EQ(CCameraHandleData::AddImageObj(camera->GetCameraHandle(), &added, kinds), 0u);
    return added;
  }
  static constexpr uint16_t kJpeg = 0x3801, kFolder = 0x3001;
};
}  // namespace

TEST_F(ImageObjects, NewObjectsAreQueuedOnceWithTheirKinds) {
  ASSERT_NE(OpenCamera(), nullptr);
  usb->props[0xD20C] = 4;
  AddObject(0x10, 1000, kJpeg, "CPDK0001.JPG");
  AddObject(0x80000011, 2000, kJpeg, "CPDK0002.RAW");
  AddObject(0x20, 0, kFolder, "100_CPDK");
  std::vector<int> kinds;
  EXPECT_EQ(Register(kinds), 2);
  EXPECT_EQ(kinds, (std::vector<int>{7, 4}));
  EXPECT_EQ(camera->GetImageObjQueSize(), 2);
  EXPECT_EQ(camera->GetTopImageObj(), 0x10u);
  EXPECT_EQ(usb->deletes, 0) << "a folder is never deleted";

  const int infos = usb->objectInfoCalls;
  kinds.clear();
  EXPECT_EQ(Register(kinds), 0) << "queued objects are not examined again";
  EXPECT_EQ(usb->objectInfoCalls - infos, 1) << "only the folder, which is never queued";
}

// What the camera holds when it is opened (a card's earlier pictures) is never offered as new; a
// shot that arrives afterwards is.
TEST_F(ImageObjects, ObjectsOnTheCameraAtOpenAreNotNew) {
  AddObject(0x10, 1000, kJpeg, "CPDK0001.JPG");
  AddObject(0x11, 1000, kJpeg, "CPDK0002.JPG");
  const ZSDK_CameraHandle handle = OpenCamera();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(camera->GetObjectHandles(sdk->GetPTPCommand(), handle), 0u);
  EXPECT_EQ(camera->GetImageObjQueSize(), 0);
  AddObject(0x12, 1000, kJpeg, "CPDK0003.JPG");
  std::vector<int> kinds;
  EXPECT_EQ(Register(kinds), 1);
  EXPECT_EQ(camera->GetImageObjQueSize(), 1);
  EXPECT_EQ(camera->GetTopImageObj(), 0x12u);
  EXPECT_EQ(usb->deletes, 0);
}

TEST_F(ImageObjects, EmptyImageIsRefusedRecordedAndLeftOnTheCamera) {
  ASSERT_NE(OpenCamera(), nullptr);
  AddObject(0x30, 0, kJpeg, "CPDK0003.JPG");
  std::vector<int> kinds;
  EXPECT_EQ(Register(kinds), 0);
  EXPECT_EQ(usb->deletes, 0) << "never deleted before it was read whole";
  // The pass itself still returns 0; the refusal shows in the handle's last SDK error.
  EXPECT_EQ(camera->m_iLastSDKError, 22);
  EXPECT_EQ(camera->GetImageObjQueSize(), 0);
}

TEST_F(ImageObjects, MediaRecordRefusalIsRecordedButTheImageQueued) {
  ASSERT_NE(OpenCamera(), nullptr);
  usb->props[0xD20C] = 1;
  AddObject(0x40, 500, kJpeg, "CPDKE004.JPG");  // fifth character E
  std::vector<int> kinds;
  EXPECT_EQ(Register(kinds), 1);
  EXPECT_EQ(camera->m_iLastSDKError, 12);
}

TEST_F(ImageObjects, WithoutTheLockNothingIsRegistered) {
  CCameraHandleData data;  // never initialised: no image-object lock
  // Any non-null value will do, as the call is expected to end at the missing lock.
  data.m_hSession = reinterpret_cast<const void*>(1);
  int added = -1;
  std::vector<int> kinds;
  EXPECT_EQ(CCameraHandleData::AddImageObj(data.GetCameraHandle(), &added, kinds), 22u);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(CCameraHandleData::AddImageObj(nullptr, &added, kinds), 6u);
}

TEST_F(ImageObjects, QueueOperations) {
  CCameraHandleData data;
  EXPECT_EQ(data.GetTopImageObj(), 0u);
  data.ImageObjPushBack(0x1, 3);  // another kind: the thumbnail queue
  data.ImageObjPopFront();
  EXPECT_EQ(data.GetTopThumbnailObj(), 0u) << "the thumbnail head goes even with no image";
  data.ImageObjPushBack(0x2, 7);
  data.ImageObjPushBack(0x3, 4);
  data.ImageObjPushBack(0x4, 1);
  // Kinds 7 and 4 go to the image queue and kind 1 to the thumbnail queue, so three pushes count
  // as 2 images.
  EXPECT_EQ(data.GetImageObjQueSize(), 2);
  // Drops the head of both queues: image 0x2 and thumbnail 0x4, which leaves the thumbnail queue
  // empty.
  data.ImageObjPopFront();
  EXPECT_EQ(data.GetTopImageObj(), 0x3u);
  EXPECT_EQ(data.GetTopThumbnailObj(), 0u);
  data.ClearImageObj();
  EXPECT_EQ(data.GetImageObjQueSize(), 0);
}

TEST_F(ImageObjects, NumberOfObjectsOnAnEmptyCardIsAnError) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  struct CountCommand : CCommand {
    explicit CountCommand(ZSDK_CameraHandle h) : CCommand(0x3101, h) {}
    NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand& ptp) override {
      long n = 0;
      // The fake reports 0 objects. The result is dropped here and CommandExec returns 0, so the
      // -1 below comes from the failure GetNumObjects left behind.
      GetNumObjects(ptp, 0x10001, &n);
      return 0;
    }
  } command(h);
  EXPECT_EQ(sdk->API_CommandExec(command), -1);
  EXPECT_EQ(camera->m_iLastErrorNumber, 0x1001) << "SDK error 2";
}
