// Exposure and focus bracketing over the real chain against the simulated tethering camera, in
// virtual time: the shutter, aperture and focus positions the camera held at each picture, the
// series' ends, and the camera's settings put back afterwards.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "kvt_test_support.h"
#include "sequence_camera_fixture.h"

namespace {

using sequence_test::SequenceCameraTest;

constexpr uint16_t kShutter = 0x500D, kAperture = 0x5007, kAEMode = 0x500E, kSensitivity = 0x500F,
                   kFocusMode = 0x500A, kFocusPos = 0xD171, kLensZoomPos = 0xD170, kLensFNumberList = 0xD38D,
                   kExposureBias = 0x5010, kDynamicRange = 0xD007, kReleaseStatus = sim::commands::kReleaseStatus;
constexpr int64_t kAFS = 0x8001, kAFC = 0x8002, kAFLock = sim::commands::kReleaseStatusAFLock,
                  kAELock = sim::commands::kReleaseStatusAELock;
// 41 shutter codes in the order the camera object lists them (1/4000 s to 1/2 s), and 11 apertures
// with the lens's F-number list that names them.
const std::vector<int64_t> kShutters = {244,    307,    345,    387,    488,    615,    690,    775,    976,
                                        1230,   1381,   1550,   1953,   2460,   2762,   3100,   3906,   4921,
                                        5524,   6200,   7812,   9843,   11048,  12401,  15625,  19686,  22097,
                                        24803,  31250,  39372,  49606,  62500,  78745,  99212,  125000, 157490,
                                        198425, 250000, 314980, 396850, 500000};
const std::vector<int64_t> kApertures = {280, 320, 350, 400, 450, 500, 560, 630, 710, 800, 900};
const char* const kLensFNumbers = "280,320,350,400,450,500,560,630,710,800,900";

std::vector<sim::PropValue> Values(const std::vector<int64_t>& v) { return {v.begin(), v.end()}; }

long IndexOf(const std::vector<int64_t>& list, int64_t value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<long>(it - list.begin());
}

class BracketingSeries : public SequenceCameraTest {
 protected:
  // The camera's state before the series; tests change it in their own Configure step.
  struct Start {
    long shutter = 10, aperture = 5;
    int64_t aeMode = 1, sensitivity = 400, focusMode = 1, exposureBias = 0, dynamicRange = 100;
  };
  virtual Start Starting() const { return {}; }
  // A model of the KV0022 family with a profile of its own: sequences are not for common ones.
  std::string Model() const override { return "Zelko"; }

  void Configure(sim::CameraConfig& config) override {
    using sim::PropertyModel;
    using T = sim::ptp::DataType;
    const Start s = Starting();
    sim::ReplaceProperty(
        config.properties,
        PropertyModel::Integer(kShutter, T::UInt32, true, kShutters[s.shutter]).Enumeration(Values(kShutters)));
    sim::ReplaceProperty(
        config.properties,
        PropertyModel::Integer(kAperture, T::UInt16, true, kApertures[s.aperture]).Enumeration(Values(kApertures)));
    sim::ReplaceProperty(
        config.properties,
        PropertyModel::Integer(kAEMode, T::UInt16, true, s.aeMode).Enumeration(Values({1, 2, 3, 4, 6})));
    sim::ReplaceProperty(
        config.properties,
        PropertyModel::Integer(kSensitivity, T::Int32, true, s.sensitivity).Enumeration(Values({-1, 200, 400, 800})));
    sim::ReplaceProperty(
        config.properties,
        PropertyModel::Integer(kFocusMode, T::UInt16, true, s.focusMode).Enumeration(Values({1, 0x8001, 0x8002})));
    sim::ReplaceProperty(config.properties, PropertyModel::Integer(kExposureBias, T::Int16, true, s.exposureBias)
                                                .Enumeration(Values({-67, -33, 0, 33, 67})));
    sim::ReplaceProperty(config.properties, PropertyModel::Integer(kDynamicRange, T::UInt16, true, s.dynamicRange)
                                                .Enumeration(Values({100, 200, 400, 0xFFFF})));
    sim::ReplaceProperty(config.properties, PropertyModel::Integer(kLensZoomPos, T::UInt16, false, 0));
    sim::ReplaceProperty(config.properties, PropertyModel::Text(kLensFNumberList, false, kLensFNumbers));
    // The lens: scale 100 to 900, 50 beyond each end, 40 between two shots.
    sim::ReplaceProperty(config.properties, PropertyModel::Integer(kFocusPos, T::Int16, true, 500)
                                                .Enumeration(Values({100, 900, 50, 50, 40, 0}))
                                                .TakesUnlisted());
  }

