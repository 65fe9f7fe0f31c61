// The one retry rule on the virtual clock, and the pending "MediaRecord" write-back.
#include "camera/camera_retry.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera/pending_media_record.h"
#include "port/clock.h"

namespace {

// The camera-services object's answers: 0x1006 always retryable, 0x1016 once after a force-mode switch
// when error analysis is on.
struct FakeServices {
  // Gates both lambdas for 0x1016 only. With it off, neither question accepts that error, while
  // 0x1006 stays retryable.
  bool errorAnalysis = true;
  int forceSwitches = 0;
  // The lambdas capture this, so the object must outlive the rule built from them. They read
  // errorAnalysis at the time of the question, so a change made after Questions() still counts.
  camera::RetryQuestions Questions() {
    return {[this](long error, bool forced) {
              return (error == 0x1016 && errorAnalysis && !forced) || error == 0x1006;
            },
            [this](long error) {
              if (!(errorAnalysis && error == 0x1016)) return false;
              ++forceSwitches;
              return true;
            }};
  }
};

class RetryRuleTest : public testing::Test {
 protected:
  port::VirtualClock clock_;
  // Built from clock_, so it must stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  port::ScopedClock scoped_{clock_};
  FakeServices services_;

  // Runs attempts that fail with errors[i] (0 is success, past the end: the last error) under the rule.
  std::vector<long long> Run(camera::RetryRule& rule, const std::vector<long>& errors, long* result) {
    // Holds the start time of each attempt, so its size is the number of attempts and neighbouring
    // differences are the pauses.
    std::vector<long long> times;
    std::size_t i = 0;
    for (;;) {
      times.push_back(port::now_ms());
      // The index stops at the last entry, so {0x1006} means busy for ever. The list must not be
      // empty: size() - 1 would wrap and errors[0] would be read out of bounds.
      const long e = errors[std::min(i++, errors.size() - 1)];
      if (e == 0 || !rule.Again(e)) {
        *result = e;
        return times;
      }
    }
  }
};

TEST_F(RetryRuleTest, BusyCameraRetriesUntilTheTimeOut) {
  camera::RetryRule rule(services_.Questions(), 10000);
  long result = 0;
  const auto times = Run(rule, {0x1006}, &result);
  EXPECT_EQ(result, 0x1006);
  EXPECT_GE(times.back() - times.front(), 10000);
  // The last attempt may begin a little after the deadline, because a pause can run across it. Two
  // back-offs are the allowance.
  EXPECT_LT(times.back() - times.front(), 10000 + 2 * camera::kRetryBackoffMs);
  EXPECT_GT(times.size(), 100u);  // a short back-off, not one attempt a second
}

TEST_F(RetryRuleTest, NoRetryMakesOneAttempt) {
  camera::RetryRule rule(services_.Questions(), 10000, /*noRetry=*/true);
  long result = 0;
  EXPECT_EQ(Run(rule, {0x1006}, &result).size(), 1u);
  EXPECT_EQ(result, 0x1006);
}

TEST_F(RetryRuleTest, BusyThenSuccess) {
  camera::RetryRule rule(services_.Questions(), 5000);
  rule.SetPauseMs(camera::kSlowRetryPauseMs);
  long result = -1;
  const auto times = Run(rule, {0x1006, 0x1006, 0x1006, 0x1006, 0x1006, 0}, &result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(times.size(), 6u);
  // The slow pause replaces the short back-off: five failures take 5 x 200 = 1000 ms, well inside
  // the 5000 ms allowed.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 200);
}

TEST_F(RetryRuleTest, ForceModeRetriesOnceAtOnce) {
  camera::RetryRule rule(services_.Questions(), 0);
  long result = 0;
  const auto times = Run(rule, {0x1016, 0x1016}, &result);
  EXPECT_EQ(times.size(), 2u);  // one retry without a time check, the second 0x1016 is final
  EXPECT_EQ(times[1], times[0]);
  EXPECT_EQ(services_.forceSwitches, 1);
  EXPECT_TRUE(rule.Forced());
}

TEST_F(RetryRuleTest, NonRetryableErrorsAndTimeOutZero) {
  services_.errorAnalysis = false;
  // A fresh rule per error keeps one case from affecting the next. The 5000 ms time-out leaves
  // ample time, so a single attempt shows that the error itself was refused.
  for (long e : {0x1016L, 0x2001L, 0x2002L, -5L}) {
    camera::RetryRule rule(services_.Questions(), 5000);
    long result = 0;
    EXPECT_EQ(Run(rule, {e}, &result).size(), 1u) << e;
  }
  camera::RetryRule rule(services_.Questions(), 0);
  long result = 0;
  // 0x1006 is retryable, but a time-out of 0 leaves no time for a second attempt.
  EXPECT_EQ(Run(rule, {0x1006}, &result).size(), 1u);
}

TEST_F(RetryRuleTest, StopWithoutForceEndsAtTheFirstPlainFailure) {
  camera::RetryRule rule(services_.Questions(), 5000);
  // Without this flag the 0x1006 on the second attempt would be retried until 5000 ms had passed.
  rule.SetStopWithoutForce(true);
  long result = 0;
  EXPECT_EQ(Run(rule, {0x1016, 0x1006}, &result).size(), 2u);  // the force-mode retry still happens
}

TEST_F(RetryRuleTest, RetryUntilSuccess) {
  int calls = 0;
  // The comma expression counts the call and then returns -1. The operation runs once even with a
  // time-out of 0.
  EXPECT_EQ(camera::RetryUntilSuccess([&] { return ++calls, -1L; }, 0), -1);
  EXPECT_EQ(calls, 1);
  calls = 0;
  const long long start = port::now_ms();
  EXPECT_EQ(camera::RetryUntilSuccess([&] { return ++calls, -1L; }, 15000), -1);
  EXPECT_GE(port::now_ms() - start, 15000);
  EXPECT_GT(calls, 100);
  calls = 0;
  // Calls one and two return -1 and the third returns 0, which ends the loop long before the
  // time-out.
  EXPECT_EQ(camera::RetryUntilSuccess([&] { return ++calls < 3 ? -1L : 0L; }, 15000), 0);
  EXPECT_EQ(calls, 3);
}

TEST(PendingMediaRecord, StaysUntilWritten) {
  camera::PendingMediaRecord pending;
  std::vector<long> written;
  // With nothing remembered, Flush reports success and does not call the writer.
  EXPECT_TRUE(pending.Flush([&](long v) { return written.push_back(v), 0L; }));
  EXPECT_TRUE(written.empty());

  pending.Remember(2);
  EXPECT_FALSE(pending.Flush([&](long v) { return written.push_back(v), -1L; }));
  EXPECT_EQ(pending.Get(), 2);
  EXPECT_TRUE(pending.Flush([&](long v) { return written.push_back(v), 0L; }));
  EXPECT_EQ(pending.Get(), std::nullopt);
  // The value 2 appears twice: once from the write that failed and left it pending, once from the
  // write that succeeded and cleared it.
  EXPECT_EQ(written, (std::vector<long>{2, 2}));
}

}  // namespace
