// The camera controller's settings, AF, lock, manual-focus, preset and power-zoom roads over the
// real chain against the simulated tethering camera.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "controller_fixture.h"

namespace ctrl_e2e {
namespace {

constexpr uint16_t kPriority = 0xD207;
constexpr uint16_t kShutterSpeed = 0x500D;
constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kExposureMode = 0x500E;
constexpr uint16_t kFocusPos = sim::tether::kFocusPosition;

class Controls : public ControllerTest {
 protected:
  void SetUp() override { Start(Link::Network); }
  void SetFocusMode(int64_t mode) {
    ASSERT_TRUE(camera_->set_property_value(kFocusMode, mode));
    Poll();
  }
  // Whether wanted appears in steps in its order (other steps between allowed).
  static bool InOrder(const std::vector<Entry>& steps, std::initializer_list<Entry> wanted) {
    auto at = steps.begin();
    for (const Entry& w : wanted) {
      at = std::find(at, steps.end(), w);
      if (at == steps.end()) return false;
      ++at;
    }
    return true;
  }
  Entry LastWrite(uint16_t code) const {
    const std::vector<Entry> writes = Writes(code);
    return writes.empty() ? Entry{} : writes.back();
  }
  std::vector<Entry> Writes(uint16_t code) const {
    std::vector<Entry> out;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Write && e.code == code) out.push_back(e);
    return out;
  }
};

TEST_F(Controls, ShutterSpeedIsWrittenOnlyFromTheAllowedList) {
  const std::vector<long> allowed = ctrl_->GetShutterSpeedDeviceCapValues(0);
  ASSERT_GE(allowed.size(), 2u);
  view_.Take();
  ctrl_->SetShutterSpeed(123456789);
  EXPECT_TRUE(Writes(kShutterSpeed).empty());
  EXPECT_EQ(heard_.Frames(), "");
  const std::vector<long> refused = view_.Take();
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(refused.back(), KVT_EVENTTYPE_PROPERTY_CHANGED);

  ctrl_->SetShutterSpeed(allowed[1]);
  EXPECT_EQ(Writes(kShutterSpeed).size(), 1u);
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_TRUE(view_.Take().empty());  // the next event 101 brings the value, not the setter
}

TEST_F(Controls, ExposureModeFromTheAllowedListOnly) {
  const std::vector<long> allowed = ctrl_->GetAEModeDeviceCapValues(0);
  ASSERT_NE(std::find(allowed.begin(), allowed.end(), 3), allowed.end());
  ASSERT_EQ(std::find(allowed.begin(), allowed.end(), 2), allowed.end());
  view_.Take();
  ctrl_->SetAEMode(2, 1);  // not offered by this camera
  EXPECT_TRUE(Writes(kExposureMode).empty());
  EXPECT_EQ(view_.Take().back(), KVT_EVENTTYPE_PROPERTY_CHANGED);
  EXPECT_EQ(heard_.Frames(), "105 106");
  heard_.Clear();
  ctrl_->SetAEMode(3, 1);
  EXPECT_EQ(Writes(kExposureMode), (std::vector<Entry>{Write(kExposureMode, 3)}));
  EXPECT_EQ(heard_.Frames(), "105 106");
}

TEST_F(Controls, ModeChangeWritesNothingWhileALockCannotBeReleased) {
  SetReleaseStatus(0x8000);
  Poll();
  tether_->commands->refuse_releases(1, 0x0001);
  camera_->clear_journal();
  heard_.Clear();
  view_.Take();
  ctrl_->SetModeAndAEMode(5, 3);
  EXPECT_EQ(Captures(), (std::vector<uint16_t>{0x0001}));  // the release that was refused
  EXPECT_TRUE(Writes(kExposureMode).empty());
  EXPECT_TRUE(view_.Take().empty());
  EXPECT_EQ(heard_.Frames(), "105 105 106 106");
}

TEST_F(Controls, ExposureCompensationPastTheListIsNotWritten) {
  constexpr uint16_t kExposureBias = 0x5010;
  // The camera gives no list of its own here; the controller's record is set as a read would leave it.
  DeviceCapInfo*& slot = ctrl_->Caps()["ExposureBias"];
  delete slot;
  slot = new DeviceCapInfo;
  slot->m_nForm = 1;
  slot->m_vecValue = {-30, 0, 30};
  unsigned long min = 9, max = 0;
  ctrl_->GetEVRange(&min, &max, 0);
  EXPECT_EQ(min, 0u);
  EXPECT_EQ(max, 2u);
  view_.Take();
  ctrl_->SetEVPos(3);  // past the list: a refresh, no write
  EXPECT_TRUE(Writes(kExposureBias).empty());
  EXPECT_EQ(view_.Take().back(), KVT_EVENTTYPE_PROPERTY_CHANGED);
  EXPECT_EQ(heard_.Frames(), "105 106");
}

TEST_F(Controls, FocusModeIsWrittenAsAsked) {
  ctrl_->SetFocusMode(1);
  EXPECT_EQ(Writes(kFocusMode), (std::vector<Entry>{Write(kFocusMode, 1)}));
}

// One press or release per toggle, by the lock the camera holds; priority taken around it.
struct LockRow {
  const char* name;
  void (KVTCtrlCamera::*toggle)();
  int64_t focusMode;
  std::vector<uint16_t> lockReleases;
  long bit;
  std::vector<uint16_t> unlockReleases;
};

class Locks : public Controls, public ::testing::WithParamInterface<LockRow> {};

TEST_P(Locks, PressThenRelease) {
  const LockRow& row = GetParam();
  SetFocusMode(row.focusMode);
  camera_->clear_journal();
  view_.Take();
  (ctrl_.get()->*row.toggle)();
  EXPECT_EQ(Captures(), row.lockReleases);
  EXPECT_EQ(Writes(kPriority), (std::vector<Entry>{Write(kPriority, 2), Write(kPriority, 1)}));
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_LOCK_CHANGED});
  EXPECT_EQ(ctrl_->GetReleaseStatus(1, kRunningNone) & 0xE000, row.bit);
  if (row.bit == 0) return;  // a manual-focus press holds nothing

  camera_->clear_journal();
  (ctrl_.get()->*row.toggle)();
  EXPECT_EQ(Captures(), row.unlockReleases);
  EXPECT_EQ(ctrl_->GetReleaseStatus(1, kRunningNone) & 0xE000, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Locks,
    ::testing::Values(LockRow{"AFLockManualFocus", &KVTCtrlCamera::AF_L, 1, {0xA000, 0x0006}, 0, {}},
                      LockRow{"AFLock", &KVTCtrlCamera::AF_L, 0x8001, {0x9100}, 0x8000, {0x0001}},
                      LockRow{"AELock", &KVTCtrlCamera::AE_L, 0x8001, {0x9000}, 0x4000, {0x0002}},
                      LockRow{"WBLock", &KVTCtrlCamera::WB_L, 0x8001, {0x9200}, 0x2000, {0x0040}}),
    [](const ::testing::TestParamInfo<LockRow>& info) { return std::string(info.param.name); });

