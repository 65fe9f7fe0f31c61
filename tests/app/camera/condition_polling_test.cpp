// Condition passes on the scripted camera and the virtual clock: the cache, the budget, the
// schedule's counts and places, the writer's abort and the key reads.
#include <gtest/gtest.h>

#include <thread>

#include "property_camera_fixture.h"

namespace {

using ConditionPolling = PropertyCameraTest;

// Runs GetCameraCondition against scripted camera answers and checks four results: the return
// value, the caller's record, the cached record and the number of reads per API code. Most tests
// fill the schedule with Schedule, set a virtual cost or a scripted result, run one or more passes
// and then count calls on forwarder_. A third argument of 1 runs a pass that respects budget and
// wait counts, while 0 runs a full pass. A return of 0 means success, -1 an unreadable exposure
// block and -2 a pass given up for a writer.
TEST_F(ConditionPolling, FromCacheAndWhileExitingReturnTheCacheWithoutACall) {
  KVCAMERA_CONDITION record;
  std::memset(&record, 0, sizeof record);
  EXPECT_EQ(camera_->GetCameraCondition(&record, 1, 1, kRunningNone), 0);
  EXPECT_TRUE(SameCameraCondition(record, Cached()));
  // The next call passes 0 where the one above passed 1, so the exiting flag alone keeps it away
  // from the camera.
  camera_->m_bExiting = 1;
  EXPECT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  camera_->m_bExiting = 0;
  EXPECT_EQ(entries_.conditionCalls, 0);
  EXPECT_TRUE(forwarder_.Calls().empty());
}

// The exposure block comes before the scheduled keys. When it fails, the pass returns -1 whatever
// the underlying code (-5 here), reads no property and leaves the cache as it was.
TEST_F(ConditionPolling, AnUnreadableExposureBlockLeavesTheCache) {
  Schedule({"Sharpness"});
  entries_.conditionResult = -5;
  const KVCAMERA_CONDITION before = Cached();
  KVCAMERA_CONDITION record;
  EXPECT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), -1);
  EXPECT_TRUE(SameCameraCondition(before, Cached()));
  EXPECT_EQ(forwarder_.CountOf("GetProp"), 0);
}

// Sharpness takes the time spent to 120 ms, past the 100 ms budget, so Color is the first waiting
// key to be left out. ImageSize stands behind Color and is still read, because a limit of 0
// exempts a key from the budget.
TEST_F(ConditionPolling, AUsbPassOverItsBudgetSkipsWaitingKeysButReadsLimitZeroKeys) {
  Schedule({"AEMode", "Copyright", "Sharpness", "Color", "ImageSize"});
  forwarder_.costMs = 60;
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(forwarder_.CountOf("GetAEMode"), 1);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x4046), 1);  // Copyright: 60 ms spent
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2104), 1);  // Sharpness: 120 ms spent
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2106), 0);  // Color: over the 100 ms budget
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2102), 1);  // ImageSize has limit 0
  // The skipped key keeps count 0 and comes before the keys read behind it.
  EXPECT_EQ(ScheduleNames(),
            (std::vector<std::string>{"Color", "CropMode", "AEMode", "Copyright", "Sharpness", "ImageSize"}));
  const DeviceKeyMap after = camera_->GetCmaerakeyMap();
  EXPECT_EQ(after[0].count, 0);
  EXPECT_EQ(after[3].count, 5);
  EXPECT_TRUE(SameCameraCondition(record, Cached()));
}

// After the first pass both keys wait with count 5, so the second pass reads neither, although it
// costs no time. The last pass has third argument 0 and reads both again, which takes each total
// from 1 to 2.
TEST_F(ConditionPolling, AFullPassReadsEveryKeyWhateverItsCount) {
  Schedule({"Copyright", "Sharpness"});
  forwarder_.costMs = 80;
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);  // counts now 5
  forwarder_.costMs = 0;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2104), 1);
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2104), 2);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x4046), 2);
}

// Three reads at 200 ms come to 600 ms. That would exceed the 100 ms USB budget but is far below
// 5000 ms, so the last key, Color, is still read.
TEST_F(ConditionPolling, ANetworkPassHasTheLargerBudget) {
  entries_.network = true;
  Schedule({"Copyright", "Sharpness", "Color"});
  forwarder_.costMs = 200;  // 5000 ms without bulk getting
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2106), 1);
}

