// The sequential-shooting cell over its controller and the real chain to the simulated camera,
// offscreen on both links: interval shooting and bracketing exclude each other, the step rebuilds
// the shot counts, the endless interval count, the countdown only on progress, the focus-bracketing
// reset run once more at most for events meanwhile, and where the focus-bracketing window goes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <thread>

#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "platform/critical_section.h"
#include "port/dispatch.h"
#include "settings/setting_list_value_sequential_shooting.h"
#include "release_status_gate.h"
#include "view_chain.h"

namespace {

using Cell = SettingListValueSequentialShooting;
constexpr const char* kModel = "Zelko";
constexpr const char* kDriskModel = "Arven";
constexpr long kComputerPriority = 2;

class SequentialCell : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  virtual const char* Model() const { return kModel; }
  void SetUp() override {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), Model()));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
    controller_ = new KVTCtrlSequentialShooting;
    cell_ = MakeView<Cell>(nullptr);
    cell_->resize(316, 300);
    cell_->initializeProperty(controller_);
    cell_->show();
    ASSERT_TRUE(Until([&] { return cell_->popBtnExposureBKT_NumberOfShoots()->NumberOfItems() > 0; }));
    ASSERT_TRUE(Until([&] { return cell_->chkBtnExposureBKT()->isEnabled(); }));
  }
  void TearDown() override {
    delete cell_;
    cell_ = nullptr;
    Pump();
    // The cell's reads on workers hold the controller until they end; they use the camera object,
    // which goes next.
    if (controller_) {
      EXPECT_TRUE(Until([&] { return controller_->GetRefCount() == 1; }));
    }
    ViewChainTest::TearDown();
    if (controller_) controller_->Release();
  }
  // Raises an event as a controller thread does, waiting for it meanwhile turning the main queue.
  void Raise(long event) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      cell_->update(event);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  void Interval(int code) {
    std::thread t([&] { Cell::IntervalShootingCallBack(code, cell_); });
    t.join();
    Pump();
  }
  static void Pick(port::appkit::PopUpButton* popUp, std::int64_t tag) {
    const int index = popUp->IndexOfItemWithTag(tag);
    ASSERT_GE(index, 0) << tag;
    popUp->SelectItemAtIndex(index);
    popUp->onItemPicked(popUp->ItemAtIndex(index));
  }

  void CountsByKeys();

  e2e::NoImages service_;
  KVTCtrlSequentialShooting* controller_ = nullptr;
  Cell* cell_ = nullptr;
};

TEST_P(SequentialCell, IntervalShootingAndBracketingExcludeEachOther) {
  EXPECT_EQ(cell_->lblExposureBKT_ShootingOrder()->text(), ui::Text("Setting_Detail_SeqShooting_ExposureBKT_ORDER"));
  EXPECT_TRUE(Screenshot(cell_, "sequential_cell"));
  cell_->chkBtnExposureBKT()->click();
  EXPECT_TRUE(controller_->GetExposureBKTOn());
  EXPECT_TRUE(cell_->popBtnExposureBKT_BlacketingStep()->isEnabled());

  cell_->radioBtnTimeLapse()->click();
  EXPECT_TRUE(controller_->GetTimeLapseOn());
  EXPECT_FALSE(controller_->GetExposureBKTOn());
  EXPECT_FALSE(cell_->chkBtnExposureBKT()->isChecked());
  EXPECT_FALSE(cell_->popBtnExposureBKT_BlacketingStep()->isEnabled());
  EXPECT_TRUE(cell_->popBtnTimeLapse_H()->isEnabled());
  EXPECT_TRUE(Screenshot(cell_, "sequential_cell_interval"));

  cell_->chkBtnExposureBKT()->click();
  EXPECT_TRUE(controller_->GetExposureBKTOn());
  EXPECT_FALSE(controller_->GetTimeLapseOn());
  EXPECT_FALSE(cell_->radioBtnTimeLapse()->isChecked());
  EXPECT_FALSE(cell_->popBtnTimeLapse_H()->isEnabled());
  // The toggle switches interval shooting off again.
  cell_->radioBtnTimeLapse()->click();
  cell_->radioBtnTimeLapse()->click();
  EXPECT_FALSE(controller_->GetTimeLapseOn());
}

