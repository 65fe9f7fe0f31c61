// Reading images and previews into image buffers, over the fake bundle.
#include <cstring>

#include "fake_camera_fixture.h"

namespace {

class CameraImages : public FakeCameraTest {
 protected:
  void SetUp() override {
    StartCamera();
    target_ = new CCameraData;
    unsigned char old[3] = {7, 7, 7};
    target_->SetData(old, 3, kImageFormatJpeg, 0, false);
    target_->SetPair(true);
    target_->SetCaptureTime("old");
  }
  void TearDown() override {
    target_->Release();
    FakeCameraTest::TearDown();
  }
  void Waiting(unsigned long size, int format, unsigned long kind = 2) {
    script_->imageSize = size;
    script_->imageFormat = format;
    script_->imageKind = kind;
  }
  bool Untouched() const { return target_->GetDataLength() == 3 && target_->GetData()[0] == 7; }

  CCameraData* target_ = nullptr;
};

TEST_F(CameraImages, ReadImageReplacesTheTargetWithTheImage) {
  Waiting(64, kImageFormatRaw, 3);
  script_->imageFill = 0x5A;
  script_->imagePair = 1;
  std::memcpy(script_->captureTime, "2026:12:27 01:02:03", 20);
  target_->SetPreview(true);
  char counter[261] = {}, file[261] = "stale", folder[261] = "stale";
  ASSERT_EQ(camera_->ReadImage(target_, counter, file, folder), 0);
  EXPECT_EQ(target_->GetDataLength(), 64u);
  EXPECT_EQ(target_->GetData()[63], 0x5A);
  EXPECT_TRUE(target_->IsRaw());
  EXPECT_FALSE(target_->IsPreview());
  EXPECT_EQ(target_->GetKind(), 3);
  EXPECT_TRUE(target_->IsPair());
  EXPECT_EQ(target_->GetCaptureTime(), "2026:12:27 01:02:03");
  EXPECT_STREQ(file, "");
  EXPECT_STREQ(folder, "");
}

TEST_F(CameraImages, AFailedReadKeepsTheTarget) {
  const struct {
    const char* name;
    unsigned long size;
    int info, data, result;
  } cases[] = {
      {"nothing waiting", 0, 0, 0, -1},
      {"information refused", 16, -4, 0, -1},
      {"deleted on the camera", 16, 0, -14, -14},
      {"unreadable", 16, 0, -6, -6},
      {"larger than any image", 1ul << 40, 0, 0, -1},
  };
  for (const auto& c : cases) {
    script_->imageSize = c.size;
    script_->imageInfoResult = c.info;
    script_->imageDataResult = c.data;
    EXPECT_EQ(camera_->ReadImage(target_, nullptr, nullptr, nullptr), c.result) << c.name;
    EXPECT_TRUE(Untouched()) << c.name;
    EXPECT_TRUE(target_->IsPair()) << c.name;
  }
}

TEST_F(CameraImages, WaitingImagesAndTheOtherHalfOfAPair) {
  const struct {
    unsigned long size;
    int format, info;
    int isNew, afterRaw, afterJpeg;
  } cases[] = {
      {64, kImageFormatRaw, 0, 0, -1, 0},
      {64, kImageFormatJpeg, 0, 0, 0, -1},
      {64, kImageFormatHeif, 0, 0, 0, -1},
      {0, kImageFormatJpeg, 0, -1, -1, -1},
      {0, kImageFormatJpeg, -14, -14, -14, -14},
      {64, kImageFormatJpeg, -4, -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.format << " " << c.info);
    Waiting(c.size, c.format);
    script_->imageInfoResult = c.info;
    EXPECT_EQ(camera_->IsNewImage(), c.isNew);
    EXPECT_EQ(camera_->IsNewPairImage(true), c.afterRaw);
    EXPECT_EQ(camera_->IsNewPairImage(false), c.afterJpeg);
  }
}

TEST_F(CameraImages, ThePreviewKindComesFromTheFormatCode) {
  const struct {
    long format, kind;
  } cases[] = {{0x301, 2}, {0x307, 2}, {0x312, 2}, {0x601, 1}, {0x607, 1}, {0x612, 1},
               {0x801, 3}, {0x807, 3}, {0x812, 3}, {0x305, 0}, {0x007, 0}};
  script_->previewInfoResult = 0;
  script_->previewSize = 32;
  for (const auto& c : cases) {
    script_->previewFormat = c.format;
    target_->SetPreview(true);
    ASSERT_EQ(camera_->ReadPreview(target_), 0);
    EXPECT_EQ(target_->GetKind(), c.kind) << std::hex << c.format;
    EXPECT_EQ(target_->GetDataLength(), 32u);
    EXPECT_EQ(target_->GetFormat(), kImageFormatJpeg);
    EXPECT_FALSE(target_->IsPreview());
    EXPECT_TRUE(target_->IsPair());
    EXPECT_EQ(target_->GetCaptureTime(), "old");
  }
}

TEST_F(CameraImages, AFailedPreviewKeepsTheTarget) {
  const struct {
    long info, size, read, result;
  } cases[] = {{-1, 32, 0, -1}, {0, 32, 0x2003, 0x2003}, {0, 0, 0, -1}, {0, 1L << 40, 0, -1}};
  for (const auto& c : cases) {
    script_->previewInfoResult = c.info;
    script_->previewSize = c.size;
    script_->previewReadResult = c.read;
    EXPECT_EQ(camera_->ReadPreview(target_), c.result);
    EXPECT_TRUE(Untouched());
  }
}

}  // namespace
