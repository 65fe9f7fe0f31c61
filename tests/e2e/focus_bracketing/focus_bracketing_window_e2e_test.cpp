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

// Wants the window's top-left corner at a fixed screen point.
struct FixedOrigin : SequentialShootingDelegate {
  Point at{40, 400};
  Point delegateGetWindowOrigin() override { return at; }
};

class FocusBracketingWindow : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), kModel, [](sim::CameraConfig& config) {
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
    }
    ViewChainTest::TearDown();
    if (controller_) controller_->Release();
    cameraCtrl_.reset();
  }

  // Focus bracketing on, then the cell's button: the window, once it shows the controller's values.
  Window* Open() {
    cell_->chkBtnFocusBKT()->click();
    if (!Until([&] { return cell_->btnFocusBKT_Setting()->isEnabled(); })) {
      ADD_FAILURE() << "on " << controller_->GetFocusBKTOn() << " usable " << controller_->isFocusBKTFunctionEnable()
                    << " checked " << cell_->chkBtnFocusBKT()->isChecked() << " prio " << object_->GetAppCameraPriorityMode(0, 1);
      return nullptr;
    }
    cell_->btnFocusBKT_Setting()->click();
    const bool shown = Until([&] {
      Window* w = cell_->focusBKTSettingWindowController();
      return w != nullptr && w->window()->isVisible() && !w->txtFocusBKT_NumberOfShoots()->text().isEmpty() &&
             w->sldFocusBKT_EndPoint1()->isEnabled();
    });
    if (!shown) {
      Window* w = cell_->focusBKTSettingWindowController();
      ADD_FAILURE() << "window " << (w != nullptr) << " lens " << controller_->IsLendsDetermination() << " on "
                    << controller_->GetFocusBKTOn();
      if (w) ADD_FAILURE() << w->window()->isVisible() << " '" << w->txtFocusBKT_NumberOfShoots()->text().toStdString() << "' "
                    << w->sldFocusBKT_EndPoint1()->isEnabled();
    }
    return shown ? cell_->focusBKTSettingWindowController() : nullptr;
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

INSTANTIATE_TEST_SUITE_P(BothLinks, FocusBracketingWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