TEST_F(Controls, AutofocusPressesAndLetsGo) {
  ctrl_->AF();
  EXPECT_EQ(Captures(), (std::vector<uint16_t>{0x9300, 0x0005}));
  EXPECT_EQ(heard_.Frames(), "105 106");
  camera_->clear_journal();
  SetFocusMode(1);
  ctrl_->AF();
  EXPECT_EQ(Captures(), (std::vector<uint16_t>{0xA000, 0x0006}));
}

TEST_F(Controls, ManualFocusStepsFromTheCapability) {
  // The capability: near 40, far 4, spans 6 and 18, large step 10, small step 1.
  const struct {
    int step;
    int64_t moved;
  } rows[] = {{1, 2}, {-1, -2}, {2, 6}, {-2, -6}, {3, 10}, {-3, -10}, {4, 0}, {0, 0}};
  for (const auto& row : rows) {
    ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{500}));
    camera_->clear_journal();
    ctrl_->MFMove(row.step);
    const std::vector<Entry> writes = Writes(kFocusPos);
    if (row.moved == 0) {
      EXPECT_TRUE(writes.empty()) << row.step;
    } else {
      EXPECT_EQ(writes, (std::vector<Entry>{Write(kFocusPos, 500 + row.moved)})) << row.step;
    }
  }
}

