// The tether service's polling, a controller's writes and other readers at once, as the
// application runs them; built under ThreadSanitizer this is the race check of the property work.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "property_camera_fixture.h"

namespace {

using PropertyThreads = PropertyCameraTest;

TEST_F(PropertyThreads, PollingWritingAndReadingTogether) {
  services_.bulk = true;
  Schedule({"AEMode", "Color", "Copyright", "MediaCapacity", "WBTune"});
  std::atomic<bool> stop{false};
  std::atomic<int> passes{0}, aborted{0}, writes{0}, reads{0};

  std::thread poller([&] {
    while (!stop) {
      if (camera_->IsSetDevicePropProcessing()) {
        std::this_thread::yield();
        continue;
      }
      CKVCamera::BackupLock lock(*camera_, kBackupCsCondition);
      KVCAMERA_CONDITION record;
      const int result = camera_->GetCameraCondition(&record, 0, 1, kRunningNone);
      ++(result == -2 ? aborted : passes);
    }
  });
  std::thread writer([&] {
    for (long i = 0; i < 200; ++i) {
      DevicePropMap map;
      map["Color"] = i % 3;
      map["WBMode"] = 2 + i % 2;
      camera_->SetDeviceProp(&map, 1, 100, true);
      ++writes;
    }
  });
  std::thread reader([&] {
    while (!stop) {
      DevicePropMap map;
      map["Color"];
      camera_->GetDeviceProp(&map, 1, kRunningNone);
      camera_->UpdateDevicePropMapWithKey(map, "Color");
      DevicePropValue mode;
      camera_->GetDeviceProp("DriveMode", &mode, 1);
      ++reads;
    }
  });
  std::thread window([&] {
    while (!stop) {
      DeviceKeyMap keys = camera_->GetCmaerakeyMap();
      keys.insert("Sharpness", true, false);
      camera_->SetCmaerakeyMap(keys);
      std::this_thread::yield();
    }
  });
  writer.join();
  // On a loaded machine the writer can finish before the others ran once: let each take a turn.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((passes + aborted == 0 || reads == 0) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  stop = true;
  poller.join();
  reader.join();
  window.join();
  EXPECT_EQ(writes, 200);
  EXPECT_GT(passes + aborted, 0);
  EXPECT_GT(reads, 0);
  EXPECT_FALSE(camera_->IsSetDevicePropProcessing());
}

}  // namespace
