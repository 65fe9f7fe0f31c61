// Init, Exit and the session entry points over the fake front, in virtual time.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "access/korvanelr_objects.h"
#include "access_fixture.h"
#include "connection/connection_steps.h"
#include "platform/handles.h"
#include "session/session_entries.h"
#include "session/session_record.h"

namespace {

class SessionTest : public AccessTest {
 protected:
  void SetUp() override { UseFront("full"); }
  void TearDown() override {
    SetSessionThreadStarter(nullptr);
    if (handle_) {
      Script([](FakeFrontState& s) { s.blockDetect = false; });
      Exit(&handle_);
    }
    AccessTest::TearDown();
  }
  _KORVANELR_INFO* handle_ = nullptr;
  EventLog log_;
};

TEST_F(SessionTest, NullHandlesAndNoCamera) {
  EXPECT_EQ(Exit(nullptr), -4);
  _KORVANELR_INFO* none = nullptr;
  EXPECT_EQ(Exit(&none), 0);
  char connected = 7;
  EXPECT_EQ(IsCameraConnect(&none, &connected), -4);
  EXPECT_EQ(connected, 0);
  EXPECT_EQ(ReceiveNotification(&none, true), -4);
  EXPECT_EQ(CameraDisconnect(&none), 0);

  Script([](FakeFrontState& s) { s.cameras = 0; });
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(Eventually([&] { return Read<size_t>([](auto& s) { return s.detects.size(); }) >= 2; }));
  connected = 7;
  EXPECT_EQ(IsCameraConnect(&handle_, &connected), -4);
  EXPECT_EQ(connected, 0);
  ZSDK_DeviceInformation info{};
  info.strProductName[0] = 'x';
  EXPECT_EQ(GetDeviceInfo(&handle_, &info), -4);
  EXPECT_EQ(info.strProductName[0], 'x');
  IKorvaneLR_OBJ* object = reinterpret_cast<IKorvaneLR_OBJ*>(1);
  EXPECT_EQ(CreateIF(handle_, 4, &object), 0);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CreateIF(handle_, kObjectSettings, &object), 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->addref(), 2);
  EXPECT_EQ(object->release(), 1);
  EXPECT_EQ(object->release(), 0);
}

TEST_F(SessionTest, ExitStopsAndJoinsTheThreadWhichExitsTheFront) {
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  EXPECT_EQ(Exit(&handle_), 0);
  EXPECT_EQ(handle_, nullptr);
  // The thread closed the camera silently and exited the front before Exit unloaded it.
  EXPECT_EQ(log_.Count(kEventCameraClosed), 0);
  EXPECT_EQ(Read<int>([](auto& s) { return s.exits; }), 1);
  EXPECT_EQ(Read<int>([](auto& s) { return s.openHandles; }), 0);
}

TEST_F(SessionTest, ExitGivesUpOnAStuckThreadAfterSixtySecondsAndWaitsAgainLater) {
  Script([](FakeFrontState& s) { s.blockDetect = true; });
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(Eventually([&] { return Read<size_t>([](auto& s) { return s.detects.size(); }) == 1; }));
  const long long before = port::now_ms();
  EXPECT_EQ(Exit(&handle_), -100);
  EXPECT_GE(port::now_ms() - before, 60000);
  ASSERT_NE(handle_, nullptr);
  EXPECT_NE(handle_->loader, nullptr);  // code the thread runs stays loaded
  Script([](FakeFrontState& s) { s.blockDetect = false; });
  EXPECT_EQ(Exit(&handle_), 0);
  EXPECT_EQ(handle_, nullptr);
}

HANDLE StartNothing(LPTHREAD_START_ROUTINE, void*, unsigned long* startError) {
  *startError = 11;
  return nullptr;
}
// The platform hands out a handle also when the thread did not start.
HANDLE StartWithHandleButFail(LPTHREAD_START_ROUTINE, void*, unsigned long* startError) {
  *startError = 11;
  return CreateEvent(nullptr, 1, 0, nullptr);
}

TEST_F(SessionTest, AThreadThatDidNotStartGivesMinusThree) {
  for (ThreadStarter starter : {StartNothing, StartWithHandleButFail}) {
    SetSessionThreadStarter(starter);
    ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), -3);
    EXPECT_EQ(handle_->sessionThread, nullptr);
    const long long before = port::now_ms();
    EXPECT_EQ(Exit(&handle_), 0);
    EXPECT_LT(port::now_ms() - before, 1000);  // nothing to wait for
  }
}

