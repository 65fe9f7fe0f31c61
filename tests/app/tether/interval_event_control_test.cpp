// The interval control's texts and its delegate list, without a camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tether/interval_event_control.h"

namespace {

// Once a unit is shown, the smaller ones follow even at zero: 3600 gives "1 h 0 m 0 s", while 59
// has no minutes part. 3725 is 3600 + 2 * 60 + 5.
TEST(IntervalTexts, RemainingTimeByItsLargestUnit) {
  const struct {
    long long seconds;
    const char* text;
  } rows[] = {{3725, "1 h 2 m 5 s"}, {3600, "1 h 0 m 0 s"}, {125, "2 m 5 s"}, {60, "1 m 0 s"}, {59, "59 s"}, {0, "0 s"}};
  for (const auto& r : rows) EXPECT_EQ(FormatIntervalRemainTime(r.seconds), r.text) << r.seconds;
}

TEST(IntervalTexts, ShotCountAloneWhenEndless) {
  EXPECT_EQ(FormatIntervalShootCount(3, 3), "3/3");
  EXPECT_EQ(FormatIntervalShootCount(0, 10), "0/10");
  EXPECT_EQ(FormatIntervalShootCount(17, CIntervalEventControl::kEndless), "17");
}

struct Heard {
  std::vector<std::string> calls;
};

// The two callbacks return different numbers, so the result of sendEvent tells which one answered
// last.
unsigned First(int code, void* user) {
  static_cast<Heard*>(user)->calls.push_back("first:" + std::to_string(code));
  return 1;
}
unsigned Second(int code, void* user) {
  static_cast<Heard*>(user)->calls.push_back("second:" + std::to_string(code));
  return 2;
}

TEST(IntervalDelegates, SameKeyReplacesOthersAppendInOrder) {
  CIntervalEventControl control;
  Heard a, b;
  int keyA = 0, keyB = 0;
  EXPECT_EQ(control.sendEvent(kIntervalStarted), 0u);  // nobody to answer
  control.AddDelegate(&keyA, First, &a);
  control.AddDelegate(&keyB, First, &b);
  control.AddDelegate(&keyA, Second, &b);  // replaces key A's callback and data, keeps its place
  EXPECT_EQ(control.sendEvent(kIntervalProgress), 1u);  // the last delegate's answer
  // Key A's user data was replaced before the first event with a listener, so nothing reaches a.
  EXPECT_TRUE(a.calls.empty());
  EXPECT_EQ(b.calls, (std::vector<std::string>{"second:204", "first:204"}));

  // Only key A is left, now with Second and b: the answer turns from 1 to 2 and b receives its
  // third call.
  control.RemoveDelegate(&keyB);
  EXPECT_EQ(control.sendEvent(kIntervalEnded), 2u);
  EXPECT_EQ(b.calls.back(), "second:205");
  EXPECT_EQ(b.calls.size(), 3u);
}

}  // namespace
