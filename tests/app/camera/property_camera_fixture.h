/*
 * Gives each test a fresh CKVCamera whose ways out to the camera all end in scripted objects held
 * by the fixture. The forwarder and the entry points are installed through static members of
 * CKVCamera, so they outlive a camera object and TearDown has to clear them. The entry points are
 * plain functions and find their script through g_scriptedEntries.
 */
#pragma once
// The camera object with no bundle loaded, wired to the scripted camera-services and forwarding
// objects and to scripted entry points, on a virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "camera/kv_camera.h"
#include "port/clock.h"
#include "property_scripted_bundle.h"
#include "zsdk/zsdk_entry_points.h"

// What the scripted entry points answer.
struct ScriptedEntries {
  std::atomic<bool> connected{true};
  std::atomic<bool> network{false};
  // Returned after the record has been filled, so a failing call still hands over its texts.
  std::atomic<int> conditionResult{0};
  std::atomic<int> conditionCalls{0};
};

inline ScriptedEntries* g_scriptedEntries = nullptr;

class QuietTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

class PropertyCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the entry points are installed, as they dereference it without a null check.
    g_scriptedEntries = &entries_;
    camera_ = std::make_unique<CKVCamera>(&service_);
    CKVCamera::m_pZSDKAPI = &forwarder_;
    camera_->m_pCameraServices = &services_;
    CKVCamera::m_pfnIsCameraConnect = &IsCameraConnect;
    CKVCamera::m_pfnGetCameraCondition = &GetCameraCondition;
    CKVCamera::m_pfnGetDeviceInfo = &GetDeviceInfo;
  }

  void TearDown() override {
    // The camera goes first, so its destructor still finds the static pointers in place.
    camera_.reset();
    CKVCamera::m_pZSDKAPI = nullptr;
    CKVCamera::m_pfnIsCameraConnect = nullptr;
    CKVCamera::m_pfnGetCameraCondition = nullptr;
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
    g_scriptedEntries = nullptr;
  }

  // Replaces the schedule by these keys, each due now.
  void Schedule(std::initializer_list<const char*> keys) {
    DeviceKeyMap map;
    for (const char* key : keys) map.insert(key, false, false);
    camera_->SetCmaerakeyMap(map);
  }

  std::vector<std::string> ScheduleNames() {
    std::vector<std::string> names;
    // Names come in schedule order, which the promotion test compares.
    for (const DeviceKeyItem& item : camera_->GetCmaerakeyMap()) names.push_back(item.name);
    return names;
  }

  KVCAMERA_CONDITION Cached() {
    KVCAMERA_CONDITION record;
    camera_->CopyCondition(&record);
    return record;
  }

  static int IsCameraConnect(_KORVANELR_INFO**, char* connected) {
    *connected = g_scriptedEntries->connected ? 1 : 0;
    return 0;
  }
  static int GetCameraCondition(_KORVANELR_INFO**, _CAMERA_CONDITION* out, bool) {
    // Failing calls are counted too.
    ++g_scriptedEntries->conditionCalls;
    std::strcpy(out->cameraName, "Scripted Camera");
    std::strcpy(out->apertureText, "F4");
    return g_scriptedEntries->conditionResult;
  }
  static int GetDeviceInfo(_KORVANELR_INFO**, ZSDK_DeviceInformation* info) {
    std::memset(info, 0, sizeof *info);
    std::strcpy(info->strPTPVersion, g_scriptedEntries->network ? "IP" : "USB");
    return 0;
  }

  port::VirtualClock clock_{std::chrono::milliseconds(1)};
  // Declared after clock_, so it is destroyed before the clock it refers to.
  port::ScopedClock useClock_{clock_};
  ScriptedEntries entries_;
  QuietTetherService service_;
  ScriptedForwarder forwarder_;
  ScriptedServices services_;
  std::unique_ptr<CKVCamera> camera_;
};
