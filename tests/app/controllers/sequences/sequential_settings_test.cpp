// The bracketing controller's settings, lists and saved attributes, without a camera.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "kvt_test_support.h"
#include "scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(SequentialSettings, NewControllerThreeShotsNothingOn) {
  KVTCtrlSequentialShooting c;
  EXPECT_EQ(c.GetKind(), KVTKind_SequentialShooting);
  EXPECT_EQ(c.GetExposureBKTShootCnt(), 3);
  EXPECT_EQ(c.GetExposureBKTShootOrder(), 0);
  EXPECT_EQ(c.GetExposureBKTShootStep(), 0);
  EXPECT_FALSE(c.GetExposureBKTOn());
  EXPECT_FALSE(c.GetFocusBKTOn());
  EXPECT_FALSE(c.GetTimeLapseOn());
  EXPECT_EQ(c.GetFocusEndPoint(FocusBKT_End_Position1), KVTCtrlSequentialShooting::kEndPointNotSet);
  EXPECT_EQ(c.GetFocusRange(), 4096);
}

TEST(SequentialSettings, AStepChangeResetsTheShotCount) {
  KVTCtrlSequentialShooting c;
  c.SetExposureBKTShootCnt(9);
  c.SetExposureBKTShootStep(1);
  EXPECT_EQ(c.GetExposureBKTShootCnt(), 3);
  c.SetExposureBKTShootCnt(7);
  c.SetExposureBKTShootStep(1);  // the same step again
  EXPECT_EQ(c.GetExposureBKTShootCnt(), 3);
  EXPECT_EQ(c.GetNumberOfShootsStr(), "3");
}

TEST(SequentialSettings, ShotCountsOfferedByStep) {
  const struct {
    int step, min, max;
    std::size_t entries;
  } rows[] = {{0, 3, 31, 15}, {1, 3, 21, 10}, {2, 3, 11, 5}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const auto& r : rows) {
    KVTCtrlSequentialShooting c;
    c.SetExposureBKTShootStep(r.step);
    int min = -1, max = -1;
    c.GetNumberOfShootsRange(min, max);
    EXPECT_EQ(min, r.min) << r.step;
    EXPECT_EQ(max, r.max) << r.step;
    const std::vector<long> values = c.GetNumberOfShootsCapValues();
    ASSERT_EQ(values.size(), r.entries) << r.step;
    ASSERT_EQ(c.GetNumberOfShootsCapNames().size(), r.entries) << r.step;
    if (r.entries == 0) continue;
    EXPECT_EQ(values.front(), 3);
    EXPECT_EQ(values.back(), r.max);
    EXPECT_EQ(c.GetNumberOfShootsCapNames()[1], "5");
  }
}

TEST(SequentialSettings, OrderAndStepListsFromTheirTables) {
  KVTCtrlSequentialShooting c;
  EXPECT_EQ(c.GetShootingOrderCapValues(), (std::vector<long>{0, 1, 2}));
  EXPECT_EQ(c.GetShootingOrderCapNames(), (std::vector<std::string>{"EXPOSUREBKT_ORDER_0_FORWORD",
                                                                     "EXPOSUREBKT_ORDER_FORWARD",
                                                                     "EXPOSUREBKT_ORDER_0_REVERSE"}));
  EXPECT_EQ(c.GetBlacketingStepCapNames(), (std::vector<std::string>{"1/3EV", "1/2EV", "1EV"}));
  c.SetExposureBKTShootOrder(2);
  EXPECT_EQ(c.GetShootingOrderStr(), "EXPOSUREBKT_ORDER_0_REVERSE");
  c.SetExposureBKTShootStep(2);
  EXPECT_EQ(c.GetBlacketingStepStr(), "1EV");
  c.SetExposureBKTShootStep(7);
  EXPECT_EQ(c.GetBlacketingStepStr(), "");  // no row
}

TEST(SequentialSettings, UserFocusCountOnLosingFocus) {
  KVTCtrlSequentialShooting c;  // end points both unset, so equal
  c.SetFocusBKTShootCntOnFocusLost(1);
  EXPECT_EQ(c.GetFocusBKTShootCnt(), 0);  // equal end points: the computed count
}

