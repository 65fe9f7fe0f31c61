/*
 * Checks the roads by which a tether run ends, and the start that prepares them, by comparing the
 * order of lines in a journal. Stubs for the service, the shell and the delegate write a line when
 * the task calls them, and the service also writes one when it is deleted. Ending runs partly on
 * worker threads and partly on the main queue, so tests let both finish before they read the
 * journal.
 */
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/utilities.h"
#include "port/dispatch.h"
#include "tether/tether_task.h"

namespace {

using namespace std::chrono_literals;

// One log of what the delegate did to its neighbours, in order.
struct Journal {
  // Lines come from worker threads as well as from the test's own, so both writing and reading
  // take the lock.
  std::mutex lock;
  std::vector<std::string> lines;
  void add(std::string s) {
    std::lock_guard<std::mutex> g(lock);
    lines.push_back(std::move(s));
  }
  std::vector<std::string> get() {
    std::lock_guard<std::mutex> g(lock);
    return lines;
  }
};

struct StubService : TetherTaskService {
  explicit StubService(Journal& j) : journal(j) {}
  ~StubService() override { journal.add("service deleted"); }
  bool StartFailed() override { return failed; }
  void SetStartingMode(std::uint32_t mode) override { toldMode = static_cast<int>(mode); }
  void AddCameraDelegate(CameraEventCallback callback, void* data) override { cameraCallback = callback, cameraData = data; }
  // An empty record is reported as not read, which is how the tests that set none start without
  // stored shortcuts.
  bool ReadSettingsRecord(std::vector<std::uint8_t>& out) override {
    out = record;
    return !record.empty();
  }
  void CancelAllRemainingDownloads() override { journal.add("downloads dropped"); }
  void ReceiveNotification(bool sleep) override { journal.add(sleep ? "sleep" : "wake"); }
  void DisconnectCamera() override { journal.add("camera disconnected"); }
  void CloseThreads() override {
    // A service thread that asked for the end is among those stopped: it must not be the caller.
    journal.add(std::this_thread::get_id() == serviceThread ? "threads closed from a service thread" : "threads closed");
  }
  // The callback runs before this returns, so the lines it causes come after "shutdown now" in the
  // journal.
  void ShutdownRequest(ShutdownCallback callback, void* data, bool now) override {
    journal.add(now ? "shutdown now" : "shutdown deferred");
    callback(data);
  }
  Journal& journal;
  bool failed = false;
  // A default id matches no running thread, so closing counts as coming from a service thread only
  // once a test has stored that thread's id here.
  std::thread::id serviceThread;
  int toldMode = -1;
  CameraEventCallback cameraCallback = nullptr;
  void* cameraData = nullptr;
  std::vector<std::uint8_t> record;
};

struct RecordingShell : TetherShellServices {
  explicit RecordingShell(Journal& j) : journal(j) {}
  bool isShowProUI() override { return true; }
  bool isShowSetUpMenu() override { return false; }
  void showSetUpMenu() override {}
  void showAbout() override {}
  void showLightroomProUI() override {}
  void terminateUI() override { journal.add("settings saved"); }
  Journal& journal;
};

struct RecordingDelegate : TetherTaskDelegate {
  explicit RecordingDelegate(Journal& j) : journal(j) {}
  void delegateTetherEnd() override { journal.add("asked the user"); }
  void delegateExecBackup() override {}
  void delegateExecRestore() override {}
  Journal& journal;
};

class Shutdown : public ::testing::Test {
 protected:
  void SetUp() override {
    *StartingModeRetention::GetInstance() = 0;
    auto owned = std::make_unique<StubService>(journal);
    // The task takes ownership, so this plain pointer is good only until the task deletes the
    // service; tests must not use it after an end has run.
    service = owned.get();
    task.setTetherService(std::move(owned));
    task.setShell(&shell);
    task.setDelegateTetherTask(&delegate);
    task.setTerminateRequest([this] { journal.add("terminate"); });
    task.setCaffeinate([this] { journal.add("caffeinate"); return true; }, [this] { journal.add("decaffeinate"); return true; });
  }
  // Workers are joined first because they may still post to the main queue. Draining it before
  // that could miss their last step.
  void Settle() {
    task.joinWorkers();
    port::dispatch::DrainMainQueue();
  }

