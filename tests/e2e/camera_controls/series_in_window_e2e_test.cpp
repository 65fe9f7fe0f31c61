// Series from the running main window: set up in the settings column's sequential-shooting cell,
// started, stopped and ended with the shooting panel's release button, by mouse clicks. A series
// ends with the window usable again (the panel, the cell and the release answer), and a press
// while it runs stops it after the shot under way; in single frames and in a burst drive mode.
#include <QCheckBox>
#include <QSpinBox>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>

#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "main_window_chain.h"
#include "port/appkit/alert.h"
#include "settings/setting_list_items.h"
#include "settings/setting_list_value_sequential_shooting.h"

namespace camctl_e2e {
namespace {

using Cell = SettingListValueSequentialShooting;
constexpr uint16_t kSensitivity = 0x500F;

// Holds the raising thread at one event until let go; never longer than its bound.
class EventGate {
 public:
  // Holds the thread raising the nth event of the kind from now on.
  void HoldAt(long event, int nth) {
    std::lock_guard<std::mutex> g(m_);
    event_ = event;
    left_ = nth;
  }
  void Heard(long event) {
    std::unique_lock<std::mutex> g(m_);
    if (event != event_ || left_ <= 0 || --left_ > 0) return;
    holding_ = true;
    changed_.notify_all();
    changed_.wait_for(g, std::chrono::seconds(60), [&] { return open_; });
    holding_ = false;
  }
  bool Holding() {
    std::lock_guard<std::mutex> g(m_);
    return holding_;
  }
  void Open() {
    std::lock_guard<std::mutex> g(m_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable changed_;
  long event_ = 0;
  int left_ = 0;
  bool holding_ = false;
  bool open_ = false;
};

class SeriesInWindow : public MainWindowChain {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainWindowChain::SetUp());
    {
      // The camera's threads already deliver: the hook is set under the lock they read it under.
      std::lock_guard<std::mutex> g(heard_.m);
      heard_.onEvent = [this](long event) { gate_.Heard(event); };
    }
    // A message a series shows is answered, and fails the test.
    port::appkit::Alert::SetResponder([](const port::appkit::Alert& alert) {
      ADD_FAILURE() << alert.MessageText().toStdString();
      return port::appkit::kAlertFirstButtonReturn;
    });
    // The window's connection notice, due a second after it found the camera, turns focus
    // bracketing off as a connection does: a series is set up once it has been.
    ASSERT_TRUE(Until([&] { return !shell_->appBaseWindowController()->isConnectNoticePending(); }))
        << "the window's connection notice was delivered";
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
    ASSERT_TRUE(Until([&] { return Panel()->cameraControlBaseView->isVisible() && Panel()->btnRelease->isEnabled(); }));
    // A fixed sensitivity: exposure bracketing refuses the automatic one.
    ASSERT_TRUE(camera_->set_property_value(kSensitivity, int64_t{400}));
    cell_ = OpenCell();
    ASSERT_NE(cell_, nullptr);
    ASSERT_TRUE(Until([&] { return cell_->chkBtnExposureBKT()->isEnabled(); }));
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    gate_.Open();
    if (controller_ != nullptr) {
      // A series still running is stopped and its worker joined before the window goes.
      controller_->StopShoot();
      EXPECT_TRUE(Until([&] { return !controller_->IsRunning(); }));
    }
    heard_.onEvent = nullptr;
    MainWindowChain::TearDown();
  }
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }
  // The sequential-shooting group opened by a click on its header.
  Cell* OpenCell() {
    Cell* cell = OpenGroup<Cell>(KVTKind_SequentialShooting);
    if (cell != nullptr) controller_ = dynamic_cast<KVTCtrlSequentialShooting*>(cell->kvtController());
    return cell;
  }
  // A click where a person clicks it: on a check box's box, elsewhere in the middle.
  void Click(QWidget* widget) {
    ASSERT_TRUE(Until([&] { return widget->isVisible() && widget->isEnabled(); }));
    const bool box = qobject_cast<QCheckBox*>(widget) != nullptr;
    QTest::mouseClick(widget, Qt::LeftButton, {}, box ? QPoint(8, widget->height() / 2) : widget->rect().center());
  }
  void PressRelease() { ASSERT_NO_FATAL_FAILURE(Click(Panel()->btnRelease)); }
  KVTCtrlCamera* Camera() { return KVTCtrlCamera::GetInstance(); }