  // The controllers are made before the camera object opens, as the settings rows and the column
  // are when the application starts without a camera.
  virtual bool ControllersFirst() const { return false; }
  void MakeControllers() {
    // The camera-operation controller (the process-wide one while it lives).
    cameraCtrl_ = std::make_unique<KVTCtrlCamera>();
    ctrl_ = std::make_unique<KVTCtrlSequentialShooting>();
  }

  void SetUp() override {
    if (ControllersFirst()) MakeControllers();
    SequenceCameraTest::SetUp();
    if (HasFatalFailure()) return;
    if (!ControllersFirst()) MakeControllers();
    ctrl_->setShowCtrl(1);
    // The keys the two controllers have polled, as the containers gather them.
    cameraCtrl_->setShowCtrl(1);
    DeviceKeyMap keys;
    cameraCtrl_->GetReferenceCameraPropKeys(&keys);
    ctrl_->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION condition;
    ASSERT_EQ(object_->GetCameraCondition(&condition, 0, 0, kRunningNone), 0);
    ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    ctrl_->SetCallback(&ViewRecord::Callback, &view_);
    camera_->clear_journal();
  }
  void TearDown() override {
    ctrl_.reset();
    cameraCtrl_.reset();
    SequenceCameraTest::TearDown();
  }
  int ViewCount(long event) {
    const std::vector<long> events = view_.Take();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  // The release button, as the camera-operation column presses it, and the series to its end.
  void PressRelease() {
    cameraCtrl_->Shoot();
    ctrl_->JoinWorker();
  }
  std::vector<long> ShutterPositions() {
    std::vector<long> out;
    for (int64_t v : ValuesAtCaptures(kShutter, kShutters[Starting().shutter])) out.push_back(IndexOf(kShutters, v));
    return out;
  }
  std::vector<long> AperturePositions() {
    std::vector<long> out;
    for (int64_t v : ValuesAtCaptures(kAperture, kApertures[Starting().aperture])) out.push_back(IndexOf(kApertures, v));
    return out;
  }
  int64_t Now(uint16_t code) { return std::get<int64_t>(*camera_->property_value(code)); }
  // The release, with the camera object's 105 and 106 counted while the series runs; extra hears
  // every event too.
  void PressReleaseCounting(std::function<void(long)> extra = nullptr) {
    onEvent_ = [this, extra](long event) {
      if (event == kEventControlsBlocked) ++blocked_;
      if (event == kEventControlsAllowed) ++allowed_;
      if (extra) extra(event);
    };
    PressRelease();
    onEvent_ = nullptr;
  }
  // The series has ended its shooting state: standby, and one 106 for each 105.
  void ExpectSeriesEnded() {
    EXPECT_EQ(object_->m_pCameraServices->GetShootMode(), kShootNone);
    EXPECT_FALSE(cameraCtrl_->IsSequentialShooting());
    EXPECT_GE(blocked_.load(), 1);
    EXPECT_EQ(allowed_.load(), blocked_.load());
    EXPECT_FALSE(ctrl_->IsRunning());
  }

  std::unique_ptr<KVTCtrlCamera> cameraCtrl_;
  std::unique_ptr<KVTCtrlSequentialShooting> ctrl_;
  ViewRecord view_;
  std::atomic<int> blocked_{0}, allowed_{0};
};

TEST_P(BracketingSeries, ThreeShotsCentreFirst) {
  ctrl_->SetExposureBKTOn(true);
  PressRelease();
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 9, 11}));
  EXPECT_EQ(ctrl_->GetShotsTaken(), 3);
  EXPECT_EQ(ctrl_->GetShotsPlanned(), 3);
  // The settings are back, and the camera layer in standby.
  EXPECT_EQ(Now(kShutter), kShutters[10]);
  EXPECT_EQ(Now(kAperture), kApertures[5]);
  EXPECT_EQ(object_->m_pCameraServices->GetShootMode(), kShootNone);
  EXPECT_FALSE(ctrl_->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BracketingSeries, ::testing::Values(Link::Network, Link::Usb), LinkName);

