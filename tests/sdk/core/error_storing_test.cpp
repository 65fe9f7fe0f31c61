// Storing a failure: the mapped number, or the camera's own status (read, then reset to 0).
#include "core_fixture.h"

namespace {
// Runs a ScriptedCommand that fails with a chosen SDK error through API_CommandExec and reads the
// stored API code and number back with CGetErrorNumber::GetErrorNumber. The parameterised test
// seeds kStatus in the fake transport first, then counts the property reads and checks the reset.
// The ErrorQuery tests cover the query itself: the fallback to the process-wide pair, the optional
// output pointers and the separate record of each camera.
constexpr uint16_t kStatus = 0xD21C;

struct StoreCase {
  const char* name;
  NsSDK::SDKErr error;
  int32_t status;          // the camera's status property before the call
  uint32_t statusReadError;  // non-zero: reading the status fails with this transport error
  long expectedNumber;
  // False for errors that IsDirectlyMappedSDKErr accepts (6, 17, 31, 46); 35, 36 and 60 are
  // outside that set and need the camera's status.
  bool statusRead;
};

class ErrorStoring : public CoreFixture, public ::testing::WithParamInterface<StoreCase> {};
}  // namespace

TEST_P(ErrorStoring, StoresTheNumberAndResetsTheCameraStatus) {
  const StoreCase& c = GetParam();
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  usb->props[kStatus] = c.status;
  usb->propGetError[kStatus] = c.statusReadError;
  // Taken after OpenCamera, so reads made while opening do not count.
  const int gets = usb->propGets;

  ScriptedCommand command(h, c.error);
  EXPECT_EQ(sdk->API_CommandExec(command), -1);

  long api = 0, number = 0;
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(h, &api, &number), 0);
  // With 0 stored for the handle the query answers from the process-wide pair, so its output
  // proves nothing about this case.
  if (c.expectedNumber != 0) {
    EXPECT_EQ(api, 0x4001);
    EXPECT_EQ(number, c.expectedNumber);
  }
  EXPECT_EQ(usb->propGets - gets, c.statusRead ? 1 : 0);
  // ByTable46 starts at 6 and ends at 0 without a read. A failing read does not stop the reset
  // either, as propGetError affects reads only.
  EXPECT_EQ(usb->props[kStatus], 0) << "the status is reset after every stored failure";
}

// StatusReadFailsBusy: transport error 0x2019 becomes SDK error 0x2019 - 0x2002 + 36 = 59, whose
// public number is 0x1006; status 3 itself would have given 0x1005.
INSTANTIATE_TEST_SUITE_P(
    Core, ErrorStoring,
    ::testing::Values(StoreCase{"ByTable46", 46, 6, 0, 0x1009, false},
                      StoreCase{"ByTable6", 6, 3, 0, 0x1003, false},
                      StoreCase{"ByTable31", 31, 3, 0, 0x9001, false},
                      StoreCase{"CameraStatus3", 36, 3, 0, 0x1005, true},
                      StoreCase{"CameraStatus0", 35, 0, 0, 0x9100, true},
                      StoreCase{"CameraStatus11", 36, 11, 0, 0x9100, true},
                      StoreCase{"CameraStatus7", 60, 7, 0, 0x3001, true},
                      StoreCase{"StatusReadFailsBusy", 36, 3, 0x2019, 0x1006, true},
                      StoreCase{"NothingDetectedStoresZero", 17, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });


class ErrorQuery : public CoreFixture {};

TEST_F(ErrorQuery, ZeroPairFallsBackToTheProcessWidePair) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  // A failure without a handle: the handle's camera status is never asked.
  ScriptedCommand without(nullptr, 36);
  EXPECT_EQ(sdk->API_CommandExec(without), -1);
  EXPECT_EQ(CGetErrorNumber::st_iApiCode, 0x4001);
  EXPECT_EQ(CGetErrorNumber::st_iErrCode, 0x1003);

  long api = 0, number = 0;
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(h, &api, &number), 0);
  EXPECT_EQ(api, 0x4001);
  EXPECT_EQ(number, 0x1003);

  // Error 17 stores 0 for the handle: the query falls back to the process-wide pair.
  ScriptedCommand nothing(h, 17);
  EXPECT_EQ(sdk->API_CommandExec(nothing), -1);
  // Checked on the field, because the query hides a stored 0 behind the fallback.
  EXPECT_EQ(camera->m_iLastErrorNumber, 0);
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(h, &api, &number), 0);
  EXPECT_EQ(number, 0x1003);
}

TEST_F(ErrorQuery, PointersAreOptionalButNotBoth) {
  // Two different values, so swapped outputs would show.
  CGetErrorNumber::SetErrorNumber(nullptr, 0x1021, 0x1002);
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(nullptr, nullptr, nullptr), -1);
  long number = 0;
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(nullptr, nullptr, &number), 0);
  EXPECT_EQ(number, 0x1002);
  long api = 0;
  EXPECT_EQ(CGetErrorNumber::GetErrorNumber(nullptr, &api, nullptr), 0);
  EXPECT_EQ(api, 0x1021);
}

TEST_F(ErrorQuery, OneCamerasFailureLeavesAnothersRecord) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  CCameraHandleData other;
  ScriptedCommand failing(h, 4);
  EXPECT_EQ(sdk->API_CommandExec(failing), -1);
  EXPECT_EQ(camera->m_iLastErrorNumber, 0x1002);
  EXPECT_EQ(other.m_iLastErrorNumber, 0);
  EXPECT_EQ(other.m_iLastApiCode, 0);
}
