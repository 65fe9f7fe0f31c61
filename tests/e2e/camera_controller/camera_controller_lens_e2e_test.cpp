// The camera controller's power-zoom and focus-limiter roads over the real chain, on a model whose
// profile has a power-zoom lens and takes the focus limiter from the camera's functions: the writes
// the camera received and what the view heard.
#include "controller_fixture.h"
#include "sim/tether/lens_controls.h"

namespace ctrl_e2e {
namespace {

using sim::tether::kFocalLengthAt;
using sim::tether::kLensZoomPosition;
using sim::tether::kLensZoomPositions;
constexpr uint16_t kFocusPos = sim::tether::kFocusPosition;
constexpr const char* kLensModel = "Zelko";

class LensControls : public ControllerTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override { StartLens(GetParam()); }
  void StartLens(Link link) {
    ASSERT_NO_FATAL_FAILURE(Start(link, {}, kLensModel));
    ctrl_->Update(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr);
    view_.Take();
  }
  void MoveLens(int64_t position) {
    ASSERT_TRUE(camera_->set_property_value(kLensZoomPosition, position));
    Poll();
    ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  }
  std::vector<int64_t> LensWrites() const { return Writes(kLensZoomPosition); }
  // What the view heard of the power zoom (the focus-limiter panel has notices of its own).
  std::vector<long> ZoomHeard() {
    std::vector<long> out;
    for (long e : view_.Take())
      if (e == KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW || e == KVT_EVENTTYPE_LENS_ZOOM_START || e == KVT_EVENTTYPE_PROPERTY_CHANGED)
        out.push_back(e);
    return out;
  }
};

TEST_P(LensControls, StepsAreClampedAtBothEnds) {
  ASSERT_TRUE(object_->IsElectricLensZoomSupport());
  long max = 0, min = 0;
  ASSERT_TRUE(ctrl_->GetLensZoomPosRange(&max, &min));
  EXPECT_EQ(max, kLensZoomPositions);
  EXPECT_EQ(min, 1);
  const struct {
    int64_t from;
    LensZoomLevel level;
    int64_t to;
  } rows[] = {
      {kLensZoomPositions, kLensZoomTeleLarge, kLensZoomPositions},
      {kLensZoomPositions - 1, kLensZoomTeleLarge, kLensZoomPositions},
      {1, kLensZoomWideLarge, 1},
      {2, kLensZoomWideLarge, 1},
      {1, kLensZoomWideSmall, 1},
      {3, kLensZoomTeleSmall, 4},
      {3, kLensZoomWideSmall, 2},
      {2, kLensZoomTeleLarge, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.from);
    ASSERT_TRUE(camera_->set_property_value(kLensZoomPosition, row.from));
    camera_->clear_journal();
    heard_.Clear();
    ctrl_->LensZoomMove(row.level);
    EXPECT_EQ(LensWrites(), (std::vector<int64_t>{row.to}));
    EXPECT_EQ(heard_.Frames(), "105 105 106 106");  // the step's, around the camera object's write
    EXPECT_EQ(camera_->property_value(kLensZoomPosition), sim::PropValue(row.to));
  }

  // Without a readable position nothing is asked of the camera.
  camera_->clear_journal();
  heard_.Clear();
  camera_->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::GetDevicePropValue, 0, 0});
  ctrl_->LensZoomMove(kLensZoomTeleSmall);
  camera_->clear_faults();
  EXPECT_TRUE(LensWrites().empty());
  EXPECT_EQ(heard_.Frames(), "");
}

