#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "datafile/model_list.h"
#include "datafile/module_name.h"
#include "datafile/zsdk_dat_codec.h"
#include "datafile/zsdk_dat_file.h"
#include "datafile/zsdk_dat_format.h"
#include "scoped_temp_dir.h"

namespace {

using zsdkdat::ModulePair;

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.made()); }
  std::filesystem::path Write(const std::vector<uint8_t>& bytes) {
    auto p = dir_ / "ZSDK.DAT";
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  ScopedTempDir tmp_{"capdeck-zsdkdat"};
  const std::filesystem::path dir_ = tmp_.path();
};

TEST(ZsdkDatFormat, PermutationsArePermutations) {
  for (const auto& perm : zsdkdat::kPermutation) {
    std::set<int> seen(perm.begin(), perm.end());
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(*seen.rbegin(), 7);
  }
  for (int phase = 0; phase < zsdkdat::kPhases; ++phase) {
    const uint64_t w = 0x0123456789ABCDEFULL;
    EXPECT_EQ(zsdkdat::ByteSwap(zsdkdat::ByteUnswap(w, phase), phase), w);
    EXPECT_NE(zsdkdat::ByteSwap(w, phase), w);
  }
}

TEST(ZsdkDatCodec, HeaderIsLittleEndianSignatureValueAndTime) {
  auto image = zsdkdat::Scramble("0", 0x1122334455667788ULL, 0x99);
  ASSERT_EQ(image.size(), zsdkdat::kHeaderSize + 1);
  const std::vector<uint8_t> signature = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 8), signature);
  EXPECT_EQ(image[8], 0x88);
  EXPECT_EQ(image[15], 0x11);
  EXPECT_EQ(image[16], 0x99);
}

TEST(ZsdkDatCodec, RoundTripsEveryTailLengthAndPhase) {
  // Lengths cover an empty body, partial last words of every size and more than four words.
  std::string text;
  for (int len = 0; len <= 41; ++len) {
    auto image = zsdkdat::Scramble(text, 0xA5A5000012345678ULL + len, 7);
    auto decoded = zsdkdat::Decode(image);
    ASSERT_TRUE(decoded) << len;
    EXPECT_EQ(decoded->text, text);
    EXPECT_EQ(decoded->per_file_value, 0xA5A5000012345678ULL + len);
    EXPECT_EQ(decoded->time_value, 7u);
    text.push_back(static_cast<char>('a' + len % 26));
  }
}

TEST(ZsdkDatCodec, BodyIsNotPlainText) {
  auto image = zsdkdat::Scramble("2,KV0022,KV0022,Arven,KV0001", 0, 0);
  std::string body(image.begin() + zsdkdat::kHeaderSize, image.end());
  EXPECT_EQ(body.find("KV00"), std::string::npos);
  EXPECT_EQ(body.find("Arven"), std::string::npos);
}

TEST(ZsdkDatCodec, RefusesShortOversizedAndUnsignedImages) {
  auto good = zsdkdat::Scramble("0", 1, 2);
  EXPECT_TRUE(zsdkdat::Decode(good));
  EXPECT_FALSE(zsdkdat::Decode(std::span(good).first(23)));
  auto bad = good;
  bad[7] ^= 1;
  EXPECT_FALSE(zsdkdat::Decode(bad));
  std::vector<uint8_t> huge(zsdkdat::kMaxFileSize + 1, 0);
  std::copy(good.begin(), good.begin() + 8, huge.begin());
  EXPECT_FALSE(zsdkdat::Decode(huge));
}

TEST(ZsdkDatPairs, FormatAndParseRoundTrip) {
  std::vector<ModulePair> pairs = {{"Ol vin", "KV0007"}, {"KV0022", "KV0022"}};
  EXPECT_EQ(zsdkdat::FormatPairs(pairs), "2,Ol vin,KV0007,KV0022,KV0022");
  EXPECT_EQ(zsdkdat::ParsePairs(zsdkdat::FormatPairs(pairs)), pairs);
  EXPECT_EQ(zsdkdat::ParsePairs("0"), std::vector<ModulePair>{});
}

TEST(ZsdkDatPairs, RefusesMalformedBodies) {
  const std::string long_name(256, 'x');
  const char* cases[] = {
      "",                          // no count
      "x,a,KV0001",                // count not a number
      "-1",                        // negative count
      "2,a,KV0001",                // fewer fields than the count says
      "1,a,KV0001,b",              // more fields than the count says
      "1,,KV0001",                 // empty name
      "1,a,",                      // empty module
      "1,a\x01,KV0001",            // control character
      "99999999999999999999,a,b",  // count overflows
      "5000",                      // count above the bound
  };
  for (const char* text : cases) EXPECT_FALSE(zsdkdat::ParsePairs(text)) << text;
  EXPECT_FALSE(zsdkdat::ParsePairs("1," + long_name + ",KV0001"));
  EXPECT_FALSE(zsdkdat::ParsePairs("1,a,KV0001" + std::string(1, '\0')));
}

TEST(ModuleName, OnlyKvAndFourDigits) {
  EXPECT_TRUE(zsdkdat::IsModuleName("KV0000"));
  EXPECT_TRUE(zsdkdat::IsModuleName("KV0022"));
  for (const char* bad : {"", "KV", "KV002", "KV00222", "kv0022", "Olvin", "../KV0022", "KV0022/..",
                          "KV00 2", "KV002a", "KV0022\n"}) {
    EXPECT_FALSE(zsdkdat::IsModuleName(bad)) << bad;
  }
}

