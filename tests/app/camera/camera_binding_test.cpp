// Loading the bundle, constructing, initialising and ending the camera object, over the fake bundle.
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "fake_camera_fixture.h"

namespace {

using CameraBinding = FakeCameraTest;

TEST_F(CameraBinding, LoadingTwiceLoadsOnce) {
  UseVariant();
  ASSERT_TRUE(CKVCamera::LoadSDK());
  HMODULE first = CKVCamera::m_hDLL;
  ASSERT_TRUE(CKVCamera::LoadSDK());
  EXPECT_EQ(CKVCamera::m_hDLL, first);
  EXPECT_EQ(script_->Count(kFakeSetModulePath), 1);
  CKVCamera::ReleaseSDK();
  EXPECT_EQ(CKVCamera::m_hDLL, nullptr);
  EXPECT_EQ(CKVCamera::m_pfnInit, nullptr);
}

TEST_F(CameraBinding, ABundleWithoutAnyOneNameIsRefused) {
  const char* names[] = {"SetModulePath", "ReceiveNotification", "Init",          "Exit",
                         "ReadImage",     "GetCameraCondition",  "Shoot",         "IsCameraConnect",
                         "GetDeviceInfo", "GetLiveviewData",     "CreateIF",      "CameraDisconnect"};
  for (const char* name : names) {
    SetModulePath((BundleFolder(name) + "/KorvaneLR_Pro.bundle").c_str());
    EXPECT_FALSE(CKVCamera::LoadSDK()) << name;
    EXPECT_EQ(CKVCamera::m_hDLL, nullptr) << name;
    EXPECT_EQ(CKVCamera::m_pfnCreateIF, nullptr) << name;
    EXPECT_EQ(CKVCamera::m_pfnSetModulePath, nullptr) << name;
  }
  SetModulePath("/nonexistent-folder/KorvaneLR_Pro.bundle");
  EXPECT_FALSE(CKVCamera::LoadSDK());
}

TEST_F(CameraBinding, AModulePathThatFillsTheBufferIsRefused) {
  UseVariant();
  const std::string deep = BundleFolder("none") + "/" + std::string(260, 'd') + "/KorvaneLR_Pro.bundle";
  SetModulePath(deep.c_str());
  EXPECT_FALSE(CKVCamera::LoadSDK());
  EXPECT_EQ(CKVCamera::m_hDLL, nullptr);
}

// Without a loaded bundle nothing is called through a null entry: every answer is "no camera".
TEST_F(CameraBinding, WithoutTheBundleEveryCallAnswersNoCamera) {
  CountingTetherService service;
  CKVCamera camera(&service);
  EXPECT_EQ(camera.m_bInitialized, 0);
  EXPECT_EQ(CKVCamera::GetInstance(), &camera);
  EXPECT_EQ(camera.m_pCameraServices, nullptr);
  EXPECT_EQ(camera.Init(), -1);
  IKorvaneLR_OBJ* object = reinterpret_cast<IKorvaneLR_OBJ*>(1);
  EXPECT_EQ(CKVCamera::CreateIF(kObjectSettings, &object), -1);
  EXPECT_EQ(object, nullptr);
  EXPECT_FALSE(camera.IsCameraConnect());
  EXPECT_FALSE(camera.IsWifiConnected());
  EXPECT_FALSE(camera.IsSaveRestoreSupport());
  EXPECT_EQ(camera.GetTVWBIconType(), 1);
  EXPECT_EQ(camera.GetDeviceInfo(nullptr), -4);
  EXPECT_EQ(camera.ReceiveNotification(true), -4);
  EXPECT_FALSE(camera.CameraDisconnect());
  EXPECT_EQ(camera.GetLiveviewData(), -1);
  EXPECT_EQ(camera.IsNewImage(), -1);
  CCameraData* image = new CCameraData;
  EXPECT_EQ(camera.ReadImage(image, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(camera.ReadPreview(image), -1);
  image->Release();
  long size = 10;
  EXPECT_EQ(camera.ReadLiveViewImage(nullptr, &size), -1);
  EXPECT_FALSE(camera.IsShootCancelSupport(false));
  for (long interval : camera.m_IntervalWifi) EXPECT_EQ(interval, -1);
  EXPECT_EQ(camera.Exit(), 0);
  EXPECT_EQ(CKVCamera::GetInstance(), nullptr);
}

TEST_F(CameraBinding, ConstructionBindsTheThreeObjectsAndTheIntervals) {
  UseVariant();
  ASSERT_TRUE(CKVCamera::LoadSDK());
  script_->intervalSession = 700;
  const long seven[7] = {10, 20, 30, 40, 50, 60, 70};
  std::memcpy(script_->intervals, seven, sizeof seven);
  // Event 104 arrives inside construction: every default is already in place.
  static std::atomic<int> checked{0};
  script_->onSettingsRead = [](void* user) {
    auto* camera = static_cast<CKVCamera*>(user);
    EXPECT_EQ(CKVCamera::GetInstance(), camera);
    EXPECT_EQ(camera->m_bExiting, 0);
    EXPECT_NE(camera->m_pCameraServices, nullptr);
    EXPECT_EQ(camera->m_lUserDriveMode, -1);
    EXPECT_EQ(camera->m_Condition.HardSwitchStatus, -1);
    EXPECT_EQ(camera->m_Condition.base.apertureResult, -1);
    ++checked;
  };
  camera_ = std::make_unique<CKVCamera>(&service_);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(camera_->m_bInitialized, 1);
  EXPECT_NE(CKVCamera::m_pZSDKAPI, nullptr);
  EXPECT_EQ(script_->Count(kFakeCreateForwarding), 1);
  EXPECT_EQ(script_->Count(kFakeCreateServices), 1);
  EXPECT_EQ(script_->Count(kFakeCreateSettings), 1);
  EXPECT_EQ(script_->lastStartingMode, 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(camera_->m_IntervalWifi[i], seven[i]);
  EXPECT_EQ(script_->lastIntervalSession, 700);

  // Without a readable settings record every interval is -1, and so is the session interval.
  script_->readPropertyResult = -1;
  camera_->ReadPropertySetting();
  for (long interval : camera_->m_IntervalWifi) EXPECT_EQ(interval, -1);
  EXPECT_EQ(script_->lastIntervalSession, -1);
}

TEST_F(CameraBinding, AFailedInitStillCreatesServicesAndSettings) {
  UseVariant();
  ASSERT_TRUE(CKVCamera::LoadSDK());
  script_->initResult = -1;
  camera_ = std::make_unique<CKVCamera>(&service_);
  EXPECT_EQ(camera_->m_bInitialized, 0);
  EXPECT_EQ(CKVCamera::m_pZSDKAPI, nullptr);
  EXPECT_NE(camera_->m_pCameraServices, nullptr);
  EXPECT_NE(camera_->m_pPropertyIF, nullptr);
  // The forwarding object is missing: the paths that need it answer as without a camera.
  script_->connected = true;
  EXPECT_FALSE(camera_->IsShootCancelSupport(false));
  CCameraData* image = new CCameraData;
  EXPECT_EQ(camera_->ReadPreview(image), -1);
  image->Release();
}

TEST_F(CameraBinding, ASecondInitRefusesTheBundleButReplacesTheObjects) {
  StartCamera();
  EXPECT_EQ(camera_->Init(), -1);
  EXPECT_EQ(script_->Count(kFakeInit), 1);
  EXPECT_EQ(script_->Count(kFakeCreateServices), 2);
  EXPECT_EQ(script_->Count(kFakeCreateSettings), 2);
  EXPECT_EQ(script_->Count(kFakeReleaseServices), 1);
  EXPECT_EQ(script_->Count(kFakeReleaseSettings), 1);
}

TEST_F(CameraBinding, ExitEndsEventsAndTheInstance) {
  StartCamera();
  static std::atomic<int> heard{0};
  camera_->AddDelegate(this, [](char**, long, void*) -> long { return ++heard, 0; }, nullptr);
  raise_(kEventConditionChanged);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(camera_->Exit(), 0);
  EXPECT_EQ(CKVCamera::GetInstance(), nullptr);
  EXPECT_EQ(CKVCamera::m_hKorvaneLR, nullptr);
  EXPECT_EQ(CKVCamera::m_pZSDKAPI, nullptr);
  EXPECT_EQ(script_->Count(kFakeReleaseForwarding), 1);
  EXPECT_EQ(script_->Count(kFakeReleaseServices), 1);
  camera_->ZSDKCallback(nullptr, kEventConditionChanged, camera_.get());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(camera_->Exit(), 0);  // the destructor's second Exit finds nothing to do
  EXPECT_EQ(script_->Count(kFakeExit), 1);
}

// The bundle's thread is still inside a camera event when Exit begins, and the event's delegate then
// calls the camera: Exit may hold no lock that call takes while the bundle joins that thread, or the
// join runs out (the fake's bound stands for the bundle's 60 s) with the thread still running.
TEST_F(CameraBinding, ExitLetsTheBundlesThreadFinishAnEventThatCallsTheCamera) {
  const struct {
    const char* name;
    long event;
    std::function<void(CKVCamera&)> call;
  } cases[] = {
      {"promote keys", kEventCameraOpened, [](CKVCamera& c) { c.PromoteKeys({"AEMode"}); }},
      {"reset a key's wait", kEventCameraOpened, [](CKVCamera& c) { c.ResetExecWaitCount(DeviceKeyItem("AEMode")); }},
      {"replace the schedule", kEventCameraClosed,
       [](CKVCamera& c) {
         DeviceKeyMap keys;
         keys.insert("AEMode", false);
         c.SetCmaerakeyMap(keys);
       }},
      {"start live view", kEventCameraOpened, [](CKVCamera& c) { c.StartLiveView(0, 0, kRunningNone); }},
      {"write a property", kEventCameraClosed,
       [](CKVCamera& c) {
         DevicePropMap map;
         map["AEMode"] = 1L;
         c.SetDeviceProp(&map, 0, 0, false);
       }},
  };
  UseVariant();
  ASSERT_TRUE(CKVCamera::LoadSDK());
  script_->connected = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    struct InEvent {
      long event = 0;
      const std::function<void(CKVCamera&)>* call = nullptr;
      CKVCamera* camera = nullptr;
      FakeBundleScript* script = nullptr;
      int exitsBefore = 0;
      std::promise<void> entered;
      std::atomic<bool> sawExit{false}, done{false};
    } in;
    in.event = c.event;
    in.call = &c.call;
    in.script = script_;
    in.exitsBefore = script_->Count(kFakeExit);
    camera_ = std::make_unique<CKVCamera>(&service_);
    in.camera = camera_.get();
    camera_->AddDelegate(&in, [](char**, long event, void* user) -> long {
      auto* self = static_cast<InEvent*>(user);
      if (event != self->event) return 0;
      self->entered.set_value();
      self->sawExit = self->script->WaitForCount(kFakeExit, self->exitsBefore + 1);
      (*self->call)(*self->camera);
      self->done = true;
      return 0;
    }, &in);
    raiseOnThread_(c.event);
    ASSERT_EQ(in.entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    script_->exitThreadWaitMs = 10000;
    EXPECT_EQ(camera_->Exit(), 0);
    EXPECT_EQ(CKVCamera::m_hKorvaneLR, nullptr);  // the bundle's thread ended within its bound
    EXPECT_TRUE(in.sawExit);
    EXPECT_TRUE(in.done);
    camera_.reset();
  }
}

// The bundle's thread reads the interface objects in its callbacks until the bundle's Exit has
// joined it: they are given back only after that, and meanwhile read as the objects, never freed.
TEST_F(CameraBinding, ExitGivesTheInterfaceObjectsBackOnlyAfterTheBundlesThreadEnded) {
  StartCamera();
  struct InEvent {
    CKVCamera* camera = nullptr;
    FakeBundleScript* script = nullptr;
    std::promise<void> entered;
    bool objectsSeenDuringExit = false;
  } in;
  in.camera = camera_.get();
  in.script = script_;
  camera_->AddDelegate(&in, [](char**, long event, void* user) -> long {
    auto* self = static_cast<InEvent*>(user);
    if (event != kEventConditionChanged) return 0;
    self->entered.set_value();
    // Reads racing Exit's start, as the connection thread's would.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (self->script->Count(kFakeExit) == 0 && std::chrono::steady_clock::now() < bound) self->camera->IsWifiConnected();
    self->objectsSeenDuringExit = CKVCamera::m_pZSDKAPI != nullptr && self->camera->m_pCameraServices != nullptr &&
                                  self->camera->m_pPropertyIF != nullptr;
    return 0;
  }, &in);
  raiseOnThread_(kEventConditionChanged);
  ASSERT_EQ(in.entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  camera_->Exit();
  EXPECT_TRUE(in.objectsSeenDuringExit);
  EXPECT_EQ(CKVCamera::m_pZSDKAPI, nullptr);
  EXPECT_EQ(camera_->m_pCameraServices, nullptr);
  EXPECT_EQ(camera_->m_pPropertyIF, nullptr);
  EXPECT_EQ(script_->Count(kFakeReleaseServices), 1);
}

// A camera already attached is reported by the bundle's thread while Init still runs: the opening
// waits for Init, so the camera-services object it needs is there.
TEST_F(CameraBinding, ACameraOpenedDuringInitIsBoundOnceInitIsDone) {
  UseVariant();
  ASSERT_TRUE(CKVCamera::LoadSDK());
  script_->SetModel("Fallo", "1.00");
  script_->openDuringInit = true;
  camera_ = std::make_unique<CKVCamera>(&service_);
  for (int i = 0; i < 500 && script_->Count(kFakeOpenedDuringInit) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(script_->Count(kFakeOpenedDuringInit), 1);
  EXPECT_EQ(script_->Count(kFakeSetCommonModel), 1);
  EXPECT_EQ(camera_->IsCommonCamera(), 1);
}

// A bundle whose Exit did not end its thread keeps its record and stays loaded.
TEST_F(CameraBinding, AFailedBundleExitLeavesTheBundleLoaded) {
  StartCamera();
  script_->exitResult = kKLRBusy;
  camera_->Exit();
  EXPECT_NE(CKVCamera::m_hKorvaneLR, nullptr);
  EXPECT_EQ(CKVCamera::GetInstance(), nullptr);
  raise_(kEventCameraOpened);  // the thread may still call back: nothing is done
  EXPECT_EQ(script_->Count(kFakeGetDeviceInfoEx), 0);
  camera_.reset();
  CKVCamera::ReleaseSDK();
  EXPECT_NE(CKVCamera::m_hDLL, nullptr);
  // The thread ends after all: the record goes, and with it the reason to keep the bundle.
  script_->exitResult = 0;
  ASSERT_EQ(CKVCamera::m_pfnExit(&CKVCamera::m_hKorvaneLR), 0);
  CKVCamera::ReleaseSDK();
  EXPECT_EQ(CKVCamera::m_hDLL, nullptr);
}

}  // namespace
