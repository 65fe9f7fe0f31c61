// The sequential-shooting cell over its controller and the real chain to the simulated camera,
// offscreen on both links: interval shooting and bracketing exclude each other, the step rebuilds
// the shot counts, the endless interval count, the countdown only on progress, the focus-bracketing
// reset run once more at most for events meanwhile, and where the focus-bracketing window goes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <thread>

#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "platform/critical_section.h"
#include "settings/setting_list_value_sequential_shooting.h"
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

  auto* count = cell_->popBtnTimeLapse_NumberOfShoots();
  ASSERT_NO_FATAL_FAILURE(Pick(count, -1));
  EXPECT_EQ(controller_->TimelapseControl().getCount(), -1);
  EXPECT_EQ(count->TitleOfItem(count->IndexOfItemWithTag(-1)), QString(QChar(0x221E)));
  // 24 hours leaves only 0 minutes and 0 seconds.
  cell_->radioBtnTimeLapse()->click();
  ASSERT_NO_FATAL_FAILURE(Pick(cell_->popBtnTimeLapse_H(), 24));
  EXPECT_EQ(cell_->popBtnTimeLapse_M()->NumberOfItems(), 1);
  EXPECT_EQ(cell_->popBtnTimeLapse_S()->NumberOfItems(), 1);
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
