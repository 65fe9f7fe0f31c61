// A picture and its paired thumbnail in the handle's queues: reading the thumbnail never takes
// anything off the camera; reading the picture whole, or deleting it unread, removes both.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/camera_handle_data.h"
#include "harness.h"
#include "image/camera_command_read_image.h"
#include "release/camera_command_shoot.h"
#include "release/release_codes.h"

namespace {

using e2e::CommandsHarness;
constexpr int kThumbnailKind = 1;  // any kind but the image kinds queues a thumbnail

// Takes two real shots and queues the second as the thumbnail of the first, so tests can watch
// both objects on the camera and in the queues.
class ImagePairs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.failure();
    for (int shot = 0; shot < 2; ++shot) {
      long count = 0;
      CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
      press.pImageCnt = &count;
      ASSERT_EQ(h.Exec(press), 0u);
    }
    // Both shots must have arrived before the queue is cleared below; a late one would be queued
    // as a picture again and upset the pair.
    ASSERT_TRUE(h.WaitForQueuedImages(2));
    const std::vector<uint32_t> pictures = h.PicturesOnCamera();
    ASSERT_EQ(pictures.size(), 2u);
    picture = pictures[0];
    thumbnail = pictures[1];
    // The second object stands as the first one's thumbnail.
    CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(h.handle());
    ASSERT_NE(data, nullptr);
    // Polling queued both objects by itself, so they are removed and put back with the kinds the
    // tests need.
    data->ClearImageObj();
    data->ImageObjPushBack(picture, CCameraHandleData::OBJECT_KIND_IMAGE);
    data->ImageObjPushBack(thumbnail, kThumbnailKind);
  }

  bool OnCamera(uint32_t object) {
    const std::vector<uint32_t> pictures = h.PicturesOnCamera();
    return std::find(pictures.begin(), pictures.end(), object) != pictures.end();
  }

  // The object only sets the buffer size; which one is read depends on the command number and the
  // queue. The object must exist on the camera and have content, as neither is checked here. The
  // exact size lets the picture be read whole.
  long Read(int api, uint32_t object) {
    std::vector<uint8_t> bytes(h.camera().object(object)->content->size());
    CCameraCommandReadImage read(api, h.handle());
    read.m_pData = bytes.data();
    read.m_DataSize = static_cast<long>(bytes.size());
    return static_cast<long>(h.Exec(read));
  }

  CommandsHarness h;
  uint32_t picture = 0;
  uint32_t thumbnail = 0;
};

TEST_F(ImagePairs, ThumbnailReadLeavesBothOnTheCamera) {
  ASSERT_EQ(Read(0x3110, thumbnail), 0);
  EXPECT_TRUE(OnCamera(picture));
  EXPECT_TRUE(OnCamera(thumbnail));
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(h.handle());
  // The queues must be untouched too, so that the picture is still next after its thumbnail was
  // read.
  EXPECT_EQ(data->GetTopImageObj(), picture);
  EXPECT_EQ(data->GetTopThumbnailObj(), thumbnail);
}

TEST_F(ImagePairs, PictureReadWholeTakesItsThumbnailAlong) {
  ASSERT_EQ(Read(0x3102, picture), 0);
  EXPECT_FALSE(OnCamera(picture));
  EXPECT_FALSE(OnCamera(thumbnail));
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(h.handle());
  // 0 means that nothing is left in that queue.
  EXPECT_EQ(data->GetTopImageObj(), 0u);
  EXPECT_EQ(data->GetTopThumbnailObj(), 0u);
}

TEST_F(ImagePairs, DeletingTheUnreadPictureDeletesItsThumbnail) {
  // No buffer is set, so the picture is deleted without being transferred.
  CCameraCommandReadImage remove(0x3103, h.handle());
  ASSERT_EQ(h.Exec(remove), 0u);
  EXPECT_FALSE(OnCamera(picture));
  EXPECT_FALSE(OnCamera(thumbnail));
}

}  // namespace
