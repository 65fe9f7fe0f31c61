#pragma once
// The camera object over the fake bundle: the variant is chosen by the module path (the folder
// that holds KorvaneLR_Pro.bundle), the test reaches the bundle's script through its own handle
// on the same library, and a counting tether service owns the object.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "camera/kv_camera.h"
#include "fake_bundle/fake_bundle_script.h"
#include "platform/modules.h"

// Counts what the camera object asks of its tether service.
class CountingTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return ++finds, 0; }
  void chkCameraCondition(int scheduled) override {
    ++checks;
    lastScheduled = scheduled;
  }
  void resetCameraCondition() override { ++resets; }
  bool isUseHeifInJpeg() override { return heifInJpeg; }

  std::atomic<int> finds{0}, checks{0}, resets{0}, lastScheduled{-1};
  bool heifInJpeg = false;
};

class FakeCameraTest : public ::testing::Test {
 protected:
  static std::string BundleFolder(const std::string& variant) { return std::string(FAKE_BUNDLE_ROOT) + "/" + variant; }

  // Points the module path at a variant and opens the test's own handle on its library.
  void UseVariant(const std::string& variant = "none") {
    const std::string bundle = BundleFolder(variant) + "/KorvaneLR_Pro.bundle";
    SetModulePath(bundle.c_str());
    library_ = ::dlopen((bundle + "/Contents/MacOS/KorvaneLR_Pro").c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << ::dlerror();
    script_ = reinterpret_cast<FakeBundleScriptFn>(::dlsym(library_, "FakeBundle_Script"))();
    raise_ = reinterpret_cast<FakeBundleRaiseFn>(::dlsym(library_, "FakeBundle_Raise"));
    raiseOnThread_ = reinterpret_cast<FakeBundleRaiseOnThreadFn>(::dlsym(library_, "FakeBundle_RaiseOnThread"));
    closeOnKindChange_ =
        reinterpret_cast<FakeBundleCloseOnKindChangeFn>(::dlsym(library_, "FakeBundle_CloseOnKindChange"));
    joinThreads_ = reinterpret_cast<FakeBundleJoinThreadsFn>(::dlsym(library_, "FakeBundle_JoinThreads"));
    propCount_ = reinterpret_cast<FakeBundlePropCountFn>(::dlsym(library_, "FakeBundle_PropCount"));
  }

  // The whole fake loaded and a camera object constructed over it.
  void StartCamera(bool connected = true) {
    UseVariant();
    ASSERT_TRUE(CKVCamera::LoadSDK());
    script_->connected = connected;
    camera_ = std::make_unique<CKVCamera>(&service_);
  }

  void TearDown() override {
    camera_.reset();
    if (joinThreads_ != nullptr) joinThreads_();
    CKVCamera::ReleaseSDK();
    if (library_ != nullptr) ::dlclose(library_);
  }

  CountingTetherService service_;
  std::unique_ptr<CKVCamera> camera_;
  void* library_ = nullptr;
  FakeBundleScript* script_ = nullptr;
  FakeBundleRaiseFn raise_ = nullptr;
  FakeBundleRaiseOnThreadFn raiseOnThread_ = nullptr;
  FakeBundleCloseOnKindChangeFn closeOnKindChange_ = nullptr;
  FakeBundleJoinThreadsFn joinThreads_ = nullptr;
  FakeBundlePropCountFn propCount_ = nullptr;
};