TEST_P(SequentialCell, TheStepRebuildsTheShotCountsAndTheEndlessCountStoresMinusOne) {
  cell_->chkBtnExposureBKT()->click();
  struct Case {
    std::int64_t step;
    int counts, last;
  };
  for (const Case& c : {Case{2, 5, 11}, Case{1, 10, 21}, Case{0, 15, 31}}) {
    SCOPED_TRACE(c.step);
    Pick(cell_->popBtnExposureBKT_NumberOfShoots(), 5);
    Pick(cell_->popBtnExposureBKT_BlacketingStep(), c.step);
    auto* shots = cell_->popBtnExposureBKT_NumberOfShoots();
    EXPECT_EQ(shots->NumberOfItems(), c.counts);
    EXPECT_EQ(shots->TagOfItem(0), 3);
    EXPECT_EQ(shots->TagOfItem(c.counts - 1), c.last);
    EXPECT_EQ(shots->TitleOfSelectedItem(), "3");
    EXPECT_EQ(controller_->GetExposureBKTShootCnt(), 3);
  }

  cell_->radioBtnTimeLapse()->click();
  ASSERT_NO_FATAL_FAILURE(CountsByKeys());
  cell_->radioBtnTimeLapse()->click();
  // 24 hours leaves only 0 minutes and 0 seconds.
  cell_->radioBtnTimeLapse()->click();
  ASSERT_NO_FATAL_FAILURE(Pick(cell_->popBtnTimeLapse_H(), 24));
  EXPECT_EQ(cell_->popBtnTimeLapse_M()->NumberOfItems(), 1);
  EXPECT_EQ(cell_->popBtnTimeLapse_S()->NumberOfItems(), 1);
}

