// Capability lists of the camera object over the real chain (bundle, front, module and transports
// in a test application folder, the simulated camera on PTP/IP and on USB): the camera's own lists
// in table order with their texts, the profile's lists when the profile keeps them, the focus range
// read in manual focus, and the settings groups' key sets.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bundle_host.h"
#include "camera/caps_prop_call.h"
#include "camera/kv_camera.h"
#include "camera/value_naming.h"
#include "models/camera_dependent.h"
#include "platform/localized_text.h"
#include "platform/modules.h"

namespace {

const char* const kModel = "Zelko";  // a profile whose camera reports its own lists

class NoTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

struct Opened {
  std::mutex m;
  int opened = 0;
  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<Opened*>(user);
    std::lock_guard<std::mutex> hold(self->m);
    if (event == kEventCameraOpened) ++self->opened;
    return 0;
  }
  int Count() {
    std::lock_guard<std::mutex> hold(m);
    return opened;
  }
};

std::vector<long> Sorted(std::vector<long> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class CapsChain : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    link_ = GetParam();
    SetTextLookup(nullptr);
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = config.name = kModel;
    config.big_object_bytes = 0;
    config.sample_images = 0;
    StartLinks(config);
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(&opened_, Opened::Callback, &opened_);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return opened_.Count() == 1; }, 30));
    ASSERT_TRUE(object_->IsUseCameraCapInfoSupport());
    // What the shown controllers would poll; "AEMode" stays out.
    DeviceKeyMap keys = object_->GetCmaerakeyMap();
    for (const char* key : {"WBMode", "ExposureBias", "Sensitivity", "BatteryDisplayType", "FocusMode", "FocusPos",
                            "ImageFormat"})
      keys.insert(key, false);
    object_->SetCmaerakeyMap(keys);
  }
  void TearDown() override {
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }
  std::unique_ptr<DeviceCapInfo> Caps(const char* key) {
    long error = 0;
    return std::unique_ptr<DeviceCapInfo>(object_->GetCameraCapsInfo(key, &error, 2000, 0));
  }
  // The camera's own list, read straight through the forwarding object.
  std::vector<long> CameraList(long (IKorvaneLR_ZSDKAPI::*cap)(long*, long*)) {
    long count = 0;
    if ((CKVCamera::m_pZSDKAPI->*cap)(&count, nullptr) != 0 || count < 1) return {};
    std::vector<long> values(static_cast<std::size_t>(count));
    if ((CKVCamera::m_pZSDKAPI->*cap)(&count, values.data()) != 0) return {};
    return values;
  }
  long FocusMode() {
    long mode = 0;
    EXPECT_EQ(camera::KlrGetProp(CKVCamera::m_pZSDKAPI, 0x2202, &mode), 0);
    return mode;
  }

  NoTetherService service_;
  Opened opened_;
  std::unique_ptr<CKVCamera> object_;
};

TEST_P(CapsChain, CameraListsComeInTableOrderWithTheirTexts) {
  const struct {
    const char* key;
    long (IKorvaneLR_ZSDKAPI::*cap)(long*, long*);
    CapsNameValue* table;
  } cases[] = {{"WBMode", &IKorvaneLR_ZSDKAPI::KLR_CapWBMode, CapNameValue_WBMode},
               {"ExposureBias", &IKorvaneLR_ZSDKAPI::KLR_CapExposureBias, CapNameValue_ExposureBias},
               {"Sensitivity", &IKorvaneLR_ZSDKAPI::KLR_CapSensitivity, CapNameValue_Sensitivity}};
  for (const auto& c : cases) {
    const std::vector<long> reported = CameraList(c.cap);
    ASSERT_FALSE(reported.empty()) << c.key;
    auto caps = Caps(c.key);
    ASSERT_NE(caps, nullptr) << c.key;
    EXPECT_EQ(Sorted(caps->m_vecValue), Sorted(reported)) << c.key;
    ASSERT_EQ(caps->m_vecValueName.size(), caps->m_vecValue.size());
    long last = -1;
    for (std::size_t i = 0; i < caps->m_vecValue.size(); ++i) {
      const long row = TableIndexOf(c.table, caps->m_vecValue[i]);
      if (row < 0) {
        EXPECT_EQ(caps->m_vecValueName[i], "") << c.key << " " << caps->m_vecValue[i];
        last = 1 << 30;  // values the table lacks come last
        continue;
      }
      EXPECT_GT(row, last) << c.key << ": table order";
      last = row;
      EXPECT_EQ(caps->m_vecValueName[i], c.table[row].nameKey);
    }
  }
}