// A settings row built before any camera object opens: nothing it does reaches through a camera
// object that is not there.
TEST(SequentialSettings, WithoutACameraObjectNothingReachesThroughOne) {
  KVTCtrlSequentialShooting c;
  c.SetFocusBKTOn(true, true);
  EXPECT_FALSE(c.GetFocusBKTOn());  // no focus record to step through
  c.SetFocusBKTSpointBtnOn(FocusBKT_End_Position1, true);
  EXPECT_FALSE(c.GetFocusBKTBtnEndPoint1On());
  c.setCurrentFocusPos(FocusBKT_End_Position2);
  EXPECT_EQ(c.GetFocusEndPoint(FocusBKT_End_Position2), KVTCtrlSequentialShooting::kEndPointNotSet);
  c.ChangedPCPriorityMode();
  c.ChangedCameraPriorityMode();
  EXPECT_EQ(c.GetFocusBKTSliderEndPoint1Val(), KVTCtrlSequentialShooting::kEndPointNotSet);
  EXPECT_EQ(c.GetFocusBKTShootCnt(), 0);
  c.SetExposureBKTOn(true);
  ASSERT_EQ(c.Shoot(), 0);
  c.JoinWorker();
  EXPECT_EQ(c.GetShotsTaken(), 0);
  EXPECT_FALSE(c.IsRunning());
}

// The refresh an end point posts runs on a queue's thread: a view that throws there does not end
// the process, and the controller still sees the refresh to its end before it goes.
TEST(SequentialSettings, AFailingViewDoesNotLeaveTheRefreshQueue) {
  ThrowingView view;
  KVTCtrlSequentialShooting c;
  c.SetCallback(&ThrowingView::Callback, &view);
  view.armed = true;
  c.SetFocusBKTSliderEndPoint(FocusBKT_End_Position1, 100);
}

TEST(SequentialSettings, ApproximateIndexTakesTheNearerUpwards) {
  DeviceCapInfo caps;
  caps.m_vecValue = {10, 20, 40};
  const struct {
    long value, index;
  } rows[] = {{20, 1}, {15, 1}, {14, 0}, {30, 2}, {29, 1}, {5, 0}, {99, 2}};
  for (const auto& r : rows) {
    DevicePropValue v;
    v.setLogValue(r.value);
    EXPECT_EQ(KVTCtrlSequentialShooting::GetPropValueToIndexApprox(&v, &caps), r.index) << r.value;
  }
  DevicePropValue v;
  v.setLogValue(20);
  DeviceCapInfo empty;
  EXPECT_EQ(KVTCtrlSequentialShooting::GetPropValueToIndexApprox(&v, &empty), 0);
  EXPECT_EQ(KVTCtrlSequentialShooting::GetPropValueToIndexApprox(nullptr, &caps), 0);
  DevicePropValue text;
  text.SetStringValue("20");
  EXPECT_EQ(KVTCtrlSequentialShooting::GetPropValueToIndexApprox(&text, &caps), 0);
}

// Saved under "276" and the time-lapse's own "259" of a settings file in a temporary folder.
class SequentialPersistence : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.made());
    PropertyRegister::SetFolderSource([this](std::string& settings, std::string& older) {
      settings = older = root_.string();
      return true;
    });
  }
  void TearDown() override {
    PropertyRegister::SetFolderSource(nullptr);
  }
  ScopedTempDir tmp_{"capdeck-sequences"};
  const fs::path root_ = tmp_.path();
};

