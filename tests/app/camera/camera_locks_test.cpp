// The lock types, the polling sections and the writer's abort handshake, over the fake bundle.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "fake_camera_fixture.h"

namespace {

using namespace std::chrono_literals;

// Whether another thread can take lock i now. A held lock blocks the probe until the owner lets go,
// so a probe that has not got through after a pause is reported held, and is then let through.
class LockProbe {
 public:
  explicit LockProbe(KorvaneLRCriticalSection& lock) : lock_(lock), thread_([this] {
    lock_.EnterCriticalSection();
    got_ = true;
    lock_.LeaveCriticalSection();
  }) {}
  ~LockProbe() { thread_.join(); }
  bool FreeWithinAPause() {
    for (int i = 0; i < 50 && !got_; ++i) std::this_thread::sleep_for(1ms);
    return got_;
  }

 private:
  KorvaneLRCriticalSection& lock_;
  std::atomic<bool> got_{false};
  std::thread thread_;
};

class CameraLocks : public FakeCameraTest {
 protected:
  void SetUp() override { StartCamera(); }

  // Holds while entered, then leaves and lets every probe through.
  std::vector<int> HeldBy(const std::function<void()>& enter, const std::function<void()>& leave) {
    enter();
    std::vector<std::unique_ptr<LockProbe>> probes;
    std::vector<int> held;
    for (int i = 0; i < kPollingLockCount; ++i) {
      probes.push_back(std::make_unique<LockProbe>(camera_->m_csPolling[i]));
      if (!probes.back()->FreeWithinAPause()) held.push_back(i);
    }
    leave();
    probes.clear();  // every probe gets through once the locks are let go
    return held;
  }
};

TEST_F(CameraLocks, EachLockTypeHoldsItsSet) {
  const struct {
    int type;
    std::vector<int> held;
    int bundle0, bundle1;
  } cases[] = {
      {kBackupCsWrite, {kLockCondition, kLockSetterGate}, 0, 0},
      {kBackupCsImage, {kLockImage}, 0, 0},
      {kBackupCsShooting, {kLockShooting}, 0, 0},
      {kBackupCsShutdown, {kLockShutdown}, 0, 0},
      {kBackupCsBundle1, {}, 0, 1},
      {kBackupCsBundle0, {}, 1, 0},
      {kBackupCsCondition, {kLockCondition}, 0, 0},
      // The setters' gate too: a property write made under this set takes it after the others.
      {kBackupCsEverything, {kLockCondition, kLockImage, kLockShooting, kLockShutdown, kLockSetterGate}, 1, 1},
      {8, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const int enter0 = script_->Count(kFakeEnterBackup0), enter1 = script_->Count(kFakeEnterBackup1);
    const auto type = static_cast<backupCsType>(c.type);
    EXPECT_EQ(HeldBy([&] { camera_->EnterCriticalSectionForBackup(type); },
                     [&] { camera_->LeaveCriticalSectionForBackup(type); }),
              c.held);
    EXPECT_EQ(script_->Count(kFakeEnterBackup0) - enter0, c.bundle0);
    EXPECT_EQ(script_->Count(kFakeEnterBackup1) - enter1, c.bundle1);
    EXPECT_EQ(script_->Count(kFakeEnterBackup0), script_->Count(kFakeLeaveBackup0));
    EXPECT_EQ(script_->Count(kFakeEnterBackup1), script_->Count(kFakeLeaveBackup1));
  }
}

TEST_F(CameraLocks, PollingSectionsNestAndLetEverythingGo) {
  EXPECT_EQ(HeldBy(
                [&] {
                  camera_->EnterCriticalSectionForPolling();
                  camera_->EnterCriticalSectionForPolling();
                  EXPECT_EQ(camera_->m_bPollingActive, 1);
                },
                [&] {
                  camera_->LeaveCriticalSectionForPolling();
                  EXPECT_EQ(camera_->m_bPollingActive, 0);
                  camera_->LeaveCriticalSectionForPolling();
                }),
            (std::vector<int>{kLockCondition, kLockImage, kLockSetterGate}));
  EXPECT_EQ(HeldBy([&] { camera_->EnterCriticalSectionForPollingReleaseSeamless(); },
                   [&] { camera_->LeaveCriticalSectionForPollingReleaseSeamless(); }),
            (std::vector<int>{kLockCondition, kLockSetterGate}));
  EXPECT_EQ(script_->Count(kFakeEnterBackup0), 3);
  EXPECT_EQ(script_->Count(kFakeLeaveBackup0), 3);
  EXPECT_EQ(camera_->m_bPollingActive, 0);
}

// A shot on a network camera with seamless release holds the read-image section (lock 1) and then
// takes the release-seamless section (locks 4, 0 and the bundle's backup lock 0). Lock type 7 takes
// locks 3, 2, 1, 0 in that order: waiting for lock 1 it holds none of the later ones, so the shot
// gets them. In index order it would hold lock 0 while it waits for lock 1.
TEST_F(CameraLocks, TypeSevenWaitingForTheImageLockLeavesTheLaterLocksFree) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    camera_->EnterCriticalSectionForPollingReadImage();
    std::thread everything([&] {
      camera_->EnterCriticalSectionForBackup(kBackupCsEverything);
      camera_->LeaveCriticalSectionForBackup(kBackupCsEverything);
    });
    std::promise<void> shotHeld;
    std::thread shot([&] {
      camera_->EnterCriticalSectionForPollingReleaseSeamless();
      shotHeld.set_value();
      camera_->LeaveCriticalSectionForPollingReleaseSeamless();
    });
    const bool gotThem = shotHeld.get_future().wait_for(10s) == std::future_status::ready;
    camera_->LeaveCriticalSectionForPollingReadImage();  // lets every thread through, in any case
    shot.join();
    everything.join();
    ASSERT_TRUE(gotThem);
  }
}

TEST_F(CameraLocks, TheReadImageSectionRaisesTheAbortFlagWhileHeld) {
  EXPECT_EQ(HeldBy([&] { camera_->EnterCriticalSectionForPollingReadImage(); },
                   [&] { camera_->LeaveCriticalSectionForPollingReadImage(); }),
            std::vector<int>{kLockImage});
  EXPECT_EQ(script_->Count(kFakeAbortReadImageOn), 1);
  EXPECT_EQ(script_->Count(kFakeAbortReadImageOff), 1);
}

// A writer that wants the condition lock while a poll holds it raises both abort flags; the poll
// sees them, gives the lock up, and the writer clears them once it holds the lock.
TEST_F(CameraLocks, AWriterAsksARunningPollToGiveWay) {
  std::promise<void> polling;
  bool pollSawWriter = false;
  std::thread poll([&] {
    camera_->EnterCriticalSectionForBackup(kBackupCsCondition);
    polling.set_value();
    // The writer raises the bundle's abort flag after its own: once that is seen, both are up.
    pollSawWriter = script_->WaitForCount(kFakeAbortConditionOn, 1) && camera_->IsSetDevicePropProcessing();
    camera_->LeaveCriticalSectionForBackup(kBackupCsCondition);
  });
  polling.get_future().wait();
  camera_->EnterCriticalSectionForBackup(kBackupCsWrite);
  EXPECT_FALSE(camera_->IsSetDevicePropProcessing());
  EXPECT_EQ(script_->Count(kFakeAbortConditionOff), 1);
  camera_->LeaveCriticalSectionForBackup(kBackupCsWrite);
  poll.join();
  EXPECT_TRUE(pollSawWriter);
}

}  // namespace