  // The window answers again: the controls frame closed (the last 105 has its 106), the camera layer
  // idle, the panel's release and the cell's switches enabled.
  void ExpectUsable() {
    EXPECT_TRUE(Until([&] {
      return heard_.FramesClosed() && Camera()->IsShootStandby() && Panel()->isCtrlEnable &&
             Panel()->btnRelease->isEnabled() && cell_->chkBtnExposureBKT()->isEnabled() &&
             cell_->radioBtnTimeLapse()->isEnabled();
    })) << heard_.Frames()
        << " standby " << Camera()->IsShootStandby() << " panel " << Panel()->isCtrlEnable << " release "
        << Panel()->btnRelease->isEnabled();
  }
  // Pictures the camera took (the focusing half press of a series is no picture).
  int Pictures() {
    int n = 0;
    for (uint16_t code : Captures())
      if (code == 0x0104 || code == 0x0304) ++n;
    return n;
  }
  void Save(const QString& name) {
    if (GetParam() == Link::Usb) {
      EXPECT_TRUE(
          Screenshot(shell_->appBaseWindowController()->window(), name + "_" + QString::fromStdString(ChainModel())));
    }
  }

  void AnExposureSeriesEndsWithTheWindowUsable();
  // Starts the series set up in the cell, presses again while its second picture's release is held,
  // and checks that the press stopped it after that shot, the window usable.
  // `meanwhile` runs while the second picture's release is held, before the press.
  void PressDuringTheSecondShot(const char* screenshot, const std::function<void()>& meanwhile = {}) {
    camera_->clear_journal();
    heard_.Clear();
    gate_.HoldAt(kEventReleaseReturned, 2);
    ASSERT_NO_FATAL_FAILURE(PressRelease());
    ASSERT_TRUE(Until([&] { return gate_.Holding(); })) << "the second picture's release returned";
    if (screenshot != nullptr) Save(screenshot);
    if (meanwhile) {
      ASSERT_NO_FATAL_FAILURE(meanwhile());
    }
    ASSERT_NO_FATAL_FAILURE(PressRelease());
    ASSERT_TRUE(Until([&] { return Panel()->isStoping && Panel()->workInFlight() == 0; }))
        << "the press asked the series to stop: stopping " << Panel()->isStoping << " cancelling "
        << Panel()->isCanceling << " starting " << Panel()->isShooting << " work " << Panel()->workInFlight()
        << " series " << Camera()->IsSequentialShooting() << " running " << controller_->IsRunning();
    gate_.Open();
    ASSERT_TRUE(Until([&] { return !controller_->IsRunning(); }));
    EXPECT_EQ(Pictures(), 2);
    ExpectUsable();
  }
  void WaitForTheSwitchsRefresh();
  void APressDuringAnExposureSeriesStopsItAfterTheShot();
  void SetUpFocusSeries();
  void APressDuringAFocusSeriesStopsItAfterTheShot();
  void AFocusSeriesStaysStoppableThroughAConnectionNotice();
  void StartEndlessIntervalSeries();
  void APressEndsAnEndlessIntervalSeries();
  void TheCellGoneWithTheWindowHearsTheSeriesNoMore();

