// The rules of the camera state questions: media status, teleconverter, camera zoom, drive mode and
// the bundle's shoot mode mirrored from the camera's release status.
#include "camera/camera_state_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(StateRules, InsertedMediaStatus) {
  // The status is compared as a whole value and not tested bit by bit: 3 (1 | 2) and 9 (8 | 1) are
  // refused although 1, 2 and 8 are accepted.
  for (long s : {1L, 2L, 4L, 8L, 10L}) EXPECT_TRUE(camera::IsInsertedMedia(s)) << s;
  for (long s : {0L, 3L, 9L, -1L}) EXPECT_FALSE(camera::IsInsertedMedia(s)) << s;
}

TEST(StateRules, DigitalTeleconverter) {
  struct Row {
    long value;
    std::optional<long> mask;
    bool on;
    double factor;
  };
  // The mask affects only whether the teleconverter counts as on: value 2 is off with mask 3 and
  // on with mask 1, yet its factor is 1.804 both times. The values 140 and 200 are hundredths, and
  // the unlisted value 4 falls back to 1.0.
  const Row rows[] = {
      {140, std::nullopt, true, 1.4}, {200, 3, true, 2.0},      {100, 1, false, 1.0},
      {2, 3, false, 1.804},           {2, 1, true, 1.804},      {1, 1, true, 1.286},
      {3, 1, true, 2.273},            {3, std::nullopt, false, 2.273}, {0, 1, false, 1.0},
      {4, 1, false, 1.0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(camera::DigitalTeleconverterMagnifies(r.value, r.mask), r.on) << r.value;
    EXPECT_DOUBLE_EQ(camera::DigitalTeleconverterFactor(r.value), r.factor) << r.value;
  }
}

TEST(StateRules, EnableCameraZoom) {
  EXPECT_TRUE(camera::EnableCameraZoom(std::nullopt, std::nullopt));  // never read
  EXPECT_TRUE(camera::EnableCameraZoom(0x8001, std::nullopt));
  EXPECT_TRUE(camera::EnableCameraZoom(0x8001, 0x8001));
  EXPECT_TRUE(camera::EnableCameraZoom(1, 0x8001));
  // 0x8002 in either position disables the zoom, as this line and the next show. A value that was
  // never read does not.
  EXPECT_FALSE(camera::EnableCameraZoom(0x8002, 0x8001));
  EXPECT_FALSE(camera::EnableCameraZoom(0x8001, 0x8002));
}

TEST(StateRules, TemporaryDriveMode) {
  // Modes 5 and 7 are replaced by 4. Mode 4 itself needs no replacement and gives an empty result,
  // like the other modes listed below.
  EXPECT_EQ(camera::TemporaryDriveModeFor(5), 4);
  EXPECT_EQ(camera::TemporaryDriveModeFor(7), 4);
  for (long m : {2L, 3L, 4L, 6L, -1L}) EXPECT_EQ(camera::TemporaryDriveModeFor(m), std::nullopt) << m;
}

TEST(StateRules, ShootModeFollowsTheCamerasReleaseStatus) {
  struct Row {
    const char* name;
    long status, current;
    bool startedByCamera, bulb, burst;
    // Empty means that no change is expected, which differs from 0, a change to mode 0.
    std::optional<long> mode;
  };
  // Current mode 2 is left alone whatever the status says. From mode 0 the bulb flag wins over
  // burst, giving 3 even with both set. When the status returns to 0, the mode is reset only if
  // the camera had started the release.
  const Row rows[] = {
      {"sequential stays", 0x100, 2, false, true, false, std::nullopt},
      {"sequential stays, release ended", 0, 2, true, false, false, std::nullopt},
      {"bulb release", 0x100, 0, false, true, true, 3},
      {"burst release", 0x100, 0, false, false, true, 4},
      {"normal release", 0x100, 0, false, false, false, 1},
      {"already burst", 0x100, 4, true, false, true, std::nullopt},
      {"normal running from the computer", 0x100, 1, false, true, false, std::nullopt},
      {"bulb becomes burst", 0x100, 3, true, false, true, 4},
      {"release ended", 0, 3, true, false, false, 0},
      {"release ended, not the camera's", 0, 1, false, false, false, std::nullopt},
  };
  for (const Row& r : rows) {
    const auto change = camera::ShootModeForReleaseStatus(r.status, r.current, r.startedByCamera, r.bulb, r.burst);
    // Must be an ASSERT: it ends the test on a mismatch, so r.mode is known to hold a value when
    // it is dereferenced below.
    ASSERT_EQ(change.has_value(), r.mode.has_value()) << r.name;
    if (change) {
      EXPECT_EQ(change->mode, *r.mode) << r.name;
      // A change to a non-zero mode marks the release as the camera's own, and the change back to
      // 0 removes that mark. Bulb becoming burst therefore keeps it.
      EXPECT_EQ(change->startedByCamera, *r.mode != 0) << r.name;
    }
  }
}

}  // namespace
