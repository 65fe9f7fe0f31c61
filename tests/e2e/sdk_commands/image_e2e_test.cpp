// Writing pictures to the camera and deleting queued ones, against the simulated camera.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "harness.h"
#include "image/camera_command_read_image.h"
#include "release/camera_command_shoot.h"
#include "release/release_codes.h"

namespace {

using e2e::CommandsHarness;

class Images : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.failure(); }
  // A failed ASSERT in here leaves only this helper; the calling test is marked as failed but
  // carries on.
  void Shoot() {
    long count = 0;
    CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
    press.pImageCnt = &count;
    ASSERT_EQ(h.Exec(press), 0u);
  }
  CommandsHarness h;
};

TEST_F(Images, WrittenPictureArrivesWholeUnderItsName) {
  std::vector<uint8_t> picture(5000);
  // The values wrap at 256, so i = 20 gives 260 - 256 = 4. As 13 is odd, the pattern repeats only
  // every 256 bytes, and most lost or shifted pieces would show.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 13);
  SDK_ImageInformation info{};
  std::strcpy(info.fileName, "UPLOAD01.JPG");
  info.format = commands::SDK_IMAGEFORMAT_WRITE_OBJECT;
  info.dataSize = static_cast<long>(picture.size());
  info.imageWidth = 64, info.imageHeight = 48, info.bitDepth = 24;
  // Writing takes two commands: 0x3121 announces the picture and fills in info.objectHandle, then
  // 0x3122 sends the bytes. They are separate command objects, so the link between them has to be
  // kept outside the command.
  CCameraCommandWriteImage describe(0x3121, h.handle());
  describe.m_pWriteImageInformation = &info;
  ASSERT_EQ(h.Exec(describe), 0u);
  ASSERT_NE(info.objectHandle, 0);
  CCameraCommandWriteImage send(0x3122, h.handle());
  send.m_pData = picture.data();
  send.m_dataSize = static_cast<long>(picture.size());
  ASSERT_EQ(h.Exec(send), 0u);

  const auto stored = h.camera().object(static_cast<uint32_t>(info.objectHandle));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->info.filename, "UPLOAD01.JPG");
  EXPECT_EQ(stored->info.format, commands::kWriteObjectFormat);
  EXPECT_EQ(stored->info.image_width, 64u);
  ASSERT_TRUE(stored->content);
  // The buffer takes the size of the stored object, so the comparison below checks the length as
  // well as the bytes.
  std::vector<uint8_t> got(stored->content->size());
  stored->content->read(0, got);
  EXPECT_EQ(got, picture);
}

TEST_F(Images, WriteChecksComeBeforeAnyTransfer) {
  SDK_ImageInformation info{};
  info.format = commands::SDK_IMAGEFORMAT_JPEG;
  info.dataSize = 10;
  CCameraCommandWriteImage wrongFormat(0x3121, h.handle());
  wrongFormat.m_pWriteImageInformation = &info;
  // Count only the sending operations: the polling thread reads the change list meanwhile.
  const auto sends = [&] { return h.camera().operation_count(0x100C) + h.camera().operation_count(0x100D); };
  // 0x100C and 0x100D are PTP's SendObjectInfo and SendObject. Their sum must be the same after
  // both refusals: 4 for the format and 3 for the missing data pointer.
  const auto before = sends();
  EXPECT_EQ(h.Exec(wrongFormat), 4u);
  CCameraCommandWriteImage noBuffer(0x3122, h.handle());
  EXPECT_EQ(h.Exec(noBuffer), 3u);
  EXPECT_EQ(sends(), before);
}

TEST_F(Images, DeleteWithoutReadingAndClearAll) {
  CCameraCommandReadImage remove(0x3103, h.handle());
  EXPECT_EQ(h.Exec(remove), 2u);  // nothing queued
  Shoot();
  Shoot();
  ASSERT_TRUE(h.WaitForQueuedImages(2));
  // Two pictures are queued and a single one is removed, which leaves one on the camera for the
  // clearing command.
  ASSERT_EQ(h.Exec(remove), 0u);
  EXPECT_EQ(h.PicturesOnCamera().size(), 1u);
  CCameraCommandReadImage clear(0x3111, h.handle());
  ASSERT_EQ(h.Exec(clear), 0u);
  EXPECT_TRUE(h.PicturesOnCamera().empty());
  SDK_ImageInformation info{};
  CCameraCommandReadImage describe(0x3101, h.handle());
  describe.m_pImageInformation = &info;
  // Describing with an empty queue succeeds and reports the format NONE, whereas deleting from an
  // empty queue returned 2 above.
  ASSERT_EQ(h.Exec(describe), 0u);
  EXPECT_EQ(long{info.format}, commands::SDK_IMAGEFORMAT_NONE);
}

}  // namespace