  EventGate gate_;
  Cell* cell_ = nullptr;
  KVTCtrlSequentialShooting* controller_ = nullptr;
};

// An exposure series runs whole from a click; the window is usable after it, and a second series
// runs as the first did.
void SeriesInWindow::AnExposureSeriesEndsWithTheWindowUsable() {
  Click(cell_->chkBtnExposureBKT());
  ASSERT_TRUE(controller_->GetExposureBKTOn());
  const int planned = controller_->GetExposureBKTShootCnt();
  ASSERT_GT(planned, 1);
  camera_->clear_journal();
  for (int series = 1; series <= 2; ++series) {
    SCOPED_TRACE(series);
    heard_.Clear();
    ASSERT_NO_FATAL_FAILURE(PressRelease());
    ASSERT_TRUE(Until([&] { return heard_.Count(kEventControlsBlocked) >= 1; }));
    ASSERT_TRUE(Until([&] { return !controller_->IsRunning() && Pictures() == series * planned; }))
        << Pictures() << " pictures";
    ExpectUsable();
  }
  Save("series_ended_in_window");
}

// A press during a series stops it after the shot under way: the second picture is held until the
// press has been taken, and no third follows.
void SeriesInWindow::APressDuringAnExposureSeriesStopsItAfterTheShot() {
  Click(cell_->chkBtnExposureBKT());
  ASSERT_GT(controller_->GetExposureBKTShootCnt(), 2);
  ASSERT_NO_FATAL_FAILURE(WaitForTheSwitchsRefresh());
  PressDuringTheSecondShot("series_running_in_window");
}

// A focus series switched on in the cell: its end points across the lens's reach, four shots.
void SeriesInWindow::SetUpFocusSeries() {
  Click(cell_->chkBtnFocusBKT());
  ASSERT_TRUE(Until([&] { return controller_->GetFocusBKTOn(); }));
  // The switch's refresh reads the lens's reach, which bounds the end points and the count.
  ASSERT_NO_FATAL_FAILURE(WaitForTheSwitchsRefresh());
  controller_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, 0);
  controller_->SetFocusBKTSliderEndPoint(FocusBKT_End_Position2, 4096);
  controller_->SetFocusBKTShootCnt(4);
  ASSERT_GT(controller_->GetFocusBKTShootCnt(), 2);
  ASSERT_NO_FATAL_FAILURE(WaitForTheSwitchsRefresh());
}

// The controller's refresh after a switch reads the camera on a worker, in a controls frame of its
// own: the series' frames are counted once it has ended.
void SeriesInWindow::WaitForTheSwitchsRefresh() {
  std::atomic<bool> refreshed{false};
  std::thread waiter([&] {
    controller_->WaitForRefreshes();
    refreshed = true;
  });
  const bool ended = Until([&] { return refreshed.load(); });
  waiter.join();
  ASSERT_TRUE(ended) << "the controller's refresh ended";
  ASSERT_TRUE(Until([&] { return heard_.FramesClosed(); }));
}

// A press during a focus series stops it after the shot under way, as it does an exposure series:
// the second shot held until the press is taken.
void SeriesInWindow::APressDuringAFocusSeriesStopsItAfterTheShot() {
  ASSERT_NO_FATAL_FAILURE(SetUpFocusSeries());
  PressDuringTheSecondShot(nullptr);
}

// A connection notice while a focus series runs turns focus bracketing off, but the series keeps
// the release button until it ends: the press still stops it after the shot under way.
void SeriesInWindow::AFocusSeriesStaysStoppableThroughAConnectionNotice() {
  ASSERT_NO_FATAL_FAILURE(SetUpFocusSeries());
  PressDuringTheSecondShot(nullptr, [&] {
    // As the window's notice reaches the settings column: on a worker, the main loop turning.
    std::atomic<bool> told{false};
    std::thread notice([&] {
      controller_->Update(KVT_EVENTTYPE_CAMERA_CONNECTED, nullptr);
      told = true;
    });
    const bool delivered = Until([&] { return told.load(); });
    notice.join();
    ASSERT_TRUE(delivered);
    EXPECT_FALSE(controller_->GetFocusBKTOn());
    EXPECT_EQ(Camera()->GetShootingController(), controller_) << "the running series holds the release button";
  });
  EXPECT_EQ(Camera()->GetShootingController(), nullptr) << "the switch's choice once the series ended";
}