TEST_F(SessionTest, AFailedFrontInitEndsTheThreadAndTheSessionStillExits) {
  Script([](FakeFrontState& s) { s.initResult = -1; });
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(Eventually([&] { return Read<int>([](auto& s) { return s.inits; }) == 1; }));
  EXPECT_EQ(Exit(&handle_), 0);
  EXPECT_EQ(Read<size_t>([](auto& s) { return s.detects.size(); }), 0u);
  EXPECT_EQ(Read<int>([](auto& s) { return s.exits; }), 0);
}

TEST_F(SessionTest, CameraDisconnectClosesWithEventSevenThenExitDoesNotWait) {
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  EXPECT_EQ(CameraDisconnect(&handle_), 0);
  EXPECT_EQ(log_.Count(kEventCameraClosed), 1);
  EXPECT_EQ(handle_->sessionThread, nullptr);
  EXPECT_EQ(Read<int>([](auto& s) { return s.exits; }), 1);
  const long long before = port::now_ms();
  EXPECT_EQ(Exit(&handle_), 0);
  EXPECT_LT(port::now_ms() - before, 1000);
}

TEST_F(SessionTest, SleepClosesSilentlyAndWakeOpensAgain) {
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  EXPECT_EQ(ReceiveNotification(&handle_, true), 0);
  EXPECT_TRUE(handle_->asleep);
  char connected = 1;
  EXPECT_EQ(IsCameraConnect(&handle_, &connected), -4);
  EXPECT_EQ(Read<int>([](auto& s) { return s.openHandles; }), 0);
  // Asleep, the passes do nothing.
  const size_t detects = Read<size_t>([](auto& s) { return s.detects.size(); });
  const long long from = port::now_ms();
  ASSERT_TRUE(Eventually([&] { return port::now_ms() - from > 20000; }));
  EXPECT_EQ(Read<size_t>([](auto& s) { return s.detects.size(); }), detects);
  EXPECT_EQ(log_.Count(kEventCameraClosed), 0);

  EXPECT_EQ(ReceiveNotification(&handle_, false), 0);
  EXPECT_FALSE(handle_->asleep);
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened, 2));
  EXPECT_EQ(IsCameraConnect(&handle_, &connected), 0);
  EXPECT_EQ(connected, 1);
}

TEST_F(SessionTest, SleepWithNoCameraOnlyMarksTheSession) {
  Script([](FakeFrontState& s) { s.cameras = 0; });
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  EXPECT_EQ(ReceiveNotification(&handle_, true), 0);
  EXPECT_TRUE(handle_->asleep);
  EXPECT_EQ(ReceiveNotification(&handle_, false), 0);
  EXPECT_FALSE(handle_->asleep);
  EXPECT_EQ(Read<int>([](auto& s) { return s.closes; }), 0);
}

TEST_F(SessionTest, ASecondProcessIsRefusedTheLock) {
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  const fs::path lock = root_ / "run" / "KORVANE" / "lock" / "KVTether.lock";
  struct stat st {};
  ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);  // private to the user
  const pid_t child = ::fork();
  if (child == 0) _exit(SyncLock() == -1 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SessionTest, CreateFolderWithPermissionFollowsNoLinkAndChmodsOnlyWhatItMade) {
  const fs::path existing = root_ / "existing";
  fs::create_directory(existing);
  ::chmod(existing.c_str(), 0755);
  const fs::path made = existing / "a" / "b";
  EXPECT_EQ(CreateFolderWithPermission(made.c_str(), 0711), 0);
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0711u);
  ASSERT_EQ(::stat(existing.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  const fs::path target = root_ / "target";
  fs::create_directory(target);
  ::chmod(target.c_str(), 0700);
  fs::create_directory_symlink(target, root_ / "link");
  EXPECT_EQ(CreateFolderWithPermission((root_ / "link").c_str(), 0777), -1);
  EXPECT_EQ(CreateFolderWithPermission((root_ / "link" / "x").c_str(), 0777), -1);
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(fs::exists(target / "x"));
}

}  // namespace
