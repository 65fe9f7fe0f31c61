#include "platform/product_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/model_list.h"
#include "platform/product_ids.h"
#include "datafile/zsdk_dat_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Scramble(const std::string& text, std::uint64_t key) {
  return platform::ScrambleProductName(text, key, 0x1122334455667788ull);
}

TEST(ProductName, ByteOrdersAreRearrangements) {
  const std::uint64_t v = 0x0102030405060708ull;
  const auto sortedBytes = [](std::uint64_t x) {
    std::vector<int> bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<int>((x >> (8 * i)) & 0xFF));
    std::sort(bytes.begin(), bytes.end());
    return bytes;
  };
  for (int order = 0; order < 4; ++order) {
    EXPECT_NE(ByteSwap(v, order), v) << order;
    EXPECT_EQ(sortedBytes(ByteSwap(v, order)), sortedBytes(v)) << order;
  }
  EXPECT_EQ(ByteSwap(v, 4), v) << "no such order";
}

TEST(ProductName, RoundTripsOfEveryShape) {
  const std::uint64_t key = 0x0F1E2D3C4B5A6978ull;
  // 13 bytes: one word (order 0) and a 5-byte tail; 40 bytes: orders 0, 1, 2, 3, 0.
  for (const std::string& name : std::vector<std::string>{"A", "Drisk", "Vistane Dravo", "12345678", std::string(40, 'q'), "X-Pelun Mark III"}) {
    SCOPED_TRACE(name);
    const Bytes entry = Scramble(name, key);
    EXPECT_EQ(DecodeProductName(entry.data(), entry.size()), name);

    char* text = nullptr;
    std::uint32_t length = entry.size();
    ASSERT_EQ(KVInvertData(entry.data(), &text, &length), kCapdeckLibSuccess);
    EXPECT_EQ(length, name.size());
    EXPECT_EQ(text[length], '\0');
    EXPECT_EQ(std::string(text, length), name);
    KVDeallocateOutputBuffer(text);

    unsigned char* bytes = nullptr;
    length = entry.size();
    ASSERT_EQ(KVInvertDataImpl(entry.data(), &bytes, &length), kCapdeckLibSuccess);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), length), name);
    KVDeallocateOutputBuffer(bytes);
  }
}

TEST(ProductName, DistinctWordsUseDistinctOrders) {
  // Forty identical bytes unscramble right only when word i uses order i mod 4.
  std::string name;
  for (int i = 0; i < 40; ++i) name += static_cast<char>('a' + i % 26);
  const Bytes entry = Scramble(name, 0);
  EXPECT_EQ(DecodeProductName(entry.data(), entry.size()), name);
}

TEST(ProductName, RefusedEntries) {
  Bytes good = Scramble("Drisk", 42);
  Bytes badSignature = good;
  badSignature[3] ^= 0x40;
  const Bytes header(good.begin(), good.begin() + 24);
  const struct {
    const char* name;
    const Bytes* entry;
    std::uint32_t size;
    int expected;
  } cases[] = {
      {"header only", &header, 24, kCapdeckLibBadEntry},
      {"short", &header, 3, kCapdeckLibBadEntry},
      {"wrong signature", &badSignature, static_cast<std::uint32_t>(badSignature.size()), kCapdeckLibBadEntry},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char* text = reinterpret_cast<char*>(1);
    std::uint32_t length = c.size;
    EXPECT_EQ(KVInvertData(c.entry->data(), &text, &length), c.expected);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(DecodeProductName(c.entry->data(), c.size), "");
  }
  char* text = nullptr;
  std::uint32_t length = 0;
  EXPECT_EQ(KVInvertData(nullptr, &text, &length), kCapdeckLibNullArgument);
  length = 29;
  EXPECT_EQ(KVInvertData(good.data(), static_cast<char**>(nullptr), &length), kCapdeckLibNullArgument);
  EXPECT_EQ(length, 29u);
  EXPECT_EQ(KVInvertDataImpl(good.data(), nullptr, nullptr), kCapdeckLibNullArgument);
  KVDeallocateOutputBuffer(nullptr);
}

// The table the build wrote holds, entry by entry, the names the model list gives it.
TEST(ProductName, TheStoredTableNamesTheListsModels) {
  const struct {
    const unsigned char* entry;
    std::uint32_t size;
  } table[] = {
#define ENTRY(n) {PRODUCT_ID_##n, PRODUCT_ID_##n##_SIZE}
      ENTRY(001), ENTRY(002), ENTRY(003), ENTRY(004), ENTRY(005), ENTRY(006), ENTRY(007), ENTRY(008),
      ENTRY(009), ENTRY(010), ENTRY(011), ENTRY(012), ENTRY(013), ENTRY(014), ENTRY(015), ENTRY(016),
      ENTRY(017), ENTRY(018), ENTRY(019), ENTRY(020), ENTRY(021), ENTRY(022), ENTRY(023),
#undef ENTRY
  };
  static_assert(std::size(table) == platform::kProductEntryCount);
  std::ifstream in(CAPDECK_MODEL_LIST);
  std::stringstream list;
  list << in.rdbuf();
  std::string error;
  const auto entries = zsdkdat::ParseProductEntries(list.str(), platform::kProductEntryCount, &error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), std::size(table));
  const auto pairs = zsdkdat::ParseModelList(list.str(), nullptr);
  ASSERT_TRUE(pairs);
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const std::string name = DecodeProductName(table[i].entry, table[i].size);
    EXPECT_EQ(name, (*entries)[i].model_name) << "entry " << i + 1;
    EXPECT_TRUE(zsdkdat::ModuleFor(*pairs, name)) << name << " has no module";
  }
}

}  // namespace
