// Init, Exit and the session entry points over the fake front, in virtual time.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "access/korvanelr_objects.h"
#include "access_fixture.h"
#include "connection/connection_steps.h"
#include "fake_front_images.h"
#include "image/read_image.h"
#include "session/camera_entries.h"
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

// Holds the first call of one fake entry point, made on whatever thread, until released.
class CallHold {
 public:
  std::function<void(const char*)> Hook(const char* name) {
    return [this, name](const char* called) {
      std::unique_lock<std::mutex> lock(m_);
      if (std::strcmp(called, name) != 0 || held_) return;
      held_ = true;
      cv_.notify_all();
      cv_.wait_for(lock, std::chrono::seconds(30), [&] { return released_; });
    };
  }
  bool WaitHeld() {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return held_; });
  }
  void Release() {
    std::lock_guard<std::mutex> g(m_);
    released_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool held_ = false, released_ = false;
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

// A disconnect that gets in while Init is starting the thread, before Init has returned, finds the
// thread and stops it: no thread is left running a session the host has disconnected. The starter
// lets the disconnect run and gives it a while to be done (it cannot be, as it waits for Init to
// publish the thread); the outcome does not depend on how long it waits.
struct EarlyDisconnect {
  static inline _KORVANELR_INFO** handle = nullptr;
  static inline std::thread disconnect;
  static inline std::mutex m;
  static inline std::condition_variable cv;
  static inline bool done = false;
  static inline long result = -1;

  static HANDLE Start(LPTHREAD_START_ROUTINE routine, void* argument, unsigned long* startError) {
    HANDLE thread = _beginthreadex(nullptr, 0, routine, argument, 0, startError);
    disconnect = std::thread([] {
      const long r = CameraDisconnect(handle);
      std::lock_guard<std::mutex> lock(m);
      result = r;
      done = true;
      cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(2), [] { return done; });
    return thread;
  }
};

TEST_F(SessionTest, ADisconnectBeforeInitReturnsStopsTheThread) {
  EarlyDisconnect::handle = &handle_;
  SetSessionThreadStarter(EarlyDisconnect::Start);
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  EarlyDisconnect::disconnect.join();
  EXPECT_EQ(EarlyDisconnect::result, 0);
  // The disconnect found the thread: stopped it, or (its wait ended first: the test's clock is
  // virtual and runs ahead of a loaded machine) left it marked to close the camera as it ends.
  // Without the thread the mark would be off and the thread still there.
  EXPECT_TRUE(handle_->sessionThread == nullptr || handle_->disconnectAtThreadEnd.load())
      << "the disconnect found no thread to stop";
  EXPECT_EQ(Exit(&handle_), 0);
}

// A disconnect that lands while the thread is opening a camera: the open is either announced
// before the close or not at all, and never with a null handle after it.
TEST_F(SessionTest, CameraDisconnectDuringAnOpenClosesAfterTheOpensEvent) {
  CallHold hold;
  Script([&](FakeFrontState& s) { s.onCall = hold.Hook("GetDeviceInfo"); });
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(hold.WaitHeld());  // opened, its information being read
  std::thread disconnect([&] { EXPECT_EQ(CameraDisconnect(&handle_), 0); });
  // The disconnect is under way: it has asked the thread for the close.
  EXPECT_TRUE(Eventually([&] { return handle_->disconnectAtThreadEnd.load() || log_.Count(kEventCameraClosed) > 0; }));
  hold.Release();
  disconnect.join();
  // On the virtual clock the disconnect may give up waiting first: the thread still closes.
  ASSERT_TRUE(log_.WaitFor(kEventCameraClosed));
  ASSERT_TRUE(Eventually([&] { return Read<int>([](auto& s) { return s.exits; }) == 1; }));

  const std::vector<long> events = log_.Events();
  const std::vector<char**> handles = log_.Handles();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), kEventCameraClosed);
  EXPECT_EQ(log_.Count(kEventCameraClosed), 1);
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == kEventCameraOpened) {
      EXPECT_NE(handles[i], nullptr) << i;
    }
  }
  EXPECT_EQ(Read<int>([](auto& s) { return s.openHandles; }), 0);
  EXPECT_EQ(Read<int>([](auto& s) { return s.exits; }), 1);
  EXPECT_EQ(Exit(&handle_), 0);
}

// Exit frees the loader and its lock only once a host call inside ReadImage has left.
TEST_F(SessionTest, ExitWaitsForAHostCallInsideReadImage) {
  ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  auto images = reinterpret_cast<FakeImageStateFn>(::dlsym(library_, "FakeFront_Images"));
  ASSERT_NE(images, nullptr);
  {
    std::lock_guard<std::mutex> g(images()->m);
    images()->queue.push_back({0x007, {0xFF, 0xD8, 0xFF, 0xD9}, -1});
  }
  // Held in the capacity read of the image's information call.
  CallHold hold;
  Script([&](FakeFrontState& s) { s.onCall = hold.Hook("GetBufferCapacity"); });
  int read = 99;
  std::thread host([&] {
    unsigned long size = 0;
    int kind = 0;
    char flag = 0;
    read = ReadImage(&handle_, nullptr, &size, &kind, nullptr, nullptr, nullptr, nullptr, &flag, nullptr);
  });
  ASSERT_TRUE(hold.WaitHeld());
  _KORVANELR_INFO* record = handle_;
  int exited = 99;
  std::thread exiting([&] { exited = Exit(&handle_); });
  ASSERT_TRUE(Eventually([&] { return record->hostCalls.closed(); }));
  // Closed to new calls, which answer as with no camera.
  unsigned long size = 0;
  int kind = 0;
  char flag = 0;
  _KORVANELR_INFO* same = record;
  EXPECT_EQ(ReadImage(&same, nullptr, &size, &kind, nullptr, nullptr, nullptr, nullptr, &flag, nullptr), -1);
  EXPECT_EQ(GetLiveviewData(&same), -1);
  hold.Release();
  host.join();
  exiting.join();
  Script([](FakeFrontState& s) { s.onCall = nullptr; });
  EXPECT_EQ(read, 0);
  // On the virtual clock the sixty seconds may pass first: then nothing was freed, and the next
  // Exit finds the call gone.
  if (exited == -100) exited = Exit(&handle_);
  EXPECT_EQ(exited, 0);
  EXPECT_EQ(handle_, nullptr);
}

TEST_F(SessionTest, SleepClosesWithEventSevenAndWakeOpensAgain) {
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
  // The host hears of the close, with the camera's handle, so it unbinds before the next open.
  EXPECT_EQ(log_.Count(kEventCameraClosed), 1);
  EXPECT_NE(log_.LastHandle(), nullptr);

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