TEST(ModelList, ParsesPairsBlanksInNamesAndComments) {
  std::string error;
  auto pairs = zsdkdat::ParseModelList("# comment\n\nKV0007   Ol vin  \r\nKV0022\tKV0022\n", &error);
  ASSERT_TRUE(pairs) << error;
  EXPECT_EQ(*pairs, (std::vector<ModulePair>{{"Ol vin", "KV0007"}, {"KV0022", "KV0022"}}));
}

TEST(ModelList, RefusesBadLinesNamingTheLine) {
  const char* cases[] = {"KV0022\n", "KVX022 Name\n", "../x Name\n", "KV0001 a,b\n", "KV0001 a\x7f\n"};
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(zsdkdat::ParseModelList(text, &error)) << text;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

// Product lines name listed models, each entry once; the pairs leave them out.
TEST(ModelList, ProductLinesGiveEveryEntryOnceFromTheListedModels) {
  const std::string pairs = "KV0001  Arven\nKV0007  Ol vin\nKV0002  Belko\n";
  std::string error;
  auto entries = zsdkdat::ParseProductEntries(pairs + "PRODUCT_ID_002  Ol vin\n# c\nPRODUCT_ID_001\tArven \r\n", 2, &error);
  ASSERT_TRUE(entries) << error;
  EXPECT_EQ(*entries, (std::vector<zsdkdat::ProductEntry>{{1, "Arven"}, {2, "Ol vin"}}));
  auto listed = zsdkdat::ParseModelList(pairs + "PRODUCT_ID_001  Arven\n", &error);
  ASSERT_TRUE(listed) << error;
  EXPECT_EQ(listed->size(), 3u);

  const struct {
    const char* products;
    const char* says;
  } refused[] = {
      {"PRODUCT_ID_001  Arven\n", "entry 2 is missing"},
      {"PRODUCT_ID_001  Arven\nPRODUCT_ID_003  Belko\n", "out of range"},
      {"PRODUCT_ID_000  Arven\nPRODUCT_ID_002  Belko\n", "out of range"},
      {"PRODUCT_ID_01  Arven\nPRODUCT_ID_002  Belko\n", "out of range"},
      {"PRODUCT_ID_001  Arven\nPRODUCT_ID_001  Belko\n", "twice"},
      {"PRODUCT_ID_001  Arven\nPRODUCT_ID_002  Zenta\n", "no module line"},
      {"PRODUCT_ID_001  Arven\nPRODUCT_ID_002  Arven\n", "one model"},
      {"PRODUCT_ID_001  Arven\nPRODUCT_ID_002  Be,lko\n", "comma"},
      {"PRODUCT_ID_001\n", "no model name"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.products);
    EXPECT_FALSE(zsdkdat::ParseProductEntries(pairs + c.products, 2, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(TempDir, ReadDataFileStatuses) {
  EXPECT_EQ(zsdkdat::ReadDataFile(dir_ / "missing").status, zsdkdat::ReadStatus::kNoFile);
  EXPECT_EQ(zsdkdat::ReadDataFile(dir_).status, zsdkdat::ReadStatus::kNoFile);

  auto file = Write(zsdkdat::Scramble("1,Arven,KV0001", 5, 6));
  auto df = zsdkdat::ReadDataFile(file);
  ASSERT_EQ(df.status, zsdkdat::ReadStatus::kDecoded);
  EXPECT_EQ(df.per_file_value, 5u);
  EXPECT_EQ(zsdkdat::ModuleFor(df.pairs, "Arven"), "KV0001");
  EXPECT_EQ(zsdkdat::ModuleFor(df.pairs, "arven"), std::nullopt);

  Write({1, 2, 3});
  EXPECT_EQ(zsdkdat::ReadDataFile(file).status, zsdkdat::ReadStatus::kDecodeError);
  Write(zsdkdat::Scramble("3,Arven,KV0001", 5, 6));
  EXPECT_EQ(zsdkdat::ReadDataFile(file).status, zsdkdat::ReadStatus::kDecodeError);
  std::vector<uint8_t> huge = zsdkdat::Scramble(std::string(zsdkdat::kMaxFileSize, 'a'), 0, 0);
  Write(huge);
  EXPECT_EQ(zsdkdat::ReadDataFile(file).status, zsdkdat::ReadStatus::kDecodeError);
}

// The file the build put beside the front holds exactly the readable list.
TEST(BuiltDataFile, MatchesTheModelList) {
  auto list = zsdkdat::ParseModelList(ReadText(CAPDECK_ZSDK_MODEL_LIST), nullptr);
  ASSERT_TRUE(list);
  auto df = zsdkdat::ReadDataFile(std::filesystem::path(CAPDECK_RESOURCES) / zsdkdat::kFileName);
  ASSERT_EQ(df.status, zsdkdat::ReadStatus::kDecoded);
  EXPECT_EQ(df.pairs, *list);
  EXPECT_EQ(zsdkdat::ModuleFor(df.pairs, "KV0022"), "KV0022");
  EXPECT_EQ(zsdkdat::ModuleFor(df.pairs, "TetherZ"), "KV0022");
  for (const auto& p : df.pairs) EXPECT_TRUE(zsdkdat::IsModuleName(p.module_name)) << p.module_name;
}

}  // namespace
