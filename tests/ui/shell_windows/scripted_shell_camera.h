#pragma once
// The shell's camera seam scripted for tests: state the tests set, the calls the windows make
// recorded, events raised on whatever thread the test calls Raise from, the settings record in memory.
#include <algorithm>
#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "port/dispatch.h"
#include "shell/settings_record.h"
#include "shell/shell_camera.h"

class ScriptedShellCamera : public ShellCamera {
 public:
  std::atomic<bool> connected{false};
  std::atomic<bool> movie{false};
  std::atomic<long> releaseStatus{0};
  std::atomic<long> priority{2};
  std::atomic<bool> integration{false};
  std::atomic<bool> cropMode{false}, wenda{false};
  std::atomic<bool> seamless{false};
  std::atomic<bool> wifi{false};
  std::atomic<long> openMode{1};
  std::atomic<long> priorityResult{0};  // what SetAppCameraPriorityMode answers
  std::atomic<long> bufferWaiting{0}, bufferTotal{0};
  std::string maker = "Korvane", product = "KV-T1";
  std::vector<std::uint8_t> record = settings_record::Blank();
  bool recordReadable = true;
  std::atomic<bool> refuseWrites{false};  // WriteSettingsRecord answers false, the record kept
  std::atomic<bool> transferHeif{false};
  std::atomic<int> recordWrites{0};
  std::atomic<int> mainThreadRecordWrites{0};
  std::atomic<int> mainThreadNameReads{0};  // writes of the record, which reaches the camera, on main
  std::atomic<int> priorityWrites{0};
  std::atomic<int> keyMapsSet{0};
  std::atomic<int> conditionResets{0};
  std::atomic<int> raising{0};  // Raise calls begun
  long maskSetting = -1;
  std::atomic<bool> capInfoSupport{false};
  std::atomic<long> wbIconType{0};
  std::atomic<int> conditionPolls{0};
  std::atomic<bool> throwOnNames{false};  // GetDeviceNames fails as a broken camera call would

  void AddDelegate(void* key, ShellEventCallback callback, void* user) override {
    std::lock_guard<std::mutex> g(lock_);
    delegates_.push_back({key, callback, user});
  }
  void RemoveDelegate(void* key) override {
    std::lock_guard<std::mutex> g(lock_);
    delegates_.remove_if([&](const Delegate& d) { return d.key == key; });
  }
  int DelegateCount() {
    std::lock_guard<std::mutex> g(lock_);
    return static_cast<int>(delegates_.size());
  }
  // Calls every delegate on this thread; the largest answer.
  long Raise(long event) {
    ++raising;
    std::vector<Delegate> copy;
    {
      std::lock_guard<std::mutex> g(lock_);
      copy.assign(delegates_.begin(), delegates_.end());
    }
    long answer = 0;
    for (const Delegate& d : copy) answer = std::max(answer, d.callback(nullptr, event, d.user));
    return answer;
  }

  bool IsCameraConnect() override { return connected; }
  bool IsMovieMode() override { return movie; }
  bool GetCameraReleaseStatus(long* status) override {
    *status = releaseStatus;
    return true;
  }
  long GetAppCameraPriorityMode() override { return priority; }
  bool IsPriorityModeIntegrationSupport() override { return integration; }
  bool IsCropModeOn() override { return cropMode; }
  bool IsWenda() override { return wenda; }
  bool IsLiveviewSeanlessSupport() override { return seamless; }
  // What the scripted title services pass on.
  long SetAppCameraPriorityMode(long mode) {
    ++priorityWrites;
    if (priorityResult != 0) return priorityResult;
    priority = mode;
    return 0;
  }
  void GetBufferCapacity(long* waiting, long* total) override {
    *waiting = bufferWaiting;
    *total = bufferTotal;
  }
  long GetOpenExCameraMode() override { return openMode; }
  void SetCmaerakeyMap(DeviceKeyMap&) override { ++keyMapsSet; }
  // Reports "MaskSetting" as maskSetting when it is not negative, and the values set with SetProp.
  void GetDeviceProp(DevicePropMap* map) override {
    auto found = map->find("MaskSetting");
    if (found != map->end() && maskSetting >= 0) {
      found->second.setLogValue(maskSetting);
      found->second.m_lStatus = 0;
    }
    std::lock_guard<std::mutex> g(lock_);
    for (auto& [key, value] : *map) {
      auto prop = props_.find(key);
      if (prop == props_.end()) continue;
      value.setLogValue(prop->second);
      value.m_lStatus = 0;
    }
  }
  // A property the cache reports from now on (or, with no value, no longer).
  void SetProp(const std::string& key, std::optional<long> value) {
    std::lock_guard<std::mutex> g(lock_);
    if (value) props_[key] = *value;
    else props_.erase(key);
  }
  void SetCapValues(const std::string& key, std::vector<long> values) {
    std::lock_guard<std::mutex> g(lock_);
    caps_[key] = std::move(values);
  }
  void PollCameraCondition() override { ++conditionPolls; }
  bool IsUseCameraCapInfoSupport() override { return capInfoSupport; }
  std::vector<long> GetDeviceCapValues(const char* key) override {
    std::lock_guard<std::mutex> g(lock_);
    auto found = caps_.find(key);
    return found == caps_.end() ? std::vector<long>{} : found->second;
  }
  long GetTVWBIconType() override { return wbIconType; }
  void resetCameraCondition() override { ++conditionResets; }
  long SendCallbackMessage(long event) override { return Raise(event); }
  bool GetDeviceNames(std::string& m, std::string& p) override {
    // The names wait for a camera's opening under way: never asked on main.
    if (port::dispatch::MainQueue()->IsCurrent()) ++mainThreadNameReads;
    if (throwOnNames) throw std::runtime_error("device names unreadable");
    if (!connected) return false;
    m = maker;
    p = product;
    return true;
  }
  // The captured image of event 102, for the tests that hand one over (the camera data's header
  // clashes with the menu's, so they count its references themselves).
  std::function<CCameraData*()> addRefCurrentImage;
  std::function<void(CCameraData*)> releaseImage;
  CCameraData* AddRefCurrentImage() override { return addRefCurrentImage ? addRefCurrentImage() : nullptr; }
  void ReleaseImage(CCameraData* image) override {
    if (image && releaseImage) releaseImage(image);
  }
  bool ReadSettingsRecord(std::vector<std::uint8_t>& out) override {
    std::lock_guard<std::mutex> g(lock_);
    if (!recordReadable) return false;
    out = record;
    return true;
  }
  bool WriteSettingsRecord(const std::vector<std::uint8_t>& in) override {
    std::lock_guard<std::mutex> g(lock_);
    ++recordWrites;
    if (port::dispatch::MainQueue()->IsCurrent()) ++mainThreadRecordWrites;
    if (refuseWrites) return false;
    record = in;
    return true;
  }
  bool IsTransferHEIF() override { return transferHeif; }
  std::string StoredSavePath() {
    std::lock_guard<std::mutex> g(lock_);
    return settings_record::StorageSavePath(record);
  }
  std::string StoredBackupPath() {
    std::lock_guard<std::mutex> g(lock_);
    return settings_record::BackupRestorePath(record);
  }

 private:
  struct Delegate {
    void* key;
    ShellEventCallback callback;
    void* user;
  };
  std::mutex lock_;
  std::list<Delegate> delegates_;
  std::map<std::string, long> props_;
  std::map<std::string, std::vector<long>> caps_;
};
