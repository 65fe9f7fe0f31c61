// The focus-bracketing window opened from the sequential-shooting cell's button, over the real
// chain to the simulated camera, offscreen on both links: the camera's end points and count on
// opening, a drag without a pause moving the focus once at the release, the arrow keys moving it
// half a second after the last release, the typed count, the pickers, and the ways it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <atomic>
#include <thread>

#include "controllers/kvt_ctrl_camera.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "focusbracketing/focus_bkt_setting_window_controller.h"
#include "port/appkit/screen.h"
#include "settings/setting_list_value_sequential_shooting.h"
#include "sim/tether/tether_camera.h"
#include "view_chain.h"

namespace {

using Cell = SettingListValueSequentialShooting;
using Window = FocusBKTSettingWindowController;
using Ctrl = KVTCtrlSequentialShooting;
constexpr const char* kModel = "Zelko";
constexpr long kComputerPriority = 2;
constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kFocusPos = sim::tether::kFocusPosition;
constexpr int64_t kManualFocus = 1, kAFS = 0x8001;
// The lens text: "short name,name,firmware,...", empty while no lens is on the body.
constexpr uint16_t kLensText = 0xD36D;

// Wants the window's top-left corner at a fixed screen point.
struct FixedOrigin : SequentialShootingDelegate {
  Point at{40, 400};
  Point delegateGetWindowOrigin() override { return at; }
};

class FocusBracketingWindow : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), Model(), [](sim::CameraConfig& config) {
      // A lens of scale 100 to 900, 50 beyond each end, 40 between two shots.
      const std::vector<sim::PropValue> caps{int64_t{100}, int64_t{900}, int64_t{50}, int64_t{50}, int64_t{40}, int64_t{0}};
      sim::ReplaceProperty(config.properties,
                           sim::PropertyModel::Integer(kFocusPos, sim::ptp::DataType::Int16, true, 500)
                               .Enumeration(caps)
                               .TakesUnlisted());
    }));
    ASSERT_TRUE(camera_->set_property_value(kFocusMode, kAFS));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
    // The camera-operation controller (the process-wide one while it lives) and this one, with the
    // keys they poll, as their containers gather them in the application.
    cameraCtrl_ = std::make_unique<KVTCtrlCamera>();
    controller_ = new Ctrl;
    DeviceKeyMap keys;
    for (KVTController* c : {static_cast<KVTController*>(cameraCtrl_.get()), static_cast<KVTController*>(controller_)}) {
      c->setShowCtrl(1);
      c->GetReferenceCameraPropKeys(&keys);
    }
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION condition;
    ASSERT_EQ(object_->GetCameraCondition(&condition, 0, 0, kRunningNone), 0);
    controller_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    cell_ = MakeView<Cell>(nullptr);
    cell_->resize(316, 300);
    cell_->setSequentialShootingDelegate(&origin_);
    cell_->initializeProperty(controller_);
    cell_->show();
    ASSERT_TRUE(Until([&] { return cell_->chkBtnFocusBKT()->isEnabled(); }));
  }
  void TearDown() override {
    delete cell_;
    cell_ = nullptr;
    Pump();
    // Workers of the cell and the window hold the controller until they end; they use the camera
    // object, which goes next.
    if (controller_) {
      EXPECT_TRUE(Until([&] { return controller_->GetRefCount() == 1; }));
      EXPECT_TRUE(Refreshed());
    }
    ViewChainTest::TearDown();
    if (controller_) controller_->Release();
    cameraCtrl_.reset();
  }

  virtual std::string Model() const { return kModel; }
  // Focus bracketing on, then the cell's button: the window, once it shows the controller's values.
  Window* Open() {
    cell_->chkBtnFocusBKT()->click();
    if (!Until([&] { return cell_->btnFocusBKT_Setting()->isEnabled(); })) return nullptr;
    cell_->btnFocusBKT_Setting()->click();
    const bool shown = Until([&] {
      Window* w = cell_->focusBKTSettingWindowController();
      return w != nullptr && w->window()->isVisible() && !w->txtFocusBKT_NumberOfShoots()->text().isEmpty() &&
             w->sldFocusBKT_EndPoint1()->isEnabled();
    });
    return shown ? cell_->focusBKTSettingWindowController() : nullptr;
  }
  // The controller's own refreshes after a change have run: they read the camera object on a worker.
  bool Refreshed() {
    std::atomic<bool> refreshed{false};
    std::thread waiter([&] {
      controller_->WaitForRefreshes();
      refreshed = true;
    });
    const bool ended = Until([&] { return refreshed.load(); });
    waiter.join();
    return ended;
  }
  // Raises an event as a controller thread does, turning the main queue meanwhile.
  void Raise(long event) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      controller_->Update(event, nullptr);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  bool Settled(Window* w) {
    return Until([&] { return !w->isFocusMoveRunning() && w->sldFocusBKT_EndPoint1()->isEnabled(); });
  }

  e2e::NoImages service_;
  FixedOrigin origin_;
  std::unique_ptr<KVTCtrlCamera> cameraCtrl_;
  Ctrl* controller_ = nullptr;
  Cell* cell_ = nullptr;
};

