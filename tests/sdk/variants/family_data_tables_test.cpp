// The families' data tables as their descriptors install them: resets, changed-property getters,
// conversions, image sizes and property-list codes, each family against the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "changed/family_command_tables.h"
#include "core/convert_model_dependence.h"
#include "core/error_tables.h"
#include "core/family_tables.h"
#include "core/get_error_number.h"
#include "module/family_descriptor.h"

namespace module::families {
const FamilyDescriptor& KV0000API();
const FamilyDescriptor& KV0001API();
const FamilyDescriptor& KV0003API();
const FamilyDescriptor& KV0006API();
const FamilyDescriptor& KV0008API();
const FamilyDescriptor& KV0012API();
const FamilyDescriptor& KV0013API();
const FamilyDescriptor& KV0014API();
const FamilyDescriptor& KV0015API();
const FamilyDescriptor& KV0018API();
const FamilyDescriptor& KV0020API();
const FamilyDescriptor& KV0021API();
const FamilyDescriptor& KV0022API();
const FamilyDescriptor& KV0023API();
}  // namespace module::families

namespace {

using module::FamilyDescriptor;
namespace families = module::families;

bool Resets(std::span<const CCameraPropertyList::PropList> rows, uint16_t code) {
  return std::any_of(rows.begin(), rows.end(), [code](const auto& row) { return row.code == code; });
}

bool ReportsChange(const FamilyDescriptor& family, uint32_t devCode) {
  const auto& rows = family.commandTables.changedPropCodes;
  return std::any_of(rows.begin(), rows.end(), [devCode](const auto& row) { return row.devCode == devCode; });
}

const char* SizeText(std::span<const core::ImageSizeRow> rows, long code) {
  for (const auto& row : rows)
    if (row.value == code) return row.text;
  return "";
}

TEST(FamilyDataTables, ResetsAndChangeReportsPerFamily) {
  const struct {
    const char* name;
    const FamilyDescriptor& family;
    size_t setupRows, menuRows, changedRows, listRows;
  } cases[] = {
      {"KV0000", families::KV0000API(), 32, 49, 102, 0}, {"KV0001", families::KV0001API(), 32, 44, 96, 0},
      {"KV0006", families::KV0006API(), 32, 49, 101, 0}, {"KV0008", families::KV0008API(), 33, 49, 103, 0},
      {"KV0012", families::KV0012API(), 32, 49, 102, 0}, {"KV0013", families::KV0013API(), 33, 49, 103, 0},
      {"KV0014", families::KV0014API(), 33, 49, 103, 60}, {"KV0018", families::KV0018API(), 33, 49, 103, 65},
      {"KV0021", families::KV0021API(), 33, 49, 102, 66}, {"KV0022", families::KV0022API(), 33, 49, 103, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.family.tables.setupReset.size(), c.setupRows);
    EXPECT_EQ(c.family.tables.menuReset.size(), c.menuRows);
    EXPECT_EQ(c.family.commandTables.changedPropCodes.size(), c.changedRows);
    EXPECT_EQ(c.family.commandTables.propListCodes.size(), c.listRows);
    EXPECT_EQ(Resets(c.family.tables.setupReset, 0xD306), c.setupRows == 33);
  }
  const FamilyDescriptor& single = families::KV0001API();
  for (uint32_t code : {0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD16D, 0xD306, 0xD395}) {
    EXPECT_FALSE(ReportsChange(single, code)) << std::hex << code;
    EXPECT_TRUE(ReportsChange(families::KV0022API(), code)) << std::hex << code;
  }
  for (uint16_t code : {0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD395}) EXPECT_FALSE(Resets(single.tables.menuReset, code));
  EXPECT_FALSE(ReportsChange(families::KV0021API(), 0x5003));
}

TEST(FamilyDataTables, ConversionRowsPerFamily) {
  const auto rowOf = [](const FamilyDescriptor& family, int32_t api) -> const CConvertModelDependenceSetting::ApiCodeConvert* {
    for (const auto& row : family.tables.convertRows)
      if (row.apiNumber == api && row.kind == 0) return &row;
    return nullptr;
  };
  EXPECT_EQ(families::KV0022API().tables.convertRows.size(), 30u);
  EXPECT_EQ(families::KV0008API().tables.convertRows.size(), 28u);
  EXPECT_EQ(rowOf(families::KV0008API(), 0x2272), nullptr);
  EXPECT_NE(rowOf(families::KV0022API(), 0x2272), nullptr);
  EXPECT_EQ(rowOf(families::KV0003API(), 0x2125)->rows, 4);  // dynamic range stops at 400
  EXPECT_EQ(rowOf(families::KV0022API(), 0x2125)->rows, 5);
  EXPECT_EQ(rowOf(families::KV0000API(), 0x2101)->rows, 9);  // the 2496-wide list
  EXPECT_STREQ(families::KV0000API().tables.convertImageSizes[0].text, "2496x1664");
  EXPECT_STREQ(families::KV0020API().tables.convertImageSizes[0].text, "3120x2080");
  const auto* flash = rowOf(families::KV0023API(), 0x2306);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->table[0].apiValue, 2);
  EXPECT_EQ(flash->table[1].devValue, 6);
  EXPECT_EQ(families::KV0023API().tables.flashModeValues.size(), 17u);
  EXPECT_EQ(families::KV0022API().tables.flashModeValues.size(), 2u);
}

