// The time-lapse controller's settings: the setters' corrections, the range rule, the lists the
// cells show and when the controller is offered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controllers/sequences/kvt_ctrl_timelapse.h"

namespace {

// Six bounds held together, so that one comparison covers the hour, minute and second limits; the
// defaulted equality goes member by member, and a single differing bound fails the row.
struct Ranges {
  int hourLo, hourHi, minLo, minHi, secLo, secHi;
  bool operator==(const Ranges&) const = default;
};

// The controller hands its bounds out through references. They depend on the interval stored at
// that moment, so call this after the setters under test, not before.
Ranges RangesOf(const KVTCtrlTimelapse& t) {
  Ranges r{};
  t.getHourRange(r.hourLo, r.hourHi);
  t.getMinRange(r.minLo, r.minHi);
  t.getSecRange(r.secLo, r.secHi);
  return r;
}

TEST(Timelapse, NewControllerTenSecondsTenShotsOff) {
  KVTCtrlTimelapse t;
  EXPECT_EQ(t.GetKind(), KVTKind_Timelapse);
  EXPECT_EQ(t.getHour(), 0);
  EXPECT_EQ(t.getMinute(), 0);
  EXPECT_EQ(t.getSecond(), 10);
  EXPECT_EQ(t.getCount(), 10);
  EXPECT_FALSE(t.isTimeLapseEnable());
  // With hours and minutes both 0 the seconds start at 1; once either is set they start at 0.
  EXPECT_EQ(RangesOf(t), (Ranges{0, 24, 0, 59, 1, 59}));
  t.CheckOn();
  EXPECT_TRUE(t.isTimeLapseEnable());
  t.CheckOff();
  EXPECT_FALSE(t.isTimeLapseEnable());
}

TEST(Timelapse, SettersCorrectOnlyTheLongestAndShortestIntervals) {
  using Step = std::function<void(KVTCtrlTimelapse&)>;
  // Each row starts from a new controller at 0:00:10. In the first, 1:30:20 followed by
  // setHour(24) becomes 24:00:00, and the minute and second ranges shrink to 0..0. The two zero
  // setters differ: with no minutes, setHour(0) replaces 30 seconds by 1, while setMin(0) keeps
  // the 30 and corrects only a stored 0.
  const struct {
    const char* name;
    std::vector<Step> steps;
    int h, m, s;
    Ranges ranges;
  } rows[] = {
      {"24 hours clears the rest",
       {[](auto& t) { t.setHour(1); }, [](auto& t) { t.setMin(30); }, [](auto& t) { t.setSec(20); },
        [](auto& t) { t.setHour(24); }},
       24, 0, 0, {0, 24, 0, 0, 0, 0}},
      {"no hours or minutes gives one second", {[](auto& t) { t.setSec(30); }, [](auto& t) { t.setHour(0); }},
       0, 0, 1, {0, 24, 0, 59, 1, 59}},
      {"minutes 0 keeps seconds", {[](auto& t) { t.setSec(30); }, [](auto& t) { t.setMin(0); }}, 0, 0, 30,
       {0, 24, 0, 59, 1, 59}},
      {"minutes 0 with no seconds gives one",
       {[](auto& t) { t.setMin(5); }, [](auto& t) { t.setSec(0); }, [](auto& t) { t.setMin(0); }}, 0, 0, 1,
       {0, 24, 0, 59, 1, 59}},
      {"seconds 0 is stored", {[](auto& t) { t.setSec(0); }}, 0, 0, 0, {0, 24, 0, 59, 1, 59}},
      {"an hour opens second 0", {[](auto& t) { t.setHour(1); }}, 1, 0, 10, {0, 24, 0, 59, 0, 59}},
      {"outside the lists stored unchanged", {[](auto& t) { t.setMin(75); }, [](auto& t) { t.setSec(99); }}, 0, 75,
       99, {0, 24, 0, 59, 0, 59}},
  };
  for (const auto& r : rows) {
    KVTCtrlTimelapse t;
    // The order counts, as a correction looks at what is already stored: setSec(0) leaves 0, and a
    // later setMin(0) turns it into 1.
    for (const Step& step : r.steps) step(t);
    EXPECT_EQ(t.getHour(), r.h) << r.name;
    EXPECT_EQ(t.getMinute(), r.m) << r.name;
    EXPECT_EQ(t.getSecond(), r.s) << r.name;
    EXPECT_EQ(RangesOf(t), r.ranges) << r.name;
  }
}

TEST(Timelapse, ListsFollowTheRanges) {
  KVTCtrlTimelapse t;
  const std::vector<std::string> hours = t.GetHourCapNames();
  ASSERT_EQ(hours.size(), 25u);
  // Hours are padded with a space, minutes and seconds with a zero.
  EXPECT_EQ(hours.front(), " 0");
  EXPECT_EQ(hours.back(), "24");
  EXPECT_EQ(t.GetSecCapNames().front(), "01");  // no hours or minutes: from one second
  EXPECT_EQ(t.GetSecCapValues().size(), 59u);
  EXPECT_EQ(t.GetMinCapNames().back(), "59");
  EXPECT_EQ(t.GetHourStr(), " 0");
  EXPECT_EQ(t.GetSecStr(), "10");
  t.setMin(5);
  EXPECT_EQ(t.GetMinStr(), "05");
  // Five minutes already make an interval, so second 0 joins the list.
  EXPECT_EQ(t.GetSecCapValues().front(), 0);
  t.setHour(24);
  EXPECT_EQ(t.GetMinCapValues(), std::vector<long>{0});
  EXPECT_EQ(t.GetSecCapNames(), std::vector<std::string>{"00"});
}

TEST(Timelapse, ShotCountListEndsWithoutEnd) {
  KVTCtrlTimelapse t;
  const std::vector<std::string> names = t.GetNumberOfShootCapNames();
  const std::vector<long> values = t.GetNumberOfShootCapValues();
  // 2 to 999 gives 998 entries, and the closing -1 makes 999; index 997 therefore holds 2 + 997 =
  // 999.
  ASSERT_EQ(names.size(), 999u);
  ASSERT_EQ(values.size(), 999u);
  EXPECT_EQ(names.front(), "2");
  EXPECT_EQ(names[997], "999");
  EXPECT_EQ(names.back(), "-1");
  EXPECT_EQ(values.front(), 2);
  EXPECT_EQ(values.back(), -1);
  int lowest = 0, highest = 0;
  t.getNumberOfShootRange(lowest, highest);
  // The range begins at 1 although the list begins at 2.
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, 999);
  t.setCount(-1);
  EXPECT_EQ(t.GetNumberOfShootStr(), "-1");
}

TEST(Timelapse, VectorsOfAnEmptyRangeAreEmpty) {
  // An upper bound below the lower one yields no entries.
  EXPECT_TRUE(toVectorNames(5, 4, "%d").empty());
  EXPECT_TRUE(toVectorValues(5, 4).empty());
  EXPECT_EQ(toVectorNames(7, 9, "%02d"), (std::vector<std::string>{"07", "08", "09"}));
}

TEST(Timelapse, OfferedOnlyWithTheComputersPriority) {
  KVTCtrlTimelapse t;
  // The first argument alone decides here: the device information is null in both calls.
  EXPECT_EQ(t.isActive(1, nullptr), 0);
  EXPECT_EQ(t.isActive(2, nullptr), 1);
}

}  // namespace
