// The shutter-speed name table against the platform's shutter-speed text table it is made from.
#include "camera/shutter_speed_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "camera/value_naming.h"
#include "platform/localized_text.h"
#include "platform/shutter_speed.h"

namespace {

struct Row {
  std::string key;
  std::int64_t value;
};

// The table ends at a row whose nameKey is null, which is not copied. Keys become strings, so rows
// compare by text and not by pointer.
std::vector<Row> Rows(const CapsNameValue* table) {
  std::vector<Row> out;
  for (; table->nameKey != nullptr; ++table) out.push_back({table->nameKey, table->value});
  return out;
}

// The rows are copied out because speeds, and the vector that all refers to, end with this
// function. from + count must stay within the platform's rows.
std::vector<CapInfo> PlatformRows(std::size_t from, std::size_t count) {
  const CCapsShutterSpeed speeds;
  const std::vector<CapInfo>& all = speeds.Rows();
  return {all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(from + count)};
}

const char* KeyOf(std::int64_t code) {
  for (const CapsNameValue* r = CapNameValue_ShutterSpeed(); r->nameKey; ++r)
    if (r->value == code) return r->nameKey;
  return nullptr;
}

class ShutterSpeedNames : public ::testing::Test {
 protected:
  // Without a lookup value2name gives the key itself, which lets the tests compare names with
  // keys.
  void SetUp() override { SetTextLookup(nullptr); }
};

TEST_F(ShutterSpeedNames, FixedBlockIsThePlatformsFirstBlockLessTheHalfStepsAndRepeats) {
  const std::vector<CapInfo> blockA = PlatformRows(0, 122);
  const std::set<std::int64_t> dropped = {44194,    88388,    176776,     353553,     2828427,   5656854,
                                          11313708, 22627416, 1290159155, 1625498677, 2048000000};
  // Keys that do not follow from the platform's text.
  const std::map<std::int64_t, std::string> outsideRule = {
      {35000000, "35S"}, {40000000, "40S"},   {45000000, "45S"},   {50000000, "50S"},   {55000000, "55S"},
      {60000000, "60S"}, {64000030, "2M"},    {64000060, "4M"},    {64000090, "8M"},    {64000120, "15M"},
      {64000150, "30M"}, {64000180, "60M"},   {128000000, "125"},  {161269894, "160"},  {203187334, "200"},
      {406374669, "400"}, {812749338, "800"}};
  std::vector<Row> expected;
  std::set<std::int64_t> seen;
  for (const CapInfo& r : blockA) {
    // Asked before the code is inserted, or each row would count as a repeat of itself.
    const bool repeat = seen.count(r.code) != 0;
    seen.insert(r.code);
    // Repeats go only for 15 and 19; the second row of 1587401 stays. In all, 13 of the 122 rows
    // are left out, which gives the 109 expected below.
    if (dropped.count(r.code) || (repeat && (r.code == 15 || r.code == 19))) continue;
    std::string suffix = ShutterSpeedKeySuffix(r.text);
    if (repeat && r.code == 1587401) suffix = "1P6";  // the platform's text is 1.6" only on this row
    if (auto it = outsideRule.find(r.code); it != outsideRule.end()) suffix = it->second;
    expected.push_back({"KVCamera_ShutterSpeed_" + suffix, r.code});
  }
  ASSERT_EQ(expected.size(), 109u);
  const std::vector<Row> rows = Rows(CapNameValue_ShutterSpeed());
  // 109 rows of this block, the BULB row, then 600, 263 and 600 generated ones make 1573. An
  // ASSERT ends the test, so the indexes below stay inside the vector.
  ASSERT_EQ(rows.size(), 1573u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rows[i].key, expected[i].key) << "row " << i + 1;
    EXPECT_EQ(rows[i].value, expected[i].value) << "row " << i + 1;
  }
  EXPECT_EQ(rows[109].key, "KVCamera_ShutterSpeed_BULB");
  EXPECT_EQ(rows[109].value, -1);
}