// An endless interval series an hour apart, its count set in the cell by keys, started by a click:
// it shoots at once and then waits out its hour.
void SeriesInWindow::StartEndlessIntervalSeries() {
  ASSERT_NO_FATAL_FAILURE(Click(cell_->radioBtnTimeLapse()));
  ASSERT_TRUE(controller_->GetTimeLapseOn());
  KVTCtrlTimelapse& timelapse = controller_->TimelapseControl();
  timelapse.setHour(1);
  timelapse.setMin(0);
  timelapse.setSec(0);
  QSpinBox* count = cell_->spinTimeLapse_NumberOfShoots();
  ASSERT_NO_FATAL_FAILURE(Click(count));
  QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(count, "999");
  QTest::keyClick(count, Qt::Key_Return);
  QTest::keyClick(count, Qt::Key_Up);
  ASSERT_EQ(timelapse.getCount(), CIntervalEventControl::kEndless) << count->text().toStdString();
  camera_->clear_journal();
  heard_.Clear();
  ASSERT_NO_FATAL_FAILURE(PressRelease());
  ASSERT_TRUE(Until([&] { return Pictures() == 1 && heard_.Count(kEventReleaseReturned) == 1; }));
}

// A press ends an endless interval series, and the window is usable.
void SeriesInWindow::APressEndsAnEndlessIntervalSeries() {
  ASSERT_NO_FATAL_FAILURE(StartEndlessIntervalSeries());
  EXPECT_FALSE(cell_->popBtnTimeLapse_H()->isEnabled()) << "the interval stays as it is while it runs";
  Save("interval_running_in_window");
  ASSERT_NO_FATAL_FAILURE(PressRelease());
  ExpectUsable();
  EXPECT_EQ(Pictures(), 1);
}

// The window closed while a series runs: its sequential cell goes, and with it its place among the
// series' listeners, before the series' next event.
void SeriesInWindow::TheCellGoneWithTheWindowHearsTheSeriesNoMore() {
  ASSERT_NO_FATAL_FAILURE(StartEndlessIntervalSeries());
  KVTCtrlSequentialShooting* controller = controller_;
  controller->AddRef();  // the series' controller outlives the window here
  KVTCtrlTimelapse& timelapse = controller->TimelapseControl();
  ASSERT_TRUE(timelapse.HasDelegate());
  cell_ = nullptr;
  controller_ = nullptr;
  menu_->setSources(nullptr, nullptr);
  shell_.reset();
  Pump();
  EXPECT_FALSE(timelapse.HasDelegate()) << "the series would call the cell that went";
  timelapse.timelapse_Terminate();  // its last events reach no cell
  controller->Release();
}

// The two models of the maker's own protocol the window is checked on.
class SeriesOnZelko : public SeriesInWindow {
  std::string ChainModel() const override { return "Zelko"; }
};
class SeriesOnElvar : public SeriesInWindow {
  std::string ChainModel() const override { return "Elvar"; }
};

// The camera's drive mode set to continuous high on its dial before the window opens: each release
// of a series then reports a burst drive, whose end the panel must leave to the series.
constexpr uint16_t kDriveMode = 0xD201;
constexpr int64_t kContinuousHigh = 2;
template <class OnModel>
class InBurstDrive : public OnModel {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnModel::SetUp());
    ASSERT_EQ(this->camera_->property_value(kDriveMode), sim::PropValue(kContinuousHigh));
  }
  void AdjustCamera(sim::CameraConfig& config) const override {
    for (sim::PropertyModel& p : config.properties)
      if (p.code == kDriveMode) p.current = kContinuousHigh;
  }
};
using SeriesOnZelkoInBurst = InBurstDrive<SeriesOnZelko>;
using SeriesOnElvarInBurst = InBurstDrive<SeriesOnElvar>;