TEST_F(ConditionPolling, AWriterEnteringMidPassEndsItAndGetsTheConditionLock) {
  Schedule({"Copyright", "Sharpness", "Color"});
  const KVCAMERA_CONDITION before = Cached();
  std::atomic<bool> writerHasLock{false};
  std::thread writer;
  forwarder_.onProp = [&](const std::string&, long api, std::vector<long>&) {
    // The joinable check starts the writer once only; assigning to a std::thread that is still
    // joinable would end the process.
    if (api == 0x4046 && !writer.joinable()) {
      writer = std::thread([&] {
        camera_->EnterCriticalSectionForBackup(kBackupCsWrite);
        writerHasLock = true;
        camera_->LeaveCriticalSectionForBackup(kBackupCsWrite);
      });
      while (!camera_->IsSetDevicePropProcessing()) std::this_thread::yield();
    }
    return 0L;
  };
  KVCAMERA_CONDITION record;
  // The test holds the condition lock around the whole pass. The writer therefore cannot enter
  // until the matching leave below, which is why writerHasLock is still false when the pass
  // returns -2.
  camera_->EnterCriticalSectionForBackup(kBackupCsCondition);
  EXPECT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), -2);
  EXPECT_FALSE(writerHasLock);
  camera_->LeaveCriticalSectionForBackup(kBackupCsCondition);
  // Joining first makes the writer's flag final before it is checked.
  writer.join();
  EXPECT_TRUE(writerHasLock);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2104), 0);  // nothing read after the writer asked
  EXPECT_TRUE(SameCameraCondition(before, Cached()));
}

TEST_F(ConditionPolling, KeyReadsFillTheirFieldsAndStatuses) {
  forwarder_.SetValue("AEMode", 3);
  forwarder_.SetResult("GetDriveMode", -1);
  forwarder_.onProp = [](const std::string&, long api, std::vector<long>& args) {
    if (api == 0x2102) *reinterpret_cast<long*>(args[0]) = 7;                      // ImageSize
    if (api == 0x2268) *reinterpret_cast<long*>(args[0]) = 1;                      // CropMode
    // The first argument is the white balance mode and the second points to the result. Mode 6
    // yields 2 and any other mode 99, so the check on red proves which mode was passed.
    if (api == 0x2305) *reinterpret_cast<long*>(args[1]) = args[0] == 6 ? 2 : 99;  // WBTune with WBMode
    return api == 0x2106 ? -1L : 0L;                                               // Color fails
  };
  Schedule({"AEMode", "DriveMode", "ImageSize", "WBTune", "Color", "CropAreaFrameInfo"});
  KVCAMERA_CONDITION record;
  std::memset(&record, 0, sizeof record);
  record.base.whiteBalanceMode = 6;
  // Puts white balance mode 6 in the cache before the pass, for the WBTune read to use.
  camera_->StoreCondition(record);
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  EXPECT_EQ(record.AEMode, 3);
  EXPECT_EQ(record.AEModeStatus, 0);
  EXPECT_EQ(record.DriveModeStatus, -1);
  EXPECT_EQ(record.ImageSize, 7);
  // CropMode is not among the scheduled names above, yet it is read and filled.
  EXPECT_EQ(record.CropMode, 1);
  EXPECT_EQ(record.CropModeStatus, 0);
  EXPECT_EQ(record.WBTune.red, 2);
  EXPECT_EQ(record.ColorStatus, -1);
  // Without a sports finder the crop frame is recorded as absent.
  EXPECT_EQ(record.CropAreaFrameInfoStatus, -1);
  EXPECT_EQ(record.CropAreaFrameInfo.value[7], -1);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2269), 0);
}

// The scripted result of each slot's read and the status expected from the pair.
struct MediaCase {
  const char* what;
  long slot1, slot2;
  long status;
};

TEST_F(ConditionPolling, MediaCapacityIsReadableOnlyWhenASlotWasRead) {
  const MediaCase cases[] = {
      {"both slots read", 0, 0, 0},
      {"one slot read", -1, 0, 0},
      {"no slot read", -1, -1, -1},
  };
  for (const MediaCase& c : cases) {
    // The handler captures the current case by reference and is replaced on each round. Codes
    // other than 0x4068 succeed, so the slot results alone decide the status.
    forwarder_.onProp = [&](const std::string&, long api, std::vector<long>& args) {
      if (api != 0x4068) return 0L;
      return args[0] == 1 ? c.slot1 : c.slot2;
    };
    Schedule({"MediaCapacity"});
    KVCAMERA_CONDITION record;
    ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
    EXPECT_EQ(record.MediaCapacityStatus, c.status) << c.what;
  }
}

// Grid 1 fails with 5 and the other grid succeeds. Both are still read, and the later success must
// not overwrite the recorded 5.
TEST_F(ConditionPolling, FrameGuideGridsReportAFailedFirstGrid) {
  forwarder_.onProp = [](const std::string&, long api, std::vector<long>& args) {
    return api == 0x4212 && args[0] == 1 ? 5L : 0L;
  };
  Schedule({"FrameGuideGridInfo"});
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  EXPECT_EQ(record.FrameGuideGridInfoStatus, 5);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x4212), 2);
}

}  // namespace