TEST_P(LensControls, PositionNoticesFollowTheLens) {
  EXPECT_FALSE(ctrl_->GetLensZoomToggleVisible());
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);  // the lens says it shows its position
  EXPECT_TRUE(ctrl_->GetLensZoomToggleVisible());
  view_.Take();
  long count = 0, index = -1, indicator = -1;
  ASSERT_TRUE(ctrl_->GetLensZoomPosIndicator(&count, &index, &indicator));
  EXPECT_EQ(count, kLensZoomPositions);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(indicator, kFocalLengthAt[2]);

  // With the display off a move is not shown; with it on each move is, and an unmoved lens is not.
  MoveLens(5);
  EXPECT_EQ(ZoomHeard(), (std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED}));
  ctrl_->SetLensZoomToggleOn(true);
  MoveLens(6);
  EXPECT_EQ(ZoomHeard(), (std::vector<long>{KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW, KVT_EVENTTYPE_PROPERTY_CHANGED}));
  ASSERT_TRUE(ctrl_->GetLensZoomPosIndicator(&count, &index, &indicator));
  EXPECT_EQ(indicator, kFocalLengthAt[5]);
  MoveLens(6);
  EXPECT_EQ(ZoomHeard(), (std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED}));

  // The end of a power-zoom operation reads the position at once and shows it.
  ASSERT_TRUE(camera_->set_property_value(kLensZoomPosition, int64_t{2}));
  ctrl_->Update(KVT_EVENTTYPE_LENS_ZOOM_START, nullptr);
  ctrl_->Update(KVT_EVENTTYPE_LENS_ZOOM_END, nullptr);
  EXPECT_EQ(ZoomHeard(), (std::vector<long>{KVT_EVENTTYPE_LENS_ZOOM_START, KVT_EVENTTYPE_PROPERTY_CHANGED,
                                           KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW}));
  ASSERT_TRUE(ctrl_->GetLensZoomPosIndicator(&count, &index, &indicator));
  EXPECT_EQ(indicator, kFocalLengthAt[1]);

  // A disconnection forgets the display.
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  EXPECT_FALSE(ctrl_->GetLensZoomToggleOn());
  EXPECT_FALSE(ctrl_->GetLensZoomToggleVisible());
}

// A power zoom driven at a speed, on the model whose lens has one: the drive starts the lens
// moving toward its end, each look at the lens finds it further on until the end, and the stop
// holds it where it stands; the controller's indicator follows.
class PowerZoomDrive : public LensControls {
 protected:
  void SetUp() override {
    extra_modules_ = {"KV0023API.bundle"};
    ASSERT_NO_FATAL_FAILURE(Start(GetParam(), {}, "Elvar"));
    ctrl_->Update(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr);
    view_.Take();
  }
  int64_t Position() const {
    const std::optional<sim::PropValue> v = camera_->property_value(kLensZoomPosition);
    const int64_t* at = v ? std::get_if<int64_t>(&*v) : nullptr;
    return at ? *at : -1;
  }
  // A condition pass and its notice, as the condition thread makes.
  void Look() {
    Poll();
    ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  }
};

TEST_P(PowerZoomDrive, TheLensMovesWhileDrivenAndStaysWhenStopped) {
  ASSERT_TRUE(object_->IsElectricLensZoomSpeedSupport());
  ASSERT_TRUE(camera_->set_property_value(kLensZoomPosition, int64_t{3}));
  ctrl_->StartLensZoomSpeed(1);  // toward tele
  EXPECT_GT(Position(), 3) << "the drive starts the lens";
  for (int look = 0; look < 2 * kLensZoomPositions && Position() < kLensZoomPositions; ++look) Look();
  EXPECT_EQ(Position(), kLensZoomPositions) << "the lens reaches its tele end";
  Look();
  long count = 0, index = -1, indicator = -1;
  ASSERT_TRUE(ctrl_->GetLensZoomPosIndicator(&count, &index, &indicator));
  EXPECT_EQ(indicator, kFocalLengthAt[kLensZoomPositions - 1]) << "the indicator follows the lens";

  ctrl_->StartLensZoomSpeed(0);  // toward wide
  Look();
  ctrl_->StopLensZoomSpeed();
  const int64_t stopped = Position();
  EXPECT_LT(stopped, kLensZoomPositions);
  for (int look = 0; look < 3; ++look) Look();
  EXPECT_EQ(Position(), stopped) << "the stop holds the lens";
  ASSERT_TRUE(ctrl_->GetLensZoomPosIndicator(&count, &index, &indicator));
  EXPECT_EQ(indicator, kFocalLengthAt[stopped - 1]);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PowerZoomDrive, ::testing::Values(Link::Network, Link::Usb), LinkName);

