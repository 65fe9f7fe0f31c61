// The front loaded by path from an application folder, without a camera: initialisation with
// two, one or no transport library, the frame's errors, and the names the bundle binds.
#include <gtest/gtest.h>

#include "front_app.h"

namespace {

const std::vector<std::string> kBothTransports = {"ZAMOAPI.bundle", "QLNPTP.dylib", "QLNPTPIP.dylib", "ZSDK.DAT"};

class FrontBundle : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& deliverables) {
    app_ = std::make_unique<FrontApp>(deliverables);
    ASSERT_TRUE(app_->Load(api_));
  }
  std::unique_ptr<FrontApp> app_;
  FrontApi api_{};
};

// The 75 names the camera access bundle resolves from the front, in its table's order.
TEST_F(FrontBundle, EveryNameTheAccessBundleBindsResolves) {
  Start(kBothTransports);
  const char* names[] = {
      "ZSDK_Init", "ZSDK_Exit", "ZSDK_Detect", "ZSDK_Open", "ZSDK_Close", "ZSDK_PowerOFF", "ZSDK_GetErrorNumber",
      "ZSDK_GetVersionString", "ZSDK_GetDeviceInfo", "ZSDK_GetDeviceInfoEx", "ZSDK_WriteDeviceName",
      "ZSDK_GetFirmwareVersion", "ZSDK_GetLensInfo", "ZSDK_GetLensVersion", "ZSDK_CapPriorityMode",
      "ZSDK_SetPriorityMode", "ZSDK_GetPriorityMode", "ZSDK_CapRelease", "ZSDK_CapReleaseEx", "ZSDK_Release",
      "ZSDK_ReleaseEx", "ZSDK_GetReleaseStatus", "ZSDK_ReadImageInfo", "ZSDK_ReadImage", "ZSDK_ReadPreview",
      "ZSDK_DeleteImage", "ZSDK_GetBufferCapacity", "ZSDK_CapAEMode", "ZSDK_SetAEMode", "ZSDK_GetAEMode",
      "ZSDK_CapShutterSpeed", "ZSDK_SetShutterSpeed", "ZSDK_GetShutterSpeed", "ZSDK_CapExposureBias",
      "ZSDK_SetExposureBias", "ZSDK_GetExposureBias", "ZSDK_CapDynamicRange", "ZSDK_SetDynamicRange",
      "ZSDK_GetDynamicRange", "ZSDK_CapSensitivity", "ZSDK_SetSensitivity", "ZSDK_GetSensitivity",
      "ZSDK_CapMeteringMode", "ZSDK_SetMeteringMode", "ZSDK_GetMeteringMode", "ZSDK_CapLensZoomPos",
      "ZSDK_GetLensZoomPos", "ZSDK_SetLensZoomPos", "ZSDK_CapWBMode", "ZSDK_SetWBMode", "ZSDK_GetWBMode",
      "ZSDK_CapWBColorTemp", "ZSDK_SetWBColorTemp", "ZSDK_GetWBColorTemp", "ZSDK_CapMediaRecord",
      "ZSDK_SetMediaRecord", "ZSDK_GetMediaRecord", "ZSDK_CapForceMode", "ZSDK_SetForceMode", "ZSDK_CapDriveMode",
      "ZSDK_GetDriveMode", "ZSDK_SetDriveMode", "ZSDK_CapAperture", "ZSDK_SetAperture", "ZSDK_GetAperture",
      "ZSDK_CapMode", "ZSDK_SetMode", "ZSDK_GetMode", "ZSDK_CapProp", "ZSDK_SetProp", "ZSDK_GetProp",
      "ZSDK_SetBackupSettings", "ZSDK_GetBackupSettings", "ZSDK_OpenEx", "ZSDK_GetSerialNo"};
  ASSERT_EQ(std::size(names), 75u);
  for (const char* name : names) EXPECT_NE(::dlsym(app_->Library(), name), nullptr) << name;
}

TEST_F(FrontBundle, InitialisesWithBothOrEitherTransport) {
  for (const auto& libraries : {kBothTransports,
                                std::vector<std::string>{"ZAMOAPI.bundle", "QLNPTPIP.dylib"},
                                std::vector<std::string>{"ZAMOAPI.bundle", "QLNPTP.dylib"}}) {
    Start(libraries);
    EXPECT_EQ(api_.Init(nullptr), 0);
    // The logo detection inside initialisation leaves its refusal as the process-wide pair.
    EXPECT_EQ(LastError(api_), (ErrorPair{0x1011, 0x1002}));
    EXPECT_EQ(api_.Exit(), 0);
    EXPECT_EQ(api_.Exit(), 0);  // a second exit finds an empty table
    app_.reset();
  }
}