// The interval shot count by keys and typing: every count from two to the most, and one step above
// the most the endless count, shown as the infinity sign and stored as -1.
void SequentialCell::CountsByKeys() {
  ShotCountSpinBox* count = cell_->spinTimeLapse_NumberOfShoots();
  KVTCtrlTimelapse& timelapse = controller_->TimelapseControl();
  ASSERT_TRUE(count->isEnabled());
  count->setFocus();
  struct Case {
    std::function<void()> keys;
    int stored;
    QString shown;
  };
  auto type = [&](const char* text) {
    return [count, text] {
      QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(count, text);
      QTest::keyClick(count, Qt::Key_Return);
    };
  };
  auto key = [count](Qt::Key k) { return [count, k] { QTest::keyClick(count, k); }; };
  const Case cases[] = {
      {type("2"), 2, "2"},
      {key(Qt::Key_Down), 2, "2"},
      {key(Qt::Key_Up), 3, "3"},
      {type("999"), 999, "999"},
      {key(Qt::Key_Up), -1, QString(QChar(0x221E))},
      {key(Qt::Key_Up), -1, QString(QChar(0x221E))},
      {key(Qt::Key_Down), 999, "999"},
      {type("866"), 866, "866"},
      // A count above the most cannot be typed: the last digit is refused.
      {type("1000"), 100, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    c.keys();
    EXPECT_EQ(timelapse.getCount(), c.stored);
    EXPECT_EQ(count->text(), c.shown);
  }
  // A count read back from the controller is shown as it is, once the field has lost the keyboard.
  count->clearFocus();
  timelapse.setCount(-1);
  cell_->updateCameraSettings();
  EXPECT_TRUE(Until([&] { return count->text() == QString(QChar(0x221E)); }));
}

TEST_P(SequentialCell, OnlyProgressUpdatesTheCountdownWhichShowsFromTheStartToTheEnd) {
  for (int code : {200, 201}) Interval(code);
  EXPECT_FALSE(cell_->lblTimeLapse_CountDownTime()->isVisible());
  Interval(202);
  EXPECT_TRUE(cell_->lblTimeLapse_CountDownTime()->isVisible());
  EXPECT_FALSE(cell_->popBtnTimeLapse_H()->isEnabled());
  cell_->lblTimeLapse_CountDownTime()->setText("before");
  for (int code : {200, 201}) Interval(code);
  EXPECT_EQ(cell_->lblTimeLapse_CountDownTime()->text(), "before");
  Interval(204);
  EXPECT_NE(cell_->lblTimeLapse_CountDownTime()->text(), "before");
  EXPECT_TRUE(Screenshot(cell_, "sequential_cell_countdown"));
  Interval(205);
  EXPECT_FALSE(cell_->lblTimeLapse_CountDownTime()->isVisible());
  EXPECT_FALSE(cell_->lblTimeLapse_CountDownNumberOfShoot()->isVisible());
}

// The cell draws on the column's dark ground; its titles are white, grey while disabled.
TEST_P(SequentialCell, DrawsOnTheDarkGroundWithTitlesThatGreyWhenDisabled) {
  const QImage cell = cell_->grab().toImage();
  EXPECT_LT(qGray(cell.pixel(cell.width() - 3, cell.height() - 3)), 48) << "the dark ground";
  QLabel* order = cell_->lblExposureBKT_ShootingOrder();
  ASSERT_FALSE(controller_->GetExposureBKTOn());
  EXPECT_LT(BrightestGrey(order), 170) << "disabled with bracketing off";
  cell_->chkBtnExposureBKT()->click();
  EXPECT_GT(BrightestGrey(order), 220) << "enabled";
  EXPECT_GT(BrightestGrey(cell_->chkBtnExposureBKT()), 220);
}

// After a series ends (203 or 205) the interval pop-ups follow the cell's enabling: enabled only
// with interval shooting on in an enabled cell.
TEST_P(SequentialCell, TheIntervalPopUpsAfterASeriesFollowTheCellsEnabling) {
  struct Case {
    int end;
    bool intervalOn, cellEnabled, popUpsEnabled;
  };
  for (const Case& c : {Case{205, true, true, true}, Case{205, true, false, false}, Case{205, false, true, false},
                        Case{203, true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.end << " on " << c.intervalOn << " enabled " << c.cellEnabled);
    ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
    Pump();
    if (controller_->GetTimeLapseOn() != c.intervalOn) cell_->radioBtnTimeLapse()->click();
    ASSERT_EQ(controller_->GetTimeLapseOn(), c.intervalOn);
    Interval(202);
    ASSERT_NO_FATAL_FAILURE(
        Raise(c.cellEnabled ? KVT_EVENTTYPE_VIEW_CONTROL_ENABLE : KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
    Pump();
    Interval(c.end);
    for (QWidget* w : std::initializer_list<QWidget*>{cell_->popBtnTimeLapse_H(), cell_->popBtnTimeLapse_M(),
                                                      cell_->popBtnTimeLapse_S(), cell_->spinTimeLapse_NumberOfShoots()})
      EXPECT_EQ(w->isEnabled(), c.popUpsEnabled);
  }
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
  Pump();
}

// The cell's reloads read on workers, and enable and disable notices come between: a test holds one
// reload mid-read (at its release-status read) while a newer state arrives.
class SequentialCellReloads : public SequentialCell {
 protected:
  // The test's reference and the cell's: a worker under way holds one more.
  static constexpr long kHeldWhileIdle = 2;
  void Idle() { ASSERT_TRUE(Until([&] { return controller_->GetRefCount() == kHeldWhileIdle; })); }
  // Every reload has ended (its worker let the controller go) and what it posted to main, before a
  // marker posted now, has run once the marker has.
  void Settled() {
    ASSERT_NO_FATAL_FAILURE(Idle());
    std::atomic<bool> marker{false};
    port::dispatch::MainQueue()->Async([&] { marker = true; });
    ASSERT_TRUE(Until([&] { return marker.load(); }));
  }
};

// A reload an enable notice asked for that ends after a later disable leaves the cell disabled.
TEST_P(SequentialCellReloads, OneOlderThanADisableLeavesTheCellDisabled) {
  ASSERT_TRUE(object_->IsReleaseSeamlessSupport());
  ASSERT_NO_FATAL_FAILURE(Idle());
  {
    e2e::ReleaseStatusGate gate(*camera_);
    ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
    ASSERT_TRUE(Until([&] { return gate.Holding(); }));
    ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
    ASSERT_TRUE(Until([&] { return !cell_->radioBtnTimeLapse()->isEnabled(); }));
  }
  ASSERT_NO_FATAL_FAILURE(Settled());
  EXPECT_FALSE(cell_->radioBtnTimeLapse()->isEnabled());
  EXPECT_FALSE(cell_->chkBtnExposureBKT()->isEnabled());
  // Filling a pop-up enables it; the held reload's filling leaves the interval's pop-ups disabled.
  EXPECT_FALSE(cell_->popBtnTimeLapse_H()->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
  EXPECT_TRUE(Until([&] { return cell_->radioBtnTimeLapse()->isEnabled() && cell_->chkBtnExposureBKT()->isEnabled(); }));
}

// A reload while the photographer types an interval count leaves the typed text; Return stores it.
// A reload a camera event asks for after a disable notice, with the camera idle, leaves the cell
// disabled: only an enable notice enables it again.
TEST_P(SequentialCellReloads, OneAfterADisableLeavesTheCellDisabled) {
  cell_->radioBtnTimeLapse()->click();
  ASSERT_TRUE(cell_->popBtnTimeLapse_H()->isEnabled());
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE));
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_PROPERTY_CHANGED));
  ASSERT_NO_FATAL_FAILURE(Settled());
  for (QWidget* w : std::initializer_list<QWidget*>{cell_->radioBtnTimeLapse(), cell_->chkBtnExposureBKT(),
                                                    cell_->chkBtnFocusBKT(), cell_->popBtnTimeLapse_H(),
                                                    cell_->popBtnTimeLapse_S(), cell_->spinTimeLapse_NumberOfShoots()})
    EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE));
  EXPECT_TRUE(Until([&] { return cell_->popBtnTimeLapse_H()->isEnabled() && cell_->chkBtnExposureBKT()->isEnabled(); }));
}