TEST(FamilyDataTables, ImageSizesPerFamily) {
  const struct {
    const char* name;
    const FamilyDescriptor& family;
    size_t sizes, crop, list;
    long code;
    const char* text;
  } cases[] = {
      {"KV0001", families::KV0001API(), 9, 0, 0, 1, "2496x1664"},
      {"KV0003", families::KV0003API(), 15, 0, 0, 7, "8256x5504"},
      {"KV0020", families::KV0020API(), 12, 3, 12, 4, "4416x2944"},
      {"KV0015", families::KV0015API(), 20, 5, 20, 20, "4560x3648"},
      {"KV0021", families::KV0021API(), 27, 0, 27, 26, "13"},
      {"KV0022", families::KV0022API(), 22, 1, 22, 7, "11648x7768"},
      {"KV0023", families::KV0023API(), 23, 5, 12, 30, "3888x2464"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.family.tables.imageSizes.size(), c.sizes);
    EXPECT_EQ(c.family.tables.cropImageSizes.size(), c.crop);
    EXPECT_EQ(c.family.tables.imageSizeList.size(), c.list);
    EXPECT_STREQ(SizeText(c.family.tables.imageSizes, c.code), c.text);
  }
  EXPECT_TRUE(families::KV0020API().tables.cropSizesOnly);
  EXPECT_FALSE(families::KV0022API().tables.cropSizesOnly);
}

TEST(FamilyDataTables, PairedImageSizeListsBothNumbers) {
  const auto& rows = families::KV0021API().commandTables.propListCodes;
  const auto find = [&](uint32_t dev) {
    return std::find_if(rows.begin(), rows.end(), [dev](const auto& row) { return row.devCode == dev; });
  };
  ASSERT_NE(find(0xD03A), rows.end());
  EXPECT_EQ(find(0xD03A)->subCode, 10);
  EXPECT_EQ(find(0xD03B)->subCode, 11);
  EXPECT_EQ(find(0x5003), rows.end());
  EXPECT_NE(find(0xD1C8), rows.end());
  EXPECT_EQ(find(0xD1B3), rows.end());
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.apiCode < b.apiCode; }));
}

}  // namespace

// The error maps of an instance the module set up itself: the vendor responses each family's map
// knows, their public numbers, and which errors the map gives without asking the camera.
TEST(FamilyDataTables, ErrorMapsPerFamily) {
  const struct {
    const char* name;
    const FamilyDescriptor& family;
    size_t transportRows, publicRows;
    NsSDK::SDKErr a001, a002, a00a;        // SDK errors of the three vendor responses
    int public67, public70, public71;      // public numbers of SDK errors 67, 70 and 71
    bool byTable68, byTable69, byTable71;  // mapped without the camera's status
  } cases[] = {
      {"KV0022", families::KV0022API(), 48, 72, 67, 68, 69, 0x1016, 0x1010, 0x3001, false, false, true},
      {"KV0013", families::KV0013API(), 48, 72, 67, 68, 69, 0x1016, 0x1010, 0x3001, false, false, true},
      {"KV0000", families::KV0000API(), 47, 71, 67, 25, 68, 0x1016, 0x3001, 0, false, true, false},
      {"KV0012", families::KV0012API(), 47, 71, 67, 25, 68, 0x1016, 0x3001, 0, false, true, false},
      {"KV0001", families::KV0001API(), 46, 70, 25, 25, 67, 0x9001, 0, 0, true, true, false},
      {"KV0003", families::KV0003API(), 46, 70, 25, 25, 67, 0x9001, 0, 0, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::ScopedFamily installed(c.family.tables);
    const bool own = !c.family.tables.transportErrors.empty();
    EXPECT_EQ(own ? c.family.tables.transportErrors.size() : std::size(QLNPTPErrAndSDKErrTbl), c.transportRows);
    EXPECT_EQ(own ? c.family.tables.publicErrors.size() : std::size(SDKErrAndCameraErrTbl), c.publicRows);
    CCameraGetErrorNumber errors;
    EXPECT_EQ(errors.QLNPTPErrToSDKErr(0xA001), c.a001);
    EXPECT_EQ(errors.QLNPTPErrToSDKErr(0xA002), c.a002);
    EXPECT_EQ(errors.QLNPTPErrToSDKErr(0xA00A), c.a00a);
    EXPECT_EQ(errors.QLNPTPErrToSDKErr(0x2019), 59u);  // the shared rows stay
    EXPECT_EQ(errors.SDKErrToCameraErr(67), c.public67);
    EXPECT_EQ(errors.SDKErrToCameraErr(70), c.public70);
    EXPECT_EQ(errors.SDKErrToCameraErr(71), c.public71);
    EXPECT_EQ(errors.SDKErrToCameraErr(26), 0x2002);
    EXPECT_EQ(CCameraGetErrorNumber::MappedByTable(68), c.byTable68);
    EXPECT_EQ(CCameraGetErrorNumber::MappedByTable(69), c.byTable69);
    EXPECT_EQ(CCameraGetErrorNumber::MappedByTable(71), c.byTable71);
    EXPECT_TRUE(CCameraGetErrorNumber::MappedByTable(34) && CCameraGetErrorNumber::MappedByTable(62));
  }
  // Which families clear the camera's error status before every call instead of after an error.
  for (const FamilyDescriptor* f : {&families::KV0000API(), &families::KV0013API()})
    EXPECT_TRUE(f->tables.clearsErrorStatusBeforeCalls) << f->moduleName;
  for (const FamilyDescriptor* f : {&families::KV0014API(), &families::KV0021API(), &families::KV0022API()})
    EXPECT_FALSE(f->tables.clearsErrorStatusBeforeCalls) << f->moduleName;
}
