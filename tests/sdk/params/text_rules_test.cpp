#include "params/text_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  int (*check)(const char*);
  std::string text;
  int expected;
};

int Prefix1(const char* t) { return params::CheckFilenamePrefix(params::kPrefixStillProperty, t); }
int Prefix2(const char* t) { return params::CheckFilenamePrefix(params::kPrefixSecondProperty, t); }

TEST(TextRules, LengthsAndCharacterSets) {
  const Case cases[] = {
      {"comment 254", params::CheckComment, std::string(254, 'a'), 0},
      {"comment 255", params::CheckComment, std::string(255, 'a'), 4},
      {"comment ex _ }", params::CheckCommentEx, "a_b}c", 0},
      {"comment ex ~", params::CheckCommentEx, "a~", 4},
      {"comment ex |", params::CheckCommentEx, "a|", 4},
      {"comment ex backslash", params::CheckCommentEx, "a\\", 4},
      {"comment ex high byte", params::CheckCommentEx, "\xC3\xA9", 4},
      {"comment ex 248", params::CheckCommentEx, std::string(248, 'a'), 0},
      {"comment ex 249", params::CheckCommentEx, std::string(249, 'a'), 4},
      {"prefix 1 ABCD", Prefix1, "ABCD", 0},
      {"prefix 1 ABCDE", Prefix1, "ABCDE", 4},
      {"prefix 2 ABC", Prefix2, "ABC", 0},
      {"prefix 2 ABCD", Prefix2, "ABCD", 4},
      {"prefix _", Prefix1, "A_B", 4},
      {"prefix -", Prefix1, "A-B", 4},
      {"device name 16", params::CheckDeviceName, std::string(16, 'n'), 0},
      {"device name 17", params::CheckDeviceName, std::string(17, 'n'), 4},
      {"password 4 digits", params::CheckPasswordInput, "0123", 0},
      {"password letter", params::CheckPasswordInput, "01a3", 4},
      {"password 5 digits", params::CheckPasswordInput, "01234", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.text.c_str()), c.expected) << c.name;
}

TEST(TextRules, NullTexts) {
  EXPECT_EQ(params::CheckComment(nullptr), 0);  // written as the empty text
  EXPECT_EQ(params::CheckPasswordInput(nullptr), 3);
  EXPECT_EQ(params::CheckPasswordChange("1234", nullptr), 3);
  EXPECT_EQ(params::CheckPasswordChange("1234", "abcd"), 0);
  EXPECT_EQ(params::CheckPasswordChange("1234", "abc"), 4);
}

}  // namespace
