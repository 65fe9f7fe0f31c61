// Exposure, sensitivity and bracketing commands against the simulated camera's property store.
#include <cstring>

#include "core/sdk_property.h"
#include "exposure/exposure_commands.h"
#include "settings_fixture.h"

namespace {

using Exposure = e2e::SettingsCamera;

TEST_F(Exposure, AEModeWrittenAndRead) {
  CCameraCommandExposureProgramMode set(0x2001, h.handle());
  set.m_lAEMode = 3;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0x500E), 3);

  long mode = 0, local = 0;
  CCameraCommandExposureProgramMode get(0x2002, h.handle());
  get.m_plAEMode = &mode;
  EXPECT_EQ(h.Exec(get), 3u);  // the second output is required
  get.m_plReserved = &local;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(local, 0);

  CCameraCommandExposureProgramMode other(0x2003, h.handle());
  EXPECT_EQ(h.Exec(other), 22u);
}

TEST_F(Exposure, ISOAutoRecordThreePropertiesInOrder) {
  ZSDK_ISOAutoSetting in{400, 12800, 250, 0};
  CCameraCommandISOAutoSetting set(0x2011, h.handle());
  set.m_lSetCount = 1;
  set.m_pSetRecord = &in;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD115), 400);
  EXPECT_EQ(Int(0xD116), 12800);
  EXPECT_EQ(Int(0xD117), 250);

  ZSDK_ISOAutoSetting out;
  std::memset(&out, 0xAB, sizeof out);
  CCameraCommandISOAutoSetting get(0x2012, h.handle());
  get.m_lGetCount = 1;
  get.m_pGetRecord = &out;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(out.defaultISO, 400);
  EXPECT_EQ(out.maxISO, 12800);
  EXPECT_EQ(out.minShutterSpeed, 250);
  EXPECT_EQ(out.reserved, 0);

  // The camera refuses the maximum: the default is already written, the shutter speed never is.
  ZSDK_ISOAutoSetting refused{800, 999, 30, 0};
  set.m_pSetRecord = &refused;
  EXPECT_NE(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD115), 800);
  EXPECT_EQ(Int(0xD116), 12800);
  EXPECT_EQ(Int(0xD117), 250);
}

TEST_F(Exposure, ISOAutoArgumentChecks) {
  ZSDK_ISOAutoSetting record{};
  struct Case {
    int api;
    long count;
    bool withRecord;
    unsigned err;
  };
  const Case cases[] = {
      {0x2011, 2, true, 4}, {0x2011, 0, true, 4}, {0x2011, 1, false, 3},
      {0x2012, 2, true, 4}, {0x2012, 1, false, 3},
  };
  const uint64_t writes = Writes();
  for (const Case& c : cases) {
    CCameraCommandISOAutoSetting cmd(c.api, h.handle());
    cmd.m_lSetCount = cmd.m_lGetCount = c.count;
    cmd.m_pSetRecord = cmd.m_pGetRecord = c.withRecord ? &record : nullptr;
    EXPECT_EQ(h.Exec(cmd), c.err) << std::hex << c.api << " count " << c.count;
  }
  EXPECT_EQ(Writes(), writes);
}

TEST_F(Exposure, ISOAutoChangeReportReadsTheMissingMember) {
  Put(0xD116, 3200);
  params::PendingChanges changes = {{0xD115, 200, 0}, {0x5007, 800, 0}, {0xD117, 30, 0}};
  SDK_PROPERTY record{};
  record.apiCode = 0x2012;
  ASSERT_EQ(CCameraCommandISOAutoSetting::DevPropToApiParam(h.handle(), changes, &record), 0u);
  EXPECT_EQ(record.value[0], 1);
  EXPECT_EQ(record.value[1], 200);
  EXPECT_EQ(record.value[2], 3200);
  EXPECT_EQ(record.value[3], 30);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].code, 0x5007);

  // Reported twice and nothing else: both entries go, the older value wins, the rest is read.
  changes = {{0xD115, 100, 0}, {0xD115, 200, 0}};
  ASSERT_EQ(CCameraCommandISOAutoSetting::DevPropToApiParam(h.handle(), changes, &record), 0u);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(record.value[1], 100);
  EXPECT_EQ(record.value[2], 3200);
  EXPECT_EQ(record.value[3], 125);
}

TEST_F(Exposure, FineTuneTwoGains) {
  CCameraCommandSensitivityFineTune set(0x2060, h.handle());
  set.m_lGainLow = 12;
  set.m_lGainHigh = 150;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD222), 12);
  EXPECT_EQ(Int(0xD223), 150);

  long low = 0, high = 0;
  CCameraCommandSensitivityFineTune get(0x2061, h.handle());
  get.m_plGainLow = &low;
  EXPECT_EQ(h.Exec(get), 3u);
  get.m_plGainHigh = &high;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(low, 12);
  EXPECT_EQ(high, 150);
}