// From AF-S and from AF-C: the series' focusing press holds the AF lock, and the series still ends,
// lets the lock go and puts the focus mode back.
TEST_P(BracketingSeries, ExposureSeriesFromAFEndsAndLetsItsAFLockGo) {
  ctrl_->SetExposureBKTOn(true);
  for (int64_t focusMode : {kAFS, kAFC}) {
    ASSERT_TRUE(camera_->set_property_value(kFocusMode, focusMode));
    camera_->clear_journal();
    blocked_ = 0;
    allowed_ = 0;
    PressReleaseCounting();
    EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 9, 11})) << focusMode;
    ExpectSeriesEnded();
    EXPECT_EQ(Now(kReleaseStatus) & kAFLock, 0) << focusMode;
    EXPECT_EQ(Now(kFocusMode), focusMode);
    EXPECT_EQ(Now(kShutter), kShutters[10]);
  }
}

// The release button's stop while an exposure series from AF-S runs (under the AF lock of its own
// focusing press): the series ends after the shot in progress.
TEST_P(BracketingSeries, StopMidExposureSeriesFromAFEndsItAfterTheShot) {
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, kAFS));
  ctrl_->SetExposureBKTOn(true);
  ctrl_->SetExposureBKTShootCnt(5);
  std::atomic<bool> seenShooting{false};
  PressReleaseCounting([&](long event) {
    if (event != kEventReleaseReturned || ++releases_ != 2) return;
    // What the release button asks to choose between a stop and a new press.
    seenShooting = cameraCtrl_->IsSequentialShooting() && ctrl_->IsShooting();
    cameraCtrl_->ShootStop(true);
  });
  EXPECT_TRUE(seenShooting);
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 8}));
  ExpectSeriesEnded();
  EXPECT_EQ(Now(kReleaseStatus) & kAFLock, 0);
  EXPECT_EQ(Now(kFocusMode), kAFS);
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

// The view throws while the series tells it of the refreshed settings: the series ends, with
// everything put back, and the process goes on.
TEST_P(BracketingSeries, AFailingViewEndsTheSeriesNotTheProcess) {
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, kAFS));
  ThrowingView view;
  ctrl_->SetCallback(&ThrowingView::Callback, &view);
  ctrl_->SetExposureBKTOn(true);
  view.armed = true;
  PressReleaseCounting();
  view.armed = false;
  EXPECT_EQ(Captures(), 0);
  ExpectSeriesEnded();
  EXPECT_EQ(Now(kReleaseStatus) & kAFLock, 0);
  EXPECT_EQ(Now(kFocusMode), kAFS);
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

// The camera refuses the second picture's full press: the series ends there, with everything put
// back.
constexpr uint16_t kFullPressCode = 0x0304;

TEST_P(BracketingSeries, AShotRefusedMidSeriesEndsIt) {
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, kAFS));
  ctrl_->SetExposureBKTOn(true);
  PressReleaseCounting([this](long event) {
    if (event == kEventReleaseReturned && ++releases_ == 1) tether_->commands->refuse_releases(1, kFullPressCode);
  });
  tether_->commands->accept_releases();
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 9}));  // the press at 9 refused, none at 11
  EXPECT_EQ(ctrl_->GetShotsTaken(), 1);
  ExpectSeriesEnded();
  EXPECT_EQ(Now(kReleaseStatus) & kAFLock, 0);
  EXPECT_EQ(Now(kFocusMode), kAFS);
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