TEST_F(ShutterSpeedNames, GeneratedBlocksHaveThePlatformsCodesInOrderAndKeysByTheRule) {
  // Each table start is 13 less than the platform's, for the 13 rows the first block leaves out:
  // 123 - 13 = 110. A block starts where the one before it ends: 110 + 600 = 710, 710 + 263 = 973.
  const struct {
    const char* prefix;
    std::size_t platformStart, tableStart, count;
  } blocks[] = {{"KVCamera_HFFShutterSpeed_", 123, 110, 600},
                {"KVCamera_ShutterSpeedX_", 723, 710, 263},
                {"KVCamera_HFFShutterSpeedX_", 986, 973, 600}};
  const std::vector<Row> rows = Rows(CapNameValue_ShutterSpeed());
  ASSERT_EQ(rows.size(), 1573u);
  for (const auto& b : blocks) {
    const std::vector<CapInfo> source = PlatformRows(b.platformStart, b.count);
    for (std::size_t i = 0; i < b.count; ++i) {
      const Row& row = rows[b.tableStart + i];
      // ASSERT rather than EXPECT, since one row too many or too few shifts the later ones and
      // would report them all.
      ASSERT_EQ(row.value, source[i].code) << b.prefix << i;
      ASSERT_EQ(row.key, b.prefix + ShutterSpeedKeySuffix(source[i].text)) << b.prefix << i;
    }
  }
  // Rows at the block ends with their keys spelled out, so they do not depend on
  // ShutterSpeedKeySuffix; 709 is 110 + 600 - 1.
  EXPECT_EQ(rows[110].key, "KVCamera_HFFShutterSpeed_1_8192P0");
  EXPECT_EQ(rows[110].value, 1000819200);
  EXPECT_EQ(rows[709].key, "KVCamera_HFFShutterSpeed_1_50P0");
  EXPECT_EQ(rows[710].key, "KVCamera_ShutterSpeedX_2000");
  EXPECT_EQ(rows[710].value, -2048000000);
  EXPECT_EQ(rows[972].key, "KVCamera_ShutterSpeedX_1_180000");
  EXPECT_EQ(rows[1572].key, "KVCamera_HFFShutterSpeedX_1_50P0");
  EXPECT_EQ(rows[1572].value, -1000005000);
}

// KeyOf and value2name both take the first row with a code: 1587401 stands in two rows, 1P5 and
// 1P6, and is named 1P5.
TEST_F(ShutterSpeedNames, CodesAreNamedByTheirFirstRow) {
  const struct {
    std::int64_t code;
    const char* key;
  } cases[] = {{1000000, "KVCamera_ShutterSpeed_1"},
               {64000000, "KVCamera_ShutterSpeed_60"},
               {60000000, "KVCamera_ShutterSpeed_60S"},
               {64000180, "KVCamera_ShutterSpeed_60M"},
               {1587401, "KVCamera_ShutterSpeed_1P5"},
               {-933032, "KVCamera_ShutterSpeedX_1_1P1"},
               {-1000005020, "KVCamera_HFFShutterSpeedX_1_50P2"},
               {-1, "KVCamera_ShutterSpeed_BULB"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(KeyOf(c.code), c.key) << c.code;
    EXPECT_EQ(value2name(CapNameValue_ShutterSpeed(), c.code), c.key) << "without a text table the key shows";
  }
  EXPECT_EQ(KeyOf(44194), nullptr) << "the platform names 44194 1/20, this table does not";
  EXPECT_EQ(value2name(CapNameValue_ShutterSpeed(), 44194), "");
}

TEST_F(ShutterSpeedNames, CameraCapabilityCopyLacksOnlyTheSecondRowOfOneCode) {
  const std::vector<Row> full = Rows(CapNameValue_ShutterSpeed());
  const std::vector<Row> copy = Rows(CapNameValue_ShutterSpeedCameraCaps());
  ASSERT_EQ(copy.size(), full.size() - 1);
  std::vector<Row> expected;
  for (const Row& r : full)
    if (r.key != "KVCamera_ShutterSpeed_1P6") expected.push_back(r);
  // Only keys are compared, by position. Indexing expected up to the copy's length works because
  // the filter takes a single row out of full.
  for (std::size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i].key, expected[i].key) << i;
  EXPECT_EQ(value2name(CapNameValue_ShutterSpeedCameraCaps(), 1587401), "KVCamera_ShutterSpeed_1P5");
}

// The slash becomes an underscore, the point a P, and the seconds mark is dropped: 1/2.5 gives
// 1_2P5. Text with none of these, such as BULB, passes unchanged.
TEST(ShutterSpeedKeyRule, TextsBecomeSuffixes) {
  const struct {
    const char* text;
    const char* suffix;
  } cases[] = {{"1/8000", "1_8000"}, {"1/2.5", "1_2P5"}, {"1.3\"", "1P3"}, {"1/8192.0", "1_8192P0"}, {"BULB", "BULB"}};
  for (const auto& c : cases) EXPECT_EQ(ShutterSpeedKeySuffix(c.text), c.suffix) << c.text;
}

}  // namespace
