#pragma once
// The tether service over the camera object on the scripted bundle objects, on a virtual clock:
// the camera events raised (waited for on a condition, never slept for), the host's frames, and
// the bundle's condition, device-information and image reads counted with the virtual time of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "host_frames.h"
#include "port/clock.h"
#include "scripted_camera_fixture.h"
#include "tether/tether_service.h"
#include "zsdk/zsdk_records.h"

namespace tether_scripted {

// Long enough for any thread of the test to get on, short of hanging a broken test.
constexpr auto kRealLimit = std::chrono::seconds(20);

// Camera events in the order raised, from any thread.
class EventLog {
 public:
  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<EventLog*>(user);
    {
      std::lock_guard lock(self->m_);
      self->events_.push_back(event);
    }
    self->cv_.notify_all();
    return 0;
  }
  bool WaitFor(long event, int count = 1) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, kRealLimit, [&] { return std::count(events_.begin(), events_.end(), event) >= count; });
  }
  int Count(long event) {
    std::lock_guard lock(m_);
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
  }
  std::vector<long> Take() {
    std::lock_guard lock(m_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<long> events_;
};

// What the bundle's entry points were asked, and when on the virtual clock; a condition read can
// be held at its start until let go.
struct BundleReads {
  std::mutex m;
  std::condition_variable cv;
  std::vector<long long> conditionAt, imageAt;
  bool holdCondition = false;
  int conditionsHeld = 0;
  char ptpVersion[8] = "USB";

  static BundleReads*& Current() {
    static BundleReads* current = nullptr;
    return current;
  }
  static int Condition(_KORVANELR_INFO**, _CAMERA_CONDITION* out, bool) {
    BundleReads& self = *Current();
    {
      std::unique_lock lock(self.m);
      self.conditionAt.push_back(port::now_ms());
      ++self.conditionsHeld;
      self.cv.notify_all();
      self.cv.wait(lock, [&] { return !self.holdCondition; });
      --self.conditionsHeld;
    }
    std::memset(out, 0, sizeof *out);
    std::strcpy(out->apertureText, "F2.8");
    return 0;
  }
  static int DeviceInfo(_KORVANELR_INFO**, ZSDK_DeviceInformation* out) {
    BundleReads& self = *Current();
    std::memset(out, 0, sizeof *out);
    std::strcpy(out->strProductName, "Scripted");
    std::strcpy(out->strSerialNo, "SCRIPTED01");
    std::lock_guard lock(self.m);
    std::strcpy(out->strPTPVersion, self.ptpVersion);
    return 0;
  }
  // No image is waiting.
  static int Image(_KORVANELR_INFO**, char*, unsigned long* size, int*, unsigned long*, char*, char*, char*, char*,
                   char*) {
    BundleReads& self = *Current();
    {
      std::lock_guard lock(self.m);
      self.imageAt.push_back(port::now_ms());
    }
    self.cv.notify_all();
    if (size) *size = 0;
    return -1;
  }
  // Waits until the list holds count entries.
  bool WaitFor(const std::vector<long long>& list, std::size_t count) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, kRealLimit, [&] { return list.size() >= count; });
  }
  bool WaitForHeldCondition() {
    std::unique_lock lock(m);
    return cv.wait_for(lock, kRealLimit, [&] { return conditionsHeld > 0; });
  }
  void LetConditionsGo() {
    {
      std::lock_guard lock(m);
      holdCondition = false;
    }
    cv.notify_all();
  }
  std::vector<long long> Copy(const std::vector<long long>& list) {
    std::lock_guard lock(m);
    return list;
  }
};

class TetherScriptedTest : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    scripted::ScriptedCameraTest::SetUp();
    BundleReads::Current() = &reads_;
    CKVCamera::m_pfnGetCameraCondition = &BundleReads::Condition;
    CKVCamera::m_pfnGetDeviceInfo = &BundleReads::DeviceInfo;
    CKVCamera::m_pfnReadImage = &BundleReads::Image;
    // The service's threads raise events: they go to a log that takes them from any thread.
    camera_->RemoveDelegate(this);
    camera_->AddDelegate(&events_, &EventLog::Callback, &events_);
    service_ = std::make_unique<CImageCaptureTetherService>(camera_.get());
  }
  void TearDown() override {
    reads_.LetConditionsGo();
    if (service_) service_->StopThreads();
    service_.reset();
    camera_->RemoveDelegate(&events_);
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
    CKVCamera::m_pfnReadImage = nullptr;
    scripted::ScriptedCameraTest::TearDown();
    BundleReads::Current() = nullptr;
  }
  // One key read into the camera object's cached condition, as a condition pass would.
  void Read(const char* key) {
    DevicePropValue value;
    camera_->GetDeviceProp(key, &value, 1);
  }

  // Waits run ten times faster than the base's clock, so the 30-second limits pass in seconds.
  port::VirtualClock fastClock_{std::chrono::milliseconds(10)};
  port::ScopedClock fastScoped_{fastClock_};
  BundleReads reads_;
  EventLog events_;
  std::shared_ptr<port::dispatch::Queue> requests_ = port::dispatch::CreateSerialQueue("capdeck.test.requests");
  HostFrameRecorder host_{requests_};
  std::unique_ptr<CImageCaptureTetherService> service_;
};

}  // namespace tether_scripted