TEST_F(Exposure, FineTuneByGainSendsThePowerLawText) {
  struct Case {
    const char* apgc;
    long gain;
    unsigned err;
    const char* sent;  // null: nothing sent
  };
  const Case cases[] = {
      {"2048,2048,2048,2048", 8192, 0, "8192,8192,8192,8192,"},
      {"2048,2048,2048,2048", 4096, 0, "4799,4799,4799,4799,"},
      {"2048,2048,2048,2048", 0, 0, "0,0,0,0,"},
      {"2048,4095,1024,2048", 8192, 0, "8192,8192,8192,8192,"},
      {"2048,2048,2048,2048", 8193, 4, nullptr},
      {"2048,2048,2048,2048", -1, 4, nullptr},
      {"2048,2048,2048", 4096, 4, nullptr},
      {"2048,0,2048,2048", 4096, 4, nullptr},
  };
  for (const Case& c : cases) {
    Put(0xD21F, std::string(c.apgc));
    Put(0xD220, std::string("unchanged"));
    CCameraCommandSetSensitivityFineTune cmd(0x2060, h.handle());
    cmd.m_lGain = c.gain;
    EXPECT_EQ(h.Exec(cmd), c.err) << c.apgc << " gain " << c.gain;
    EXPECT_EQ(Text(0xD220), c.sent ? c.sent : "unchanged") << c.apgc << " gain " << c.gain;
  }
}

TEST_F(Exposure, BracketingFrames) {
  struct Case {
    long frames;
    int64_t state, count;
    uint64_t writes;
  };
  const Case cases[] = {{0, 2, 3, 1}, {5, 1, 5, 2}, {0, 2, 5, 1}};
  for (const Case& c : cases) {
    const uint64_t before = Writes();
    CCameraCommandBKTFrame set(0x2109, h.handle());
    set.m_lFrames = c.frames;
    ASSERT_EQ(h.Exec(set), 0u) << c.frames;
    EXPECT_EQ(Int(0xD202), c.state) << c.frames;
    EXPECT_EQ(Int(0xD203), c.count) << c.frames;
    EXPECT_EQ(Writes() - before, c.writes) << c.frames;
  }

  // Off: 0 frames, and the frame count is not read.
  long frames = 9;
  CCameraCommandBKTFrame get(0x2110, h.handle());
  get.m_plFrames = &frames;
  uint64_t reads = Reads();
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(Reads() - reads, 1u);
  Put(0xD202, 1);
  reads = Reads();
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(Reads() - reads, 2u);

  get.m_plFrames = nullptr;
  EXPECT_EQ(h.Exec(get), 3u);
}

TEST_F(Exposure, PhotometryLevelPerMeteringMode) {
  struct Case {
    long mode;
    uint16_t property;  // 0: refused before any traffic
  };
  const Case cases[] = {{1, 0xD11C}, {3, 0xD11D}, {4, 0xD11E}, {2, 0}, {0, 0}, {5, 0}};
  long level = 3;
  for (const Case& c : cases) {
    const uint64_t traffic = h.camera().transaction_count();
    CCameraCommandPhotometryLevel set(0x2058, h.handle());
    set.m_lMeteringMode = c.mode;
    set.m_lLevel = level;
    CCameraCommandPhotometryLevel get(0x2059, h.handle());
    get.m_lMeteringMode = c.mode;
    long read = -1;
    get.m_plLevel = &read;
    if (c.property == 0) {
      EXPECT_EQ(h.Exec(set), 4u) << c.mode;
      EXPECT_EQ(h.Exec(get), 4u) << c.mode;
      EXPECT_EQ(h.camera().transaction_count(), traffic) << c.mode;
      continue;
    }
    ASSERT_EQ(h.Exec(set), 0u) << c.mode;
    EXPECT_EQ(Int(c.property), level) << c.mode;
    ASSERT_EQ(h.Exec(get), 0u) << c.mode;
    EXPECT_EQ(read, level) << c.mode;
    ++level;
  }
}

TEST_F(Exposure, CropModeAndDpi) {
  CCameraCommandCropMode set(0x2267, h.handle());
  set.m_lCropMode = 2;
  set.m_lCropDPI = 350;
  ASSERT_EQ(h.Exec(set), 0u);
  EXPECT_EQ(Int(0xD15F), 2);
  EXPECT_EQ(Int(0xD160), 350);

  long mode = 0, dpi = 0;
  CCameraCommandCropMode get(0x2268, h.handle());
  get.m_plCropMode = &mode;
  EXPECT_EQ(h.Exec(get), 3u);
  get.m_plCropDPI = &dpi;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(dpi, 350);
}

}  // namespace
