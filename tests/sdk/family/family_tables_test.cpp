// Each family's tables as the shared code reads them once the family is installed: reset rows,
// conversion rows, image sizes, and nothing at all with no family installed.
#include <gtest/gtest.h>

#include <set>

#include "changed/family_command_tables.h"
#include "core/convert_model_dependence.h"
#include "core/family_tables.h"
#include "family_list.h"
#include "params/drive_flash_params.h"
#include "params/reset_tables.h"

namespace {

class FamilyTables : public ::testing::TestWithParam<FamilyUnderTest> {
 protected:
  const core::FamilyTables& tables() const { return GetParam().descriptor.tables; }
};

TEST_P(FamilyTables, ResetRowsAreTheFamilysAndHaveNoDuplicates) {
  core::ScopedFamily installed(tables());
  EXPECT_EQ(params::ResetRowsFor(params::kSetupResetValue).data(), tables().setupReset.data());
  EXPECT_EQ(params::ResetRowsFor(params::kMenuResetValue).data(), tables().menuReset.data());
  EXPECT_TRUE(params::ResetRowsFor(3).empty());
  for (auto table : {tables().setupReset, tables().menuReset}) {
    EXPECT_FALSE(table.empty());
    std::set<uint16_t> codes;
    for (const auto& row : table) EXPECT_TRUE(codes.insert(row.code).second) << std::hex << row.code;
  }
}

TEST_P(FamilyTables, ConversionLookupsReadTheInstalledRows) {
  core::ScopedFamily installed(tables());
  for (const auto& row : tables().convertRows) {
    int rows = -1;
    const CCommonAPI::PARAM_CONV* found = CConvertModelDependenceSetting::GetConvertTbl(row.apiNumber, row.kind, &rows);
    // The first row of a code and kind wins; every family's rows are unique in both.
    EXPECT_EQ(found, row.table) << std::hex << row.apiNumber;
    if (row.table) {
      EXPECT_EQ(rows, row.rows) << std::hex << row.apiNumber;
    }
  }
  int count = -1;
  CConvertModelDependenceSetting::GetImageSizeTbl(&count);
  EXPECT_EQ(count, static_cast<int>(tables().convertImageSizes.size()));
}

// The flash mode's class converts with the family's own table: each row both ways, and a value no
// row has is refused before anything is sent.
TEST_P(FamilyTables, FlashModeConvertsWithTheFamilysTable) {
  core::ScopedFamily installed(tables());
  ASSERT_FALSE(tables().flashModeValues.empty());
  CCameraParamFlashMode flash(0x2306, nullptr);
  for (const core::ValueRow& row : tables().flashModeValues) {
    flash.m_ApiValue = row.api;
    EXPECT_EQ(flash.SetFunc_BeforeSetParam(), 0u) << row.api;
  }
  flash.m_ApiValue = 0x7777;
  EXPECT_EQ(flash.SetFunc_BeforeSetParam(), 4u);
}

TEST_P(FamilyTables, ModelStringAndImageSizesAreSet) {
  EXPECT_STRNE(tables().modelString, "");
  EXPECT_NE(tables().usbProductId, 0u);
  EXPECT_FALSE(tables().imageSizes.empty());
  EXPECT_FALSE(tables().imageSizeList.empty());
}

TEST_P(FamilyTables, ChangedPropertiesFindTheFamilysFirstRow) {
  const commands::FamilyCommandTables& commandTables = GetParam().descriptor.commandTables;
  commands::InstallFamilyCommandTables(&commandTables);
  for (const auto& row : commandTables.changedPropCodes) {
    const commands::PropCodeRow* found = commands::FindPropCodeRow(row.devCode);
    ASSERT_NE(found, nullptr) << std::hex << row.devCode;
    EXPECT_EQ(found->devCode, row.devCode);
    EXPECT_LE(found, &row) << "a later row of the same property won";
  }
  // A property the family has no row for reports nothing.
  EXPECT_EQ(commands::FindPropCodeRow(0xFFFF), nullptr);
  commands::InstallFamilyCommandTables(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyTables, ::testing::ValuesIn(FamiliesUnderTest()),
                         [](const auto& info) { return FamilyName(info.param); });

TEST(NoFamily, NothingIsFoundWithoutAnInstalledFamily) {
  core::InstallFamily(nullptr);
  EXPECT_STREQ(core::Family().modelString, "");
  EXPECT_TRUE(params::ResetRowsFor(params::kSetupResetValue).empty());
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTbl(0x3013, 0, nullptr), nullptr);
  int count = -1;
  EXPECT_EQ(CConvertModelDependenceSetting::GetImageSizeTbl(&count), nullptr);
  EXPECT_EQ(count, 0);
}

// The reference family's image-size table names code 7 twice: the crop size reads back as 7 too.
TEST(ReferenceFamily, ImageSizeCodeSevenTwice) {
  const core::FamilyTables& ref = module::families::KV0022API().tables;
  const auto byCode = [&](long code) -> const char* {
    for (const auto& row : ref.imageSizes)
      if (row.value == code) return row.text;
    return nullptr;
  };
  EXPECT_STREQ(byCode(7), "11648x7768");
  ASSERT_EQ(ref.cropImageSizes.size(), 1u);
  EXPECT_STREQ(ref.imageSizes.back().text, ref.cropImageSizes[0].text);
  EXPECT_EQ(ref.imageSizes.back().value, 7);
  EXPECT_EQ(ref.setupReset.size(), 33u);
  EXPECT_EQ(ref.menuReset.size(), 49u);
  EXPECT_EQ(ref.convertRows.size(), 30u);
}

}  // namespace