// AE-L pressed on the body during a series from manual focus: the series runs to its end and ends
// its state; the user's lock is left alone.
TEST_P(BracketingSeries, AELockOnTheBodyMidSeriesStillEndsIt) {
  ctrl_->SetExposureBKTOn(true);
  PressReleaseCounting([this](long event) {
    if (event == kEventReleaseReturned && ++releases_ == 1)
      camera_->set_property_value(kReleaseStatus, Now(kReleaseStatus) | kAELock);
  });
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 9, 11}));
  ExpectSeriesEnded();
  EXPECT_NE(Now(kReleaseStatus) & kAELock, 0);
}

TEST_P(BracketingSeries, FiveShotsThreePositionsApartDownwards) {
  ctrl_->SetExposureBKTOn(true);
  ctrl_->SetExposureBKTShootStep(2);
  ctrl_->SetExposureBKTShootCnt(5);
  ctrl_->SetExposureBKTShootOrder(2);
  PressRelease();
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{16, 13, 10, 7, 4}));
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

// At the slow end of the shutter list: an AE mode that shifts the aperture, and one that does not.
class AtTheSlowEnd : public BracketingSeries {
 protected:
  Start Starting() const override {
    Start s;
    s.shutter = 40;
    s.aeMode = GetParam() == Link::Usb ? 6 : 3;
    return s;
  }
};

TEST_P(AtTheSlowEnd, OverflowMovesTheApertureOrIsNotShot) {
  ctrl_->SetExposureBKTOn(true);
  PressRelease();
  if (Starting().aeMode == 6) {
    EXPECT_EQ(ShutterPositions(), (std::vector<long>{40, 39, 40}));
    EXPECT_EQ(AperturePositions(), (std::vector<long>{5, 5, 6}));
  } else {
    // The bulb that ends the list is no step: the last position repeats and is not shot.
    EXPECT_EQ(ShutterPositions(), (std::vector<long>{40, 39}));
    EXPECT_EQ(AperturePositions(), (std::vector<long>{5, 5}));
  }
  EXPECT_EQ(Now(kAEMode), Starting().aeMode);
  EXPECT_EQ(Now(kShutter), kShutters[40]);
  EXPECT_EQ(Now(kAperture), kApertures[5]);
}

// Usb runs AE mode 6, Network AE mode 3.
INSTANTIATE_TEST_SUITE_P(ByAEMode, AtTheSlowEnd, ::testing::Values(Link::Network, Link::Usb), LinkName);

// Exposure compensation and an automatic dynamic range: the series shoots at 0 and at the standard
// range, and both are written back at its end.
class WithCompensationAndAutomaticRange : public BracketingSeries {
 protected:
  Start Starting() const override {
    Start s;
    s.exposureBias = 67;
    s.dynamicRange = 0xFFFF;
    return s;
  }
};

TEST_P(WithCompensationAndAutomaticRange, TheSettingsTheSeriesChangedAreWrittenBack) {
  ctrl_->SetExposureBKTOn(true);
  PressRelease();
  EXPECT_EQ(ValuesAtCaptures(kExposureBias, 67), (std::vector<int64_t>{0, 0, 0}));
  EXPECT_EQ(ValuesAtCaptures(kDynamicRange, 0xFFFF), (std::vector<int64_t>{100, 100, 100}));
  EXPECT_EQ(Now(kExposureBias), 67);
  EXPECT_EQ(Now(kDynamicRange), 0xFFFF);
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, WithCompensationAndAutomaticRange, ::testing::Values(Link::Network, Link::Usb),
                         LinkName);

// The settings row and the camera-operation column made before the camera object opens reach it
// once it is there.
class ControllersBeforeTheCamera : public BracketingSeries {
 protected:
  bool ControllersFirst() const override { return true; }
};