TEST_F(FrontBundle, InitialisationFailsWithoutATransport) {
  Start({"ZAMOAPI.bundle"});
  EXPECT_EQ(api_.Init(nullptr), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1001, 0x1004}));  // SDK error 15: nothing could be loaded
  // The table was emptied: calls that need an instance fail without recording anything.
  long count = 7;
  EXPECT_EQ(api_.Detect(0x01, nullptr, nullptr, &count), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0x1001, 0x1004}));
  EXPECT_EQ(api_.Init(nullptr), -1);
}

TEST_F(FrontBundle, WithAReferenceOnlyTheFolderOfTheFrontIsSearched) {
  // The reference makes the front look beside its own bundle: the test folder, which lacks the
  // network library; the main bundle (the real application) is not searched.
  Start({"ZAMOAPI.bundle", "QLNPTP.dylib"});
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  EXPECT_EQ(api_.Init(app_->Reference()), 0);
  EXPECT_EQ(api_.Exit(), 0);
  app_.reset();
  Start({"ZAMOAPI.bundle"});
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  EXPECT_EQ(api_.Init(app_->Reference()), -1);
}

TEST_F(FrontBundle, FrameErrorsWithoutACamera) {
  Start(kBothTransports);
  long count = -1;
  Handle h = nullptr;
  long mode = 0;
  // Before initialisation nothing is served and nothing is recorded.
  EXPECT_EQ(api_.Open(0, &h, nullptr, 0), -1);
  EXPECT_EQ(LastError(api_), (ErrorPair{0, 0}));

  ASSERT_EQ(api_.Init(nullptr), 0);
  struct Case {
    const char* what;
    std::function<long()> call;
    ErrorPair error;
  } cases[] = {
      {"open before a detection", [&] { return api_.Open(0, &h, nullptr, 0); }, {0x1021, 0x1001}},
      {"detect without a count", [&] { return api_.Detect(0x01, nullptr, nullptr, nullptr); }, {0x1010, 0x1002}},
      {"detect: no camera", [&] { return api_.Detect(0x01, nullptr, nullptr, &count); }, {0x1010, 0x1002}},
      {"open index equal to the rows", [&] { return api_.Open(0, &h, nullptr, 0); }, {0x1021, 0x1002}},
      {"open by a text of no known form", [&] { return api_.OpenEx(const_cast<char*>("USB:0"), &h, &mode, nullptr); },
       {0x1024, 0x1002}},
      {"open by an address not detected",
       [&] { return api_.OpenEx(const_cast<char*>("V4IP:192.168.0.10"), &h, &mode, nullptr); }, {0x1024, 0x1002}},
      {"open without a mode output", [&] { return api_.OpenEx(const_cast<char*>("IDEX:0"), &h, nullptr, nullptr); },
       {0x1024, 0x1002}},
      {"close a null handle", [&] { return api_.Close(nullptr); }, {0x1022, 0x1003}},
      {"power off a foreign handle", [&] { return api_.PowerOFF(reinterpret_cast<Handle>(&count)); }, {0x1023, 0x1003}},
      {"route without a handle", [&] { return api_.GetProp(nullptr, 0x2104, 1, &count); }, {0x1403, 0x1002}},
      {"route a foreign handle", [&] { return api_.CapProp(reinterpret_cast<Handle>(&count), 0x2181, 0); },
       {0x1401, 0x1002}},
      {"module info without a handle",
       [&] { return api_.GetModelDependentAPIInfo(nullptr, 0x2181, nullptr, nullptr, nullptr); }, {0x1507, 0x1002}},
      {"logo detection", [&] {
         char name[256], address[256];
         return api_.Detect_Logo(name, address, 0, &count);
       }, {0x1011, 0x1005}},
      {"serial number of no row", [&] {
         char serial[256], name[256];
         return api_.GetSerialNo(0, serial, name);
       }, {0x1501, 0x1002}},
  };
  for (const auto& c : cases) {
    long result = c.call();
    if (std::string(c.what) == "detect: no camera") {
      EXPECT_EQ(result, 0) << c.what;
      EXPECT_EQ(count, 0) << c.what;
      continue;
    }
    EXPECT_EQ(result, -1) << c.what;
    EXPECT_EQ(LastError(api_), c.error) << c.what;
  }
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(api_.GetErrorNumber(nullptr, nullptr, nullptr), -1);
  long number = 0;
  EXPECT_EQ(api_.GetErrorNumber(nullptr, nullptr, &number), 0);
  EXPECT_EQ(number, 0x1002);
  EXPECT_EQ(api_.Exit(), 0);
}

}  // namespace
