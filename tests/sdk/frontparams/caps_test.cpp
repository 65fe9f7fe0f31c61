// The front's capability queries on stored descriptions: delivery in interface values, the range
// and list expansion, and the string lists of up to 700 texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "params/front_caps_limits.h"
#include "probes.h"

namespace {

constexpr int kApiRelease = 0x1111;  // the only API code the front's table converts
constexpr int kApiPlain = 0x1311;    // sensitivity capability: no table

std::vector<long> Head(const std::vector<long>& v, long n) { return {v.begin(), v.begin() + n}; }

TEST(FrontIntCapsDelivery, ConvertsThroughTheTableAndKeepsValuesWithoutARow) {
  struct Case {
    const char* what;
    int api;
    QLN_PTP_DATA_TYPE type;
    std::vector<int32_t> received;
    long capacity;
    std::vector<long> expected;
  } cases[] = {
      {"release codes in interface values", kApiRelease, QLN_PTP_DATA_TYPE_UINT16, {5, 7, 6, 14}, 4, {32, 7, 16, 15}},
      {"no table: camera values", kApiPlain, QLN_PTP_DATA_TYPE_UINT16, {5, 6}, 2, {5, 6}},
      {"clipped by the caller's count", kApiRelease, QLN_PTP_DATA_TYPE_UINT16, {5, 6, 14}, 2, {32, 16}},
      {"UINT32 all ones arrives as -1", kApiPlain, QLN_PTP_DATA_TYPE_UINT32, {-1, 1000}, 2, {-1, 1000}},
  };
  for (const Case& c : cases) {
    IntCapsProbe caps(c.api, c.type);
    std::vector<long> values(6, 99);
    long count = c.capacity;
    caps.GetApiCapsBuffer(values.data(), &count);
    caps.Describe(QLN_PTP_FORM_ENUM, c.received);
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0) << c.what;
    ASSERT_EQ(count, static_cast<long>(c.expected.size())) << c.what;
    EXPECT_EQ(Head(values, count), c.expected) << c.what;
    // Entries up to the caller's count are cleared, nothing beyond it is touched.
    for (long i = count; i < c.capacity; ++i) EXPECT_EQ(values[i], 0) << c.what;
    for (size_t i = c.capacity; i < values.size(); ++i) EXPECT_EQ(values[i], 99) << c.what;
  }
}

TEST(FrontIntCapsDelivery, CountOnlyErrorsAndTheCapacity) {
  {
    IntCapsProbe caps(kApiRelease);
    long count = 0;
    caps.GetApiCapsBuffer(nullptr, &count);
    caps.Describe(QLN_PTP_FORM_RANGE, {100, 3200}, 100);
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    EXPECT_EQ(count, 2) << "a range arrives as min and max";
  }
  {
    IntCapsProbe caps(kApiPlain);
    std::vector<long> values(760);
    long count = 760;
    caps.GetApiCapsBuffer(values.data(), &count);
    caps.Describe(QLN_PTP_FORM_ENUM, std::vector<int32_t>(760, 3));
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    EXPECT_EQ(count, 760);
    caps.SetReceivedCount(761);
    count = 760;
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), -1);
    EXPECT_EQ(caps.lastError, 22);
  }
  {
    IntCapsProbe caps(kApiPlain);
    long count = 1;
    caps.GetApiCapsBuffer(nullptr, nullptr);
    EXPECT_EQ(caps.GetCapsFunc_BeforeGetParam(), 3);
    long values[1];
    count = -1;
    caps.GetApiCapsBuffer(values, &count);
    EXPECT_EQ(caps.GetCapsFunc_BeforeGetParam(), 4);
    caps.GetApiCapsBuffer(nullptr, &count);
    EXPECT_EQ(caps.GetCapsFunc_BeforeGetParam(), 0) << "a negative count without an array asks for the count";
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(7), -1) << "a failed read is passed on";
    EXPECT_EQ(caps.lastError, 7);
  }
}