TEST_P(SequentialCellReloads, OneDuringTypingLeavesTheTypedCount) {
  if (!controller_->GetTimeLapseOn()) cell_->radioBtnTimeLapse()->click();
  ShotCountSpinBox* count = cell_->spinTimeLapse_NumberOfShoots();
  ASSERT_TRUE(Until([&] { return count->isEnabled(); }));
  ASSERT_NO_FATAL_FAILURE(Settled());
  count->setFocus();
  QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(count, "12");
  cell_->updateCameraSettings();
  ASSERT_NO_FATAL_FAILURE(Settled());
  EXPECT_EQ(count->text(), "12");
  QTest::keyClick(count, Qt::Key_Return);
  EXPECT_EQ(controller_->TimelapseControl().getCount(), 12);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SequentialCellReloads, ::testing::Values(Link::Network, Link::Usb), LinkName);

TEST_P(SequentialCell, EventsRunTheFocusBracketingResetOnceEach) {
  const int before = cell_->focusBKTResetsRun();
  ASSERT_NO_FATAL_FAILURE(Raise(KVT_EVENTTYPE_PROPERTY_CHANGED));
  ASSERT_NO_FATAL_FAILURE(Raise(2));
  EXPECT_EQ(cell_->focusBKTResetsRun(), before + 2);
}