TEST_P(CapsChain, AKeyOutsideTheScheduleHasNoCapabilities) {
  ASSERT_FALSE(CameraList(&IKorvaneLR_ZSDKAPI::KLR_CapAEMode).empty()) << "the camera has a list";
  long error = -7;
  EXPECT_EQ(object_->GetCameraCapsInfo("AEMode", &error, 2000, 0), nullptr);
  EXPECT_EQ(error, -7);
}

TEST_P(CapsChain, ProfileListsServeWhenTheCameraDoesNotReportThem) {
  {
    KorvaneLRLockGuard hold(object_->m_csDependent);
    object_->m_pDependent->m_Flags1.IsUseCameraCapInfoSupport = 0;
  }
  auto battery = Caps("BatteryDisplayType");
  ASSERT_NE(battery, nullptr);
  long count = 0;
  std::vector<long> profile;
  {
    KorvaneLRLockGuard hold(object_->m_csDependent);
    ASSERT_EQ(object_->m_pDependent->GetCameraCapsInfo("BatteryDisplayType", nullptr, &count, nullptr), 0);
    profile.resize(static_cast<std::size_t>(count));
    ASSERT_EQ(object_->m_pDependent->GetCameraCapsInfo("BatteryDisplayType", nullptr, &count, profile.data()), 0);
  }
  EXPECT_EQ(battery->m_vecValue, profile);
  EXPECT_EQ(battery->m_vecValueName.size(), profile.size());
  EXPECT_EQ(Caps("ImageFormat"), nullptr) << "a list only the camera reports";
  auto focus = Caps("FocusMode");
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->m_vecValue, (std::vector<long>{0x8001, 0x8002, 1})) << "the fixed focus-mode list";
}

// The simulated camera stays in manual focus here; the switch to manual and back is covered over the
// scripted bundle objects.
TEST_P(CapsChain, TheFocusRangeReadLeavesTheFocusModeAsItWas) {
  const long before = FocusMode();
  auto caps = Caps("FocusPos");
  EXPECT_EQ(FocusMode(), before);
  if (caps) {
    EXPECT_EQ(caps->m_nForm, 2u);
    EXPECT_EQ(caps->m_lRange[0], 64);
  }
}

TEST_P(CapsChain, TheGroupFillersGiveEmptyMapsTheirKeySets) {
  const struct {
    void (CKVCamera::*fill)(DeviceCapMap*);
    std::size_t keys;
  } cases[] = {{&CKVCamera::GetImageQualitySettingsCaps, 25}, {&CKVCamera::GetFocusSettingCaps, 9},
               {&CKVCamera::GetShootingSettingsCaps, 6},      {&CKVCamera::GetSetUpCaps, 7},
               {&CKVCamera::GetBatteryCaps, 1}};
  for (const auto& c : cases) {
    DeviceCapMap map;
    (object_.get()->*c.fill)(&map);
    EXPECT_EQ(map.size(), c.keys);
  }
  DeviceCapMap battery;
  object_->GetBatteryCaps(&battery);
  EXPECT_NE(battery["BatteryDisplayType"], nullptr) << "read from the profile";
}

TEST_P(CapsChain, ACacheRebuildFillsTheCache) {
  object_->GetCameraCaps(kRunningNone, 0);
  KorvaneLRLockGuard hold(object_->m_csCapsCache);
  EXPECT_GE(object_->m_CapsCache.size(), 45u);
  ASSERT_NE(object_->m_CapsCache["WBMode"], nullptr);
  EXPECT_EQ(object_->m_CapsCache["TransparentFrameInfo"], nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CapsChain, ::testing::Values(Link::Usb, Link::Network));

}  // namespace