TEST(FrontConvertToEnum, ExpandsRangesAndCopiesLists) {
  struct Case {
    const char* what;
    int api;
    QLN_PTP_PROP_FORM_FLAG form;
    std::vector<int32_t> received;
    int32_t step;
    long capacity;
    int result;
    long countOnly;  // the count asked for without an array
    std::vector<long> expected;
  } cases[] = {
      {"100..3200 by 100, room for 10", kApiPlain, QLN_PTP_FORM_RANGE, {100, 3200}, 100, 10, 1, 32,
       {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {"0..10 by 3", kApiPlain, QLN_PTP_FORM_RANGE, {0, 10}, 3, 10, 1, 4, {0, 3, 6, 9}},
      {"step 0 holds no values", kApiPlain, QLN_PTP_FORM_RANGE, {1, 5}, 0, 10, 1, 0, {}},
      {"-2..2 by 1", kApiPlain, QLN_PTP_FORM_RANGE, {-2, 2}, 1, 10, 1, 5, {-2, -1, 0, 1, 2}},
      {"maximum below minimum holds no values", kApiPlain, QLN_PTP_FORM_RANGE, {10, 0}, 3, 10, 1, 0, {}},
      {"the whole int32 span counts without overflow", kApiPlain, QLN_PTP_FORM_RANGE,
       {INT32_MIN, INT32_MAX}, 1 << 30, 4, 1, 4, {INT32_MIN, -(1L << 30), 0, 1L << 30}},
      // The library keeps only the low byte of a drive-speed maximum; the front does not.
      {"the front has no drive-speed rule", 0x2272, QLN_PTP_FORM_RANGE, {1, 0x0305}, 1, 3, 1, 0x0305, {1, 2, 3}},
      {"a list in interface values", kApiRelease, QLN_PTP_FORM_ENUM, {5, 6, 14}, 0, 5, 2, 3, {32, 16, 15}},
      {"a list without a table", kApiPlain, QLN_PTP_FORM_ENUM, {7, 8}, 0, 1, 2, 2, {7}},
  };
  for (const Case& c : cases) {
    IntCapsProbe caps(c.api);
    long count = 0;
    caps.GetApiCapsBuffer(nullptr, &count);
    caps.Describe(c.form, c.received, c.step);
    ASSERT_EQ(caps.GetCapsFunc_ReturnValue(0), 0) << c.what;
    long asked = 0;
    EXPECT_EQ(caps.ConvertToEnum(&asked, nullptr), c.result) << c.what;
    EXPECT_EQ(asked, c.countOnly) << c.what;
    std::vector<long> values(static_cast<size_t>(c.capacity) + 2, 99);
    count = c.capacity;
    EXPECT_EQ(caps.ConvertToEnum(&count, values.data()), c.result) << c.what;
    EXPECT_EQ(Head(values, count), c.expected) << c.what;
    for (long i = count; i < c.capacity; ++i) EXPECT_EQ(values[i], 0) << c.what;
    EXPECT_EQ(values[c.capacity], 99) << c.what << ": written past the caller's count";
    EXPECT_EQ(caps.lastError, 0) << c.what;
  }
}

TEST(FrontConvertToEnum, RecordsItsFailures) {
  {
    IntCapsProbe caps(kApiRelease);
    long count = 0;
    caps.GetApiCapsBuffer(nullptr, &count);
    caps.Describe(QLN_PTP_FORM_ENUM, {5, 7});
    ASSERT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    long values[2] = {};
    count = 2;
    EXPECT_EQ(caps.ConvertToEnum(&count, values), 0) << "7 has no row in the release table";
    EXPECT_EQ(caps.lastError, 5);
    EXPECT_EQ(values[0], 32) << "entries already written stay";
  }
  {
    IntCapsProbe caps(kApiRelease);
    long count = 0;
    caps.GetApiCapsBuffer(nullptr, &count);
    caps.Describe(QLN_PTP_FORM_RANGE, {5, 7}, 1);
    ASSERT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    long values[3] = {};
    count = 3;
    EXPECT_EQ(caps.ConvertToEnum(&count, values), 0) << "stepped value 7 has no row";
    EXPECT_EQ(caps.lastError, 5);
  }
  {
    IntCapsProbe caps(kApiPlain);
    long count = 4;
    EXPECT_EQ(caps.ConvertToEnum(nullptr, nullptr), 0);
    EXPECT_EQ(caps.lastError, 3);
    EXPECT_EQ(caps.ConvertToEnum(&count, nullptr), 0) << "nothing received yet";
    EXPECT_EQ(caps.lastError, 2);
    EXPECT_EQ(count, 0);
    caps.GetApiCapsBuffer(nullptr, &count);
    caps.Describe(QLN_PTP_FORM_NONE, {});
    ASSERT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    count = 4;
    EXPECT_EQ(caps.ConvertToEnum(&count, nullptr), 0) << "no form";
    EXPECT_EQ(caps.lastError, 5);
    EXPECT_EQ(count, 0);
  }
}

// Callers' texts: 256-byte strings, each followed by a guard area that must stay untouched.
struct CallerTexts {
  explicit CallerTexts(size_t n) : storage(n * 512, '#'), pointers(n) {
    for (size_t i = 0; i < n; ++i) pointers[i] = &storage[i * 512];
  }
  std::string Text(size_t i) const { return std::string(pointers[i]); }
  bool GuardIntact(size_t i) const {
    for (size_t b = 256; b < 512; ++b)
      if (storage[i * 512 + b] != '#') return false;
    return true;
  }
  std::string storage;
  std::vector<char*> pointers;
};

TEST(FrontStrCaps, HoldsSevenHundredTextsAndBoundsEachCopy) {
  constexpr int kApiGenericCaps = 0x1511;
  std::vector<std::string> texts;
  for (int i = 0; i < 700; ++i) texts.push_back("t" + std::to_string(i));
  texts[1] = std::string(300, 'L');  // longer than a slot: the slot keeps 255 characters
  StrCapsProbe caps(kApiGenericCaps);
  CallerTexts out(700);
  long count = 700;
  caps.GetApiCapsBuffer(out.pointers.data(), &count);
  ASSERT_EQ(caps.GetCapsFunc_BeforeGetParam(), 0);
  caps.Receive(texts);
  EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
  ASSERT_EQ(count, 700);
  EXPECT_EQ(out.Text(0), "t0");
  EXPECT_EQ(out.Text(1), std::string(255, 'L'));
  EXPECT_EQ(out.Text(699), "t699");
  for (size_t i = 0; i < 700; ++i) ASSERT_TRUE(out.GuardIntact(i)) << i;

  StrCapsProbe tooMany(kApiGenericCaps);
  count = 700;
  tooMany.GetApiCapsBuffer(out.pointers.data(), &count);
  ASSERT_EQ(tooMany.GetCapsFunc_BeforeGetParam(), 0);
  tooMany.SetReceivedCount(701);
  EXPECT_EQ(tooMany.GetCapsFunc_ReturnValue(0), -1);
  EXPECT_EQ(tooMany.lastError, 22);
}

TEST(FrontStrCaps, CountsClipsAndChecks) {
  {
    StrCapsProbe caps(0x1511);
    long count = 0;
    caps.GetApiCapsBuffer(nullptr, &count);
    ASSERT_EQ(caps.GetCapsFunc_BeforeGetParam(), 0);
    caps.Receive({"a", "b", "c"});
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    EXPECT_EQ(count, 3);
  }
  {
    StrCapsProbe caps(0x1511);
    CallerTexts out(3);
    long count = 2;
    caps.GetApiCapsBuffer(out.pointers.data(), &count);
    ASSERT_EQ(caps.GetCapsFunc_BeforeGetParam(), 0);
    caps.Receive({"a", "b", "c"});
    EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out.Text(1), "b");
    EXPECT_EQ(out.storage[2 * 512], '#') << "the third caller string is beyond the count";
  }
  {
    StrCapsProbe caps(0x1511);
    char* none[1] = {};
    long count = 1;
    caps.GetApiCapsBuffer(none, nullptr);
    EXPECT_EQ(caps.GetCapsFunc_BeforeGetParam(), 3);
    count = -1;
    caps.GetApiCapsBuffer(none, &count);
    EXPECT_EQ(caps.GetCapsFunc_BeforeGetParam(), 4);
  }
}

TEST(FrontStrCaps, MovieShutterSpeedReceivesIntoTheCallersFlatBuffer) {
  std::vector<char> flat(front::params::kStrCapsBufferSize + 16, 'x');
  char* first = flat.data();
  StrCapsProbe caps(front::params::kApiCapMovieShutterSpeed);
  long count = 5;
  caps.GetApiCapsBuffer(&first, &count);
  ASSERT_EQ(caps.GetCapsFunc_BeforeGetParam(), 0);
  EXPECT_EQ(caps.ReceiveLocation(), flat.data());
  EXPECT_EQ(flat[0], '\0');
  EXPECT_EQ(flat[front::params::kStrCapsBufferSize - 1], '\0') << "the whole block is cleared";
  EXPECT_EQ(flat[front::params::kStrCapsBufferSize], 'x') << "and nothing beyond it";
  caps.Receive({"1,50", "2,0"});
  EXPECT_EQ(caps.GetCapsFunc_ReturnValue(0), 0);
  EXPECT_EQ(count, 2) << "the count of texts left in place";
  EXPECT_STREQ(flat.data() + 256, "2,0");

  char* missing = nullptr;
  StrCapsProbe noBlock(front::params::kApiCapMovieShutterSpeed);
  noBlock.GetApiCapsBuffer(&missing, &count);
  EXPECT_EQ(noBlock.GetCapsFunc_BeforeGetParam(), 3);

  // The library's flat-buffer codes are ordinary requests in the front.
  StrCapsProbe imageSize(0x2180);
  CallerTexts out(1);
  count = 1;
  imageSize.GetApiCapsBuffer(out.pointers.data(), &count);
  ASSERT_EQ(imageSize.GetCapsFunc_BeforeGetParam(), 0);
  EXPECT_NE(imageSize.ReceiveLocation(), out.pointers[0]);
  imageSize.Receive({"6000x4000"});
  EXPECT_EQ(imageSize.GetCapsFunc_ReturnValue(0), 0);
  EXPECT_EQ(out.Text(0), "6000x4000");
}

}  // namespace
