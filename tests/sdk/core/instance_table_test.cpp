// The instance table and its lookup rules.
#include <gtest/gtest.h>

#include "core/camera_handle_data.h"
#include "core/handle_registry.h"
#include "core/sdk_api.h"
#include "core_fixture.h"

namespace {
class InstanceTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreStatics();
    a = CSDKAPI::InitInstance();
    ASSERT_TRUE(CSDKAPI::CreateInstance(3));
    b = CSDKAPI::GetInstanceOfIndex(1);
    c = CSDKAPI::GetInstanceOfIndex(2);
  }
  void TearDown() override { ResetCoreStatics(); }
  static ZSDK_CameraHandle H(uintptr_t v) { return reinterpret_cast<ZSDK_CameraHandle>(v); }
  CSDKAPI* a = nullptr;
  CSDKAPI* b = nullptr;
  CSDKAPI* c = nullptr;
};
}  // namespace

TEST_F(InstanceTable, CreateInstanceAddsNMinusOne) {
  EXPECT_EQ(CSDKAPI::GetInstanceSize(), 3);
  EXPECT_TRUE(CSDKAPI::CreateInstance(1));
  EXPECT_FALSE(CSDKAPI::CreateInstance(0));
  EXPECT_EQ(CSDKAPI::GetInstanceSize(), 3);
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(3), nullptr);
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(-1), nullptr);
}

TEST_F(InstanceTable, LookupRules) {
  CSDKAPI::AttachHandle(H(0x10), a);
  CSDKAPI::AttachHandle(H(0x20), c);
  struct Row {
    ZSDK_CameraHandle h;
    bool any;
    CSDKAPI* expected;
  };
  const Row rows[] = {
      {H(0x10), false, a},  // its own row
      {H(0x20), true, c},
      {H(0x99), true, b},   // unknown handle: the first free instance, not null
      {nullptr, true, a},   // first row even though it has a handle
      {nullptr, false, b},  // first free row
  };
  for (const Row& r : rows) EXPECT_EQ(CSDKAPI::GetInstance(r.h, r.any), r.expected) << r.h << " " << r.any;

  CSDKAPI::AttachHandle(H(0x30), b);
  EXPECT_EQ(CSDKAPI::GetInstance(H(0x99), true), nullptr) << "every row taken";
  EXPECT_EQ(CSDKAPI::GetInstance(nullptr, false), nullptr);
  CSDKAPI::DetachHandle(b);
  EXPECT_EQ(CSDKAPI::GetInstance(nullptr, false), b);
}

TEST_F(InstanceTable, EmptyTableGivesNull) {
  CSDKAPI::ExitInstance();
  EXPECT_EQ(CSDKAPI::GetInstance(nullptr, true), nullptr);
  EXPECT_EQ(CSDKAPI::GetInstance(nullptr, false), nullptr);
  EXPECT_EQ(CSDKAPI::GetInstance(H(0x10), true), nullptr);
}

TEST_F(InstanceTable, FrontRowsAreAppendedAndRemovedInOrder) {
  CSDKAPI front1, front2;
  CSDKAPI::InitFromZSDK(H(0x100), &front1);
  CSDKAPI::InitFromZSDK(H(0x200), &front2);
  EXPECT_EQ(CSDKAPI::GetInstance(H(0x200), true), &front2);
  EXPECT_TRUE(HandleRegistry::IsLive(H(0x100)));

  CSDKAPI::ExitFromZSDK(H(0x999), nullptr);  // unknown: nothing changes
  EXPECT_EQ(CSDKAPI::GetInstanceSize(), 5);
  CSDKAPI::ExitFromZSDK(H(0x100), &front1);
  ASSERT_EQ(CSDKAPI::GetInstanceSize(), 4);
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(2), c);
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(3), &front2);
  EXPECT_FALSE(HandleRegistry::IsLive(H(0x100)));
  CSDKAPI::ExitFromZSDK(H(0x200), &front2);  // the front owns these instances: not deleted
}

TEST(HandleRegistry, HandleDataIsLiveFromConstructionToDestruction) {
  ZSDK_CameraHandle h;
  {
    CCameraHandleData data;
    h = data.GetCameraHandle();
    EXPECT_EQ(CHandleData::GetHandleData(h), &data);
    EXPECT_EQ(CCameraHandleData::GetCameraHandleData(h), &data);
  }
  EXPECT_EQ(CHandleData::GetHandleData(h), nullptr) << "a closed handle is never dereferenced";
  EXPECT_EQ(CHandleData::GetHandleData(nullptr), nullptr);
  int not_a_camera = 0;
  EXPECT_EQ(CHandleData::GetHandleData(reinterpret_cast<ZSDK_CameraHandle>(&not_a_camera)), nullptr);
}

// A module learns the front's handle through InitFromZSDK; a command of the module that disposes
// of the handle deletes data whose destructor belongs to the binary that made it. Deleting through
// CHandleData::Delete leaves the handle unknown here however often it was registered.
TEST(HandleRegistry, DeletedHandleDataIsForgottenByTheDeletingBinary) {
  ResetCoreStatics();
  CSDKAPI front;
  auto* data = new CCameraHandleData;
  const ZSDK_CameraHandle h = data->GetCameraHandle();
  CSDKAPI::InitFromZSDK(h, &front);
  ASSERT_TRUE(HandleRegistry::IsLive(h));
  CHandleData::Delete(data);
  EXPECT_FALSE(HandleRegistry::IsLive(h));
  EXPECT_EQ(CHandleData::GetHandleData(h), nullptr);
  CSDKAPI::ExitFromZSDK(h, &front);  // a late withdrawal finds nothing to drop
  EXPECT_FALSE(HandleRegistry::IsLive(h));
  CHandleData::Delete(nullptr);
  ResetCoreStatics();
}