TEST_F(Controls, PresetsKeepTheirLensAcrossAReconnection) {
  EXPECT_FALSE(ctrl_->PresetFocusPos(4));
  EXPECT_FALSE(ctrl_->IsPresetFocusPos(2));
  ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{321}));
  Poll();
  ASSERT_TRUE(ctrl_->PresetFocusPos(2));
  EXPECT_TRUE(ctrl_->IsPresetFocusPos(2));
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr);
  EXPECT_TRUE(ctrl_->IsPresetFocusPos(2));

  // Recalled in AF-C: manual focus for the move, then AF-C again.
  ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{900}));
  SetFocusMode(0x8002);
  camera_->clear_journal();
  ctrl_->SetPresetFocusPos(2);
  // (The priority switch around it reads the focus range, in manual focus, on its own.)
  EXPECT_TRUE(InOrder(Steps({kFocusMode, kFocusPos}),
                      {Write(kFocusMode, 1), Write(kFocusPos, 321), Write(kFocusMode, 0x8002)}));
  EXPECT_EQ(Writes(kFocusPos).size(), 1u);
  EXPECT_EQ(LastWrite(kFocusMode), Write(kFocusMode, 0x8002));

  // In manual focus it stays there.
  SetFocusMode(1);
  camera_->clear_journal();
  ctrl_->SetPresetFocusPos(2);
  EXPECT_EQ(Writes(kFocusPos), (std::vector<Entry>{Write(kFocusPos, 321)}));
  EXPECT_NE(LastWrite(kFocusMode), Write(kFocusMode, 0x8002));  // manual focus is not left

  // Another lens: nothing.
  ASSERT_TRUE(camera_->set_property_value(0xD36D, std::string("ZL2470,ZOOM LENS 24-70mm,1.00,0")));
  camera_->clear_journal();
  ctrl_->SetPresetFocusPos(2);
  EXPECT_TRUE(Steps({kFocusMode, kFocusPos}).empty());
}

TEST_F(Controls, SliderStopIsHandedToTheRunningWorker) {
  auto* speeds = new DeviceCapInfo;
  speeds->m_vecValue = {1, 2, 3, 4, 5, 6, 7, 8};
  ctrl_->Caps()["LensZoomSpeed"] = speeds;
  // The worker's first power-zoom request is held up at its before-zoom event (121) until the
  // slider has been let go.
  std::mutex m;
  std::condition_variable cv;
  bool inWorker = false, released = false;
  heard_.onEvent = [&](long event) {
    if (event != kEventBeforePowerZoom) return;
    std::unique_lock<std::mutex> lock(m);
    if (inWorker) return;
    inWorker = true;
    cv.notify_all();
    cv.wait(lock, [&] { return released; });
  };
  ASSERT_TRUE(ctrl_->SetupLensZoomSpeedSliderMove(1.0));
  std::thread worker([&] { ctrl_->OperateLensZoomSpeedSlider(); });
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return inWorker; });
  }
  EXPECT_EQ(ctrl_->GetLensZoomSpeedRunning(), 3);
  EXPECT_FALSE(ctrl_->SetupLensZoomSpeedSliderMove(0.0));  // picked up by the running worker
  EXPECT_FALSE(ctrl_->SetupLensZoomSpeedSliderStop());     // a worker runs: it stops the zoom
  {
    std::lock_guard<std::mutex> lock(m);
    released = true;
  }
  cv.notify_all();
  worker.join();
  heard_.onEvent = nullptr;
  EXPECT_EQ(ctrl_->GetLensZoomSpeedSliderState(), 0);
  EXPECT_EQ(ctrl_->GetLensZoomSpeedRunning(), 0);
  // The start towards tele, then the stop the worker sent for the release.
  EXPECT_EQ(heard_.Count(kEventBeforePowerZoom), 2);
}

}  // namespace
}  // namespace ctrl_e2e
