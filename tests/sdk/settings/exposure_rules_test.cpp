// Fine gains by the APGC power law, the camera's gain text, and the folding of grouped changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/sdk_property.h"
#include "exposure/apgc_fine_gain.h"
#include "exposure/exposure_commands.h"
#include "exposure/group_conversion.h"

namespace {

using settings::FourGains;

TEST(FineGain, PowerLawAnchors) {
  struct Case {
    long gain;
    long apgc;
    long fine;
  };
  const Case cases[] = {
      {8192, 2048, 8192},
      {4096, 2048, 4799},
      {0, 2048, 0},
      {8192, 4095, 8192},
  };
  for (const Case& c : cases) {
    FourGains fine{};
    ASSERT_EQ(settings::CalcFineGains(c.gain, {c.apgc, c.apgc, c.apgc, c.apgc}, fine), 0u) << c.gain;
    for (long f : fine) EXPECT_EQ(f, c.fine) << "gain " << c.gain << " apgc " << c.apgc;
  }
}

TEST(FineGain, RefusesWhatHasNoReading) {
  FourGains fine{7, 7, 7, 7};
  EXPECT_EQ(settings::CalcFineGains(8193, {2048, 2048, 2048, 2048}, fine), 4u);
  EXPECT_EQ(settings::CalcFineGains(-1, {2048, 2048, 2048, 2048}, fine), 4u);
  // A zero gain would divide by zero, one above full scale has a negative base.
  EXPECT_EQ(settings::CalcFineGains(4096, {2048, 0, 2048, 2048}, fine), 4u);
  EXPECT_EQ(settings::CalcFineGains(4096, {2048, 2048, 5000, 2048}, fine), 4u);
  EXPECT_EQ(fine, (FourGains{7, 7, 7, 7}));
}

TEST(FineGain, CameraTextNeedsFourFields) {
  struct Case {
    const char* text;
    unsigned err;
    FourGains gains;
  };
  const Case cases[] = {
      {"2048,1024,512,256", 0, {2048, 1024, 512, 256}},
      {"2048,1024,512,256,99", 0, {2048, 1024, 512, 256}},
      {"2048,1024,512", 4, {}},
      {"2048,,512,256", 4, {}},
      {"", 4, {}},
      {",,,", 4, {}},
  };
  for (const Case& c : cases) {
    FourGains apgc{};
    EXPECT_EQ(settings::ParseApgcGains(c.text, apgc), c.err) << c.text;
    if (c.err == 0) {
      EXPECT_EQ(apgc, c.gains) << c.text;
    }
  }
}

TEST(FineGain, TextEndsWithCommaAndFitsItsBuffer) {
  char text[256];
  settings::FormatFineGains({4799, 4799, 4799, 4799}, text, sizeof text);
  EXPECT_STREQ(text, "4799,4799,4799,4799,");
  char small[12];
  std::memset(small, 'x', sizeof small);
  settings::FormatFineGains({4799, 4799, 4799, 4799}, small, sizeof small);
  EXPECT_STREQ(small, "4799,4799,");
}

using Changes = params::PendingChanges;

std::string Codes(const Changes& list) {
  std::string s;
  for (const auto& e : list) s += std::to_string(e.code) + "=" + std::to_string(e.value) + " ";
  return s;
}

TEST(GroupConversion, NewestOfEachMemberAndTheWalkStopsWhenAllSeen) {
  Changes list = {{0xD115, 100, 0}, {0x5007, 560, 0}, {0xD115, 200, 0}, {0xD116, 3200, 0}, {0xD117, 30, 0}};
  SDK_PROPERTY record{};
  record.apiCode = 0x2012;
  ASSERT_EQ(CCameraCommandISOAutoSetting::DevPropToApiParam(nullptr, list, &record), 0u);
  EXPECT_EQ(record.value[0], 1);
  EXPECT_EQ(record.value[1], 200);
  EXPECT_EQ(record.value[2], 3200);
  EXPECT_EQ(record.value[3], 30);
  // The older change of 0xD115 stays for the next record; the others are untouched.
  EXPECT_EQ(Codes(list), Codes(Changes{{0xD115, 100, 0}, {0x5007, 560, 0}}));
}

TEST(GroupConversion, NeverStoppingWalkTakesEveryEntry) {
  static constexpr settings::GroupMember members[] = {{0xD36A, QLN_PTP_DATA_TYPE_UINT32}};
  Changes list = {{0xD36A, 1, 0}, {0x5007, 560, 0}, {0xD36A, -2, 0}};
  long value = 0;
  ASSERT_EQ(settings::ConvertGroup(nullptr, list, {0x4055, members, false}, &value), 0u);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(Codes(list), Codes(Changes{{0x5007, 560, 0}}));
}

TEST(GroupConversion, MissingMemberWithoutCameraFails) {
  Changes list = {{0xD115, 200, 0}};
  SDK_PROPERTY record{};
  EXPECT_NE(CCameraCommandISOAutoSetting::DevPropToApiParam(nullptr, list, &record), 0u);
}

}  // namespace