  // Declared ahead of the task, and so destroyed after it: a service still alive at the end of a
  // test writes its last line while the task is being destroyed.
  Journal journal;
  RecordingShell shell{journal};
  RecordingDelegate delegate{journal};
  TetherTask task;
  StubService* service = nullptr;
};

TEST_F(Shutdown, HostShutdownSavesTheWindowBeforeTheServiceGoesThenTerminates) {
  TetherTask::shutdownCallback(&task);
  Settle();
  // The window's settings have to be saved while the service still exists, and terminating comes
  // last because quitting is refused until the service is gone.
  EXPECT_EQ(journal.get(), (std::vector<std::string>{"settings saved", "service deleted", "terminate"}));
  EXPECT_FALSE(task.hasTetherService());
  EXPECT_TRUE(task.applicationShouldTerminate());
}

TEST_F(Shutdown, EndOfInputEndsATetherRunOnlyAndASecondRoadOnlyTerminatesAgain) {
  *StartingModeRetention::GetInstance() = 1;
  // In mode 1 the end of input changes nothing and the service stays. The same call in mode 0 ends
  // the run.
  task.readHandleIsFinished();
  Settle();
  EXPECT_TRUE(journal.get().empty());
  EXPECT_TRUE(task.hasTetherService());

  *StartingModeRetention::GetInstance() = 0;
  task.readHandleIsFinished();
  Settle();
  TetherTask::shutdownCallback(&task);
  Settle();
  // The second road finds the service gone, so it neither saves nor deletes again and adds just
  // one more "terminate".
  EXPECT_EQ(journal.get(), (std::vector<std::string>{"settings saved", "service deleted", "terminate", "terminate"}));
}

TEST_F(Shutdown, QuitIsRefusedWhileTheServiceExistsAndAStandaloneRunAsks) {
  // Mode 0 refuses without a word, while mode 1 also asks the user through the delegate. Neither
  // ends the run by itself.
  EXPECT_FALSE(task.applicationShouldTerminate());
  EXPECT_TRUE(journal.get().empty());
  *StartingModeRetention::GetInstance() = 1;
  EXPECT_FALSE(task.applicationShouldTerminate());
  EXPECT_EQ(journal.get(), (std::vector<std::string>{"asked the user"}));
  task.willShutdown();
  EXPECT_EQ(journal.get().back(), "downloads dropped");
}

TEST_F(Shutdown, AnUnsavableImageEndsTheRunAtOnceFromItsOwnThread) {
  ASSERT_TRUE(task.finishLaunching());
  std::thread downloader([this] {
    // Stored before the request, so that CloseThreads can tell whether it was called on this very
    // thread. Stopping the threads from one of them would mean waiting for itself.
    service->serviceThread = std::this_thread::get_id();
    ShutdownApplication();  // returns without waiting for the end
  });
  // The main queue is drained only in Settle, after this join. If the request waited for work on
  // that queue, the test would hang here.
  downloader.join();
  Settle();
  // No "decaffeinate" appears, since the power assertion is released when the task is destroyed
  // and the fixture's task still exists.
  EXPECT_EQ(journal.get(), (std::vector<std::string>{"caffeinate", "camera disconnected", "threads closed", "shutdown now",
                                                     "settings saved", "service deleted", "terminate"}));
}

TEST_F(Shutdown, LaunchingTellsTheModeRegistersTheMenuCallbackAndTakesTheRecordsShortcuts) {
  // The stub starts at -1, so 0 shows that the mode was passed on when the service was set, before
  // launching.
  EXPECT_EQ(service->toldMode, 0);
  service->record.assign(8494, 0);
  ShortcutInfo table[kShortcutFunctionCount];
  CShortcutManager::FillDefaultTable(table);
  std::strcpy(table[0].key, "⌘R");
  // The table goes to its offset inside the record, where loading looks for it; the bytes around
  // it stay zero.
  std::memcpy(service->record.data() + kShortcutTableRecordOffset, table, sizeof table);
  ASSERT_TRUE(task.finishLaunching());
  EXPECT_EQ(service->cameraCallback, &TetherTask::TetherTaskMenuCallback);
  EXPECT_EQ(service->cameraData, &task);
  EXPECT_EQ(CShortcutManager::GetInstance()->GetShortcutKeyString(0), "⌘R");
}

TEST_F(Shutdown, AFailedStartEndsLaunchingWithoutThePowerAssertion) {
  service->failed = true;
  EXPECT_FALSE(task.finishLaunching());
  Settle();
  // The journal has no "caffeinate": a failed start is noticed before the power assertion is
  // taken, so there is none to release.
  EXPECT_EQ(journal.get(), (std::vector<std::string>{"settings saved", "service deleted", "terminate"}));
}

TEST_F(Shutdown, TheDelegatesEndReleasesTheServiceAndThePowerAssertion) {
  // A journal of its own, declared before the task so that it outlives the service and the
  // closures that write to it.
  Journal j;
  auto local = std::make_unique<TetherTask>();
  local->setTetherService(std::make_unique<StubService>(j));
  local->setCaffeinate([&] { j.add("caffeinate"); return true; }, [&] { j.add("decaffeinate"); return true; });
  ASSERT_TRUE(local->finishLaunching());
  local->receiveSleepNote("sleep");
  // Joined after each note, because the notes are handled on workers; without this "wake" could be
  // written ahead of "sleep".
  local->joinWorkers();
  local->receiveWakeupNote("wake");
  local->joinWorkers();
  EXPECT_EQ(gTetherTask.load(), local.get());
  local.reset();
  // The service is deleted before the power assertion is released, so the machine is kept awake
  // until the service has gone.
  EXPECT_EQ(j.get(), (std::vector<std::string>{"caffeinate", "sleep", "wake", "service deleted", "decaffeinate"}));
  // The global pointer ends as null and does not go back to the fixture's task, which is still
  // alive.
  EXPECT_EQ(gTetherTask.load(), nullptr);
}

}  // namespace
