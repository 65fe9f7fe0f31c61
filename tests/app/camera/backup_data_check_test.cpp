// The check a settings block passes before it goes back to a camera.
#include "camera/backup_data_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/product_ids.h"
#include "platform/product_name.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kMarker(camera::kBackupMarker, camera::kBackupMarker + camera::kBackupMarkerSize);

std::string ListedModel() { return DecodeProductName(PRODUCT_ID_022, PRODUCT_ID_022_SIZE); }

// 16 header bytes, the version, the model name with its NUL, then filler.
Bytes Block(const std::string& version, const std::string& model, std::size_t filler = 8) {
  Bytes b(16, 0x11);
  b.insert(b.end(), version.begin(), version.end());
  b.insert(b.end(), model.begin(), model.end());
  b.push_back(0);
  b.insert(b.end(), filler, 0x22);
  return b;
}

Bytes With(Bytes b, const Bytes& tail, std::size_t at) {
  b.insert(b.begin() + static_cast<long>(at), tail.begin(), tail.end());
  return b;
}

struct BlockCase {
  const char* name;
  Bytes block;
  long expected;
};

class CheckBackupDataTable : public testing::TestWithParam<BlockCase> {};

TEST_P(CheckBackupDataTable, Answers) {
  const BlockCase& c = GetParam();
  EXPECT_EQ(camera::CheckBackupData(c.block.data(), static_cast<long>(c.block.size())), c.expected) << c.name;
}

std::vector<BlockCase> Cases() {
  const std::string listed = ListedModel();
  const Bytes listedBlock = Block("0100", listed);
  Bytes markerAtEnd = listedBlock;
  markerAtEnd.insert(markerAtEnd.end(), kMarker.begin(), kMarker.end());
  Bytes cutMarker = markerAtEnd;
  cutMarker.pop_back();  // one byte short of the whole marker at the end
  // The marker in the header, the model name running to the end of the block without a NUL.
  Bytes unterminated = kMarker;
  unterminated.resize(16, 0);
  for (char ch : std::string("0100") + listed) unterminated.push_back(static_cast<unsigned char>(ch));
  return {
      {"19 bytes", Bytes(19, 'K'), 0},
      {"version 0200 with marker", With(Block("0200", listed), kMarker, 30), 0},
      {"listed model, no marker", listedBlock, 0},
      {"listed model, marker inside", With(listedBlock, kMarker, listedBlock.size() - 3), -1},
      {"listed model, marker at the very end", markerAtEnd, -1},
      {"listed model, marker cut by the end", cutMarker, 0},
      {"unlisted model with marker", With(Block("0100", "Nomodel"), kMarker, 28), 0},
      {"unterminated model name, marker in the header", unterminated, -1},
      {"listed name as a prefix only", With(Block("0100", listed + "X"), kMarker, 30), 0},
      {"version and nothing after it", Bytes(listedBlock.begin(), listedBlock.begin() + 20), 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Blocks, CheckBackupDataTable, testing::ValuesIn(Cases()));

TEST(CheckBackupData, EveryListedModelIsChecked) {
  const struct {
    const unsigned char* entry;
    std::uint32_t size;
  } listed[] = {{PRODUCT_ID_015, PRODUCT_ID_015_SIZE}, {PRODUCT_ID_014, PRODUCT_ID_014_SIZE},
                {PRODUCT_ID_008, PRODUCT_ID_008_SIZE}, {PRODUCT_ID_022, PRODUCT_ID_022_SIZE},
                {PRODUCT_ID_010, PRODUCT_ID_010_SIZE}, {PRODUCT_ID_018, PRODUCT_ID_018_SIZE}};
  for (const auto& e : listed) {
    const std::string model = DecodeProductName(e.entry, e.size);
    ASSERT_FALSE(model.empty());
    Bytes b = Block("0100", model);
    b.insert(b.end(), kMarker.begin(), kMarker.end());
    EXPECT_EQ(camera::CheckBackupData(b.data(), static_cast<long>(b.size())), -1) << model;
  }
  const std::string other = DecodeProductName(PRODUCT_ID_004, PRODUCT_ID_004_SIZE);
  Bytes b = With(Block("0100", other), kMarker, 30);
  EXPECT_EQ(camera::CheckBackupData(b.data(), static_cast<long>(b.size())), 0) << other;
}

TEST(CheckBackupData, NullOrNegativeLengthIsAnEmptyBlock) {
  EXPECT_EQ(camera::CheckBackupData(nullptr, 100), 0);
  const Bytes b = With(Block("0100", ListedModel()), kMarker, 30);
  EXPECT_EQ(camera::CheckBackupData(b.data(), -1), 0);
}

TEST(CheckBackupData, ModelNameIsBoundedByTheBlock) {
  const Bytes b = Block("0100", "Abc");
  EXPECT_EQ(camera::BackupModelName(b.data(), b.size()), "Abc");
  EXPECT_EQ(camera::BackupModelName(b.data(), 22), "Ab");
  EXPECT_EQ(camera::BackupModelName(b.data(), 20), "");
}

}  // namespace