INSTANTIATE_TEST_SUITE_P(BothLinks, LensControls, ::testing::Values(Link::Network, Link::Usb), LinkName);

// The camera object raises 115 and 116 around a focus write on a focus-limiter camera; the view
// forwards them to the controller as its container would.
class FocusLimiter : public LensControls {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLens(Link::Network));
    ASSERT_TRUE(object_->IsFocusLimiterSupport());
    ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);  // the limiter off, the indicator read
    view_.Take();
    heard_.onEvent = [this](long event) {
      if (event == kEventBeforeFocusLimiterRelease || event == kEventAfterFocusLimiterRelease)
        ctrl_->Update(event, nullptr);
    };
  }
  void TearDown() override {
    heard_.onEvent = nullptr;
    LensControls::TearDown();
  }
  void SetLimiterMode(int64_t mode) {
    ASSERT_TRUE(camera_->set_property_value(sim::tether::kFocusLimiterMode, mode));
    Poll();
    ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  }
  long IndicatorPosition() {
    _SDK_FOCUS_LIMITER_INDICATOR_EX indicator{};
    _SDK_FOCUS_LIMITER range{};
    return ctrl_->GetFocusLimiter(&indicator, &range) == 0 ? static_cast<long>(indicator.value[0]) : -1;
  }
};

TEST_F(FocusLimiter, CommandEventsRereadTheIndicator) {
  ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{500}));
  camera_->clear_journal();
  ctrl_->MFMove(1);
  EXPECT_EQ(Writes(kFocusPos), (std::vector<int64_t>{502}));
  // 115 passed on; 116 brings the indicator at the new position and shows the panel for a while.
  EXPECT_EQ(view_.Take(), (std::vector<long>{kEventBeforeFocusLimiterRelease, KVT_EVENTTYPE_PROPERTY_CHANGED,
                                             KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW}));
  EXPECT_EQ(IndicatorPosition(), 502);

  // A limiter range pins the panel: the command events reach the view no more.
  SetLimiterMode(2);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, KVT_EVENTTYPE_PROPERTY_CHANGED}));
  EXPECT_TRUE(ctrl_->IsFocusLimiterPanelPinned());
  ctrl_->MFMove(-1);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED}));
  EXPECT_EQ(IndicatorPosition(), 500);
}

TEST_F(FocusLimiter, PropertyChangeLeavesTheLimiterAloneWhileACommandRuns) {
  ctrl_->Update(kEventBeforeFocusLimiterRelease, nullptr);
  view_.Take();
  SetLimiterMode(3);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_PROPERTY_CHANGED}));
  EXPECT_NE(ctrl_->GetFocusLimiterMode(), 3);
  ctrl_->Update(kEventAfterFocusLimiterRelease, nullptr);
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ctrl_->GetFocusLimiterMode(), 3);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, KVT_EVENTTYPE_PROPERTY_CHANGED}));
}

TEST_F(FocusLimiter, LimiterEndsAreSetWhereTheFocusStands) {
  SetLimiterMode(2);
  ASSERT_TRUE(camera_->set_property_value(kFocusPos, int64_t{260}));
  view_.Take();
  camera_->clear_journal();
  ctrl_->SetFocusLimiterPos(1);
  const std::vector<Entry> writes = Steps({sim::tether::kFocusLimiterPos});
  EXPECT_EQ(writes, (std::vector<Entry>{{Kind::Write, sim::tether::kFocusLimiterPos, std::string("1,2,")}}));
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1, KVT_EVENTTYPE_PROPERTY_CHANGED,
                                             KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END}));
  _SDK_FOCUS_LIMITER_INDICATOR_EX indicator{};
  _SDK_FOCUS_LIMITER range{};
  ASSERT_EQ(ctrl_->GetFocusLimiter(&indicator, &range), 0);
  EXPECT_EQ(indicator.value[3], 260);  // end A
  EXPECT_EQ(range.value[0], 260);      // mode 2 runs from A to B

  // A position the camera refuses: the controller refreshes itself and still ends the setting.
  ctrl_->SetFocusLimiterPos(3);
  EXPECT_EQ(view_.Take().back(), KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END);
}

}  // namespace
}  // namespace ctrl_e2e
