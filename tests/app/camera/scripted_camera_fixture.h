#pragma once
// The camera object over the scripted camera-services and forwarding objects, on a virtual clock,
// with a model profile whose flags the test sets and a connected camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "camera/kv_camera.h"
#include "models/camera_dependent.h"
#include "port/clock.h"
#include "scripted_bundle.h"

namespace scripted {

// A profile with no flags of its own; the test sets them.
class TestProfile final : public CKVCameraDependent {
 public:
  void SetCameraSupportFunctionDefault() override {}
  long GetAFSettingsDefaultAngle() override { return defaultAngle; }
  // A model-table entry of the test's own.
  void Put(const std::string& key, KVCapsRecords records) { Store(key, std::move(records)); }
  long defaultAngle = 1;
};

// Answers findAndProcessNewImages with `saved` after `polls` calls that found nothing.
class ImageService final : public ITetherService {
 public:
  int findAndProcessNewImages() override { return ++finds > polls ? saved : 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
  std::atomic<int> finds{0};
  int polls = 2;
  int saved = 1;
};

// Raised events, in order.
inline std::vector<long>& Events() {
  static std::vector<long> events;
  return events;
}

class ScriptedCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CKVCamera::m_pfnIsCameraConnect = [](_KORVANELR_INFO**, char* connected) {
      *connected = 1;
      return 0;
    };
    // The bundle's condition read: an exposure block with its texts, so condition passes go on.
    CKVCamera::m_pfnGetCameraCondition = [](_KORVANELR_INFO**, _CAMERA_CONDITION* out, bool) {
      std::memset(out, 0, sizeof *out);
      std::strcpy(out->apertureText, "F2.8");
      return 0;
    };
    camera_ = std::make_unique<CKVCamera>(&service_);
    camera_->m_pCameraServices = &services_;
    CKVCamera::m_pZSDKAPI = &forwarder_;
    profile_ = new TestProfile;
    camera_->m_pDependent = profile_;
    camera_->m_bOpenedCameraBound = true;  // as the opened event leaves a camera with a profile
    Events().clear();
    camera_->AddDelegate(this, [](char**, long event, void*) -> long {
      Events().push_back(event);
      return 0;
    }, nullptr);
  }
  void TearDown() override {
    camera_.reset();
    CKVCamera::m_pZSDKAPI = nullptr;
    CKVCamera::m_pfnIsCameraConnect = nullptr;
    CKVCamera::m_pfnShoot = nullptr;
    CKVCamera::m_pfnGetCameraCondition = nullptr;
  }
  // Flags of the profile.
  KVSupportFlags1& Flags1() { return profile_->m_Flags1; }
  KVSupportFlags2& Flags2() { return profile_->m_Flags2; }
  // Whether the logged calls hold each wanted prefix, in that order (other calls between).
  ::testing::AssertionResult LoggedInOrder(const std::vector<std::string>& wanted) {
    const std::vector<std::string> calls = cam_.log.Texts();
    auto at = calls.begin();
    for (const std::string& w : wanted) {
      at = std::find_if(at, calls.end(), [&](const std::string& c) { return c.compare(0, w.size(), w) == 0; });
      if (at == calls.end()) {
        std::string all;
        for (const std::string& c : calls) all += "\n  " + c;
        return ::testing::AssertionFailure() << "missing \"" << w << "\" in order; calls:" << all;
      }
      ++at;
    }
    return ::testing::AssertionSuccess();
  }

  port::VirtualClock clock_{std::chrono::milliseconds(1)};
  port::ScopedClock scoped_{clock_};
  Camera cam_;
  Services services_{cam_};
  Forwarder forwarder_{cam_};
  ImageService service_;
  TestProfile* profile_ = nullptr;  // owned by the camera object
  std::unique_ptr<CKVCamera> camera_;
};

}  // namespace scripted