TEST_P(SeriesOnZelko, AnExposureSeriesEndsWithTheWindowUsable) { AnExposureSeriesEndsWithTheWindowUsable(); }
TEST_P(SeriesOnZelko, APressDuringAnExposureSeriesStopsItAfterTheShot) {
  APressDuringAnExposureSeriesStopsItAfterTheShot();
}
TEST_P(SeriesOnZelko, APressDuringAFocusSeriesStopsItAfterTheShot) { APressDuringAFocusSeriesStopsItAfterTheShot(); }
TEST_P(SeriesOnZelko, AFocusSeriesStaysStoppableThroughAConnectionNotice) {
  AFocusSeriesStaysStoppableThroughAConnectionNotice();
}
TEST_P(SeriesOnZelko, APressEndsAnEndlessIntervalSeries) { APressEndsAnEndlessIntervalSeries(); }
TEST_P(SeriesOnZelko, TheCellGoneWithTheWindowHearsTheSeriesNoMore) { TheCellGoneWithTheWindowHearsTheSeriesNoMore(); }
TEST_P(SeriesOnElvar, AnExposureSeriesEndsWithTheWindowUsable) { AnExposureSeriesEndsWithTheWindowUsable(); }
TEST_P(SeriesOnElvar, APressDuringAnExposureSeriesStopsItAfterTheShot) {
  APressDuringAnExposureSeriesStopsItAfterTheShot();
}
TEST_P(SeriesOnElvar, APressDuringAFocusSeriesStopsItAfterTheShot) { APressDuringAFocusSeriesStopsItAfterTheShot(); }
TEST_P(SeriesOnElvar, AFocusSeriesStaysStoppableThroughAConnectionNotice) {
  AFocusSeriesStaysStoppableThroughAConnectionNotice();
}
TEST_P(SeriesOnElvar, APressEndsAnEndlessIntervalSeries) { APressEndsAnEndlessIntervalSeries(); }
TEST_P(SeriesOnElvar, TheCellGoneWithTheWindowHearsTheSeriesNoMore) { TheCellGoneWithTheWindowHearsTheSeriesNoMore(); }

TEST_P(SeriesOnZelkoInBurst, AnExposureSeriesEndsWithTheWindowUsable) { AnExposureSeriesEndsWithTheWindowUsable(); }
TEST_P(SeriesOnZelkoInBurst, APressDuringAnExposureSeriesStopsItAfterTheShot) {
  APressDuringAnExposureSeriesStopsItAfterTheShot();
}
TEST_P(SeriesOnZelkoInBurst, APressDuringAFocusSeriesStopsItAfterTheShot) {
  APressDuringAFocusSeriesStopsItAfterTheShot();
}
TEST_P(SeriesOnZelkoInBurst, APressEndsAnEndlessIntervalSeries) { APressEndsAnEndlessIntervalSeries(); }
TEST_P(SeriesOnElvarInBurst, AnExposureSeriesEndsWithTheWindowUsable) { AnExposureSeriesEndsWithTheWindowUsable(); }
TEST_P(SeriesOnElvarInBurst, APressDuringAnExposureSeriesStopsItAfterTheShot) {
  APressDuringAnExposureSeriesStopsItAfterTheShot();
}
TEST_P(SeriesOnElvarInBurst, APressDuringAFocusSeriesStopsItAfterTheShot) {
  APressDuringAFocusSeriesStopsItAfterTheShot();
}
TEST_P(SeriesOnElvarInBurst, APressEndsAnEndlessIntervalSeries) { APressEndsAnEndlessIntervalSeries(); }

INSTANTIATE_TEST_SUITE_P(BothLinks, SeriesOnZelko, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, SeriesOnElvar, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, SeriesOnZelkoInBurst, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, SeriesOnElvarInBurst, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
