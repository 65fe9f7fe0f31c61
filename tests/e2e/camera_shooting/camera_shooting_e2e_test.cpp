// The camera object's releases (the bundle's, by mode and extended), test shot, AF orientations,
// clock, settings block and force mode over the real chain against the simulated tethering camera,
// on both links. The model is one the profile factory gives the common profile: priority-mode
// integration, per-orientation AF and error analysis.
#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <map>
#include <thread>

#include "camera_chain.h"
#include "sim/tether/camera_controls.h"

namespace {

using e2e::Entry;
using e2e::Kind;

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

class CameraShooting : public e2e::CameraChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
    ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
    camera_->clear_journal();
  }

  // As the shooting threads do before an extended release on a network link: the image reader is
  // held off, and the release lets it go on once its full press is sent.
  void HoldImageReaderOnNetwork() {
    if (GetParam() == Link::Network) object_->EnterCriticalSectionForPollingReadImage();
  }
  bool ImageReaderHeldOff() { return object_->m_pCameraServices->GetAbortReadImage(); }

  PollingService service_;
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

  // Each orientation's own area, then all made like the current one.
  const uint16_t areas[] = {0xD347, 0xD372, 0xD374};
  const char* const own[] = {"4,5,1", "6,7,2", "8,9,3"};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(camera_->set_property_value(areas[i], std::string(own[i])));
  ASSERT_EQ(object_->BackupAFSettingsAll(false), 0);
  EXPECT_EQ(object_->UniformAFSettings(), 0);
  for (uint16_t code : afModes) EXPECT_EQ(camera_->property_value(code), sim::PropValue(int64_t{0x8002})) << code;

  // The restore: each orientation's mode (wide/tracking first as single point) and area, then
  // wide/tracking in a second request.
  camera_->clear_journal();
  EXPECT_EQ(object_->RestoreAFSettingsAll(false), 0);
  std::vector<Entry> writes;
  for (const Entry& e : camera_->journal())
    if (e.kind == Kind::Write && (std::count(afModes, afModes + 4, e.code) || std::count(areas, areas + 3, e.code)))
      writes.push_back(e);
  const std::vector<Entry> expected = {
      {Kind::Write, 0xD02A, int64_t{0x8001}},       {Kind::Write, 0xD02B, int64_t{0x8001}},
      {Kind::Write, 0xD02D, int64_t{0x8002}},       {Kind::Write, 0xD347, std::string("4,5,1")},
      {Kind::Write, 0xD372, std::string("6,7,2")}, {Kind::Write, 0xD374, std::string("8,9,3")},
      {Kind::Write, 0xD02B, int64_t{0x8003}}};
  ASSERT_GE(writes.size(), expected.size());
  EXPECT_EQ(std::vector<Entry>(writes.begin(), writes.begin() + expected.size()), expected);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(camera_->property_value(afModes[i]), sim::PropValue(modes[i])) << afModes[i];
  for (int i = 0; i < 3; ++i) EXPECT_EQ(camera_->property_value(areas[i]), sim::PropValue(std::string(own[i])));
}

// Zone AF on the fine focus-point grid: the backup keeps half the positions the camera reported, so
// one backup and restore leaves the orientation's zone area at half its positions.
TEST_P(CameraShooting, ZoneAreaOnTheFineGridComesBackHalved) {
  ASSERT_TRUE(camera_->set_property_value(sim::tether::kFocusPoints, int64_t{object_->GetFocusPoint25X()}));
  ASSERT_TRUE(camera_->set_property_value(0xD02D, int64_t{0x8002}));
  ASSERT_TRUE(camera_->set_property_value(0xD374, std::string("8,-3,3")));
  ASSERT_EQ(object_->BackupAFSettingsAll(false), 0);
  EXPECT_EQ(object_->RestoreAFSettingsAll(false), 0);
  EXPECT_EQ(camera_->property_value(0xD374), sim::PropValue(std::string("4,-1,3")));
  EXPECT_EQ(camera_->property_value(0xD02D), sim::PropValue(int64_t{0x8002}));
}

