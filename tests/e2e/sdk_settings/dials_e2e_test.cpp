// Dial and function-lock commands against the simulated camera.
#include <algorithm>
#include <vector>

#include "core/sdk_property.h"
#include "dials/dial_commands.h"
#include "settings_fixture.h"

namespace {

using Dials = e2e::SettingsCamera;

TEST_F(Dials, CommandDialFourPropertiesInOrder) {
  CCameraCommandCommandDialSetting set(0x4923, h.handle());
  set.rotateDir = 2, set.changeMainSub = 2, set.apertureSetting = 3, set.menusAndPlayback = 2;
  ASSERT_EQ(h.Exec(set), 0u);
  long a = 0, b = 0, c = 0, d = 0;
  CCameraCommandCommandDialSetting get(0x4924, h.handle());
  get.pRotateDir = &a, get.pChangeMainSub = &b, get.pApertureSetting = &c;
  EXPECT_EQ(h.Exec(get), 3u);
  get.pMenusAndPlayback = &d;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(std::vector<long>({a, b, c, d}), (std::vector<long>{2, 2, 3, 2}));

  // Refused on the third: the first two are written, the fourth untouched.
  set.rotateDir = 1, set.changeMainSub = 1, set.apertureSetting = 9, set.menusAndPlayback = 1;
  EXPECT_NE(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD147), 1);
  EXPECT_EQ(Int(0xD148), 1);
  EXPECT_EQ(Int(0xD149), 3);
  EXPECT_EQ(Int(0xD14A), 2);
}

TEST_F(Dials, FunctionLockMasks) {
  CCameraCommandFunctionLockCategory set(0x4041, h.handle());
  set.lCategory[0] = 0x14, set.lCategory[1] = 0x300, set.lCategory[2] = 0x80000000L;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD36F), 0x14);
  EXPECT_EQ(Int(0xD306), 0x80000000L);
  long c[3] = {9, 9, 9};
  CCameraCommandFunctionLockCategory get(0x4042, h.handle());
  get.plCategory[0] = &c[0], get.plCategory[1] = &c[1];
  EXPECT_EQ(h.Exec(get), 3u);
  get.plCategory[2] = &c[2];
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(c[0], 0x14);
  EXPECT_EQ(c[1], 0x300);
  // The integer getter widens a 32-bit value with its sign; the mask's bits are what count.
  EXPECT_EQ(static_cast<uint32_t>(c[2]), 0x80000000u);
}

TEST_F(Dials, FunctionLockCapabilitiesExpandEachMask) {
  long counts[3] = {-1, -1, -1}, values[3][32];
  for (auto& v : values) std::fill(std::begin(v), std::end(v), -7);
  CCameraCommandFunctionLockCategory cap(0x4078, h.handle());
  for (int i = 0; i < 2; ++i) cap.plCount[i] = &counts[i];
  EXPECT_EQ(h.Exec(cap), 3u);
  cap.plCount[2] = &counts[2];
  ASSERT_EQ(h.Exec(cap), 0u);  // no arrays: the counts only
  EXPECT_EQ(std::vector<long>(counts, counts + 3), (std::vector<long>{3, 8, 2}));
  EXPECT_EQ(values[0][0], -7);
  for (int i = 0; i < 3; ++i) cap.plValues[i] = values[i];
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(std::vector<long>(values[0], values[0] + 4), (std::vector<long>{1, 4, 16, -7}));
  EXPECT_EQ(values[1][0], 0x100);
  EXPECT_EQ(values[1][7], 0x8000);
  EXPECT_EQ(values[2][0], 1);
  EXPECT_EQ(values[2][1], 0x80000000L);  // bit 31 as a positive long
  sim.descriptions->Refuse(0xD370);
  EXPECT_EQ(h.Exec(cap), 22u);
}

TEST_F(Dials, FunctionLockChangeReportReadsTheOthers) {
  Put(0xD36F, 0x4);
  Put(0xD306, 0x1);
  params::PendingChanges changes = {{0xD370, 0x200, 0}};
  SDK_PROPERTY record{};
  ASSERT_EQ(CCameraCommandFunctionLockCategory::DevPropToApiParam(h.handle(), changes, &record), 0u);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(record.value[0], 0x4);
  EXPECT_EQ(record.value[1], 0x200);
  EXPECT_EQ(record.value[2], 0x1);
}

}  // namespace
