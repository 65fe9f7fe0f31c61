// The command pipeline: binding, check, work, storing, the close request, the time-out copy, the lock.
#include <atomic>
#include <stdexcept>

#include "core/camera_property_list.h"
#include "core/export_guard.h"
#include "core_fixture.h"

namespace {
// Runs scripted commands through API_CommandExec and checks what each leaves behind: return value,
// stored error, traffic, callbacks and the lock. A failure returns -1, while the error number goes
// to the camera object, or to a static when no camera can be bound. The counters are atomic
// because the close runs on another thread, and since they are global a test must zero them before
// use.
std::atomic<int> g_event7{0};
std::atomic<int> g_closes{0};

long CountingCallback(ZSDK_CameraHandle, long event, unsigned long user) {
  if (event == 7 && user == 0x55) ++g_event7;
  return 0;
}
NsSDK::SDKErr CountingClose(ZSDK_CameraHandle) {
  ++g_closes;
  return 0;
}

class ThrowingCommand : public CCommand {
 public:
  explicit ThrowingCommand(ZSDK_CameraHandle h) : CCommand(0x4002, h) {}
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override { throw std::runtime_error("not an SDK error"); }
};

class Pipeline : public CoreFixture {};
}  // namespace

TEST_F(Pipeline, TrivialCommandRunsOnTheSession) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  ScriptedCommand command(h, 0);
  EXPECT_EQ(sdk->API_CommandExec(command), 0);
  EXPECT_EQ(command.runs, 1);
  EXPECT_EQ(command.seenTimeout, 15000u);
  EXPECT_EQ(camera->m_iLastErrorNumber, 0) << "a success stores nothing";
}

TEST_F(Pipeline, NoSessionFailsWithSixBeforeAnyTraffic) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  const void* session = camera->m_hSession;
  // The session pointer is taken away only for this call and put back at the end, because the
  // camera itself was never closed.
  camera->m_hSession = nullptr;
  const int traffic = usb->ptpCalls;
  ScriptedCommand command(h, 0);
  EXPECT_EQ(sdk->API_CommandExec(command), -1);
  EXPECT_EQ(command.runs, 0);
  // Error 6 is not stored as it is: the camera keeps 0x1003.
  EXPECT_EQ(camera->m_iLastErrorNumber, 0x1003);
  EXPECT_EQ(usb->ptpCalls, traffic);
  camera->m_hSession = session;
}

TEST_F(Pipeline, UnknownHandleIsRefusedWithoutTouchingIt) {
  // No object lives at this address, so the handle may be compared but not followed, and the error
  // has to go to the static.
  ScriptedCommand command(reinterpret_cast<ZSDK_CameraHandle>(0xDEAD0000), 0);
  EXPECT_EQ(sdk->API_CommandExec(command), -1);
  EXPECT_EQ(command.runs, 0);
  EXPECT_EQ(CGetErrorNumber::st_iErrCode, 0x1003);
}

TEST_F(Pipeline, NoInstanceStoresTheRawBindingError) {
  ResetCoreStatics();  // empty table
  CSDKAPI lone;        // an instance with no tools
  ScriptedCommand command(nullptr, 0);
  EXPECT_EQ(lone.API_CommandExec(command), -1);
  EXPECT_EQ(CGetErrorNumber::st_iErrCode, 1);
  sdk = nullptr;
}

TEST_F(Pipeline, CloseRequestCallsBackOnceAndClosesOnItsOwnThread) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  g_event7 = 0;
  g_closes = 0;
  camera->SetUserCallback(&CountingCallback, 0x55);
  CCameraPropertyList::st_pfnCloseCamera = &CountingClose;
  for (bool raise : {false, true}) {
    ScriptedCommand command(h, 31, raise);
    EXPECT_EQ(sdk->API_CommandExec(command), -1);
    // The close must be joined before g_closes is read, or the count could still be short. Two
    // rounds, one with raise and one without, add up to 2.
    EXPECT_TRUE(CCameraPropertyList::JoinSDKCloseThread());
  }
  EXPECT_EQ(g_event7.load(), 2) << "one event 7 per failing call";
  EXPECT_EQ(g_closes.load(), 2);
  EXPECT_EQ(CSDKAPI::GetInstance(h, false), sdk) << "detached after the close: the instance is free again";
  CSDKAPI::AttachHandle(h, sdk);
}

TEST_F(Pipeline, CommandTimeoutComesFromTheInstance) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  sdk->SetCmdTimeout(30000);
  ScriptedCommand command(h, 0);
  EXPECT_EQ(sdk->API_CommandExec(command), 0);
  EXPECT_EQ(command.seenTimeout, 30000u);
}

TEST_F(Pipeline, OtherExceptionsLeaveTheLockAndAreCaughtAtTheExport) {
  const ZSDK_CameraHandle h = OpenCamera();
  ASSERT_NE(h, nullptr);
  // The guard swallows the runtime_error and returns the fallback it was given, here -1.
  const long result = CatchAllExport("SDK_Test", -1, [&] {
    ThrowingCommand command(h);
    return static_cast<long>(sdk->API_CommandExec(command));
  });
  EXPECT_EQ(result, -1);
  ScriptedCommand next(h, 0);
  EXPECT_EQ(sdk->API_CommandExec(next), 0) << "the API lock was left on the way out";
}