TEST_P(CameraShooting, MultipleExposureIsSingleForTheShotAndBack) {
  constexpr uint16_t kDriveMode = 0xD201;
  ASSERT_TRUE(camera_->set_property_value(kDriveMode, int64_t{5}));
  bool changed = false;
  long previous = 0;
  EXPECT_EQ(object_->SetTempDriveModeForShoot(changed, previous, false), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(previous, 5);
  EXPECT_EQ(camera_->property_value(kDriveMode), sim::PropValue(int64_t{4}));
  EXPECT_EQ(object_->ResetTempDriveModeForShoot(previous), 0);
  EXPECT_EQ(camera_->property_value(kDriveMode), sim::PropValue(int64_t{5}));
  EXPECT_EQ(Steps({kDriveMode}), (std::vector<Entry>{{Kind::Write, kDriveMode, int64_t{4}},
                                                     {Kind::Write, kDriveMode, int64_t{5}}}));
}

// The full-press release under priority integration, with the user's AF-C in the cached condition:
// computer priority, AF-S for the shot, the release, AF-C again, then the image collected. The
// simulator's shutter code is not in the application's speed table, so this also shows that such
// a shot waits for its image instead of being reported as not taken at the first look.
TEST_P(CameraShooting, FullPressWithCachedAFCFocusesForTheShotAndCollectsTheImage) {
  ASSERT_TRUE(camera_->set_property_value(0x500A, int64_t{0x8002}));
  DeviceKeyMap keys;
  keys.insert("FocusMode", false);
  object_->SetCmaerakeyMap(keys);
  KVCAMERA_CONDITION condition;
  object_->GetCameraCondition(&condition, 0, 0, kRunningNone);
  ASSERT_EQ(condition.FocusMode, 0x8002);
  camera_->clear_journal();

  long status = 0;
  ASSERT_EQ(object_->Shoot(0x104, &status, 0, 1, 10000), 0);
  EXPECT_EQ(service_.finds.load(), 3);
  std::vector<Entry> steps;
  for (const Entry& e : Steps({sim::tether::kPriorityMode, 0x500A}))
    if (steps.empty() || !(steps.back() == e)) steps.push_back(e);
  const std::vector<Entry> expected = {
      {Kind::Write, sim::tether::kPriorityMode, int64_t{2}}, {Kind::Write, 0x500A, int64_t{0x8001}},
      {Kind::Capture, 0x0200, {}},  {Kind::Capture, 0x0304, {}},
      {Kind::Write, 0x500A, int64_t{0x8002}}};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(camera_->property_value(0x500A), sim::PropValue(int64_t{0x8002}));
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 1);
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), 1);
}

// A bulb exposure held by the second stage, ended by the extended stop: both stages let go, then
// the release waits until the camera has taken the picture. The image reader held off for the
// shot goes on once the second stage is sent.
TEST_P(CameraShooting, ExtendedStopEndsABulbExposureAndWaitsForThePicture) {
  ASSERT_TRUE(camera_->set_property_value(0x500D, int64_t{sim::commands::kBulbSpeedAllOnes}));
  long status = 0;
  HoldImageReaderOnNetwork();
  ASSERT_EQ(object_->ShootEx(0x20000, &status, 0, 1, 10000), 0);
  EXPECT_FALSE(ImageReaderHeldOff());
  EXPECT_TRUE(tether_->commands->counters().bulbOpen);
  EXPECT_EQ(heard_.Count(kEventReleaseReturned), 0);

  ASSERT_EQ(object_->ShootEx(3, &status, 0, 1, 10000), 0);
  const sim::commands::Counters counters = tether_->commands->counters();
  EXPECT_FALSE(counters.bulbOpen);
  EXPECT_EQ(counters.bulbExposures, 1u);
  EXPECT_EQ(counters.capturesMade, 1u);  // taken before the release returned
  EXPECT_EQ(Writes(sim::commands::kCaptureFunction32), (std::vector<int64_t>{0x20000, 2, 1}));
  EXPECT_EQ(heard_.Count(kEventReleaseReturned), 1);
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 2);
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), 2);
}