TEST_P(FocusBracketingWindow, OpensFromTheCellWithTheCamerasEndPointsAndCountWhereTheColumnWantsIt) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->window()->windowTitle(), ui::Text("Setting_Detail_SeqShooting_FocusBKT"));
  EXPECT_EQ(w->sldFocusBKT_EndPoint1()->value(), controller_->GetFocusBKTSliderEndPoint1Val());
  EXPECT_EQ(w->sldFocusBKT_EndPoint2()->value(), controller_->GetFocusBKTSliderEndPoint2Val());
  EXPECT_NE(w->sldFocusBKT_EndPoint1()->value(), Ctrl::kEndPointNotSet);
  EXPECT_EQ(w->txtFocusBKT_NumberOfShoots()->text(), QString::number(controller_->GetFocusBKTShootCnt()));
  EXPECT_TRUE(Screenshot(w->window(), "focus_bracketing_window"));
  // Its top-left corner where the delegate wants it (bottom-left screen space), inside the screen.
  const std::vector<port::appkit::Screen> screens = port::appkit::Screens();
  ASSERT_FALSE(screens.empty());
  const QRect frame = w->window()->frameGeometry();
  ASSERT_GE(screens.front().visibleFrame.height(), origin_.at.y);
  EXPECT_EQ(frame.left(), 40);
  EXPECT_EQ(frame.top(), int(screens.front().frame.height() - origin_.at.y));
  // A second press makes no second window.
  cell_->btnFocusBKT_Setting()->click();
  Pump();
  EXPECT_EQ(cell_->focusBKTSettingWindowController(), w);
}

// The left button pressed, moved or let go on the slider at a value's place.
void Mouse(CustomSlider* s, QEvent::Type type, int value, Qt::MouseButtons buttons) {
  const int handle = s->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, s);
  const QPointF p(QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), value, s->width() - handle) + handle / 2,
                  s->height() / 2);
  QMouseEvent e(type, p, s->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(s, &e);
}

// Presses the left button on the slider at the first value, moves it through the others and lets
// it go at the last, in one go.
void Drag(CustomSlider* s, std::initializer_list<int> values, bool release = true) {
  const int* v = values.begin();
  Mouse(s, QEvent::MouseButtonPress, *v, Qt::LeftButton);
  for (++v; v != values.end(); ++v) Mouse(s, QEvent::MouseMove, *v, Qt::LeftButton);
  if (release) Mouse(s, QEvent::MouseButtonRelease, *(values.end() - 1), Qt::NoButton);
}

// Lets go of a slider held by Drag(..., false) where it stands.
void LetGo(CustomSlider* s) { Mouse(s, QEvent::MouseButtonRelease, s->value(), Qt::NoButton); }

void Key(QWidget* w, QEvent::Type type, int key, bool repeat) {
  QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
  QApplication::sendEvent(w, &e);
}

