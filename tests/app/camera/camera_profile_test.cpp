// Binding the connected camera to its model profile and the feature queries, over the fake bundle.
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "fake_camera_fixture.h"
#include "models/camera_dependent.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"

namespace {

class CameraProfile : public FakeCameraTest {
 protected:
  void Open(const char* model, const char* firmware = "1.00") {
    script_->SetModel(model, firmware);
    script_->connected = true;
    raise_(kEventCameraOpened);
  }
  void SetApiList(std::initializer_list<long> codes) {
    script_->apiCount = static_cast<long>(codes.size());
    long i = 0;
    for (long code : codes) script_->apiCodes[i++] = code;
  }
};

TEST_F(CameraProfile, TheProfileExistsBeforeADelegateHearsTheOpening) {
  StartCamera(false);
  struct Seen {
    CKVCamera* camera;
    bool profile = false;
    bool valid = false;
    long firmware = 0;
  } seen{camera_.get()};
  camera_->AddDelegate(&seen, [](char**, long event, void* user) -> long {
    auto* s = static_cast<Seen*>(user);
    if (event == kEventCameraOpened) {
      s->profile = s->camera->m_pDependent != nullptr;
      s->valid = s->camera->IsValidByCameraFunctionSupport();
      s->firmware = s->camera->GetFirmVersionHundredths();
    }
    return 0;
  }, &seen);
  Open("Yarro", "2.10");
  EXPECT_TRUE(seen.profile);
  EXPECT_TRUE(seen.valid);
  EXPECT_EQ(seen.firmware, 210);
}

// What the camera's list of available functions does to the flags it decides.
TEST_F(CameraProfile, TheFunctionListSetsFlagsAndItsFailuresFallBackToTheDefaults) {
  const struct {
    const char* name;
    long countResult, listResult;
    std::initializer_list<long> codes;
    bool saveRestore, shadowing, defaultsAsked;
  } cases[] = {
      {"listed", 0, 0, {0x1375, 0x4280}, true, false, false},
      {"empty list", 0, 0, {}, false, false, false},
      {"count unreadable", -1, 0, {0x1375}, true, true, true},
      {"list unreadable after its count", 0, -1, {0x1375}, true, true, true},
  };
  StartCamera(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script_->apiCountResult = c.countResult;
    script_->apiListResult = c.listResult;
    SetApiList(c.codes);
    Open("Yarro");
    EXPECT_EQ(camera_->IsSaveRestoreSupport(), c.saveRestore);
    EXPECT_EQ(camera_->IsShadowing(), c.shadowing);
    if (!c.defaultsAsked && c.codes.size() > 0) {
      EXPECT_TRUE(camera_->IsAPISupport(0x1375));
      EXPECT_FALSE(camera_->IsAPISupport(0x2154));
    }
    raise_(kEventCameraClosed);
  }
}

TEST_F(CameraProfile, ASecondOpeningKeepsTheProfileAndRereadsTheList) {
  StartCamera(false);
  SetApiList({0x1375});
  Open("Yarro");
  CKVCameraDependent* first = camera_->m_pDependent;
  SetApiList({0x2154});
  Open("Yarro");
  EXPECT_EQ(camera_->m_pDependent, first);
  EXPECT_EQ(script_->Count(kFakeGetDeviceInfoEx), 4);
  EXPECT_EQ(camera_->m_AvailableAPI, std::vector<long>{0x2154});
  EXPECT_TRUE(camera_->IsShadowing());
}

TEST_F(CameraProfile, TheProfileLastsThroughTheClosingBroadcastOnly) {
  StartCamera(false);
  Open("Fallo");
  EXPECT_EQ(camera_->IsCommonCamera(), 1);
  struct Seen {
    CKVCamera* camera;
    bool during = false;
  } seen{camera_.get()};
  camera_->AddDelegate(&seen, [](char**, long event, void* user) -> long {
    auto* s = static_cast<Seen*>(user);
    if (event == kEventCameraClosed) s->during = s->camera->IsSaveRestoreSupport() && s->camera->IsCommonCamera();
    return 0;
  }, &seen);
  camera_->m_lFocusModeReplaced = 0x8001;
  camera_->m_lUserDriveMode = 3;
  raise_(kEventCameraClosed);
  EXPECT_TRUE(seen.during);
  EXPECT_EQ(camera_->m_pDependent, nullptr);
  EXPECT_EQ(camera_->m_lFocusModeReplaced, 1);
  EXPECT_EQ(camera_->m_lUserDriveMode, -1);
  EXPECT_FALSE(camera_->IsSaveRestoreSupport());
  EXPECT_FALSE(camera_->IsPriorityModeIntegrationSupport());
  EXPECT_EQ(camera_->IsCommonCamera(), 0);
  EXPECT_EQ(camera_->GetTVWBIconType(), 1);
  EXPECT_FALSE(camera_->IsModeDialSupportForCommonCamera());
}

// The bundle's thread closes the camera on a connection-kind change holding its open lock, and the
// closing deletes the profile under the profile lock; a profile read that held the profile lock
// while it asked the bundle whether a camera is connected would take the two the other way round.
TEST_F(CameraProfile, AProfileReadAndAClosingUnderTheBundlesOpenLockTakeOneOrder) {
  StartCamera(false);
  Open("Yarro");
  ASSERT_NE(camera_->m_pDependent, nullptr);
  script_->closeRaceArmed = true;
  closeOnKindChange_();
  std::unique_ptr<CapsNameValue[]> points(camera_->GetCapsNumberFocusPoint());
  ASSERT_TRUE(script_->WaitForCount(kFakeClosedOnKindChange, 1));
  script_->closeRaceArmed = false;
  EXPECT_EQ(script_->Count(kFakeOpenLockTimedOut), 0);
  EXPECT_EQ(camera_->m_pDependent, nullptr);
}

// The opening forgets the remembered custom zone sizes on the bundle's thread while a live-view
// check reads them on another: both under the user-AF lock (a fault here shows under TSan).
TEST_F(CameraProfile, TheOpeningForgetsTheCustomZoneSizesUnderTheirLock) {
  StartCamera(false);
  script_->SetModel("Yarro", "1.00");
  script_->connected = true;
  {
    KorvaneLRLockGuard hold(camera_->m_csUserAF);
    for (long& v : camera_->m_UserFocusAreaCustom.value) v = 7;
  }
  std::atomic<bool> heard{false};
  camera_->AddDelegate(&heard, [](char**, long, void* user) -> long {
    static_cast<std::atomic<bool>*>(user)->store(true);
    return 0;
  }, &heard);
  raiseOnThread_(kEventCameraOpened);
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  long width = 0, height = 0;
  while (!heard && std::chrono::steady_clock::now() < bound) camera_->GetUserFocusAreaCustom(30, &width, &height);
  joinThreads_();
  KorvaneLRLockGuard hold(camera_->m_csUserAF);
  for (long v : camera_->m_UserFocusAreaCustom.value) EXPECT_EQ(v, 0);
}

TEST_F(CameraProfile, ACommonModelIsCheckedForItsModeDialAndHeldButtonsAreLetGo) {
  StartCamera(false);
  script_->releaseStatus = 0x8200;  // half press and AF lock still held
  script_->priorityMode = 2;        // left in computer priority: the opening gives it back
  Open("Fallo");
  EXPECT_EQ(script_->priorityMode, 1);
  EXPECT_EQ(script_->Count(kFakeSetCommonModel), 1);
  EXPECT_TRUE(camera_->IsModeDialSupportForCommonCamera());
  EXPECT_EQ(script_->Count(kFakeAppRelease), 3);
  EXPECT_EQ(camera_->GetTVWBIconType(), 2);
  raise_(kEventCameraClosed);

  script_->getModeResult = -1;
  script_->errorApi = 0x1300;
  script_->errorCode = 0x2003;
  const int errorsAsked = script_->Count(kFakeGetErrorNumber);
  Open("Fallo");
  EXPECT_FALSE(camera_->IsModeDialSupportForCommonCamera());
  EXPECT_GE(script_->Count(kFakeGetErrorNumber), errorsAsked + 1);
}

TEST_F(CameraProfile, TheFourModelChecksMatchOnlyTheirOwnName) {
  const unsigned char* entries[] = {PRODUCT_ID_015, PRODUCT_ID_014, PRODUCT_ID_010, PRODUCT_ID_004};
  const std::uint32_t sizes[] = {PRODUCT_ID_015_SIZE, PRODUCT_ID_014_SIZE, PRODUCT_ID_010_SIZE, PRODUCT_ID_004_SIZE};
  StartCamera();
  for (int i = 0; i < 4; ++i) {
    const std::string name = DecodeProductName(entries[i], sizes[i]);
    ASSERT_FALSE(name.empty());
    script_->SetModel(name.c_str(), "1.00");
    const bool answers[] = {camera_->IsDrisk(), camera_->IsPelun(), camera_->IsVorel(), camera_->IsWenda()};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(answers[j], i == j) << name << " check " << j;
    EXPECT_EQ(camera_->IsNumberFocusPointSupport(), i != 0) << name;
  }
  script_->deviceInfoResult = -4;
  EXPECT_FALSE(camera_->IsWenda());
  EXPECT_TRUE(camera_->IsNumberFocusPointSupport());
}

TEST_F(CameraProfile, FirmwareVersionsAreWholeHundredths) {
  const struct {
    const char* text;
    long hundredths;
  } cases[] = {{"3.10", 310}, {"3.1", 310}, {"3.11", 311}, {"1.05", 105}, {"12", 1200}, {"", 0}, {"v2", 0}};
  StartCamera();
  for (const auto& c : cases) {
    script_->SetModel("Yarro", c.text);
    EXPECT_EQ(camera_->GetFirmVersionHundredths(), c.hundredths) << c.text;
  }
  script_->SetModel("Yarro", "3.10");
  EXPECT_FLOAT_EQ(camera_->GetFirmVersion(), 3.1f);
}

TEST_F(CameraProfile, HardSwitchesComeFromTheProfileTable) {
  StartCamera(false);
  Open("Elvar");
  EXPECT_TRUE(camera_->IsTargetHardSwitch("ISO"));
  EXPECT_FALSE(camera_->IsTargetHardSwitch("NOPE"));
  raise_(kEventCameraClosed);
  Open("Yarro");
  EXPECT_FALSE(camera_->IsTargetHardSwitch("ISO"));
}

TEST_F(CameraProfile, WithoutACameraQueriesFallBack) {
  StartCamera(false);
  Open("Fallo");
  script_->connected = false;
  EXPECT_FALSE(camera_->IsSaveRestoreSupport());
  EXPECT_FALSE(camera_->IsValidByCameraFunctionSupport());
  EXPECT_EQ(camera_->CheckBatteryInfoArgument(), 1);
  EXPECT_EQ(camera_->GetPerformanceStringType(), 1);
  EXPECT_TRUE(camera_->IsAPISupport(0x1375));
  EXPECT_FALSE(camera_->IsMovieMode());
}

TEST_F(CameraProfile, ShotCancellingFromTheReleaseList) {
  const struct {
    long result;
    std::initializer_list<long> modes;
    bool cancel;
  } cases[] = {{0, {3, 15}, true}, {0, {3, 12}, false}, {-1, {3, 15}, false}, {0, {}, false}};
  StartCamera();
  for (const auto& c : cases) {
    script_->capReleaseResult = c.result;
    script_->releaseCount = static_cast<long>(c.modes.size());
    long i = 0;
    for (long mode : c.modes) script_->releaseModes[i++] = mode;
    EXPECT_EQ(camera_->IsShootCancelSupport(false), c.cancel);
  }
  // From the capability cache.
  EXPECT_FALSE(camera_->IsShootCancelSupport(true));
  camera_->m_CapsCache["CapRelease"] = new DeviceCapInfo;
  camera_->m_CapsCache["CapRelease"]->m_vecValue = {1, 15};
  EXPECT_TRUE(camera_->IsShootCancelSupport(true));
}

TEST_F(CameraProfile, TheServiceAnswersMovieModeAndHeif) {
  StartCamera();
  EXPECT_FALSE(camera_->IsMovieMode());
  service_.m_bMovieMode = 1;
  EXPECT_TRUE(camera_->IsMovieMode());
  service_.m_bMovieMode = 0;
  camera_->m_bDisableUIForCaps = 1;
  EXPECT_TRUE(camera_->IsMovieMode());
  EXPECT_FALSE(camera_->IsTransferHEIF());
  service_.m_bTransferHEIF = 1;
  service_.heifInJpeg = true;
  EXPECT_TRUE(camera_->IsTransferHEIF());
  EXPECT_TRUE(camera_->IsUseHeifInJpeg());
  camera_->chkCameraCondition();
  camera_->resetCameraCondition();
  EXPECT_EQ(service_.checks, 1);
  EXPECT_EQ(service_.lastScheduled, 0);
  EXPECT_EQ(service_.resets, 1);
}

}  // namespace