TEST_P(ControllersBeforeTheCamera, ReachTheCameraObjectOpenedAfterThem) {
  ctrl_->SetExposureBKTOn(true);
  PressRelease();
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 9, 11}));
  EXPECT_EQ(object_->m_pCameraServices->GetShootMode(), kShootNone);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ControllersBeforeTheCamera, ::testing::Values(Link::Network, Link::Usb), LinkName);

class WithAutomaticSensitivity : public BracketingSeries {
 protected:
  Start Starting() const override {
    Start s;
    s.sensitivity = -1;
    return s;
  }
};

TEST_P(WithAutomaticSensitivity, ExposureSeriesRefusedWithoutAShot) {
  ctrl_->SetExposureBKTOn(true);
  PressRelease();
  EXPECT_EQ(Captures(), 0);
  EXPECT_EQ(ViewCount(KVT_EVENTTYPE_EXPOSUREBKT_ERROR), 1);
  EXPECT_EQ(Now(kSensitivity), -1);  // never written
  EXPECT_TRUE(Writes(kSensitivity).empty());
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

INSTANTIATE_TEST_SUITE_P(Usb, WithAutomaticSensitivity, ::testing::Values(Link::Usb), LinkName);

// Slider positions that give the focus positions 200 and 600 on the lens above.
constexpr int kSlider200 = 3410, kSlider600 = 1590;

class FocusBracketing : public BracketingSeries {
 protected:
  void SetUp() override {
    BracketingSeries::SetUp();
    if (HasFatalFailure()) return;
    ctrl_->SetFocusBKTOn(true, true);
    ASSERT_TRUE(ctrl_->GetFocusBKTOn());
    ASSERT_TRUE(ctrl_->isFocusBKTFunctionEnable());
  }
  // The focus position written before each picture, in order; a picture without one is -1.
  std::vector<int64_t> FocusAtEachPicture() {
    std::vector<int64_t> out;
    int64_t pending = -1;
    for (const sequence_test::Entry& e : camera_->journal()) {
      if (e.kind == sequence_test::Kind::Write && e.code == kFocusPos) pending = std::get<int64_t>(e.value);
      if (sequence_test::IsPicture(e)) {
        out.push_back(pending);
        pending = -1;
      }
    }
    return out;
  }
};

TEST_P(FocusBracketing, SliderScaleAndEndPoints) {
  EXPECT_EQ(ctrl_->GetFocusRange(), 900);
  const struct {
    int slider, position;
  } rows[] = {{4096, 50}, {0, 950}, {2048, 500}, {kSlider200, 200}, {kSlider600, 600}};
  for (const auto& r : rows) EXPECT_EQ(ctrl_->CaluclationFocusBKTPosition(r.slider), r.position) << r.slider;

  // Both end points start in the middle of the scale: one shot, and at most two may be typed.
  EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position1), 500);
  EXPECT_EQ(ctrl_->GetFocusBKTShootCnt(), 1);
  EXPECT_EQ(ctrl_->GetMaxFocusBKTShootCnt(), 2);

  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, kSlider200);
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position2, kSlider600);
  EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position1), 200);
  EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position2), 600);
  EXPECT_EQ(ctrl_->GetFocusStart(), 160);
  EXPECT_EQ(ctrl_->GetFocusEnd(), 640);
  EXPECT_EQ(ctrl_->GetFocusBKTShootCnt(), 12);
  // The end point just set goes back to the very slider position; the other from its focus position.
  EXPECT_EQ(ctrl_->GetFocusBKTSliderEndPoint2Val(), kSlider600);
  EXPECT_NEAR(ctrl_->GetFocusBKTSliderEndPoint1Val(), kSlider200, 5);
  ctrl_->SetFocusBKTShootCntOnFocusLost(1);
  EXPECT_EQ(ctrl_->GetFocusBKTShootCnt(), 2);  // one shot between two end points is made two
  ctrl_->SetFocusBKTShootCnt(40);
  EXPECT_EQ(ctrl_->GetFocusBKTShootCnt(), 12);  // limited to what the end points give
}