TEST_P(FocusBracketingWindow, ADragWithoutAPauseMovesTheFocusOnceAtTheRelease) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  camera_->clear_journal();
  CustomSlider* s = w->sldFocusBKT_EndPoint1();
  const int before = s->value();
  // The camera answers nothing until the drag is over: the slider worker cannot see it rest.
  camera_->with_state([&](sim::CameraState&) {
    Drag(s, {before, before - 300, before - 600, before - 900});
    return 0;
  });
  EXPECT_LT(s->value(), before - 600);
  ASSERT_TRUE(Settled(w));
  EXPECT_EQ(Writes(kFocusPos), std::vector<int64_t>{controller_->GetFocusEndPoint(FocusBKT_End_Position1)});
  // Manual focus for the move, then the camera's own focus mode again.
  EXPECT_EQ(Writes(kFocusMode), (std::vector<int64_t>{kManualFocus, kAFS}));
  EXPECT_EQ(controller_->GetSliderState(), Ctrl::kSliderIdle);
  EXPECT_EQ(w->window()->focusWidget(), s);
}

TEST_P(FocusBracketingWindow, AnArrowHeldMovesByTenAndTheFocusFollowsHalfASecondAfterTheLastRelease) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  camera_->clear_journal();
  CustomSlider* s = w->sldFocusBKT_EndPoint2();
  const int start = s->value();
  const int refreshes = w->refreshesRun();
  Key(s, QEvent::KeyPress, Qt::Key_Right, false);
  for (int i = 0; i < 3; ++i) {
    Key(s, QEvent::KeyRelease, Qt::Key_Right, true);
    Key(s, QEvent::KeyPress, Qt::Key_Right, true);
  }
  EXPECT_EQ(s->value(), start + 40);
  // Properties changing while the key is held do not refresh the window.
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_PROPERTY_CHANGED));
  Pump();
  EXPECT_EQ(w->refreshesRun(), refreshes);
  EXPECT_EQ(s->value(), start + 40);
  Key(s, QEvent::KeyRelease, Qt::Key_Right, false);
  EXPECT_TRUE(w->hasPendingFocusMove());
  // A press within the half second cancels the move; the next release waits again.
  Key(s, QEvent::KeyPress, Qt::Key_Right, false);
  EXPECT_FALSE(w->hasPendingFocusMove());
  Key(s, QEvent::KeyRelease, Qt::Key_Right, false);
  EXPECT_TRUE(w->hasPendingFocusMove());
  EXPECT_TRUE(Writes(kFocusPos).empty());
  ASSERT_TRUE(Until([&] { return !w->hasPendingFocusMove(); }));
  ASSERT_TRUE(Settled(w));
  EXPECT_EQ(s->value(), start + 50);
  EXPECT_EQ(Writes(kFocusPos), std::vector<int64_t>{controller_->GetFocusEndPoint(FocusBKT_End_Position2)});
}

TEST_P(FocusBracketingWindow, TheTypedCountKeepsThreeDigitsIsCappedAndALoneOneBecomesTwoOnLeaving) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  // Different end points: a stretch to spread shots over.
  w->sldFocusBKT_EndPoint1()->setValue(0);
  w->sldFocusBKT_EndPoint2()->setValue(Ctrl::kSliderScale);
  const int most = controller_->GetMaxFocusBKTShootCnt();
  ASSERT_GE(most, 12);
  ASSERT_LT(most, 123);
  CustomTextField* field = w->txtFocusBKT_NumberOfShoots();
  // The refresh after the sliders shows the count; then the field is focused, as typing into it
  // does, and refreshes leave its text alone.
  ASSERT_TRUE(Until([&] { return field->text() == QString::number(controller_->GetFocusBKTShootCnt()); }));
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(field, &in);
  ASSERT_TRUE(field->bFocus());
  struct Case {
    const char* typed;
    QString shown;
    int stored;
  };
  for (const Case& c : {Case{"07", "07", 7}, Case{"12a", "12", 12}, Case{"1234", QString::number(most), most}}) {
    SCOPED_TRACE(c.typed);
    field->clear();
    QTest::keyClicks(field, c.typed);
    EXPECT_TRUE(Until([&] { return controller_->GetFocusBKTShootCnt() == c.stored && field->text() == c.shown; }))
        << field->text().toStdString() << " " << controller_->GetFocusBKTShootCnt();
  }
  field->clear();
  QTest::keyClicks(field, "1");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
  EXPECT_TRUE(Until([&] { return field->text() == "2" && controller_->GetFocusBKTShootCnt() == 2; }))
      << field->text().toStdString();
}

