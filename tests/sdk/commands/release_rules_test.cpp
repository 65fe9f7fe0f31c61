// Release dispatch, capture codes, the refusal translation and the shooting-buffer frames.
#include <gtest/gtest.h>

#include "release/release_codes.h"
#include "release/release_errors.h"

namespace {

using commands::HalfPressStep;

// The codes share bits, so the order of the checks matters: 0x0304 is a cancel because of 0x0004,
// and 0x0600 is one-push focus although it contains 0x0200.
TEST(ReleaseModes, HalfPressDispatchInOrder) {
  EXPECT_EQ(commands::HalfPressStepFor(0x0200), HalfPressStep::HalfPress);
  EXPECT_EQ(commands::HalfPressStepFor(0x0004), HalfPressStep::Cancel);
  EXPECT_EQ(commands::HalfPressStepFor(0x0304), HalfPressStep::Cancel);
  EXPECT_EQ(commands::HalfPressStepFor(0x0600), HalfPressStep::OnePushAf);
  EXPECT_EQ(commands::HalfPressStepFor(0x0400), HalfPressStep::Unknown);
  EXPECT_EQ(commands::FullPressCaptureCode(0x0300, false), 0x0300);
  EXPECT_EQ(commands::FullPressCaptureCode(0x0304, true), 0x000C);
  EXPECT_EQ(commands::FullPressCaptureCode(0x000C, true), 0x000C);
}

// Error 19 is replaced by one derived from the camera's reason. Reasons outside 1 to 10, apart
// from 11, give 21.
TEST(ReleaseRefusal, CameraReasonsMapToSdkErrors) {
  struct Case { uint16_t reason; uint32_t err; };
  const Case cases[] = {{1, 10}, {2, 10}, {11, 10}, {3, 19}, {4, 20}, {5, 70}, {6, 19},
                        {7, 71}, {8, 71}, {9, 71}, {10, 71}, {0, 21}, {12, 21}};
  for (const Case c : cases) EXPECT_EQ(commands::ReleaseRefusalError(19, 0x0300, false, c.reason), c.err) << c.reason;
  // Without a reason from the camera the original error stands.
  EXPECT_EQ(commands::ReleaseRefusalError(19, 0x0300, false, std::nullopt), 19u);
  // These errors pass through unchanged even when a reason is given, and no reason is asked for.
  for (uint32_t link : {25u, 26u, 32u}) {
    EXPECT_EQ(commands::ReleaseRefusalError(link, 0x0300, false, 4), link);
    EXPECT_FALSE(commands::ReleaseRefusalNeedsReason(link, 0x0300, false));
  }
  // For code 0x000C the flag decides: false gives 2 whatever the table says for reason 4, true
  // gives the table's 20.
  EXPECT_EQ(commands::ReleaseRefusalError(19, 0x000C, false, 4), 2u);
  EXPECT_EQ(commands::ReleaseRefusalError(19, 0x000C, true, 4), 20u);
  EXPECT_TRUE(commands::ReleaseRefusalNeedsReason(19, 0x0300, false));
}

TEST(ShootingBuffer, FramesPerQuality) {
  // Quality 4 uses two objects per frame, rounded up, so 5 objects make 3 frames. Quality 1 uses
  // one each.
  EXPECT_EQ(commands::FramesWaiting(4, 5), 3);
  EXPECT_EQ(commands::FramesWaiting(1, 5), 5);
  EXPECT_EQ(commands::FramesWaiting(7, 0), 0);
  EXPECT_EQ(commands::FramesWaiting(8, 5), std::nullopt);
}

}  // namespace
