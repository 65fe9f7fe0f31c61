// The title, priority and image-information controllers without a camera: what they answer and
// which events reach their views.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controllers/kvt_ctrl_image_info.h"
#include "controllers/kvt_ctrl_title.h"
#include "kvt_test_support.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

TEST(KVTCtrlTitleWithoutCamera, SwitchFailsAndTextsAreEmpty) {
  KVTCtrlTitlePain title;
  EXPECT_EQ(title.isShowCtrl(), 1);
  EXPECT_EQ(title.SetAppCameraPriorityMode(2, true, true), -1);
  EXPECT_EQ(title.GetCurrentAppPriorityMode(), 1);
  EXPECT_EQ(title.GetCameraNameWithFramework(), "");
  EXPECT_EQ(title.GetShootNum(), 0);
  EXPECT_FALSE(title.IsCameraConnect());

  ViewRecord view;
  title.SetCallback(&ViewRecord::Callback, &view);
  title.DisableCtrl();
  EXPECT_FALSE(title.GetIsProcessing());  // the title bar stays usable
  title.EnableCtrl();
  title.Update(7, nullptr);
  EXPECT_EQ(view.Take(), (std::vector<long>{static_cast<long>(0x80000069), static_cast<long>(0x8000006A), 7}));
  DeviceKeyMap keys;
  title.GetReferenceCameraPropKeys(&keys);
  EXPECT_EQ(keys.size(), 5u);

  KVTCtrlPriority priority;
  priority.SetCallback(&ViewRecord::Callback, &view);
  priority.Update(100, nullptr);
  priority.Update(7, nullptr);
  EXPECT_TRUE(view.Take().empty());  // only 101 is forwarded
  priority.Update(101, nullptr);
  EXPECT_EQ(view.Take(), (std::vector<long>{101}));
  EXPECT_EQ(priority.SetPriorityPC(), -1);
}

TEST(KVTCtrlImageInfoWithoutCamera, ReadsEmptyAndIsInactiveWithoutAProduct) {
  KVTCtrlImageInfomation info;
  EXPECT_EQ(info.GetCopyright1(), "");
  EXPECT_EQ(info.GetUserComment(), "");
  EXPECT_EQ(info.SetCopyright1("A"), -1);
  ZSDK_DeviceInformation record{};
  EXPECT_EQ(info.isActive(2, &record), 0);
  std::strcpy(record.strProductName, "KV-1");
  EXPECT_EQ(info.isActive(2, &record), 1);
  info.m_strInfo1 = "kept";
  ViewRecord view;
  info.SetCallback(&ViewRecord::Callback, &view);
  info.Update(100, nullptr);
  EXPECT_EQ(info.m_strInfo1, "");
  EXPECT_EQ(view.Take(), (std::vector<long>{100}));
}

}  // namespace