// An end point read back as a slider position turns into the same end point again: the window sets
// its slider from it after every refresh and moves the focus to the slider's position.
TEST_P(FocusBracketing, AnEndPointReadBackAsASliderPositionGivesTheSameEndPoint) {
  for (int slider : {0, 1, 7, 2048, 2098, 2099, kSlider200, 4095, 4096}) {
    ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, slider);
    const int point = ctrl_->GetFocusEndPoint(FocusBKT_End_Position1);
    EXPECT_EQ(ctrl_->GetFocusBKTSliderEndPoint1Val(), slider);  // the value just set, once
    const int back = ctrl_->GetFocusBKTSliderEndPoint1Val();
    ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, back);
    EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position1), point) << slider << " read back as " << back;
  }
}

TEST_P(FocusBracketing, UserCountWritesEachPositionWithOneRelease) {
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, kSlider200);
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position2, kSlider600);
  ctrl_->SetFocusBKTShootCnt(5);
  camera_->clear_journal();
  PressRelease();
  EXPECT_EQ(FocusAtEachPicture(), (std::vector<int64_t>{160, 280, 400, 520, 640}));
  EXPECT_EQ(Writes(kFocusPos).size(), 5u);
  EXPECT_EQ(ctrl_->GetShotsPlanned(), 5);
  EXPECT_EQ(Now(kFocusMode), 1);
}

TEST_P(FocusBracketing, PickerStartsLiveViewAndTheLensPositionBecomesTheEndPoint) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  ASSERT_FALSE(liveview->isLiveviewRunning());
  ctrl_->SetFocusBKTSpointBtnOn(FocusBKT_End_Position2, true);
  EXPECT_TRUE(ctrl_->isSpoitMode());
  EXPECT_TRUE(ctrl_->IsLiveViewStartFromFocusBKT());
  EXPECT_TRUE(liveview->isLiveviewRunning());

  ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{300}));  // the user focused on the camera
  ctrl_->setCurrentFocusPos(FocusBKT_End_Position2);
  EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position2), 300);
  EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position1), 500);
  EXPECT_EQ(ctrl_->GetFocusStart(), 260);  // a step beyond each end point
  EXPECT_EQ(ctrl_->GetFocusEnd(), 540);
  EXPECT_FALSE(ctrl_->isSpoitMode());

  ctrl_->SetFocusBKTSpointBtnOn(FocusBKT_End_Position2, false);
  EXPECT_FALSE(ctrl_->IsLiveViewStartFromFocusBKT());
  EXPECT_FALSE(liveview->isLiveviewRunning());  // the picker's live view is stopped again
  EXPECT_EQ(object_->GetAppCameraPriorityMode(0, 1), 1);
}

