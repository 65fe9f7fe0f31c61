// The front's release rules row by row: which command each mode of ZSDK_Release and ZSDK_ReleaseEx
// becomes, what the half press runs and writes, the full-press and bulb modes, the error mapping,
// and the release-mode list the caller sees.
#include <gtest/gtest.h>

#include <vector>

#include "release/release_caps.h"
#include "release/release_dispatch.h"

namespace {

using namespace front::release;
constexpr int R = kApiRelease;
constexpr int X = kApiReleaseEx;

TEST(ReleaseRules, EveryModeOfBothExportsBecomesItsCommand) {
  struct Row {
    int api;
    long mode;
    Step step;
    bool unknown;  // ZSDK_ReleaseEx only: logged, then a half press
  };
  const Row rows[] = {
      // ZSDK_Release by bits 8-15; bits above 15 are ignored.
      {R, 0x0100, Step::Shoot, false},
      {R, 0x0104, Step::Shoot, false},
      {R, 0x10104, Step::Shoot, false},
      {R, 0x0200, Step::ShootS1, false},
      {R, 0x0800, Step::ShootS1, false},
      {R, 0x4000, Step::ShootS1, false},
      {R, 0x9000, Step::ShootS1, false},
      {R, 0x9100, Step::ShootS1, false},
      {R, 0x9200, Step::ShootS1, false},
      {R, 0x9300, Step::ShootS1, false},
      {R, 0xA000, Step::ShootS1, false},
      {R, 0x0300, Step::ShootS2, false},
      {R, 0x0304, Step::ShootS2, false},
      {R, 0x0400, Step::StartBulbHalfPressFirst, false},
      {R, 0x0500, Step::StartBulb, false},
      {R, 0x8000, Step::CustomWb, false},
      {R, 1, Step::ShootS1, false},
      {R, 2, Step::ShootS1, false},
      {R, 15, Step::ShootS1, false},
      {R, 16, Step::ShootS1, false},
      {R, 32, Step::ShootS1, false},
      {R, 64, Step::ShootS1, false},
      {R, 0x80, Step::ShootS1, false},
      {R, 4, Step::CancelS1, false},
      {R, 0x08, Step::StopBulb, false},
      {R, 0x0C, Step::StopBulb, false},
      {R, 0, Step::Unknown, false},
      {R, 3, Step::Unknown, false},
      {R, 5, Step::Unknown, false},
      {R, 0x0600, Step::Unknown, false},
      {R, 0xFF00, Step::Unknown, false},
      // ZSDK_ReleaseEx by bits 16-31 of the low 32 bits.
      {X, 1, Step::CancelS1, false},
      {X, 2, Step::ShootS1, false},
      {X, 4, Step::ShootS1, false},
      {X, 8, Step::ShootS1, false},
      {X, 0x10, Step::ShootS1, false},
      {X, 0x100, Step::ShootS1, false},
      {X, 0x200, Step::ShootS1, false},
      {X, 0x400, Step::ShootS1, false},
      {X, 0x800, Step::ShootS1, false},
      {X, 0x1000, Step::ShootS1, false},
      {X, 0x2000, Step::ShootS1, false},
      {X, 3, Step::StopBulb, false},
      {X, 0, Step::ShootS1, true},
      {X, 5, Step::ShootS1, true},
      {X, 0x10000, Step::ShootS1, false},
      {X, 0x40000, Step::ShootS1, false},
      {X, 0x1000000, Step::ShootS1, false},
      {X, 0x2000000, Step::ShootS1, false},
      {X, 0x4000000, Step::ShootS1, false},
      {X, 0x8000000, Step::ShootS1, false},
      {X, 0x10000000, Step::ShootS1, false},
      {X, 0x20000000, Step::ShootS1, false},
      {X, 0x20000, Step::ShootS2, false},
      {X, 0x30000, Step::Shoot, false},
      {X, 0x100030000, Step::Shoot, false},
      {X, 0x80000, Step::CustomWb, false},
      {X, 0x12345, Step::ShootS1, false},
      {X, 0x50000, Step::ShootS1, true},
      {X, 0x40000000, Step::ShootS1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.api == R ? "Release 0x" : "ReleaseEx 0x") << std::hex << row.mode);
    if (row.api == R) {
      EXPECT_EQ(ReleaseStep(row.mode), row.step);
    } else {
      bool unknown = !row.unknown;
      EXPECT_EQ(ReleaseExStep(row.mode, &unknown), row.step);
      EXPECT_EQ(unknown, row.unknown);
    }
  }
}

