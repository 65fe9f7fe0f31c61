#include <cstring>
#include <filesystem>
#include <thread>

#include "port/bundle.h"
#include "port/clock.h"
#include "sdk_harness.h"

namespace {

using sdk_test::SdkHarness;

TEST_F(SdkHarness, DetectOpenDeviceInformationAndClose) {
  DetectAndOpen();
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 1);
  EXPECT_TRUE(camera->session_open());

  ZSDK_DeviceInformation info;
  std::memset(&info, 0x5A, sizeof info);
  CCameraCommandGetDeviceInfo get(CCameraCommandGetDeviceInfo::API, handle);
  get.m_pDestination = &info;
  ASSERT_EQ(Instance()->API_CommandExec(get), 0);
  const sim::CameraConfig& config = camera->config();
  EXPECT_EQ(std::string(info.strVendorName), config.manufacturer);
  EXPECT_EQ(std::string(info.strManufacturer), config.manufacturer);
  EXPECT_EQ(std::string(info.strProductName), config.model);
  EXPECT_EQ(std::string(info.strFirmware), config.device_version);
  EXPECT_EQ(std::string(info.strSerialNo), config.serial_number);
  EXPECT_STREQ(info.strPTPVersion, "1.00");
  EXPECT_STREQ(info.strDeviceName, "KV22-NAME");
  const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
  for (size_t i = 1024; i < 1280; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[1792], 0);
  for (size_t i = 1825; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0) << i;

  Close();
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 0);
  EXPECT_FALSE(camera->session_open());
}

TEST_F(SdkHarness, DeviceInformationWithoutARecordIsRefused) {
  DetectAndOpen();
  CCameraCommandGetDeviceInfo get(CCameraCommandGetDeviceInfo::API, handle);
  EXPECT_EQ(Instance()->API_CommandExec(get), -1);
  EXPECT_EQ(get.CheckParameter(), 3u);
}

TEST_F(SdkHarness, VersionTextIsThePrefixAndTheBundleVersion) {
  auto bundle = port::Bundle::Create(std::filesystem::path(CAPDECK_APP_DIR));
  ASSERT_TRUE(bundle);
  // The instance keeps the bundle the init command was given.
  sdk->SetBundleRef(bundle.get());
  char text[64];
  std::memset(text, 'x', sizeof text);
  CCameraCommandGetVersionString version(CCameraCommandGetVersionString::API, nullptr);
  version.m_pDestination = text;
  ASSERT_EQ(sdk->API_CommandExec(version), 0);
  const std::string expected = std::string("Shooting SDK ") + bundle->InfoString("CFBundleShortVersionString").value_or("");
  EXPECT_EQ(std::string(text).rfind(expected, 0), 0u) << text;
  EXPECT_LT(std::strlen(text), sizeof text);

  sdk->SetBundleRef(nullptr);
  EXPECT_EQ(sdk->API_CommandExec(version), -1);  // no bundle reference: error 22
}

TEST_F(SdkHarness, OpenRulesBeforeAnyCameraIsOpened) {
  struct Case {
    const char* name;
    bool detected;
    long index;
    long sessionsOpen;
  };
  const Case cases[] = {
      {"before any detection", false, 0, 0},
      {"index past the cameras", true, 2, 0},
      {"index below zero", true, -1, 0},
      {"a fifth session", true, 0, 4},
  };
  for (const Case& c : cases) {
    if (c.detected) {
      ASSERT_EQ(Detect(), 1) << c.name;
    } else {
      CCommandDetect::ClearDeviceArray();
    }
    CCommandOpenClose::st_SessionCount = c.sessionsOpen;
    const uint64_t opensBefore = camera->operation_count(0x1002);
    ZSDK_CameraHandle h = nullptr;
    CCameraCommandOpenClose open(CCommandOpenClose::API_OPEN, nullptr);
    open.SetParam(c.index, &h, nullptr, 0);
    EXPECT_EQ(CSDKAPI::GetInstance(nullptr, false)->API_CommandExec(open), -1) << c.name;
    EXPECT_EQ(h, nullptr) << c.name;
    EXPECT_EQ(camera->operation_count(0x1002), opensBefore) << c.name << ": no session may be opened";
  }
  CCommandOpenClose::st_SessionCount = 0;
}

TEST_F(SdkHarness, ASecondOpenOfTheSameCameraStillOpensItsSession) {
  DetectAndOpen();
  Close();
  // The camera-in-use name now exists (it is never removed), and the guard lets the open go on.
  DetectAndOpen();
  EXPECT_TRUE(camera->session_open());
}

TEST_F(SdkHarness, CloseOfACameraThatIsGoneSucceedsAndFreesItsSlot) {
  DetectAndOpen();
  server->stop();
  Close();
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 0);
  EXPECT_EQ(CHandleData::GetHandleData(handle), nullptr);
}

TEST_F(SdkHarness, DetectionWithoutACameraTriesFiveTimesAndFindsNone) {
  port::VirtualClock clock(std::chrono::milliseconds(50));
  port::ScopedClock scoped(clock);
  ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "100", 1);
  discovery->stop();
  server->stop();
  const long long begin = port::now_ms();
  long found = -1;
  // Off the main thread the pauses between tries run on the injectable clock.
  std::thread worker([&] { found = Detect(); });
  worker.join();
  EXPECT_EQ(found, 0);
  EXPECT_GE(port::now_ms() - begin, 5 * 400);
}

TEST_F(SdkHarness, PowerOffThatTheCameraRefusesLeavesTheHandleUsable) {
  DetectAndOpen();
  camera->with_state([](sim::CameraState& s) {
    s.properties.find(0xD17B)->settable = false;
    return 0;
  });
  CCameraCommandPowerControl off(CCameraCommandPowerControl::API, handle);
  EXPECT_EQ(Instance()->API_CommandExec(off), -1);
  long value = -1;
  CParamForGetInt get(0x4802, handle, 0x5007, QLN_PTP_DATA_TYPE_UINT16);
  get.GetApiParam(&value);
  EXPECT_EQ(Instance()->API_GetParamFunc(get), 0);
  EXPECT_EQ(value, SimInt(0x5007));

  camera->with_state([](sim::CameraState& s) {
    s.properties.find(0xD17B)->settable = true;
    return 0;
  });
  CCameraCommandPowerControl on(CCameraCommandPowerControl::API, handle);
  EXPECT_EQ(Instance()->API_CommandExec(on), 0);
  EXPECT_EQ(SimInt(0xD17B), 1);
  EXPECT_EQ(CHandleData::GetHandleData(handle), nullptr);
  CSDKAPI::DetachHandle(CSDKAPI::GetInstance(handle, true));
  handle = nullptr;
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 0);
}

}  // namespace