TEST_P(FocusBracketing, AClickOnTheLiveImageFocusesThereAndTakesTheLensPosition) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  liveview->RegisterKVTCtrlSequentialShootingControl(ctrl_.get());
  ctrl_->SetFocusBKTSpointBtnOn(FocusBKT_End_Position1, true);
  ASSERT_TRUE(liveview->isLiveviewRunning());
  ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{300}));  // where the camera's focus lands
  std::mutex m;
  std::vector<long> controls;
  onEvent_ = [&](long event) {
    std::lock_guard<std::mutex> g(m);
    if (event == kEventControlsBlocked || event == kEventControlsAllowed) controls.push_back(event);
  };
  camera_->clear_journal();
  ASSERT_TRUE(liveview->PreProcessingClickOperation(kClickFocusBracketing, 1));
  SDK_FocusArea area{{0, 0, 1}};
  liveview->ClickActionInvokeFocusExecutionFocusBKTMode(area);
  onEvent_ = nullptr;
  EXPECT_EQ(ctrl_->GetFocusEndPoint(FocusBKT_End_Position1), 300);
  EXPECT_FALSE(ctrl_->isSpoitMode());
  std::vector<uint16_t> releases;
  for (const sequence_test::Entry& e : camera_->journal())
    if (e.kind == sequence_test::Kind::Capture) releases.push_back(e.code);
  EXPECT_EQ(releases, (std::vector<uint16_t>{0xA000, 0x0006}));  // manual focus at the clicked area
  EXPECT_EQ(controls, (std::vector<long>{kEventControlsBlocked, kEventControlsAllowed}));
  liveview->RegisterKVTCtrlSequentialShootingControl(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FocusBracketing, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A camera in AF-S: the series focuses in manual focus and puts AF-S back.
class FocusBracketingInAF : public FocusBracketing {
 protected:
  Start Starting() const override {
    Start s;
    s.focusMode = 0x8001;
    return s;
  }
};

TEST_P(FocusBracketingInAF, StopMidSeriesEndsAfterTheShotAndRestores) {
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, kSlider200);
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position2, kSlider600);
  ctrl_->SetFocusBKTShootCnt(5);
  camera_->clear_journal();
  onEvent_ = [this](long event) {
    // The stop comes while the second release is under way.
    if (event == kEventReleaseReturned && ++releases_ == 2) ctrl_->StopShoot();
  };
  PressRelease();
  onEvent_ = nullptr;
  EXPECT_EQ(FocusAtEachPicture(), (std::vector<int64_t>{160, 280}));
  EXPECT_EQ(ctrl_->GetShotsTaken(), 2);
  EXPECT_EQ(Now(kFocusMode), 0x8001);
  EXPECT_EQ(Writes(kFocusMode).back(), 0x8001);
  EXPECT_EQ(Now(kShutter), kShutters[10]);
  EXPECT_EQ(object_->m_pCameraServices->GetShootMode(), kShootNone);
}

INSTANTIATE_TEST_SUITE_P(Usb, FocusBracketingInAF, ::testing::Values(Link::Usb), LinkName);

TEST_P(FocusBracketing, ExposuresTimesFocusShots) {
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, kSlider200);
  ctrl_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position2, kSlider600);
  ctrl_->SetFocusBKTShootCnt(2);
  ctrl_->SetExposureBKTOn(true);  // three exposures, the centre first
  camera_->clear_journal();
  PressRelease();
  EXPECT_EQ(ctrl_->GetShotsPlanned(), 6);
  EXPECT_EQ(ctrl_->GetShotsTaken(), 6);
  EXPECT_EQ(ShutterPositions(), (std::vector<long>{10, 10, 9, 9, 11, 11}));
  EXPECT_EQ(FocusAtEachPicture(), (std::vector<int64_t>{160, 640, 160, 640, 160, 640}));
  EXPECT_EQ(Now(kShutter), kShutters[10]);
}

// The focus slider's worker, ticked by the virtual clock.
struct SliderDialog {
  KVTCtrlSequentialShooting* ctrl = nullptr;
  std::vector<long long> ticks;
  int value = 2048;
  bool moving = true;
  int ticksToGo = 10;
  static long Callback(long event, void* user, long, void*) {
    auto* self = static_cast<SliderDialog*>(user);
    if (event != KVT_EVENTTYPE_FOCUSBKT_SLIDER_TICK) return 0;
    self->ticks.push_back(port::now_ms());
    if (self->moving) self->ctrl->SetSliderValue(self->value += 7);
    if (--self->ticksToGo == 0) self->ctrl->SetSliderState(KVTCtrlSequentialShooting::kSliderReleased);
    return 0;
  }
};