TEST_F(SequentialPersistence, BracketingAndTimeLapseSettingsComeBack) {
  {
    KVTCtrlSequentialShooting c;
    c.SetExposureBKTOn(true);
    c.SetExposureBKTShootStep(1);
    c.SetExposureBKTShootCnt(5);
    c.SetExposureBKTShootOrder(2);
    c.SetTimeLapseOn(true);
    KVTCtrlTimelapse& t = c.TimelapseControl();
    t.setHour(1);
    t.setMin(2);
    t.setSec(3);
    t.setCount(7);
    t.CheckOn();
    c.PropertyRegisterSave();
  }
  const auto saved = port::plist::ReadDictionary(root_ / PropertyRegister::kFileName);
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->count("276"));
  EXPECT_TRUE(saved->count("259"));

  KVTCtrlSequentialShooting c;
  c.PropertyRegisterRestore();
  EXPECT_TRUE(c.GetExposureBKTOn());
  EXPECT_TRUE(c.GetTimeLapseOn());
  EXPECT_EQ(c.GetExposureBKTShootStep(), 1);
  EXPECT_EQ(c.GetExposureBKTShootCnt(), 5);
  EXPECT_EQ(c.GetExposureBKTShootOrder(), 2);
  const KVTCtrlTimelapse& t = c.TimelapseControl();
  EXPECT_EQ(t.getHour(), 1);
  EXPECT_EQ(t.getMinute(), 2);
  EXPECT_EQ(t.getSecond(), 3);
  EXPECT_EQ(t.getCount(), 7);
  EXPECT_TRUE(t.isTimeLapseEnable());
  int lo = -1, hi = -1;
  t.getSecRange(lo, hi);
  EXPECT_EQ(lo, 0);  // the range rule ran on the restored values
  EXPECT_FALSE(c.GetFocusBKTOn());  // never kept
}

// A settings file written by another program or by hand: what is restored is brought within what
// the cells offer before anything plans a series or an interval from it.
TEST_F(SequentialPersistence, RestoredValuesAreClampedToWhatTheCellsOffer) {
  const struct {
    std::int64_t order, step, count;
    int wantOrder, wantStep, wantCount;
  } bracketing[] = {
      {0, 0, 2147483647, 0, 0, 31},
      {1, 1, 4, 1, 1, 3},  // the cells offer odd counts
      {-3, 7, -7, 0, 2, 3},
      {2, 2, 11, 2, 2, 11},
      {9, -1, 21, 2, 0, 21},
  };
  const struct {
    std::int64_t hour, min, sec, count;
    int wantHour, wantMin, wantSec, wantCount;
  } timelapse[] = {
      {-5, 99, -30, 0, 0, 59, 0, 1},
      {0, 0, -30, -1, 0, 0, 1, -1},  // never back to back; endless stays endless
      {30, 10, 10, 5000, 24, 0, 0, 999},
      {0, 0, 0, -2, 0, 0, 1, 1},
      {1, 2, 3, 7, 1, 2, 3, 7},
  };
  ASSERT_EQ(std::size(bracketing), std::size(timelapse));
  for (std::size_t i = 0; i < std::size(bracketing); ++i) {
    const auto& b = bracketing[i];
    const auto& t = timelapse[i];
    port::plist::Dictionary root;
    root["276"] = port::plist::DictionaryValue({{"isExposureBKTOn", true},
                                                {"ExposureBKTShootOrder", b.order},
                                                {"ExposureBKTShootStep", b.step},
                                                {"ExposureBKTShootCnt", b.count}});
    root["259"] = port::plist::DictionaryValue({{"hour", t.hour}, {"min", t.min}, {"sec", t.sec}, {"count", t.count}});
    ASSERT_TRUE(port::plist::WriteDictionary(root_ / PropertyRegister::kFileName, root));

    KVTCtrlSequentialShooting c;
    c.PropertyRegisterRestore();
    EXPECT_EQ(c.GetExposureBKTShootOrder(), b.wantOrder) << i;
    EXPECT_EQ(c.GetExposureBKTShootStep(), b.wantStep) << i;
    EXPECT_EQ(c.GetExposureBKTShootCnt(), b.wantCount) << i;
    EXPECT_LE(c.CalculateExposureBKTShootingCount(10, 0, 40, 5, 0, 10, 1), 31) << i;
    const KVTCtrlTimelapse& tl = c.TimelapseControl();
    EXPECT_EQ(tl.getHour(), t.wantHour) << i;
    EXPECT_EQ(tl.getMinute(), t.wantMin) << i;
    EXPECT_EQ(tl.getSecond(), t.wantSec) << i;
    EXPECT_EQ(tl.getCount(), t.wantCount) << i;
  }
}

}  // namespace
