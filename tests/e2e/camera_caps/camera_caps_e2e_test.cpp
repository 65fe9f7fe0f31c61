// Capability lists of the camera object over the real chain (bundle, front, module and transports
// in a test application folder, the simulated tethering camera on PTP/IP and on USB): the camera's
// own lists in table order with their texts, the profile's lists when the profile keeps them, the
// focus range read in manual focus with the focus mode put back, the cache rebuild's live-view frame
// and the settings groups' key sets.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "camera/value_naming.h"
#include "camera_chain.h"
#include "command_behaviours.h"
#include "models/camera_dependent.h"
#include "platform/localized_text.h"
#include "sim/tether/camera_controls.h"

namespace {

using e2e::Entry;
using e2e::Kind;

const char* const kModel = "Zelko";  // a profile whose camera reports its own lists
constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kExposureBias = 0x5010;
constexpr uint16_t kThroughZoom = sim::tether::kThroughImageZoom;
constexpr uint16_t kFocusPosition = sim::tether::kFocusPosition;

// What the camera did, in order: the journal's writes of the watched properties, with the live-view
// stops and starts and the reads of the focus position, which the journal does not keep, placed
// among them. Steps read like "stop", "start", "read d171", "d01b=1".
class CameraSteps {
 public:
  CameraSteps(sim::Camera& camera, std::vector<uint16_t> written) : camera_(camera), written_(std::move(written)) {
    for (const auto& [op, name] : {std::pair<uint16_t, const char*>{sim::ptp::op::TerminateOpenCapture, "stop"},
                                   {sim::ptp::op::InitiateOpenCapture, "start"}}) {
      std::optional<sim::OperationSpec> spec = camera.operation(op);
      if (!spec) continue;
      spec->handler = [seen = seen_, name = std::string(name), inner = spec->handler](sim::OperationContext& ctx) {
        seen->Add(ctx.state, name);
        return inner(ctx);
      };
      camera.set_operation(op, *spec);
    }
    camera.with_state([&](sim::CameraState& state) {
      sim::PropertyBehaviour& behaviour = state.property_behaviours[kFocusPosition];
      behaviour.on_get = [seen = seen_, earlier = behaviour.on_get](sim::CameraState& s, sim::PropertyModel& p) {
        seen->Add(s, "read d171");
        if (earlier) earlier(s, p);
      };
    });
  }
  // Forgets what the camera did so far.
  void Clear() {
    camera_.clear_journal();
    std::lock_guard<std::mutex> hold(seen_->m);
    seen_->steps.clear();
  }
  std::vector<std::string> Steps() const {
    const std::vector<Entry> journal = camera_.journal();
    std::vector<std::pair<std::size_t, std::string>> seen;
    {
      std::lock_guard<std::mutex> hold(seen_->m);
      seen = seen_->steps;
    }
    std::vector<std::string> out;
    auto next = seen.begin();
    for (std::size_t i = 0; i <= journal.size(); ++i) {
      for (; next != seen.end() && next->first == i; ++next) out.push_back(next->second);
      if (i == journal.size()) break;
      const Entry& e = journal[i];
      const int64_t* v = std::get_if<int64_t>(&e.value);
      if (e.kind != Kind::Write || !v || std::find(written_.begin(), written_.end(), e.code) == written_.end()) continue;
      char step[32];
      std::snprintf(step, sizeof step, "%04x=%llx", e.code, static_cast<unsigned long long>(*v));
      out.push_back(step);
    }
    return out;
  }