TEST_P(FocusBracketing, SliderWorkerMovesTheFocusOnlyAfterAHalfSecondRest) {
  for (bool moving : {true, false}) {
    SliderDialog dialog;
    dialog.ctrl = ctrl_.get();
    dialog.moving = moving;
    ctrl_->SetFocusBKTCallback(&SliderDialog::Callback, &dialog);
    ctrl_->SetSliderValue(dialog.value);
    ctrl_->SetSliderState(KVTCtrlSequentialShooting::kSliderDragging);
    camera_->clear_journal();
    std::thread worker([&] { ctrl_->OperateFocusPosSlider(7); });
    worker.join();
    ctrl_->ResetFocusBKTCallback();
    EXPECT_EQ(ctrl_->GetSliderState(), KVTCtrlSequentialShooting::kSliderIdle);
    ASSERT_EQ(dialog.ticks.size(), 10u);
    for (std::size_t i = 1; i < dialog.ticks.size(); ++i) EXPECT_GE(dialog.ticks[i] - dialog.ticks[i - 1], 200) << i;
    if (moving) {
      EXPECT_TRUE(Writes(kFocusPos).empty());
    } else {
      // Ten ticks of 200 ms at rest: a write after each half second.
      const std::vector<int64_t> writes = Writes(kFocusPos);
      ASSERT_FALSE(writes.empty());
      EXPECT_LE(writes.size(), 4u);
      EXPECT_EQ(writes.front(), 500);
    }
  }
}

// The time-lapse controller on the release button: the interval series, and the camera layer back
// in standby before its end is told.
struct TimelapseHeard {
  IKorvaneLR* services = nullptr;
  std::mutex m;
  std::vector<std::pair<int, int>> calls;  // event, shoot mode when it came
  static unsigned Callback(int event, void* user) {
    auto* self = static_cast<TimelapseHeard*>(user);
    std::lock_guard<std::mutex> g(self->m);
    self->calls.push_back({event, static_cast<int>(self->services->GetShootMode())});
    return 0;
  }
  std::optional<int> ModeAt(int event) {
    std::lock_guard<std::mutex> g(m);
    for (const auto& [e, mode] : calls)
      if (e == event) return mode;
    return std::nullopt;
  }
};

TEST_P(BracketingSeries, TimeLapseRunsFromTheReleaseAndEndsInStandby) {
  KVTCtrlTimelapse& timelapse = ctrl_->TimelapseControl();
  timelapse.setSec(1);
  timelapse.setCount(2);
  TimelapseHeard heard;
  heard.services = object_->m_pCameraServices;
  timelapse.AddDelegate(&TimelapseHeard::Callback, &heard);
  ctrl_->SetTimeLapseOn(true);
  ASSERT_EQ(cameraCtrl_->GetShootingController(), &timelapse);

  cameraCtrl_->Shoot();
  ASSERT_TRUE(WaitUntil([&] { return heard.ModeAt(kIntervalCompleted).has_value(); }, 60));
  timelapse.timelapse_Terminate();
  EXPECT_EQ(heard.ModeAt(kIntervalStarted), kShootSequential);
  EXPECT_EQ(heard.ModeAt(kIntervalShotStarting), kShootSequential);
  EXPECT_EQ(heard.ModeAt(kIntervalShotTaken), kShootSequential);
  EXPECT_EQ(heard.ModeAt(kIntervalCompleted), kShootNone);  // standby first
  EXPECT_EQ(Captures(), 2);
}

TEST_P(BracketingSeries, TimeLapseStoppedFromTheReleaseEndsInStandby) {
  KVTCtrlTimelapse& timelapse = ctrl_->TimelapseControl();
  timelapse.setSec(30);
  timelapse.setCount(CIntervalEventControl::kEndless);
  TimelapseHeard heard;
  heard.services = object_->m_pCameraServices;
  timelapse.AddDelegate(&TimelapseHeard::Callback, &heard);
  ctrl_->SetTimeLapseOn(true);
  cameraCtrl_->Shoot();
  ASSERT_TRUE(WaitUntil([&] { return timelapse.IntervalControl().getIntervalShootingCount() == 1; }, 60));
  cameraCtrl_->ShootStop(true);
  EXPECT_EQ(heard.ModeAt(kIntervalEnded), kShootNone);
  EXPECT_FALSE(heard.ModeAt(kIntervalCompleted).has_value());
  EXPECT_EQ(Captures(), 1);
}

}  // namespace
