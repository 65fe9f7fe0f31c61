// Properties over the real chain (camera object, bundle, front, module and transports in a test
// application folder; the simulated camera on PTP/IP and on USB) with bulk getting on: the list
// registered on opening, scheduled passes, maps read and written by name.
#include <cstring>
#include <mutex>

#include "bundle_host.h"
#include "camera/bulk_getting_properties.h"
#include "camera/caps_name_value.h"
#include "camera/kv_camera.h"
#include "camera/value_naming.h"
#include "platform/modules.h"
#include "sim/tether/tether_camera.h"

namespace {

const char* const kModel = "Zelko";  // a profile that takes its flags from the camera's function list

class NoTetherService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

std::atomic<int> g_opened{0};

long OnEvent(char**, long event, void*) {
  if (event == kEventCameraOpened) ++g_opened;
  return 0;
}

class PropertyChain : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    link_ = GetParam();
    g_opened = 0;
    sim::CameraConfig config = sim::tether::TetherCameraConfig(kModel);
    config.big_object_bytes = 0;
    config.sample_images = 0;
    StartLinks(config);
    settings_ = sim::settings::InstallSettingsBehaviours(*camera_);
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(this, OnEvent, nullptr);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([] { return g_opened == 1; }, 30));
  }

  void TearDown() override {
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }

  void Schedule(std::initializer_list<const char*> keys) {
    DeviceKeyMap map;
    for (const char* key : keys) map.insert(key, false, false);
    object_->SetCmaerakeyMap(map);
  }

  int64_t SimInt(uint16_t code) {
    return camera_->with_state([&](sim::CameraState& state) {
      const sim::PropertyModel* p = state.properties.find(code);
      return p && std::holds_alternative<int64_t>(p->current) ? std::get<int64_t>(p->current) : int64_t{-1};
    });
  }
  void SetSim(uint16_t code, sim::PropValue value) {
    camera_->with_state([&](sim::CameraState& state) {
      if (sim::PropertyModel* p = state.properties.find(code)) p->current = std::move(value);
      return 0;
    });
  }

  NoTetherService service_;
  sim::settings::SettingsBehaviours settings_;
  std::unique_ptr<CKVCamera> object_;
};

TEST_P(PropertyChain, OpeningRegistersTheBulkListAndAPassFillsTheRecordFromIt) {
  ASSERT_TRUE(object_->m_pCameraServices->GetBulkGettingProperties());
  const std::vector<uint16_t> selected = behaviours_->selection();
  EXPECT_FALSE(selected.empty());
  for (uint16_t code : {0x500E, 0x500F, 0xD033, 0xD036, 0xD00B, 0xD00C})
    EXPECT_NE(std::find(selected.begin(), selected.end(), code), selected.end()) << std::hex << code;

  Schedule({"AEMode", "Sensitivity", "MediaStatus"});
  SetSim(0x5003, std::string("6240x4160"));  // an image-size text the SDK has no value for
  KVCAMERA_CONDITION record;
  ASSERT_EQ(object_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(record.AEModeStatus, 0);
  EXPECT_EQ(record.AEMode, SimInt(0x500E));
  EXPECT_EQ(record.base.sensitivityResult, 0);
  EXPECT_EQ(record.base.sensitivity, SimInt(0x500F));
  // The camera's image-size text is not one the SDK knows: that entry alone is missing.
  EXPECT_EQ(record.ImageSizeStatus, -1);
  // Keys outside the list are read one by one.
  EXPECT_EQ(record.MediaStatusStatus, 0);
}

TEST_P(PropertyChain, AValueChangedOnTheCameraComesBackInTheMap) {
  Schedule({"AEMode", "Sensitivity"});
  DevicePropMap map;
  map["Sensitivity"];
  object_->GetDeviceProp(&map, 0, kRunningNone);
  ASSERT_EQ(map["Sensitivity"].m_lStatus, 0);
  const long before = map["Sensitivity"].LongValue();
  const long changed = before == 400 ? 800 : 400;
  SetSim(0x500F, int64_t{changed});
  object_->GetDeviceProp(&map, 0, kRunningNone);
  EXPECT_EQ(map["Sensitivity"].LongValue(), changed);
  EXPECT_EQ(map["Sensitivity"].m_lStatus, 0);
  EXPECT_FALSE(map["Sensitivity"].m_strValueName.empty());
  EXPECT_EQ(map["Sensitivity"].m_strValueName, value2name(CapNameValue_Sensitivity, changed));

  DevicePropMap all;
  object_->GetDeviceProp(&all, 1, kRunningNone);
  EXPECT_EQ(all.size(), 89u);
}

TEST_P(PropertyChain, WritingTheWhiteBalanceSendsTheModeFirstAndTheTuneWithIt) {
  Schedule({"WBMode", "WBTune", "AEMode"});
  KVCAMERA_CONDITION record;
  ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  const long mode = record.base.whiteBalanceMode == 2 ? 4 : 2;
  camera_->clear_journal();
  DevicePropMap map;
  map["WBMode"] = mode;
  _WB_TUNE tune{2, -1};
  map["WBTune"] = tune;
  object_->SetDeviceProp(&map, 1, 5000, false);
  EXPECT_EQ(map["WBMode"].m_lStatus, 0);
  EXPECT_EQ(map["WBTune"].m_lStatus, 0);
  EXPECT_EQ(SimInt(0x5005), mode);
  // The mode went to the camera before either shift, and the shifts were written under it.
  std::vector<uint16_t> writes;
  for (const sim::JournalEntry& e : camera_->journal())
    if (e.kind == sim::JournalEntry::Kind::Write) writes.push_back(e.code);
  const auto modeAt = std::find(writes.begin(), writes.end(), 0x5005);
  const auto redAt = std::find(writes.begin(), writes.end(), 0xD00B);
  ASSERT_NE(modeAt, writes.end());
  ASSERT_NE(redAt, writes.end());
  EXPECT_LT(modeAt, redAt);
  ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
  EXPECT_EQ(record.base.whiteBalanceMode, mode);
  EXPECT_EQ(record.WBTuneStatus, 0);
  EXPECT_EQ(record.WBTune.red, 2);
  EXPECT_EQ(record.WBTune.blue, -1);
  // The written keys lead the schedule, the last written first.
  const DeviceKeyMap keys = object_->GetCmaerakeyMap();
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0].name, "WBTune");
  EXPECT_EQ(keys[1].name, "WBMode");
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PropertyChain, ::testing::Values(Link::Network, Link::Usb),
                         [](const auto& info) { return info.param == Link::Network ? "PtpIp" : "Usb"; });

}  // namespace
