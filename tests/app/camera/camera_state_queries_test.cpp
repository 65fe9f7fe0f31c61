// The pass-through reads and the state answers that need no property read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "scripted_camera_fixture.h"
#include "zsdk/zsdk_records.h"

namespace {

class StateQueriesTest : public scripted::ScriptedCameraTest {};

TEST_F(StateQueriesTest, LensInformationAndVersion) {
  ZSDK_LensInformation info;
  // A non-zero fill, so that the empty serial number and the zero zoom checked below must have
  // been written by the call.
  std::memset(&info, 0x5A, sizeof info);
  // The 7 is the scripted camera's own result. Once the placeholder flag is set, the same call
  // answers 0 and fills in the dummy names.
  EXPECT_EQ(camera_->GetLensInfo(&info), 7);  // passed through with the camera's result
  profile_->m_bPlaceholderLens = 1;
  EXPECT_EQ(camera_->GetLensInfo(&info), 0);
  EXPECT_STREQ(info.strModel, "dummyLens");
  EXPECT_STREQ(info.strProductName, "dummyLens");
  EXPECT_EQ(info.strSerialNo[0], 0);
  const long zoom = info.lZoom;  // a copy: the record is packed
  EXPECT_EQ(zoom, 0);
  EXPECT_EQ(camera_->GetLensVersion(), "1.23");
}

TEST_F(StateQueriesTest, ImageInformationIsCutTo255Bytes) {
  // The 300-byte text loses its last 45 bytes, while the short and the empty text arrive
  // unchanged.
  camera_->SetImageInfomation(std::string(300, 'a'), "b", "");
  EXPECT_EQ(cam_.imageInfo[0], std::string(255, 'a'));
  EXPECT_EQ(cam_.imageInfo[1], "b");
  EXPECT_EQ(cam_.imageInfo[2], "");
}

TEST_F(StateQueriesTest, BufferCapacityAndTeleconverter) {
  long left = 0, total = 0;
  // Either pointer may be null, so a caller can ask for just one of the two numbers.
  camera_->GetBufferCapacity(&left, nullptr);
  camera_->GetBufferCapacity(nullptr, &total);
  EXPECT_EQ(left, 12);
  EXPECT_EQ(total, 34);

  // The value 200 stands for a factor of 2.0, but it is ignored until the support flag is set. At
  // 100 the function is supported and still counts as off.
  camera_->m_lUserDigitalTeleconverter = 200;
  EXPECT_DOUBLE_EQ(camera_->GetDigitalTeleconverterValue(), 1.0);  // not supported
  EXPECT_FALSE(camera_->IsDigitalTeleconverterOn());
  profile_->m_Flags2.IsDigitalTeleconverterSupport = 1;
  EXPECT_DOUBLE_EQ(camera_->GetDigitalTeleconverterValue(), 2.0);
  EXPECT_TRUE(camera_->IsDigitalTeleconverterOn());
  camera_->m_lUserDigitalTeleconverter = 100;
  EXPECT_FALSE(camera_->IsDigitalTeleconverterOn());
}

TEST_F(StateQueriesTest, ThroughZoomEventOnlyOnSeamlessLiveViewAtZoomOne) {
  // Each of the first three calls fails one condition: no seamless support, then no live view,
  // then zoom 3. The fourth meets them all and raises the single event expected.
  camera_->SendEventThroughZoom(1);
  Flags2().IsLiveviewSeanlessSupport = 1;
  camera_->SendEventThroughZoom(1);
  cam_.liveView = true;
  camera_->SendEventThroughZoom(3);
  camera_->SendEventThroughZoom(1);
  EXPECT_EQ(scripted::Events(), (std::vector<long>{kEventLiveViewZoomChanged}));
}

TEST_F(StateQueriesTest, ClearAllcacheZeroesTheCondition) {
  camera_->ClearAllcache();
  KVCAMERA_CONDITION c;
  camera_->CopyCondition(&c);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
  // Checks the raw bytes, so padding and members not named here are covered as well.
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof c, [](unsigned char b) { return b == 0; }));
  EXPECT_TRUE(camera_->CheckDriveMode());  // drive mode 0 is unset
  EXPECT_FALSE(camera_->isExposureDriveMode());
}

}  // namespace