// Three events close together: the second and third arrive while the first reset runs, and one
// more run takes them both.
TEST_P(SequentialCell, ThreeEventsDuringAResetRunItTwice) {
  const int before = cell_->focusBKTResetsRun();
  std::atomic<int> done{0};
  auto raise = [&] {
    cell_->update(KVT_EVENTTYPE_PROPERTY_CHANGED);
    ++done;
  };
  std::thread first;
  {
    // The reset asks the camera object for the lens, which waits for this lock.
    KorvaneLRLockGuard hold(object_->m_csDependent);
    first = std::thread(raise);
    const bool running = Until([&] { return cell_->focusBKTResetsRun() == before + 1; });
    std::thread second(raise), third(raise);
    second.join();
    third.join();
    EXPECT_TRUE(running);
    EXPECT_EQ(done.load(), 2);
  }
  const bool ended = Until([&] { return done.load() == 3; });
  first.join();
  ASSERT_TRUE(ended);
  EXPECT_EQ(cell_->focusBKTResetsRun(), before + 2);
}

// The model without focus bracketing: every enable pass leaves its check box disabled and off, also
// the refresh after an event, which brings the check box back on other models.
class SequentialCellOnDrisk : public SequentialCell {
 protected:
  const char* Model() const override { return kDriskModel; }
};

TEST_P(SequentialCellOnDrisk, FocusBracketingStaysDisabledAndOffThroughEveryEnablePass) {
  ASSERT_TRUE(object_->IsDrisk());
  for (long event : {long(KVT_EVENTTYPE_PROPERTY_CHANGED), 2L, long(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE)}) {
    SCOPED_TRACE(event);
    // Enabled again once the event's enable pass has run.
    cell_->chkBtnExposureBKT()->setEnabled(false);
    ASSERT_NO_FATAL_FAILURE(Raise(event));
    ASSERT_TRUE(Until([&] { return cell_->chkBtnExposureBKT()->isEnabled(); }));
    Pump();
    EXPECT_FALSE(cell_->chkBtnFocusBKT()->isEnabled());
    EXPECT_FALSE(cell_->chkBtnFocusBKT()->isChecked());
    EXPECT_FALSE(cell_->btnFocusBKT_Setting()->isEnabled());
    EXPECT_FALSE(controller_->GetFocusBKTOn());
  }
}

TEST(FocusBKTWindowPlacement, TheTopLeftCornerGoesWhereAskedInsideTheVisibleFrame) {
  struct Case {
    const char* what;
    double x0, y0, w, h;
    WindowPlacement at;
  };
  // A visible frame of 1600 x 1000 from (0, 40); windows of 300 x 200 unless said.
  const Case cases[] = {
      {"inside", 500, 700, 300, 200, {500, 500}},
      {"past the left", -50, 700, 300, 200, {0, 500}},
      {"past the right", 1500, 700, 300, 200, {1300, 500}},
      {"above the top", 500, 1200, 300, 200, {500, 840}},
      {"below the bottom", 500, 100, 300, 200, {500, 40}},
      // Larger than the frame: the right edge and the bottom win.
      {"too large", 100, 900, 1800, 1200, {-200, 40}},
      // No main screen: a zero frame.
      {"no screen", 100, 100, 300, 200, {-300, 0}},
  };
  for (const Case& c : cases) {
    const bool noScreen = std::string(c.what) == "no screen";
    const WindowPlacement p =
        noScreen ? PlaceFocusBKTWindow(c.x0, c.y0, c.w, c.h, 0, 0, 0, 0)
                 : PlaceFocusBKTWindow(c.x0, c.y0, c.w, c.h, 0, 40, 1600, 1000);
    EXPECT_EQ(p.x, c.at.x) << c.what;
    EXPECT_EQ(p.y, c.at.y) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SequentialCell, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, SequentialCellOnDrisk, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
