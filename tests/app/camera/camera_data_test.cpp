// The reference-counted image buffer.
#include "camera/camera_data.h"

#include <gtest/gtest.h>

namespace {

TEST(CCameraData, SetDataKeepsFlagsInStep) {
  auto* data = new CCameraData;
  unsigned char bytes[4] = {1, 2, 3, 4};
  data->SetPreview(true);
  ASSERT_TRUE(data->SetData(bytes, 4, kImageFormatRaw, 2, false));
  EXPECT_TRUE(data->IsRaw());
  EXPECT_FALSE(data->IsPreview());
  EXPECT_EQ(data->GetKind(), 2);
  EXPECT_NE(data->GetData(), bytes);
  EXPECT_EQ(data->GetData()[3], 4);

  ASSERT_TRUE(data->SetData(bytes, 4, kImageFormatHeif, 3, false));
  EXPECT_FALSE(data->IsRaw());
  EXPECT_EQ(data->GetFormat(), kImageFormatHeif);

  data->SetPair(true);
  data->SetCaptureTime("2026:12:27 01:02:03");
  EXPECT_EQ(data->FreeData(), 0);
  EXPECT_EQ(data->GetData(), nullptr);
  EXPECT_EQ(data->GetDataLength(), 0u);
  EXPECT_EQ(data->GetKind(), 0);
  EXPECT_TRUE(data->IsPair());
  EXPECT_EQ(data->GetCaptureTime(), "2026:12:27 01:02:03");
  data->Release();
}

// Under the address sanitizer this shows the given bytes freed once, by the last release.
TEST(CCameraData, LastReleaseFreesTakenBytesOnce) {
  auto* data = new CCameraData;
  auto* bytes = new unsigned char[64]();
  ASSERT_TRUE(data->SetData(bytes, 64, kImageFormatJpeg, 0, true));
  EXPECT_EQ(data->GetData(), bytes);
  EXPECT_EQ(data->AddRef(), 2);
  data->Release();
  EXPECT_EQ(data->GetData()[63], 0);  // still alive after the first release
  data->Release();
}

}  // namespace
