// Binding the transport libraries by name: the real ones of the build and the fakes.
#include "core/platform_dependent_for_mac.h"
#include "core/qlnptp_lib.h"
#include "core_fixture.h"

namespace {
// Clears the core's static state on both sides of each test. The bundle path is an environment
// variable and would outlive a test that chose another application folder, so TearDown points it
// back at Fake.app.
class Binding : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreStatics(); }
  void TearDown() override {
    ResetCoreStatics();
    UseTestApp("Fake.app");
  }
  CPlatformDependentForMac platform;
};

// Runs the init command on a fresh table; returns its result and leaves the table for inspection.
int InitWithApp(const char* app) {
  // The folder must be chosen before the init command, which loads the libraries from it.
  UseTestApp(app);
  CSDKAPI* sdk = CSDKAPI::InitInstance();
  TestInitExit init(0x1001);
  return sdk->API_InitExit(init);
}
}  // namespace

TEST_F(Binding, RealTransportsBindEveryNameWithAppendDeviceInSlotFive) {
  ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  // One pass for each of the two transport libraries, with a new binding object each time.
  for (int i = 0; i < 2; ++i) {
    CQLNPTPLib lib;
    lib.SetPlatformDependentPointer(&platform);
    EXPECT_EQ(lib.Load(QLNPTPModule[i]), 0) << QLNPTPModule[i];
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_EQ(lib.Unload(), 0);
  }
  EXPECT_STREQ(CQLNPTPLib::EntryPointNames[4], "QLN_AppendDevice");
}

TEST_F(Binding, LibraryWithoutAppendDeviceDoesNotBind) {
  UseTestApp("NoAppend.app");
  CQLNPTPLib lib;
  lib.SetPlatformDependentPointer(&platform);
  // A single missing entry point makes the whole load fail with -2. Unload still returns 0
  // afterwards, and a wrapper called on the unbound object returns -1.
  EXPECT_EQ(lib.Load("QLNPTP.dll"), -2);
  std::vector<const void*> devices;
  _QLN_WIFI_ENUM request{};
  EXPECT_EQ(lib.Unload(), 0);
  EXPECT_EQ(lib.QLN_EnumDevice(&request, sizeof request, devices, 0), -1) << "an unloaded binding";
}

TEST_F(Binding, WrappersCheckTheirPointers) {
  UseTestApp("Fake.app");
  // This clears the fake's control block and returns the one that the binding's own load will use,
  // so initCalls counts from zero.
  FakeQlnState* usb = FakeState("Fake.app", "QLNPTP.dylib");
  CQLNPTPLib lib;
  lib.SetPlatformDependentPointer(&platform);
  ASSERT_EQ(lib.Load(nullptr), 0) << "the default name is QLNPTP.dylib";
  int profile = 0;
  EXPECT_EQ(lib.QLN_Init(&profile), 2);
  EXPECT_EQ(usb->initCalls, 0) << "a profile never reaches the library";
  EXPECT_EQ(lib.QLN_PTP_GetObjectHandles(nullptr, 0, 0, nullptr, nullptr, 0), 2);
  EXPECT_EQ(lib.QLN_Open(nullptr, nullptr), 2);
  usb->deviceCount = -1;
  // A leftover entry is put in on purpose: a failed enumeration must empty the list, not leave old
  // handles in it.
  std::vector<const void*> devices = {reinterpret_cast<const void*>(1)};
  _QLN_WIFI_ENUM request{};
  EXPECT_EQ(lib.QLN_EnumDevice(&request, sizeof request, devices, 0), 4) << "the library-wide last error";
  EXPECT_TRUE(devices.empty());
  std::vector<uint8_t> flags;
  usb->deviceCount = 2;
  EXPECT_EQ(lib.QLN_AppendDevice(&request, sizeof request, devices, flags, 0), 0);
  EXPECT_EQ(devices.size(), 2u);
  EXPECT_EQ(flags.size(), 2u);
}

TEST_F(Binding, InitSucceedsWithOneTransport) {
  // Index 0 is the USB library, which this folder lacks. The network library alone is enough for
  // init and the matching exit.
  EXPECT_EQ(InitWithApp("OnlyNetwork.app"), 0);
  EXPECT_TRUE(CSDKAPI::GetInstanceOfIndex(0)->GetPTPCommand().IsInitialized());
  EXPECT_FALSE(CSDKAPI::GetInstanceOfIndex(0)->GetPTPCommand().GetQLNPTPLib(0).IsLoaded());
  TestInitExit exit(0x1002);
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(0)->API_InitExit(exit), 0);
}

