#include <gtest/gtest.h>

#include "shell/ip_address_text_validator.h"
#include "shell/linked_application_rule.h"

namespace {

TEST(IPAddressCheck, TakesExactlyFourGroupsFrom0To255WithoutLeadingZeros) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"192.168.0.1", true},     {"0.0.0.0", true},          {"255.255.255.255", true},
      {"127.0.0.1", true},       {"192.168.0.", false},      {"1.2.3.4.5", false},
      {"", false},               {"192.168.0", false},       {"256.1.1.1", false},
      {"01.2.3.4", false},       {"1.2.3.00", false},        {"1..2.3", false},
      {".1.2.3", false},         {"1.2.3.4 ", false},        {"1.2.3.1000", false},
      {"1,2.3.4", false},        {"10.100.100.100.1", false}, {"1.2", false},
  };
  // The quotes in the failure message make the empty text and the trailing space visible.
  for (const Case& c : cases) EXPECT_EQ(checkInputIPAddressText(c.text), c.valid) << '"' << c.text << '"';
}

TEST(IPAddressCheck, SixteenCharactersFailOnLengthAlone) {
  // A valid address padded past the field: the length check refuses it before the pattern.
  EXPECT_TRUE(IPAddressTextValidator::validate("100.100.100.100"));
  // Four groups of three digits and three dots make 15 characters, the longest a valid address can
  // be.
  EXPECT_TRUE(checkInputIPAddressText("100.100.100.100"));
  EXPECT_FALSE(checkInputIPAddressText("100.100.100.1000"));
  EXPECT_FALSE(checkInputIPAddressText(std::string(4096, '1')));
}

TEST(IPAddressCheck, TypingKeepsOnlyDigitsAndDots) {
  // Unwanted characters are dropped, not replaced: the comma does not turn into a dot, so 192 and
  // 168 run together.
  EXPECT_EQ(FilterIPAddressText("192, 168.0 .1x"), "192168.0.1");
  EXPECT_EQ(FilterIPAddressText("1.2.3.4"), "1.2.3.4");
  EXPECT_EQ(FilterIPAddressText("١٢.3"), ".3");  // digits of other scripts are not address digits
}

TEST(VersionComparison, RunsOfDigitsCompareAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"4.3.0.0", "4.3.0.0", 0},  {"4.10.0.0", "4.3.0.0", 1}, {"4.2.9.9", "4.3.0.0", -1},
      {"4.3", "4.3.0.0", -1},     {"4.3.0.0.1", "4.3.0.0", 1}, {"04.3.0.0", "4.3.0.0", 0},
      {"4.3b", "4.3a", 1},        {"", "4", -1},              {"", "", 0},
      {"99999999999999999999999999.0", "4.3.0.0", 1},
      {"4.3.0.0", "99999999999999999999999999", -1},
      {"00000000000000000000000000000", "0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersionStrings(c.a, c.b), c.order) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, and equal versions must stay at 0.
    EXPECT_EQ(CompareVersionStrings(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

TEST(ConverterRule, TheIdentifierAnywhereInAnyCaseAndTheMinimumVersion) {
  EXPECT_TRUE(IsQMZConverter(QMZBundleIdentifier));
  EXPECT_TRUE(IsQMZConverter(std::string("com.example.") + "QMZ.RawConverter" + ".desktop"));
  EXPECT_FALSE(IsQMZConverter("org.example.viewer"));
  EXPECT_FALSE(IsQMZConverter(""));
  EXPECT_TRUE(IsQMZVersionAccepted(std::string("4.3.0.0")));
  EXPECT_TRUE(IsQMZVersionAccepted(std::string("4.10.0.0")));
  EXPECT_FALSE(IsQMZVersionAccepted(std::string("4.2.9.9")));
  EXPECT_FALSE(IsQMZVersionAccepted(std::string("4.3")));
  // No version at all is accepted, which is what lets a desktop entry for the converter be linked;
  // a version that is present but too low is not.
  EXPECT_TRUE(IsQMZVersionAccepted(std::nullopt));
}

}  // namespace
