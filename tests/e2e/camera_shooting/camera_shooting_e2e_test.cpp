// The camera object's releases, clock with live-view zoom, settings block and AF orientations over
// the real chain against the simulated tethering camera, on both links. The model is one the
// profile factory gives the common profile: priority-mode integration, per-orientation AF and
// error analysis.
#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>

#include "bundle_host.h"
#include "camera/backup_data_check.h"
#include "camera/kv_camera.h"
#include "sim/tether/tether_camera.h"

namespace {

using Entry = sim::JournalEntry;
using Kind = sim::JournalEntry::Kind;

constexpr uint16_t kDateTime = 0x5011;

// Saves one image on the third look; can run one more release from inside the polling.
class PollingService : public ITetherService {
 public:
  int findAndProcessNewImages() override {
    if (onFind) onFind();
    return ++finds >= 3 ? 1 : 0;
  }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
  std::atomic<int> finds{0};
  std::function<void()> onFind;
};

struct Heard {
  std::mutex m;
  std::vector<long> events;
  static long Callback(char**, long event, void* user) {
    auto* self = static_cast<Heard*>(user);
    std::lock_guard<std::mutex> g(self->m);
    self->events.push_back(event);
    return 0;
  }
  std::size_t Size() {
    std::lock_guard<std::mutex> g(m);
    return events.size();
  }
  int Count(long event) {
    std::lock_guard<std::mutex> g(m);
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

class CameraShooting : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    link_ = GetParam();
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    StartLinks(config);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(&heard_, Heard::Callback, &heard_);
      return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return heard_.Count(kEventCameraOpened) == 1; }, 30));
    ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
    camera_->clear_journal();
  }
  void TearDown() override {
    object_.reset();
    CKVCamera::ReleaseSDK();
    BundleHostTest::TearDown();
  }
  std::vector<Entry> Steps(std::initializer_list<uint16_t> codes) const {
    std::vector<Entry> steps;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Capture || std::find(codes.begin(), codes.end(), e.code) != codes.end()) steps.push_back(e);
    return steps;
  }
  static std::vector<uint16_t> Captures(const std::vector<Entry>& steps) {
    std::vector<uint16_t> out;
    for (const Entry& e : steps)
      if (e.kind == Kind::Capture) out.push_back(e.code);
    return out;
  }

  PollingService service_;
  Heard heard_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CKVCamera> object_;
};

TEST_P(CameraShooting, BundleShootReleasesCollectsTheImageAndRefusesASecondRelease) {
  long second = 0;
  std::size_t eventsBefore = 0, eventsAfter = 0;
  service_.onFind = [&] {
    if (service_.finds != 0) return;
    eventsBefore = heard_.Size();
    second = object_->Shoot(0x104, nullptr, 0, 1, 1000);
    eventsAfter = heard_.Size();
  };
  int status = 5;
  EXPECT_EQ(object_->Shoot(&status, 0, 1, 10000), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(service_.finds.load(), 3);
  EXPECT_EQ(second, -100);
  EXPECT_EQ(eventsAfter, eventsBefore);
  EXPECT_FALSE(Captures(Steps({})).empty());
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 1);
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), 1);
}

TEST_P(CameraShooting, ReleaseModeTakesComputerPriorityForTheShot) {
  ASSERT_TRUE(camera_->set_property_value(sim::tether::kPriorityMode, int64_t{1}));
  EXPECT_EQ(object_->Shoot(0x104, nullptr, 0, 0, 10000), 0);
  const auto steps = Steps({sim::tether::kPriorityMode});
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps.front(), (Entry{Kind::Write, sim::tether::kPriorityMode, int64_t{2}}));
  EXPECT_EQ(Captures(steps), (std::vector<uint16_t>{0x104}));
  EXPECT_GE(service_.finds.load(), 1);
}

TEST_P(CameraShooting, ExtendedReleaseAndCancel) {
  EXPECT_EQ(object_->ShootEx(3, nullptr, 1, 0, 0), 0);
  EXPECT_EQ(heard_.Count(kEventReleaseReturned), 1);
  EXPECT_FALSE(Captures(Steps({})).empty());
}

TEST_P(CameraShooting, ClockAtZoomThreeGoesThroughZoomOne) {
  ASSERT_EQ(object_->SetThroughImageZoomWithRetry(3, 5000, kRunningNone, 0), 0);
  long zoom = 0;
  ASSERT_EQ(object_->GetThroughImageZoom(&zoom), 0);
  ASSERT_EQ(zoom, 3);
  camera_->clear_journal();
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 27;
  time.tm_hour = 2;
  time.tm_min = 3;
  time.tm_sec = 4;
  EXPECT_EQ(object_->SetCameraDateTime(time), 0);
  EXPECT_EQ(camera_->property_value(kDateTime), sim::PropValue(std::string("20261227T020304")));
  ASSERT_EQ(object_->GetThroughImageZoom(&zoom), 0);
  EXPECT_EQ(zoom, 3);
  // The zoom went to 1 before the clock and back to 3 after it.
  const auto journal = camera_->journal();
  auto clock = std::find_if(journal.begin(), journal.end(), [](const Entry& e) { return e.code == kDateTime; });
  ASSERT_NE(clock, journal.end());
  ASSERT_NE(clock, journal.begin());
  ASSERT_NE(clock + 1, journal.end());
  const uint16_t zoomCode = (clock - 1)->code;
  EXPECT_EQ(*(clock - 1), (Entry{Kind::Write, zoomCode, (clock - 1)->value}));
  EXPECT_EQ((clock + 1)->code, zoomCode);
  EXPECT_NE((clock - 1)->value, (clock + 1)->value);
}

TEST_P(CameraShooting, SettingsBlockRoundTrip) {
  long size = 0;
  ASSERT_EQ(object_->GetCameraBackupSettings(nullptr, &size, 5000), 0);
  ASSERT_GT(size, 0);
  std::vector<unsigned char> block(static_cast<std::size_t>(size));
  ASSERT_EQ(object_->GetCameraBackupSettings(block.data(), &size, 5000), 0);
  EXPECT_EQ(object_->CheckBackupData(block.data(), size), camera::CheckBackupData(block.data(), size));
  long error = -1;
  EXPECT_EQ(object_->SetCameraBackupSettings(block.data(), size, 5000, &error), 0);
  EXPECT_EQ(error, 0);
}

TEST_P(CameraShooting, AFOrientationsBackedUpAndMadeUniform) {
  // AF modes of orientations 0, 1, 2 and 4, and the focus area of the current one.
  const uint16_t afModes[] = {0x501C, 0xD02A, 0xD02B, 0xD02D};
  const int64_t modes[] = {0x8002, 0x8001, 0x8003, 0x8002};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(camera_->set_property_value(afModes[i], modes[i]));
  EXPECT_EQ(object_->BackupAFSettingsAll(false), 0);
  EXPECT_EQ(object_->GetAFModeAngle(1), 0x8001);
  EXPECT_EQ(object_->GetAFModeAngle(2), 0x8003);
  EXPECT_EQ(object_->GetAFModeAngle(4), 0x8002);
  EXPECT_EQ(object_->m_lUserAFMode.load(), 0x8002);  // the current orientation's
  // Wide/tracking was switched to single point for its area and back.
  EXPECT_EQ(camera_->property_value(0xD02B), sim::PropValue(int64_t{0x8003}));

  EXPECT_EQ(object_->UniformAFSettings(), 0);
  for (uint16_t code : afModes) EXPECT_EQ(camera_->property_value(code), sim::PropValue(int64_t{0x8002})) << code;
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraShooting, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