TEST_F(Binding, InitFailsWithNoTransport) {
  EXPECT_EQ(InitWithApp("Empty.app"), -1);
  EXPECT_EQ(CGetErrorNumber::st_iApiCode, 0x1001);
  EXPECT_EQ(CGetErrorNumber::st_iErrCode, 0x1004) << "SDK error 15";
  EXPECT_FALSE(CSDKAPI::st_bPTPInitialized);
}

TEST_F(Binding, InitFailsWhenBothLibrariesRefuseToStart) {
  // The results are set before init runs, and choosing the folder again does not reset them. Both
  // libraries load but refuse to start, which differs from the case above where neither is found.
  FakeState("Fake.app", "QLNPTP.dylib")->initResult = -1;
  FakeState("Fake.app", "QLNPTPIP.dylib")->initResult = -1;
  EXPECT_EQ(InitWithApp("Fake.app"), -1);
  EXPECT_EQ(CGetErrorNumber::st_iErrCode, 0x9001) << "the network library's error 5 maps to 27";
  EXPECT_FALSE(CSDKAPI::GetInstanceOfIndex(0)->GetPTPCommand().IsInitialized());
}

TEST_F(Binding, OnlyTheFirstInstanceStartsTheLibraries) {
  FakeQlnState* usb = FakeState("Fake.app", "QLNPTP.dylib");
  UseTestApp("Fake.app");
  CSDKAPI* first = CSDKAPI::InitInstance();
  // Makes a table of two instances. Both run init successfully, yet the library's own init is
  // called once.
  ASSERT_TRUE(CSDKAPI::CreateInstance(2));
  TestInitExit init(0x1001);
  EXPECT_EQ(first->API_InitExit(init), 0);
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(1)->API_InitExit(init), 0);
  EXPECT_EQ(usb->initCalls, 1);
  EXPECT_EQ(first->API_InitExit(init), -1) << "a second init of one instance fails with 2";
  EXPECT_EQ(CGetErrorNumber::st_iErrCode, 0x1001);
  TestInitExit exit(0x1002);
  // The second instance leaves first, and the first can still exit successfully after it.
  // Repeating the exit on the first then fails.
  EXPECT_EQ(CSDKAPI::GetInstanceOfIndex(1)->API_InitExit(exit), 0);
  EXPECT_EQ(first->API_InitExit(exit), 0);
  EXPECT_EQ(first->API_InitExit(exit), -1) << "never initialised: 0x1001";
}

TEST_F(Binding, ExitRefusesWhileACameraIsOpen) {
  // Reports one open session through the hook, without opening a camera. The refused exit leaves
  // the transports initialised, so the same exit succeeds once the hook is removed.
  CCommandInitExit::st_SessionHooks.openSessionCount = [] { return 1L; };
  EXPECT_EQ(InitWithApp("Fake.app"), 0);
  TestInitExit exit(0x1002);
  CSDKAPI* sdk = CSDKAPI::GetInstanceOfIndex(0);
  EXPECT_EQ(sdk->API_InitExit(exit), -1);
  EXPECT_TRUE(sdk->GetPTPCommand().IsInitialized());
  CCommandInitExit::st_SessionHooks.openSessionCount = nullptr;
  EXPECT_EQ(sdk->API_InitExit(exit), 0);
}

TEST_F(Binding, AFailureTheSessionDoesNotExplainIsNeverSuccess) {
  UseTestApp("Fake.app");
  FakeQlnState* usb = FakeState("Fake.app", "QLNPTP.dylib");
  CQLNPTPLib lib;
  lib.SetPlatformDependentPointer(&platform);
  ASSERT_EQ(lib.Load(nullptr), 0);
  // A made-up handle that is merely not null. The fake is set to fail before it looks at the
  // session.
  const void* session = reinterpret_cast<const void*>(0x1);
  uint16_t response = 0;
  int size = 0, responseCount = 0;
  uint32_t responseParams[5] = {};
  // The library refused an argument before it looked at the session: its reason is library-wide.
  usb->failPtpBeforeSession = 1;
  usb->libLastError = 129;
  EXPECT_EQ(lib.QLN_PTP_VendorExtensionOperation(session, 0x900D, QLN_PTP_DATA_DIR_TO_CAMERA, nullptr, 0, nullptr,
                                                 &size, &response, responseParams, &responseCount, 1000),
            129);
  EXPECT_EQ(lib.QLN_PTP_DeleteObject(session, 7, 1000), 129);
  // Neither the session nor the library tells why: still a failure.
  usb->libLastError = 0;
  // With both error sources at zero, passing that zero on would read as success, so the wrapper
  // returns 1.
  EXPECT_EQ(lib.QLN_PTP_DeleteObject(session, 7, 1000), 1);
  usb->failPtpBeforeSession = 0;
  EXPECT_EQ(lib.Unload(), 0);
}
