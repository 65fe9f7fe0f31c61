#include "params/caps_convention.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(CapsConvention, CountQueryTouchesNothingButTheCount) {
  const int32_t range[2] = {0, 10};
  long count = 99;
  EXPECT_EQ(params::CopyIntCaps(range, 2, nullptr, &count), 0);
  EXPECT_EQ(count, 2);
}

TEST(CapsConvention, CopyClearsTheCallersCountAndCopiesAtMostIt) {
  const int32_t range[2] = {0, 10};
  long values[5] = {7, 7, 7, 7, 7};
  long count = 5;
  EXPECT_EQ(params::CopyIntCaps(range, 2, values, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::vector<long>(values, values + 5), (std::vector<long>{0, 10, 0, 0, 0}));

  const int32_t list[4] = {-1, 2, 3, 4};
  long two[3] = {9, 9, 9};
  count = 2;
  EXPECT_EQ(params::CopyIntCaps(list, 4, two, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(two[0], -1);  // sign-extended
  EXPECT_EQ(two[2], 9);   // beyond the caller's count: untouched
}

TEST(CapsConvention, LimitsOf760IntegersAnd100Strings) {
  std::vector<int32_t> many(761, 1);
  long count = 0;
  EXPECT_EQ(params::CopyIntCaps(many.data(), 760, nullptr, &count), 0);
  EXPECT_EQ(count, 760);
  EXPECT_EQ(params::CopyIntCaps(many.data(), 761, nullptr, &count), 22);

  std::vector<char> texts(params::kCapsStrBufferSize, 0);
  EXPECT_EQ(params::CopyStrCaps(texts.data(), 100, nullptr, &count), 0);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(params::CopyStrCaps(texts.data(), 101, nullptr, &count), 22);
}

TEST(CapsConvention, RequestChecks) {
  long values[1] = {};
  long negative = -1, zero = 0;
  EXPECT_EQ(params::CheckCapsRequest(values, nullptr), 3);
  EXPECT_EQ(params::CheckCapsRequest(values, &negative), 4);
  EXPECT_EQ(params::CheckCapsRequest(nullptr, &negative), 0);
  EXPECT_EQ(params::CheckCapsRequest(values, &zero), 0);
}

TEST(CapsConvention, StringsAreCopiedTerminatedWithinTheirEntries) {
  std::vector<char> block(params::kCapsStrBufferSize, 0);
  std::strcpy(block.data(), "4000x2664");
  std::memset(block.data() + 256, 'x', 256);  // an entry without a terminator
  char a[256], b[256], c[256] = "old";
  char* out[3] = {a, b, c};
  long count = 3;
  EXPECT_EQ(params::CopyStrCaps(block.data(), 2, out, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(a, "4000x2664");
  EXPECT_EQ(std::strlen(b), 255u);
  EXPECT_STREQ(c, "");
}

TEST(CapsConvention, RangeValueCount) {
  EXPECT_EQ(params::RangeValueCount(-2, 2, 1), 5);
  EXPECT_EQ(params::RangeValueCount(-2, 2, 0), 0);
  EXPECT_EQ(params::RangeValueCount(0, 10, 3), 4);
  EXPECT_EQ(params::RangeValueCount(10, 0, 1), 0);
  EXPECT_EQ(params::RangeValueCount(INT32_MIN, INT32_MAX, 1), 4294967296L);
}

}  // namespace