// A count worked out on the worker from what the field held is not shown over a key typed since.
TEST_P(FocusBracketingWindow, AKeyTypedWhileTheLeftFieldsCountIsWorkedOutIsKept) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  w->sldFocusBKT_EndPoint1()->setValue(0);
  w->sldFocusBKT_EndPoint2()->setValue(Ctrl::kSliderScale);
  CustomTextField* field = w->txtFocusBKT_NumberOfShoots();
  ASSERT_TRUE(Until([&] { return field->text() == QString::number(controller_->GetFocusBKTShootCnt()); }));
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(field, &in);
  field->clear();
  QTest::keyClicks(field, "0");
  // The window loses the keys with "0" in the field, a count it makes 2; "7" follows before that
  // is worked out.
  w->windowDidResignKey();
  QTest::keyClicks(field, "7");
  ASSERT_TRUE(Until([&] { return controller_->GetFocusBKTShootCnt() == 7; }));
  Pump();
  EXPECT_EQ(field->text().toStdString(), "07");
  EXPECT_EQ(controller_->GetFocusBKTShootCnt(), 7);
}

TEST_P(FocusBracketingWindow, APickerLeavesOnlyItselfUsableAndClosingTheWindowSwitchesItOff) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  w->btnFocusBKT_Dropper1()->click();
  ASSERT_TRUE(Until([&] { return controller_->GetFocusBKTBtnEndPoint1On(); }));
  ASSERT_TRUE(Until([&] { return !w->sldFocusBKT_EndPoint1()->isEnabled(); }));
  EXPECT_TRUE(w->btnFocusBKT_Dropper1()->isEnabled());
  EXPECT_FALSE(w->btnFocusBKT_Dropper2()->isEnabled());
  EXPECT_FALSE(w->txtFocusBKT_NumberOfShoots()->isEnabled());
  EXPECT_TRUE(Screenshot(w->window(), "focus_bracketing_window_picker"));
  w->btnFocusBKT_Close()->click();
  EXPECT_TRUE(Until([&] { return cell_->focusBKTSettingWindowController() == nullptr; }));
  EXPECT_TRUE(Until([&] { return !controller_->GetFocusBKTBtnEndPoint1On(); }));
}

// A key while a drag runs, or a drag while a key's move is being prepared, starts no second
// focus-mode switch and no second move: the camera answers nothing meanwhile, so the first
// operation is still under way at each step, and the key's move comes due during the drag's.
TEST_P(FocusBracketingWindow, ASecondDragOrKeyWhileAMoveRunsStartsNothing) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  CustomSlider* dragged = w->sldFocusBKT_EndPoint1();
  CustomSlider* keyed = w->sldFocusBKT_EndPoint2();
  auto keyStroke = [&] {
    Key(keyed, QEvent::KeyPress, Qt::Key_Left, false);
    Key(keyed, QEvent::KeyRelease, Qt::Key_Left, false);
  };
  struct Case {
    const char* name;
    bool dragFirst;
  };
  for (const Case& c : {Case{"a key while a drag runs", true}, Case{"a drag while a key's move is prepared", false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Settled(w));
    camera_->clear_journal();
    const int from = dragged->value();
    camera_->with_state([&](sim::CameraState&) {
      if (c.dragFirst) {
        Drag(dragged, {from, from - 200}, false);
        keyStroke();
      } else {
        keyStroke();
        Drag(dragged, {from, from - 200}, false);
        EXPECT_EQ(controller_->GetSliderState(), Ctrl::kSliderIdle) << "the drag follows no slider";
      }
      LetGo(dragged);
      EXPECT_TRUE(w->isFocusMoveRunning());
      // The key's move comes due half a second after its release, while the drag's move waits.
      EXPECT_TRUE(Until([&] { return !w->hasPendingFocusMove(); }, 10));
      return 0;
    });
    ASSERT_TRUE(Settled(w));
    // One move, to the dragged end point; manual focus once and the camera's own mode once again.
    EXPECT_EQ(Writes(kFocusPos), std::vector<int64_t>{controller_->GetFocusEndPoint(FocusBKT_End_Position1)});
    EXPECT_EQ(Writes(kFocusMode), (std::vector<int64_t>{kManualFocus, kAFS}));
    EXPECT_EQ(controller_->GetSliderState(), Ctrl::kSliderIdle);
    EXPECT_EQ(camera_->property_value(kFocusMode), sim::PropValue(kAFS));
  }
}