// The extended full press: half press, second stage, the half press let go; the picture is taken
// before the release returns, and the image reader held off for the shot goes on.
TEST_P(CameraShooting, ExtendedFullPressTakesOnePicture) {
  long status = 0;
  HoldImageReaderOnNetwork();
  ASSERT_EQ(object_->ShootEx(0x30003, &status, 0, 1, 10000), 0);
  EXPECT_FALSE(ImageReaderHeldOff());
  EXPECT_EQ(tether_->commands->counters().capturesMade, 1u);
  EXPECT_EQ(Writes(sim::commands::kCaptureFunction32), (std::vector<int64_t>{0x10000, 0x20000, 1}));
  EXPECT_EQ(heard_.Count(kEventReleaseReturned), 1);
}

// A cancel of the running extended shot (its picture held on its way): the camera that answers it
// ends the shot without a picture; a cancel the camera refuses is told as failed and the shot goes
// on to its picture.
TEST_P(CameraShooting, ACancelEndsTheRunningShotAndAFailedCancelLetsItGoOn) {
  struct Road {
    const char* name;
    bool refused;
  };
  for (const Road road : {Road{"the camera cancels", false}, Road{"the camera refuses the cancel", true}}) {
    SCOPED_TRACE(road.name);
    camera_->clear_journal();
    const uint32_t before = tether_->commands->counters().capturesMade;
    tether_->commands->hold_pictures(true);
    tether_->commands->refuse_cancels(road.refused);
    std::atomic<long> shot{-2};
    std::thread shooting([&] {
      long status = 0;
      shot = object_->ShootEx(0x30003, &status, 0, 1, 10000);
    });
    const auto running = [&] {
      const std::vector<int64_t> codes = Writes(sim::commands::kCaptureFunction32);
      return std::find(codes.begin(), codes.end(), int64_t{sim::commands::kExSecondStage}) != codes.end();
    };
    const bool underWay = WaitUntil(running, 30);
    const long cancel = underWay ? object_->ShootExCancel() : -1;
    tether_->commands->hold_pictures(false);
    shooting.join();
    ASSERT_TRUE(underWay) << "the shot's full press reached the camera";
    const sim::commands::Counters counters = tether_->commands->counters();
    EXPECT_EQ(shot.load(), 0);
    if (road.refused) {
      EXPECT_NE(cancel, 0);
      EXPECT_EQ(counters.cancelsRefused, 1u);
      EXPECT_EQ(counters.capturesMade, before + 1) << "the shot went on to its picture";
    } else {
      EXPECT_EQ(cancel, 0);
      EXPECT_EQ(counters.cancels, 1u);
      EXPECT_EQ(counters.capturesMade, before) << "the cancelled shot made no picture";
    }
  }
  tether_->commands->refuse_cancels(false);
}

// The test shot records nothing on the card for its release and puts the camera's own setting
// back, whether the shot was taken or refused. Its fresh read fills from the polled condition, so
// "MediaRecord" is in the schedule, as the media panel puts it there.
TEST_P(CameraShooting, DummyShootRecordsNothingForTheShotAndPutsTheSettingBack) {
  constexpr uint16_t kMediaRecord = 0xD20C;
  DeviceKeyMap keys;
  keys.insert("MediaRecord", false);
  object_->SetCmaerakeyMap(keys);
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "taken");
    camera_->clear_journal();
    if (refused) tether_->commands->refuse_releases(1);
    ASSERT_TRUE(camera_->set_property_value(kMediaRecord, int64_t{2}));
    int status = 5;
    const int result = object_->DummyShoot(&status, 1000);
    tether_->commands->accept_releases();
    if (refused) {
      EXPECT_NE(result, 0);
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(status, 0);
    }
    const std::vector<Entry> steps = Steps({kMediaRecord});
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), (Entry{Kind::Write, kMediaRecord, int64_t{4}}));
    EXPECT_EQ(steps.back(), (Entry{Kind::Write, kMediaRecord, int64_t{2}}));
    EXPECT_EQ(Captures(steps).front(), 0x0200);
    EXPECT_EQ(camera_->property_value(kMediaRecord), sim::PropValue(int64_t{2}));
    EXPECT_EQ(object_->m_pCameraServices->GetDummyShoot(), !refused);
    object_->m_pCameraServices->SetDummyShoot(false);
  }
}

