// Naming and ordering camera values through the value-name tables and the formatting rules.
#include "camera/value_naming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "camera/shutter_speed_names.h"
#include "platform/localized_text.h"

namespace {

// Knows two keys and gives others back as they are, which is how a key without a text comes to
// show itself.
std::string Translated(const char* key) {
  const std::string k(key);
  if (k == "KVCamera_AEMode_P") return "Program";
  if (k == "KVCamera_AEMode_S") return "Shutter priority";
  return k;
}

class ValueNaming : public ::testing::Test {
 protected:
  void SetUp() override { SetTextLookup(nullptr); }
  // The lookup is shared by the whole process, so a test that installed Translated must not leave
  // it to the tests after it.
  void TearDown() override { SetTextLookup(nullptr); }
};

std::unique_ptr<DeviceCapInfo> Caps(std::vector<long> values) {
  auto caps = std::make_unique<DeviceCapInfo>();
  caps->m_vecValue = std::move(values);
  return caps;
}

// 99 has no row in the table: its name is empty, and in table order it goes behind the known
// values. The empty name keeps values and names in step by index.
TEST_F(ValueNaming, TableOrderPutsKnownValuesFirstAndKeepsTheRestInCameraOrder) {
  const struct {
    bool tableOrder;
    std::vector<long> values;
    std::vector<std::string> names;
  } cases[] = {
      {true, {6, 4, 1, 99}, {"KVCamera_AEMode_P", "KVCamera_AEMode_S", "KVCamera_AEMode_M", ""}},
      {false, {4, 6, 99, 1}, {"KVCamera_AEMode_S", "KVCamera_AEMode_P", "", "KVCamera_AEMode_M"}},
  };
  for (const auto& c : cases) {
    // Built anew for each case, as NameCapValues rewrites m_vecValue in place.
    auto caps = Caps({4, 6, 99, 1});
    NameCapValues(CapNameValue_AEMode, caps.get(), c.tableOrder);
    EXPECT_EQ(caps->m_vecValue, c.values) << c.tableOrder;
    EXPECT_EQ(caps->m_vecValueName, c.names) << c.tableOrder;
  }
}

TEST_F(ValueNaming, TableOrderListsAValueTwiceWhereTheTableHasTwoRows) {
  auto caps = Caps({1, 2});
  NameCapValues(CapNameValue_FaceEyeDetectionSetting, caps.get(), true);
  // Each table row whose value the camera lists gives an entry: the row for 2 comes first, then
  // the two rows for 1, so two values become three entries.
  EXPECT_EQ(caps->m_vecValue, (std::vector<long>{2, 1, 1}));
  EXPECT_EQ(caps->m_vecValueName, (std::vector<std::string>{"KVCamera_FaceEyeDetection_AUTO",
                                                           "KVCamera_FaceEyeDetection_OFF",
                                                           "KVCamera_FaceEyeDetection_OFFOFF"}));
}

TEST_F(ValueNaming, LookupsUseTheInstalledTextsAndStoreThemInTheRow) {
  SetTextLookup(Translated);
  EXPECT_EQ(value2name(CapNameValue_AEMode, 6), "Program");
  // Reads what the lookup of 6 just before stored in row 0, so these two checks must stay in this
  // order.
  EXPECT_EQ(CapNameValue_AEMode[0].displayName, "Program");
  EXPECT_EQ(value2name(CapNameValue_AEMode, 3), "KVCamera_AEMode_A") << "a key without a text shows itself";
  EXPECT_EQ(value2name(CapNameValue_AEMode, 5), "");
  EXPECT_EQ(value2name(CapNameValue_Bulb, 0), "") << "an end-row-only table names nothing";
  // The aperture table has no row for 280; ApertureName works such a text out from the number
  // instead and gives 2.8.
  EXPECT_EQ(value2name(CapNameValue_Aperture, 280), "");
  EXPECT_EQ(value2name(CapNameValue_FaceEyeDetectionSetting, 1), "KVCamera_FaceEyeDetection_OFF");
}

TEST_F(ValueNaming, AppendTableValuesListsEveryRowWithoutTouchingTheForm) {
  auto caps = Caps({});
  AppendTableValues(CapNameValue_FocusModeControllPain, caps.get());
  EXPECT_EQ(caps->m_nForm, 0u);
  EXPECT_EQ(caps->m_vecValue, (std::vector<long>{0x8001, 1}));
  EXPECT_EQ(caps->m_vecValueName,
            (std::vector<std::string>{"KVCamera_FocusMode_AF-S", "KVCamera_FocusMode_MANUAL"}));
  DeviceCapInfo none;
  AppendTableValues(CapNameValue_Bulb, &none);
  EXPECT_TRUE(none.m_vecValue.empty());
}

TEST_F(ValueNaming, HundredthsAndDynamicRangeTexts) {
  const struct {
    long value;
    const char* text;
  } hundredths[] = {{0, "0"},      {95, "0.95"}, {100, "1.0"}, {105, "1.05"}, {140, "1.4"}, {280, "2.8"},
                    {400, "4.0"},  {710, "7.1"}, {1000, "10"}, {1100, "11"},  {2200, "22"}, {125, "1.25"}};
  // In these cases a value from 100 to below 1000 keeps one decimal, and a second only if it is
  // not zero: 140 gives 1.4, 105 gives 1.05, 400 gives 4.0. From 1000 on the decimals go, so 1100
  // gives 11.
  for (const auto& c : hundredths) {
    EXPECT_EQ(ApertureName(c.value), c.text) << c.value;
    char text[256];
    Aperture_SetValue2Name(c.value, text);
    EXPECT_STREQ(text, c.text);
  }
  const struct {
    long value;
    const char* text;
  } ranges[] = {{65535, "AUTO"}, {100, "100%"}, {200, "200%"}, {400, "400%"}};
  for (const auto& c : ranges) EXPECT_EQ(DynamicRangeName(c.value), c.text) << c.value;

  auto caps = Caps({65535, 100});
  DynamicRange_SetValue2Name(caps.get());
  EXPECT_EQ(caps->m_vecValueName, (std::vector<std::string>{"AUTO", "100%"}));
  auto apertures = Caps({280, 1100});
  Aperture_SetValue2Name(apertures.get());
  EXPECT_EQ(apertures->m_vecValueName, (std::vector<std::string>{"2.8", "11"}));
  auto kelvins = Caps({2500, 10000});
  SetValue2NameFormat("%dK", kelvins.get());
  EXPECT_EQ(kelvins->m_vecValueName, (std::vector<std::string>{"2500K", "10000K"}));
}

TEST_F(ValueNaming, ComparisonsSortIntoTableOrderWithUnknownValuesLast) {
  const struct {
    bool (*compare)(long, long);
    std::vector<long> values, sorted;
  } cases[] = {
      {compare_AEMode, {3, 99, 6, 1}, {6, 3, 1, 99}},
      {compare_wbmode, {4, 2, 32800, 8}, {32800, 2, 4, 8}},
      {compare_Sensitivity, {-10, 100, 102400, -1600}, {102400, 100, -1600, -10}},
      {compare_MeteringMode_Pelun, {2, 4, 1}, {1, 4, 2}},
      {compare_AFModeDriskFW3_11, {2, 32769}, {32769, 2}},
  };
  for (const auto& c : cases) {
    std::vector<long> v = c.values;
    std::sort(v.begin(), v.end(), c.compare);
    EXPECT_EQ(v, c.sorted);
  }
  // std::sort needs a strict weak ordering, so equal values and two unknown ones must compare
  // false. As that sort is not stable, two unknown values in one list could come out in either
  // order.
  EXPECT_FALSE(compare_AEMode(99, 98)) << "two unknown values are unordered";
  EXPECT_FALSE(compare_AEMode(6, 6));
}

TEST_F(ValueNaming, DateFormatGainsSetCurrentDateOnce) {
  CapsNameValue* table = DateTimeDispFormatWithCurrentDate();
  // The added row is the fourth, index 3, and sits in CapNameValue_DateTimeDispFormat itself,
  // which is why that table counts four rows and names 4 below.
  EXPECT_EQ(TableIndexOf(table, 4), 3);
  EXPECT_EQ(TableRows(table), 4u);
  EXPECT_STREQ(table[3].nameKey, "Set CurrentDate");
  DateTimeDispFormatWithCurrentDate();
  EXPECT_EQ(TableRows(CapNameValue_DateTimeDispFormat), 4u) << "asking again adds nothing";
  EXPECT_EQ(value2name(CapNameValue_DateTimeDispFormat, 4), "Set CurrentDate");
  EXPECT_EQ(TableIndexOf(CapNameValue_FaceDetectionSetting, 7), -1);
}

// Texts are stored from many threads at once while another fills the date format's spare row: all
// under the one table lock (this is what the thread sanitizer build checks).
TEST_F(ValueNaming, ConcurrentNamingSharesTheTables) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value, as the loop goes on changing it while threads run. Each round builds
    // its own caps, so only the tables are shared.
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        auto caps = Caps({122, 1000000, -1, 4, 6});
        // Odd threads name shutter speeds in camera order, even ones AE modes in table order, so
        // two threads at a time work on the same rows.
        NameCapValues(t % 2 ? CapNameValue_ShutterSpeed() : CapNameValue_AEMode, caps.get(), t % 2 == 0);
        // May run before any thread has added the row for 4, so the result is not checked.
        value2name(CapNameValue_DateTimeDispFormat, 4);
        // Rounds 0, 50, 100 and 150 of each thread ask for the spare row, 16 calls in all.
        if (i % 50 == 0) DateTimeDispFormatWithCurrentDate();
      }
    });
  }
  // Joined before the vector goes, as destroying a joinable std::thread ends the program.
  for (auto& th : threads) th.join();
  EXPECT_EQ(value2name(CapNameValue_ShutterSpeed(), 122), "KVCamera_ShutterSpeed_1_8000");
}

}  // namespace