// A body whose lens comes off (the default model's lens is fixed to it).
class FocusBracketingOnALensBody : public FocusBracketingWindow {
 protected:
  void SetUp() override {
    extra_modules_ = {"KV0023API.bundle"};
    FocusBracketingWindow::SetUp();
  }
  std::string Model() const override { return "Elvar"; }
};

// A body with no lens has no focus range: the window closes itself on opening, the controller's
// end points reset first, and at a refresh while it is open.
TEST_P(FocusBracketingOnALensBody, TheWindowClosesItselfWhenTheCameraReportsNoLens) {
  cell_->chkBtnFocusBKT()->click();
  ASSERT_TRUE(Until([&] { return cell_->btnFocusBKT_Setting()->isEnabled(); }));
  controller_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, 1000);
  ASSERT_TRUE(Until([&] { return controller_->GetFocusEndPoint(FocusBKT_End_Position1) != Ctrl::kEndPointNotSet; }));
  ASSERT_TRUE(Refreshed());
  // Taken off with nothing told: the window's own look on opening finds it.
  const std::optional<sim::PropValue> lens = camera_->property_value(kLensText);
  ASSERT_TRUE(lens.has_value());
  ASSERT_TRUE(camera_->set_property_value(kLensText, std::string()));
  cell_->btnFocusBKT_Setting()->click();
  ASSERT_NE(cell_->focusBKTSettingWindowController(), nullptr);
  EXPECT_TRUE(Until([&] {
    return cell_->focusBKTSettingWindowController() == nullptr &&
           controller_->GetFocusEndPoint(FocusBKT_End_Position1) == Ctrl::kEndPointNotSet;
  })) << "on opening";

  // The lens back, the window open; the lens off again and the next refresh closes it.
  ASSERT_TRUE(camera_->set_property_value(kLensText, *lens));
  cell_->btnFocusBKT_Setting()->click();
  ASSERT_TRUE(Until([&] {
    Window* w = cell_->focusBKTSettingWindowController();
    return w != nullptr && w->window()->isVisible() && w->sldFocusBKT_EndPoint1()->isEnabled();
  }));
  ASSERT_TRUE(camera_->set_property_value(kLensText, std::string()));
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_PROPERTY_CHANGED));
  EXPECT_TRUE(Until([&] { return cell_->focusBKTSettingWindowController() == nullptr; })) << "at a refresh";
}

// A disconnection mid-drag: the window closes and the slider worker ends with it.
TEST_P(FocusBracketingWindow, ADisconnectionClosesTheWindowAndEndsADragStillHeld) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  CustomSlider* s = w->sldFocusBKT_EndPoint1();
  Drag(s, {s->value(), s->value() - 100}, false);
  EXPECT_EQ(controller_->GetSliderState(), Ctrl::kSliderDragging);
  ASSERT_NO_FATAL_FAILURE(Raise(7));
  EXPECT_TRUE(Until([&] { return cell_->focusBKTSettingWindowController() == nullptr; }));
  EXPECT_TRUE(Until([&] { return controller_->GetSliderState() == Ctrl::kSliderIdle; }));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FocusBracketingWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, FocusBracketingOnALensBody, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
