// Writing property maps on the scripted camera and the virtual clock: retries, unsent entries, the
// cache, the schedule's promotions and the frame kept around the writes.
#include <gtest/gtest.h>

#include "property_camera_fixture.h"

namespace {

class PropertyWrite : public PropertyCameraTest {
 protected:
  // Every variadic write fails with the camera error until `failures` attempts were made.
  void FailWrites(long error, int failures = 1 << 30) {
    // This is what KLR_GetErrorNumber reports after a write has returned -1.
    forwarder_.errorCode = error;
    // Reads and capability queries succeed and are not counted. With failures 1 the first write
    // gives -1 and the second 0; the default is too high to be reached.
    forwarder_.onProp = [this, failures](const std::string& kind, long, std::vector<long>&) {
      if (kind != "Set") return 0L;
      return ++attempts_ <= failures ? -1L : 0L;
    };
  }
  std::vector<long long> AttemptTimes(long api) {
    std::vector<long long> times;
    for (const auto& call : forwarder_.Calls())
      if (call.method == "SetProp" && call.api == api) times.push_back(call.atMs);
    return times;
  }
  // FailWrites does not reset this, so a test that scripts a second round sets it to 0 first.
  int attempts_ = 0;
};

TEST_F(PropertyWrite, ABusyEntryIsRetriedUntilItsOwnTimeOut) {
  FailWrites(kBusy);
  DevicePropMap map;
  map["Color"] = 1L;
  map["Sharpness"] = 2L;
  const long long start = port::now_ms();
  camera_->SetDeviceProp(&map, 0, 500, false);
  const auto color = AttemptTimes(0x2105), sharpness = AttemptTimes(0x2103);
  ASSERT_GT(color.size(), 2u);
  ASSERT_GT(sharpness.size(), 2u);
  // The last attempt may fall slightly before or after the limit because attempts are spaced,
  // hence the margin of 10 ms on both sides.
  EXPECT_GE(color.back() - color.front(), 500 - 10);
  EXPECT_LT(color.back() - color.front(), 500 + 10);
  EXPECT_GE(sharpness.front(), color.back());  // the next entry gets a full time-out of its own
  EXPECT_GE(sharpness.back() - sharpness.front(), 500 - 10);
  // Two entries of 500 ms each, one after the other, give at least 1000 ms.
  EXPECT_GE(port::now_ms() - start, 1000);
  EXPECT_EQ(map["Color"].m_lStatus, -1);
  // Attempts are spaced by a back-off, not a spin.
  EXPECT_LT(color.size(), 100u);
}

TEST_F(PropertyWrite, EntriesNotSentAreGivenUpAtOnce) {
  FailWrites(kBusy);
  forwarder_.errorCode = kBusy;  // a stale error that would allow retries
  DevicePropMap map;
  map["NoSuchKey"] = 1L;
  map["FocusArea"];
  SDK_FocusArea area{{1, 2, 3}};
  map["FocusArea"] = area;
  // Set after the area is assigned. Angle 5 has no slot, so the entry is turned down before any
  // call is made.
  map["FocusArea"].m_vecParam = {5};
  camera_->SetDeviceProp(&map, 0, 5000, false);
  EXPECT_EQ(map["NoSuchKey"].m_lStatus, -1);
  EXPECT_EQ(map["FocusArea"].m_lStatus, -1);
  EXPECT_EQ(forwarder_.CountOf("SetProp"), 0);
  // Had the error been asked for, the busy code would have invited retries for a write that never
  // took place.
  EXPECT_EQ(forwarder_.CountOf("GetErrorNumber"), 0);
}

// The first refusal leads to one switch and a second attempt. A refusal after the switch ends the
// entry, although most of the 5000 ms is left.
TEST_F(PropertyWrite, ForceModeRefusalIsRetriedOnceAfterTheSwitch) {
  services_.forceModeRetry = true;
  FailWrites(kForceModeRefusal);
  DevicePropMap map;
  map["Color"] = 1L;
  camera_->SetDeviceProp(&map, 0, 5000, false);
  EXPECT_EQ(forwarder_.CountOf("SetProp", 0x2105), 2);
  EXPECT_EQ(services_.forceModeSwitches, 1);
  EXPECT_EQ(map["Color"].m_lStatus, -1);

  // Starts the count again, so exactly the first attempt is refused and the one after the switch
  // succeeds.
  attempts_ = 0;
  FailWrites(kForceModeRefusal, 1);
  camera_->SetDeviceProp(&map, 0, 5000, false);
  EXPECT_EQ(map["Color"].m_lStatus, 0);
}

TEST_F(PropertyWrite, AWrongKindFailsItsEntryAndTheFrameIsRestored) {
  services_.liveView = true;
  DevicePropMap map;
  // The entry fails on its type, and the next one must still be written.
  map["0001:Color"] = "text";  // not a long
  map["0002:Sharpness"] = 2L;
  camera_->SetDeviceProp(&map, 1, 5000, false);
  EXPECT_EQ(map["0001:Color"].m_lStatus, -1);
  EXPECT_EQ(map["0002:Sharpness"].m_lStatus, 0);
  EXPECT_TRUE(services_.canShoot);
  EXPECT_TRUE(services_.liveView);
  EXPECT_EQ(services_.liveViewModes, (std::vector<bool>{false, true}));
  EXPECT_EQ(forwarder_.CountOf("SetProp", 0x3302), 1);  // stopped
  EXPECT_EQ(forwarder_.CountOf("SetProp", 0x3301), 1);  // and started again
  // The backup lock was left: a condition poll can take it.
  std::thread other([&] {
    // Done on a second thread, because a lock that its owner may enter again would prove nothing
    // here. If it were still held, the join below would not return.
    camera_->EnterCriticalSectionForBackup(kBackupCsWrite);
    camera_->LeaveCriticalSectionForBackup(kBackupCsWrite);
  });
  other.join();
}

TEST_F(PropertyWrite, WrittenValuesReachTheCacheAndTheTuneUsesTheNewMode) {
  DevicePropMap map;
  map["WBMode"] = 4L;
  _WB_TUNE tune{3, -2};
  map["WBTune"] = tune;
  map["SportsFinderMode"] = 1L;
  map["UserComment"] = "hello";
  // Starts at -1, so a tune write that never happens cannot pass for a mode.
  long tuneMode = -1;
  forwarder_.onProp = [&](const std::string& kind, long api, std::vector<long>& args) {
    if (kind == "Set" && api == 0x2304) tuneMode = args[0];
    return 0L;
  };
  camera_->SetDeviceProp(&map, 0, 5000, false);
  // The tune is sent with a mode as its first argument. It must be the 4 written by the same map,
  // not the mode cached before.
  EXPECT_EQ(tuneMode, 4);
  const KVCAMERA_CONDITION cached = Cached();
  EXPECT_EQ(cached.base.whiteBalanceMode, 4);
  EXPECT_EQ(cached.WBTune.red, 3);
  // SportsFinderMode is stored in the crop field, so reading it back as CropMode below gives the
  // same 1.
  EXPECT_EQ(cached.CropMode, 1);
  EXPECT_STREQ(cached.UserComment, "hello");
  DevicePropValue crop;
  camera_->GetDevicePropFromCameraCondition(&crop, "CropMode", &cached);
  EXPECT_EQ(crop.LongValue(), 1);
}

TEST_F(PropertyWrite, FrameGuideGridsTakeTheirPauseAndAreCachedOnlyWhenBothWereTaken) {
  _FRAME_GUIDE_GRID_INFO grid{};
  grid.grid1[0] = 11;
  DevicePropMap map;
  map["FrameGuideGridInfo"] = grid;
  const long long start = port::now_ms();
  camera_->SetDeviceProp(&map, 0, 0, false);
  // The time-out is 0, so the 100 ms can only come from the pause that belongs to the grids.
  EXPECT_GE(port::now_ms() - start, 100);
  EXPECT_EQ(map["FrameGuideGridInfo"].m_lStatus, 0);
  EXPECT_EQ(Cached().FrameGuideGridInfo.grid1[0], 11);

  grid.grid1[0] = 22;
  map["FrameGuideGridInfo"] = grid;
  forwarder_.onProp = [](const std::string& kind, long api, std::vector<long>& args) {
    // Only the write whose first argument is 1 fails. Its 7 becomes the entry's status, and the
    // cache keeps the earlier 11 instead of 22.
    return kind == "Set" && api == 0x4211 && args[0] == 1 ? 7L : 0L;
  };
  camera_->SetDeviceProp(&map, 0, 0, false);
  EXPECT_EQ(map["FrameGuideGridInfo"].m_lStatus, 7);
  EXPECT_EQ(Cached().FrameGuideGridInfo.grid1[0], 11);
}

TEST_F(PropertyWrite, AWriteMovesTheKeyAndItsDependantsFirst) {
  Schedule({"Copyright", "WBMode", "FocusArea", "AEMode", "ShutterSpeed", "Aperture", "ExposureBias"});
  DevicePropMap map;
  map["AEMode"] = 2L;
  camera_->SetDeviceProp(&map, 0, 5000, false);
  // The written key and its dependants stand in front in the reverse of their scheduled order, the
  // others keep theirs, and CropMode, which was not scheduled, is added at the end.
  EXPECT_EQ(ScheduleNames(), (std::vector<std::string>{"ExposureBias", "Aperture", "ShutterSpeed", "AEMode",
                                                       "Copyright", "WBMode", "FocusArea", "CropMode"}));
  // "Mode" and "AEMode" reach the cache only when asked.
  EXPECT_NE(Cached().AEMode, 2);
  camera_->SetDeviceProp(&map, 0, 5000, true);
  EXPECT_EQ(Cached().AEMode, 2);
}

TEST_F(PropertyWrite, ShootingIsBlockedAroundANotifyingWrite) {
  std::vector<long> events;
  camera_->AddDelegate(
      this,
      [](char**, long event, void* user) {
        static_cast<std::vector<long>*>(user)->push_back(event);
        return 0L;
      },
      &events);
  DevicePropMap map;
  // Even an empty map sends both events, so the pair does not depend on anything being written.
  camera_->SetDeviceProp(&map, 1, 5000, false);
  EXPECT_EQ(events, (std::vector<long>{kEventControlsBlocked, kEventControlsAllowed}));
  // The delegate holds the address of the local events, so it is removed before they go out of
  // scope.
  camera_->RemoveDelegate(this);
}

}  // namespace