TEST(ReleaseRules, HalfPressStepCaptureCodeAndAfCheckByMode) {
  struct Row {
    int api;
    long mode;  // as the command holds it (ZSDK_Release modes translated)
    HalfPress step;
    uint32_t code;
    bool afAfter;  // ShootAny only: the AF check follows the capture
  };
  const Row rows[] = {
      {R, 0x0200, HalfPress::ShootS1, 0x200, false},
      {R, 0x0203, HalfPress::ShootS1, 0x200, false},
      {R, 0xA000, HalfPress::OnePushAf, 0xA000, false},
      {R, 0x0800, HalfPress::ShootAny, 0x0800, false},
      {R, 0x4000, HalfPress::ShootAny, 0x4000, false},
      {R, 0x0804, HalfPress::ShootAny, 0x0804, false},  // bits 8-15 come before the cancel byte
      {R, 4, HalfPress::CancelS1, 4, false},
      {R, 0x9000, HalfPress::ShootAny, 0x9000, false},
      {R, 0x9100, HalfPress::ShootAny, 0x9100, false},
      {R, 0x9200, HalfPress::ShootAny, 0x9200, false},
      {R, 0x9301, HalfPress::ShootAny, 0x9301, true},
      {R, 1, HalfPress::ShootAny, 1, false},
      {R, 2, HalfPress::ShootAny, 2, false},
      {R, 5, HalfPress::ShootAny, 5, false},
      {R, 6, HalfPress::ShootAny, 6, false},
      {R, 14, HalfPress::ShootAny, 14, false},
      {R, 0x40, HalfPress::ShootAny, 0x40, false},
      {R, 0x80, HalfPress::ShootAny, 0x80, false},
      {R, 3, HalfPress::Refused, 0, false},
      {R, 0x0700, HalfPress::Refused, 0, false},
      {X, 0x1000000, HalfPress::OnePushAf, 0x1000000, false},
      {X, 0x40000, HalfPress::ShootAny, 0x40000, false},
      {X, 0x10000, HalfPress::ShootS1, 0x10000, false},
      {X, 1, HalfPress::CancelS1, 1, false},
      {X, 0x8000000, HalfPress::ShootAny, 0x8000000, true},
      {X, 0x12345, HalfPress::ShootS1, 0x10000, false},  // the high half decides first
      {X, 0x2345, HalfPress::ShootAny, 0x2345, false},
      {X, 0x2000000, HalfPress::ShootAny, 0x2000000, false},
      {X, 8, HalfPress::ShootAny, 8, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.api == R ? "Release 0x" : "ReleaseEx 0x") << std::hex << row.mode);
    EXPECT_EQ(HalfPressFor(row.mode, row.api), row.step);
    EXPECT_EQ(HalfPressCaptureCode(row.step, row.mode, row.api), row.code);
    EXPECT_EQ(ChecksAfAfterCapture(row.mode, row.api), row.afAfter);
  }
  // A cancel needs no AF-status output: the low byte 4 (also under other bits 8-15), or 1.
  const std::tuple<int, long, bool> cancels[] = {{R, 4, true}, {R, 0x0804, true}, {R, 0x0200, false},
                                                 {X, 1, true}, {X, 0x10001, true}, {X, 0x10000, false}};
  for (const auto& [api, mode, cancel] : cancels) EXPECT_EQ(IsCancel(mode, api), cancel) << std::hex << mode;
}

TEST(ReleaseRules, ModesGivenToTheCommands) {
  struct Row {
    const char* name;
    long got, expected;
  };
  const Row rows[] = {
      {"full press 0x0100", FullPressMode(0x0100, R), 0x300},
      {"full press 0x0104", FullPressMode(0x0104, R), 0x304},
      {"full press keeps only the low byte", FullPressMode(0x10105, R), 0x305},
      {"extended full press", FullPressMode(0x30000, X), 0x20000},
      {"extended full press keeps the low half", FullPressMode(0x130005, X), 0x20005},
      {"mode 15", TranslateReleaseMode(15, R), 14},
      {"mode 16", TranslateReleaseMode(16, R), 6},
      {"mode 32", TranslateReleaseMode(32, R), 5},
      {"mode 14 is no caller's value", TranslateReleaseMode(14, R), 14},
      {"other modes stay", TranslateReleaseMode(0x0200, R), 0x0200},
      {"extended modes are never translated", TranslateReleaseMode(15, X), 15},
      {"capture code of a 16-bit mode", static_cast<long>(CaptureCodeOf(0x10304, R)), 0x0304},
      {"capture code of an extended mode", static_cast<long>(CaptureCodeOf(0x12345, X)), 0x12345},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;
}

TEST(ReleaseRules, FailedCaptureErrorsAndBulbStops) {
  struct Row {
    long failure;
    bool bulbStop;
    long expected;
  };
  const Row rows[] = {
      {25, false, 25}, {26, false, 26}, {32, false, 32}, {67, false, 67}, {68, false, 68},
      {2, false, 10},  {21, false, 10}, {59, false, 10}, {25, true, 2},   {36, true, 2},
  };
  for (const Row& row : rows)
    EXPECT_EQ(GeneralError(row.failure, row.bulbStop), row.expected) << row.failure << " bulb stop " << row.bulbStop;
  const std::tuple<int, long, bool> stops[] = {{R, 8, true},      {R, 12, true},  {R, 0x0308, true}, {R, 4, false},
                                               {R, 0x0500, false}, {X, 3, true},  {X, 0x20003, true}, {X, 8, false}};
  for (const auto& [api, code, stop] : stops) EXPECT_EQ(IsBulbStopCode(code, api), stop) << std::hex << code;
}

TEST(ReleaseRules, ReleaseModeListAsTheCallerSeesIt) {
  struct Row {
    const char* name;
    std::vector<int32_t> camera, caller;
  };
  const Row rows[] = {
      {"both press codes: 0x104 first, camera codes translated",
       {0x200, 0x304, 5},
       {0x104, 0x200, 0x304, 32}},
      {"the camera lists 0x104 itself", {0x104, 0x200, 0x304}, {0x104, 0x200, 0x304}},
      {"0x104 after the press codes adds nothing either", {0x200, 0x304, 0x104}, {0x200, 0x304, 0x104}},
      {"one press code", {0x200, 6}, {0x200, 16}},
      {"the same press code twice counts twice", {0x304, 0x304}, {0x104, 0x304, 0x304}},
      {"every camera code of the table", {5, 6, 14, 15}, {32, 16, 15, 15}},
      {"empty", {}, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ReleaseModesForCaller(row.camera.data(), static_cast<uint32_t>(row.camera.size())), row.caller)
        << row.name;
  EXPECT_EQ(StatusBitList(0x1000A), (std::vector<int32_t>{2, 8}));
  EXPECT_EQ(StatusBitList(0xFFFF).size(), 16u);
  EXPECT_TRUE(StatusBitList(0).empty());
}

}  // namespace
