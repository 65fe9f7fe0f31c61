#include "platform/product_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/product_ids.h"

namespace {

using Bytes = std::vector<unsigned char>;

void PutLE(Bytes& b, std::uint64_t v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint64_t GetLE(const unsigned char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

std::uint64_t InverseByteSwap(std::uint64_t v, int order) {
  std::uint64_t out = 0;
  for (int i = 0; i < 8; ++i)
    out |= ((v >> (8 * i)) & 0xFF) << (8 * platform::kByteOrders[order][i]);
  return out;
}

// The inverse of the routine: per word the inverse byte order, then the key.
Bytes Scramble(const std::string& text, std::uint64_t key) {
  Bytes e;
  PutLE(e, platform::kProductNameSignature, 8);
  PutLE(e, key ^ platform::kProductNameMask, 8);
  PutLE(e, 0x1122334455667788ull, 8);
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t words = text.size() / 8;
  for (std::size_t i = 0; i < words; ++i) PutLE(e, InverseByteSwap(GetLE(t + 8 * i, 8), i % 4) ^ key, 8);
  const std::size_t tail = text.size() % 8;
  if (tail) PutLE(e, GetLE(t + 8 * words, tail) ^ key, tail);
  return e;
}

TEST(ProductName, ByteOrdersAreRearrangementsUndoneByTheirInverse) {
  const std::uint64_t v = 0x0102030405060708ull;
  for (int order = 0; order < 4; ++order) {
    EXPECT_NE(ByteSwap(v, order), v) << order;
    EXPECT_EQ(ByteSwap(InverseByteSwap(v, order), order), v) << order;
  }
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

TEST(ProductName, TheStoredTableNamesTheModels) {
  const struct {
    const unsigned char* entry;
    std::uint32_t size;
    const char* name;
  } table[] = {
#include "product_names.inc"
  };
  for (const auto& row : table) EXPECT_EQ(DecodeProductName(row.entry, row.size), row.name);
}

}  // namespace