// The clock at live-view zoom 3: the whole image for the clock's write, then zoom 3 again.
TEST_P(CameraShooting, ClockAtZoomThreeIsWrittenOnTheWholeImage) {
  constexpr uint16_t kDateTime = 0x5011;
  ASSERT_TRUE(camera_->set_property_value(sim::tether::kThroughImageZoom, int64_t{3}));
  std::tm time{};
  time.tm_year = 126, time.tm_mon = 11, time.tm_mday = 27, time.tm_hour = 1, time.tm_min = 2, time.tm_sec = 3;
  EXPECT_EQ(object_->SetCameraDateTime(time), 0);
  const std::vector<Entry> expected = {{Kind::Write, sim::tether::kThroughImageZoom, int64_t{1}},
                                       {Kind::Write, kDateTime, std::string("20261227T010203")},
                                       {Kind::Write, sim::tether::kThroughImageZoom, int64_t{3}}};
  EXPECT_EQ(Steps({sim::tether::kThroughImageZoom, kDateTime}), expected);
  EXPECT_EQ(object_->m_lThroughImageZoom.load(), 3);
}

// The settings block read whole, a setting changed on the camera, the block written back: the
// camera's settings are as they were. A block of another model is refused as an invalid value and
// changes nothing.
TEST_P(CameraShooting, SettingsBlockReadAndWrittenBack) {
  constexpr uint16_t kFilmSimulation = 0xD001;
  const std::vector<uint8_t> original = tether_->settingsBlock->block();
  const std::map<uint16_t, sim::PropValue> settings = tether_->settingsBlock->settings();
  long size = 0;
  ASSERT_EQ(object_->GetCameraBackupSettings(nullptr, &size, 5000), 0);
  ASSERT_EQ(size, static_cast<long>(original.size()));
  std::vector<unsigned char> saved(static_cast<std::size_t>(size));
  ASSERT_EQ(object_->GetCameraBackupSettings(saved.data(), &size, 5000), 0);
  EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.end()), original);
  EXPECT_EQ(object_->CheckBackupData(saved.data(), size), 0);  // not a model whose blocks are refused

  const int64_t film = std::get<int64_t>(settings.at(kFilmSimulation)) == 5 ? 6 : 5;
  ASSERT_TRUE(camera_->set_property_value(kFilmSimulation, film));
  std::vector<unsigned char> foreign = saved;
  foreign[20] ^= 0x20;  // the model name's first letter in the other case
  long error = 0;
  EXPECT_NE(object_->SetCameraBackupSettings(foreign.data(), size, 0, &error), 0);
  EXPECT_EQ(error, 0x2003);
  EXPECT_EQ(tether_->settingsBlock->blocks_taken(), 0u);
  EXPECT_EQ(camera_->property_value(kFilmSimulation), sim::PropValue{film});

  error = 9;
  EXPECT_EQ(object_->SetCameraBackupSettings(saved.data(), size, 5000, &error), 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(tether_->settingsBlock->settings(), settings);
  EXPECT_EQ(tether_->settingsBlock->blocks_taken(), 1u);
}

// Force mode makes a camera in its own priority leave its menu; in the computer's priority the
// menu is not the camera's to show and nothing is written.
TEST_P(CameraShooting, HideCameraMenuForcesTheCameraOutOfItsMenuInCameraPriorityOnly) {
  ASSERT_EQ(object_->GetAppCameraPriorityMode(1, 1), 1);
  EXPECT_EQ(object_->HideCameraMenu(), 0);
  EXPECT_EQ(Steps({sim::tether::kForceMode}),
            (std::vector<Entry>{{Kind::Write, sim::tether::kForceMode, int64_t{1}}}));

  ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
  camera_->clear_journal();
  EXPECT_EQ(object_->HideCameraMenu(), 2);
  EXPECT_TRUE(Steps({sim::tether::kForceMode}).empty());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraShooting, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