 private:
  // Each step with the count of journal entries the camera held when it came.
  struct Seen {
    std::mutex m;
    std::vector<std::pair<std::size_t, std::string>> steps;
    void Add(const sim::CameraState& state, std::string step) {
      std::lock_guard<std::mutex> hold(m);
      steps.emplace_back(state.journal.size(), std::move(step));
    }
  };
  sim::Camera& camera_;
  std::vector<uint16_t> written_;
  std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
};

std::vector<long> Sorted(std::vector<long> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class CapsChain : public e2e::CameraChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    SetTextLookup(nullptr);
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), kModel, [](sim::CameraConfig& c) {
      c.sample_images = 0;
      // The tethering camera's exposure bias has no steps to list; the default camera's has.
      for (const sim::PropertyModel& p : sim::DefaultConfig().properties)
        if (p.code == kExposureBias)
          std::replace_if(c.properties.begin(), c.properties.end(), [](const auto& q) { return q.code == kExposureBias; }, p);
    }));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_TRUE(object_->IsUseCameraCapInfoSupport());
    ASSERT_FALSE(object_->IsLiveviewSeanlessSupport());
    // What the shown controllers would poll; "AEMode" stays out.
    DeviceKeyMap keys = object_->GetCmaerakeyMap();
    for (const char* key : {"WBMode", "ExposureBias", "Sensitivity", "BatteryDisplayType", "FocusMode", "FocusPos",
                            "ImageFormat"})
      keys.insert(key, false);
    object_->SetCmaerakeyMap(keys);
    steps_ = std::make_unique<CameraSteps>(*camera_, std::vector<uint16_t>{kFocusMode, kThroughZoom});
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
  e2e::NoImages service_;
  std::unique_ptr<CameraSteps> steps_;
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

// The focus range is read in manual focus; from AF the read comes between the switch to manual and
// the switch back.
TEST_P(CapsChain, TheFocusRangeIsReadInManualFocusAndTheFocusModeComesBack) {
  const struct {
    int64_t mode;
    std::vector<std::string> steps;
  } cases[] = {{0x0001, {"read d171"}},
               {0x8001, {"500a=1", "read d171", "500a=8001"}},
               {0x8002, {"500a=1", "read d171", "500a=8002"}}};
  const std::vector<long> range(std::begin(sim::tether::kFocusPositionCaps), std::end(sim::tether::kFocusPositionCaps));
  for (const auto& c : cases) {
    ASSERT_TRUE(camera_->set_property_value(kFocusMode, c.mode));
    steps_->Clear();
    auto caps = Caps("FocusPos");
    EXPECT_EQ(steps_->Steps(), c.steps) << std::hex << c.mode;
    EXPECT_EQ(camera_->property_value(kFocusMode), sim::PropValue(c.mode)) << std::hex << c.mode;
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->m_nForm, 2u);
    EXPECT_EQ(caps->m_lRange[0], 64);
    EXPECT_EQ(std::vector<long>(caps->m_lRange + 2, caps->m_lRange + 8), range);
  }
}

// A rebuild with live view running stops it, reads at zoom 1 and puts the zoom and live view back;
// under an AF or AE lock the focus range stays out of the cache and the focus mode is left alone.
TEST_P(CapsChain, ACacheRebuildInLiveViewReadsAtZoomOneAndLeavesTheFocusRangeOutUnderALock) {
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, int64_t{0x8002}));
  ASSERT_EQ(object_->StartLiveView(10000, false, kRunningNone), 0);
  ASSERT_EQ(object_->SetThroughImageZoomWithRetry(3, 5000, kRunningNone, 0), 0);
  const struct {
    const char* lock;
    int64_t status;
    bool focusRange;
  } cases[] = {{"none", 0, true},
               {"AF", sim::commands::kReleaseStatusAFLock, false},
               {"AE", sim::commands::kReleaseStatusAELock, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(camera_->set_property_value(sim::commands::kReleaseStatus, c.status));
    steps_->Clear();
    object_->GetCameraCaps(kRunningNone, 0);
    std::vector<std::string> expected = {"stop", "d01b=1"};
    if (c.focusRange) expected.insert(expected.end(), {"500a=1", "read d171", "500a=8002"});
    expected.insert(expected.end(), {"d01b=3", "start"});
    EXPECT_EQ(steps_->Steps(), expected) << c.lock;
    EXPECT_EQ(camera_->property_value(kThroughZoom), sim::PropValue(int64_t{3})) << c.lock;
    EXPECT_EQ(camera_->property_value(kFocusMode), sim::PropValue(int64_t{0x8002})) << c.lock;
    EXPECT_TRUE(object_->m_pCameraServices->IsAppStartLiveView()) << c.lock;
    KorvaneLRLockGuard hold(object_->m_csCapsCache);
    EXPECT_EQ(object_->m_CapsCache.count("FocusPos"), c.focusRange ? 1u : 0u) << c.lock;
    EXPECT_EQ(object_->m_CapsCache.size(), c.focusRange ? 46u : 45u) << c.lock;
  }
  EXPECT_EQ(object_->StopLiveView(10000, kRunningNone), 0);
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
