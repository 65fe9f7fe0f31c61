// QLNPTPIP.dylib loaded by path and driven against the simulated camera on loopback, in the order
// a client calls it; each step checks its result and the public code of QLN_GetLastError.
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "session_operation_table.h"
#include "sim_fixture.h"

namespace qln_test {
namespace {

// The library, the simulated camera and the two servers come from SimCameraTest; this class adds
// only the handles that the steps share.
class PtpIpEndToEnd : public SimCameraTest {
 protected:
  // Steps run against the member session, which a step may itself assign, so a later step sees the
  // handle an earlier one opened.
  void Run(const std::vector<Step>& steps) { RunSteps(*lib, session, steps); }
  const void* device = nullptr;
  // Null until the QLN_Open step sets it. Nothing resets it after QLN_Close, so the steps that
  // follow pass the closed handle on purpose.
  const void* session = nullptr;
};

// The message is evaluated only when the expectation fails, so front() is not reached on an empty
// list.
TEST_F(PtpIpEndToEnd, ExportsEveryName) {
  EXPECT_TRUE(lib->missing().empty()) << lib->missing().front();
}

TEST_F(PtpIpEndToEnd, ClientOrderFromInitToExit) {
  const void* devices[4] = {};
  _QLN_WIFI_ENUM request{};
  request.addressList = address_list;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  _QLN_DEVICEINFO devInfo{};
  // The session is still null here; Steps() is called further down, once the first Run has opened
  // it.
  SessionOperationTable table(*lib, *camera, session);

  // Each row gives the call, the expected result and then the expected error code: a second
  // QLN_Init must return -1 with code 5. Steps that return a handle turn it into 0 or -1 to fit
  // the result column. The second QLN_Open does not assign session, so the first handle is kept
  // for the table and for QLN_Close.
  Run({
      {"QLN_Init", [&] { return lib->QLN_Init(nullptr); }, 0, 0, false},
      {"QLN_Init twice", [&] { return lib->QLN_Init(nullptr); }, -1, 5, false},
      {"QLN_EnumDevice list 127.0.0.1", [&] { return lib->QLN_EnumDevice(&request, sizeof request, devices, 4); }, 1, 0,
       false},
      {"QLN_GetDeviceInfo", [&] { return lib->QLN_GetDeviceInfo(devices[0], &devInfo); }, 0, 0, false},
      {"QLN_GetDeviceInfo unknown handle", [&] { return lib->QLN_GetDeviceInfo(reinterpret_cast<const void*>(uintptr_t{99}), &devInfo); },
       -1, 255, false},
      {"QLN_Open", [&] { return (session = lib->QLN_Open(devices[0])) ? 0 : -1; }, 0, 0, false},
      {"QLN_Open twice", [&] { return lib->QLN_Open(devices[0]) ? 0 : -1; }, -1, 5, false},
  });
  Run(table.Steps());
  // The middle step calls nothing; its 0 is a filler, and only the error code 255 of the closed
  // handle is tested. Closing again still returns 0, and only code 5 shows that there was nothing
  // to close.
  Run({
      {"QLN_Close", [&] { return lib->QLN_Close(session); }, 0, 0, false},
      {"QLN_GetLastError of the closed session", [&] { return 0; }, 0, 255, true},
      {"QLN_Close again", [&] { return lib->QLN_Close(session); }, 0, 5, false},
  });

  EXPECT_EQ(+devInfo.interfaceKind, 2u);
  // inet_addr gives network byte order, so the record must hold the address that way too. The
  // unary plus hands gtest a temporary value instead of a reference into the record.
  EXPECT_EQ(+devInfo.ipAddress, inet_addr("127.0.0.1"));
  EXPECT_STREQ(devInfo.cameraName, camera->config().name.c_str());
  table.CheckResults();
}

// The order of the rows is the test: those above the successful QLN_Init need an uninitialised
// library, those below it reach the argument checks. Both kinds report 5. The last row succeeds
// yet expects 5, the code left by the failed step just before it, so a successful call put between
// them could break it.
TEST_F(PtpIpEndToEnd, ArgumentAndStateChecksBeforeInit) {
  const void* devices[2] = {};
  _QLN_WIFI_ENUM request{};
  _QLN_DEVICEINFO info{};
  Run({
      {"QLN_EnumDevice before QLN_Init", [&] { return lib->QLN_EnumDevice(&request, 0, devices, 2); }, -1, 5, false},
      {"QLN_EnumDevice null array before QLN_Init", [&] { return lib->QLN_EnumDevice(&request, 0, nullptr, 2); }, -1,
       5, false},
      {"QLN_GetDeviceInfo before QLN_Init", [&] { return lib->QLN_GetDeviceInfo(devices[0], &info); }, -1, 5, false},
      {"QLN_Open before QLN_Init", [&] { return lib->QLN_Open(devices[0]) ? 0 : -1; }, -1, 5, false},
      {"QLN_Close before QLN_Init", [&] { return lib->QLN_Close(nullptr); }, 0, 5, false},
      {"QLN_Exit before QLN_Init", [&] { return lib->QLN_Exit(), 0; }, 0, 0, false},
      {"QLN_Init", [&] { return lib->QLN_Init(nullptr); }, 0, 0, false},
      {"QLN_EnumDevice null request", [&] { return lib->QLN_EnumDevice(nullptr, 0, devices, 2); }, -1, 5, false},
      {"QLN_GetDeviceInfo null record", [&] { return lib->QLN_GetDeviceInfo(devices[0], nullptr); }, -1, 5, false},
      {"QLN_Open of a handle never listed",
       [&] { return lib->QLN_Open(reinterpret_cast<const void*>(uintptr_t{7})) ? 0 : -1; }, -1, 5, false},
      {"QLN_PTP_OpenSession of an unknown session",
       [&] { return lib->QLN_PTP_OpenSession(reinterpret_cast<const void*>(uintptr_t{0x1000}), kTimeout); }, -1, 5,
       false},
      {"QLN_SetDeviceBusyRetryInfo leaves the last error", [&] { return lib->QLN_SetDeviceBusyRetryInfo(nullptr, 500, 5000); }, 0, 5,
       false},
  });
  // Asked about a handle that is no session, QLN_GetLastError answers 255, not the 5 that the
  // failed QLN_PTP_OpenSession gave.
  EXPECT_EQ(lib->QLN_GetLastError(reinterpret_cast<const void*>(uintptr_t{0x1000})), 255u);
}

// The camera must come back under the handle it already has, with its flag set; a second handle
// for the same camera would fail the comparison.
TEST_F(PtpIpEndToEnd, AppendMarksTheKnownCameraAsFoundAgain) {
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  _QLN_WIFI_ENUM request{};
  request.addressList = address_list;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  const void* devices[4] = {};
  bool flags[4] = {};
  EXPECT_EQ(lib->QLN_AppendDevice(&request, sizeof request, devices, flags, 4), 1);
  EXPECT_EQ(devices[0], device);
  EXPECT_TRUE(flags[0]);
}

// Loopback has no broadcast address: broadcast discovery asks it on its own address, where the
// camera the demo run serves on 127.0.0.1 answers.
TEST_F(PtpIpEndToEnd, BroadcastDiscoveryFindsTheCameraOnLoopback) {
  // The request below carries no address list, so the mode flag alone selects how the camera is
  // looked for.
  ASSERT_EQ(lib->QLN_Init(nullptr), 0);
  _QLN_WIFI_ENUM request{};
  request.enumModeFlags = QLN_ENUM_MODE_BROADCAST;
  const void* devices[4] = {};
  ASSERT_EQ(lib->QLN_EnumDevice(&request, sizeof request, devices, 4), 1) << "the camera on loopback was not found";
  _QLN_DEVICEINFO info{};
  ASSERT_EQ(lib->QLN_GetDeviceInfo(devices[0], &info), 0);
  EXPECT_EQ(+info.ipAddress, inet_addr("127.0.0.1"));
  EXPECT_STREQ(info.cameraName, camera->config().name.c_str());
  const void* s = OpenSession(devices[0]);
  EXPECT_NE(s, nullptr) << "the camera found on loopback opens";
  if (s) lib->QLN_Close(s);
}

// The handle is valid because the camera was listed before both servers stop. That is why the code
// is 3 here, while a handle never listed gives 5.
TEST_F(PtpIpEndToEnd, OpenOfACameraThatNoLongerAnswers) {
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  discovery->stop();
  server->stop();
  EXPECT_EQ(lib->QLN_Open(device), nullptr);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 3u);
}

// A failed call's reason is the calling thread's: a call of another thread in between (the
// property polling, say) succeeds on the same session and library, and must not replace it.
TEST_F(PtpIpEndToEnd, AFailedCallsReasonSurvivesAnotherThreadsCall) {
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  const void* s = OpenSession(device);
  ASSERT_NE(s, nullptr);
  uint32_t value = 0;
  // Both threads read into the same value, which is sound only because this thread waits in join
  // while the other one runs.
  const auto read = [&](uint16_t code) {
    return lib->QLN_PTP_GetDevicePropValue(s, code, QLN_PTP_DATA_TYPE_UINT16, reinterpret_cast<GET_DEVICE_PROP_DATA>(&value), 0, kTimeout);
  };
  // Two failures with different codes, one asked for by session and one by null, so that the
  // checks after the join can tell the two records apart.
  ASSERT_EQ(read(0xD999), -1);  // a property the camera does not have
  ASSERT_EQ(lib->QLN_Open(device), nullptr);  // the device already has its session: 130
  // The other thread must see 0 in both places although this thread has just failed twice: its own
  // calls alone count.
  std::thread other([&] {
    EXPECT_EQ(read(0x5007), 0);
    EXPECT_EQ(lib->QLN_GetLastError(s), 0u);
    EXPECT_EQ(lib->QLN_GetLastError(nullptr), 0u);
  });
  other.join();
  EXPECT_EQ(lib->QLN_GetLastError(s), 0x200Au);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 5u);
  // On the same thread a success does replace the reason: 0x200A becomes 0.
  EXPECT_EQ(read(0x5007), 0);
  EXPECT_EQ(lib->QLN_GetLastError(s), 0u);
}

}  // namespace
}  // namespace qln_test
