#pragma once
// The tables that several families share where they differ from the reference: the reset tables
// without the rows older cameras lack, the conversion tables of the older and the 3120-wide
// families, and the image-size variants. Each is derived from the reference's rows where it is a
// cut of them, so a row is written once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <type_traits>

#include "reference/changed_prop_tables.h"
#include "module/family_descriptor.h"
#include "reference/convert_tables.h"
#include "reference/image_size_tables.h"
#include "reference/prop_list_tables.h"
#include "reference/reset_tables.h"

namespace variants {

using core::ImageSizeRow;
using ResetRow = CCameraPropertyList::PropList;
using ApiCodeConvert = CConvertModelDependenceSetting::ApiCodeConvert;
using PC = CCommonAPI::PARAM_CONV;

// The rows of a table whose key is not among the dropped ones, in their order.
template <size_t Kept, class Table, class Key>
constexpr auto Without(const Table& rows, Key key, std::initializer_list<uint32_t> dropped) {
  using Row = std::remove_cvref_t<decltype(*std::begin(rows))>;
  std::array<Row, Kept> kept{};
  size_t n = 0;
  for (const Row& row : rows) {
    if (std::find(dropped.begin(), dropped.end(), static_cast<uint32_t>(key(row))) != dropped.end()) continue;
    if (n == Kept) throw "more rows kept than the table holds";
    kept[n++] = row;
  }
  if (n != Kept) throw "fewer rows kept than the table holds";
  return kept;
}
constexpr auto kResetProperty = [](const ResetRow& row) { return row.code; };
constexpr auto kConvertCode = [](const ApiCodeConvert& row) { return row.apiNumber; };

// Resets. The older families but 0008, 0011 and 0013 read 32 setup rows (no function-lock
// category 0xD306); 0001 also reads no AF-mode or 0xD395 row after a menu reset.
inline constexpr auto kSetupResetWithoutLockCategory =
    Without<32>(reference::TBL_SETUP_RESET, kResetProperty, {0xD306});
inline constexpr auto kMenuResetWithoutAFModes =
    Without<44>(reference::TBL_MENU_RESET, kResetProperty, {0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD395});

// Image-size lists of the conversion table (no image-size operation looks them up).
inline constexpr std::array<ImageSizeRow, 9> k3120Sizes{{
    {1, "3120x2080"}, {2, "3120x1760"}, {3, "2080x2080"}, {4, "4416x2944"}, {5, "4416x2488"},
    {6, "2944x2944"}, {7, "6240x4160"}, {8, "6240x3512"}, {9, "4160x4160"},
}};
inline constexpr std::array<ImageSizeRow, 9> k2496Sizes{{
    {1, "2496x1664"}, {2, "2496x1408"}, {3, "1664x1664"}, {4, "3456x2304"}, {5, "3456x1944"},
    {6, "2304x2304"}, {7, "4896x3264"}, {8, "4896x2760"}, {9, "3264x3264"},
}};

// Conversion rows: the reference's with the image-size rows' count set to the list they name, and
// for the older families without the zoom and focus operation rows and, where dynamic range stops
// at 400, with the four-pair table.
inline constexpr PC kDrangeToFourHundred[] = {{65535, 0xFFFF}, {100, 100}, {200, 200}, {400, 400}};
inline constexpr PC kFlashModeAsIs[] = {{2, 2}, {6, 6}};

template <size_t N>
constexpr std::array<ApiCodeConvert, N> ConvertRows(std::array<ApiCodeConvert, N> rows, int32_t imageSizeRows,
                                                    const PC* drange, int32_t drangeRows, const PC* flashMode,
                                                    int32_t flashModeRows) {
  for (ApiCodeConvert& row : rows) {
    if (row.apiNumber == 0x2101 || row.apiNumber == 0x2102) row.rows = imageSizeRows;
    // The counts, not the pointers, say whether a table is given: a pointer test is no constant
    // expression under the undefined-behaviour sanitizer.
    if (drangeRows > 0 && (row.apiNumber == 0x2125 || row.apiNumber == 0x2126)) row.table = drange, row.rows = drangeRows;
    if (flashModeRows > 0 && (row.apiNumber == 0x2306 || row.apiNumber == 0x2307)) row.table = flashMode, row.rows = flashModeRows;
  }
  return rows;
}
inline constexpr std::array<ApiCodeConvert, 30> kReferenceConvertRows = std::to_array(reference::m_ApiCodeConvertTbl);
inline constexpr auto kOlderConvertRows = Without<28>(kReferenceConvertRows, kConvertCode, {0x2272, 0x2274});

inline constexpr auto kConvert3120 = ConvertRows(kReferenceConvertRows, 9, nullptr, 0, nullptr, 0);
inline constexpr auto kConvert3120FlashAsIs = ConvertRows(kReferenceConvertRows, 9, nullptr, 0, kFlashModeAsIs, 2);
inline constexpr auto kConvertOlder = kOlderConvertRows;
inline constexpr auto kConvertOlder2496 = ConvertRows(kOlderConvertRows, 9, nullptr, 0, nullptr, 0);
inline constexpr auto kConvertOlder2496FourDrange =
    ConvertRows(kOlderConvertRows, 9, kDrangeToFourHundred, 4, nullptr, 0);
inline constexpr auto kConvertOlderFourDrange = ConvertRows(kOlderConvertRows, 15, kDrangeToFourHundred, 4, nullptr, 0);

// The image-size classes' tables (variant letters as in the family list of the catalogue).
inline constexpr std::array<ImageSizeRow, 23> kSizesB{{
    {1, "3888x2592"},  {2, "3888x2184"},  {3, "2592x2592"},  {4, "5472x3648"},  {5, "5472x3080"},  {6, "3648x3648"},
    {7, "7728x5152"},  {8, "7728x4344"},  {9, "5152x5152"},  {10, "3456x2592"}, {12, "3264x2592"}, {18, "4864x3648"},
    {20, "4560x3648"}, {14, "6864x5152"}, {16, "6432x5152"}, {28, "1952x2592"}, {29, "2592x2592"}, {30, "3888x2464"},
    {4, "6000x4000"},  {5, "6000x3376"},  {6, "4000x4000"},  {18, "5328x4000"}, {20, "4492x4000"},
}};
inline constexpr std::array<ImageSizeRow, 5> kCropSizesB{{
    {4, "6000x4000"}, {5, "6000x3376"}, {6, "4000x4000"}, {18, "5328x4000"}, {20, "4492x4000"},
}};
inline constexpr std::array<ImageSizeRow, 12> kSizesD{{
    {1, "3120x2080"}, {2, "3120x1760"}, {3, "2080x2080"}, {4, "4416x2944"}, {5, "4416x2488"}, {6, "2944x2944"},
    {7, "6240x4160"}, {8, "6240x3512"}, {9, "4160x4160"}, {4, "4992x3328"}, {5, "4992x2808"}, {6, "3328x3328"},
}};
inline constexpr std::array<ImageSizeRow, 3> kCropSizesD{{{4, "4992x3328"}, {5, "4992x2808"}, {6, "3328x3328"}}};
inline constexpr std::array<ImageSizeRow, 20> kSizesE{{
    {1, "3888x2592"},  {2, "3888x2184"},  {3, "2592x2592"},  {4, "5472x3648"},  {5, "5472x3080"},
    {6, "3648x3648"},  {7, "7728x5152"},  {8, "7728x4344"},  {9, "5152x5152"},  {10, "3456x2592"},
    {12, "3264x2592"}, {18, "4864x3648"}, {20, "4560x3648"}, {14, "6864x5152"}, {16, "6432x5152"},
    {4, "6000x4000"},  {5, "6000x3376"},  {6, "4000x4000"},  {18, "5328x4000"}, {20, "4992x4000"},
}};
inline constexpr std::array<ImageSizeRow, 5> kCropSizesE{{
    {4, "6000x4000"}, {5, "6000x3376"}, {6, "4000x4000"}, {18, "5328x4000"}, {20, "4992x4000"},
}};
inline constexpr const auto& kSizesF = reference::m_tblImageSize;
inline constexpr std::array<ImageSizeRow, 9> kSizesG{{
    {1, "3008x2000"}, {2, "3008x1688"}, {3, "2000x2000"}, {4, "4240x2832"}, {5, "4240x2384"},
    {6, "2832x2832"}, {7, "6000x4000"}, {8, "6000x3376"}, {9, "4000x4000"},
}};
inline constexpr const auto& kSizesH = k2496Sizes;

// Changed-property reports: the rows a family has no getter for are left out.
constexpr auto kChangedProperty = [](const commands::PropCodeRow& row) { return row.devCode; };
inline constexpr auto kChangesWithoutImageSize = Without<102>(reference::TBL_PROP_CODE_LIST, kChangedProperty, {0x5003});
inline constexpr auto kChangesWithoutLockCategory =
    Without<102>(reference::TBL_PROP_CODE_LIST, kChangedProperty, {0xD306});
inline constexpr auto kChangesWithoutLockCategoryOrShutterCount =
    Without<101>(reference::TBL_PROP_CODE_LIST, kChangedProperty, {0xD306, 0xD16D});
inline constexpr auto kChangesOfTheSingleSlotFamily = Without<96>(
    reference::TBL_PROP_CODE_LIST, kChangedProperty, {0xD306, 0xD16D, 0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD395});

// Bulk property lists: the newer families before 0018 list no tilt-shift or AF-zone entries.
constexpr auto kListedApi = [](const commands::SupportedRow& row) { return row.apiCode; };
inline constexpr auto kPropListWithoutLensZone =
    Without<60>(reference::SUPPORTED_API_CODE_LIST, kListedApi, {0x227F, 0x2282, 0x2289});

// The family whose camera gives the image size as two numbers (0xD03A, 0xD03B) lists both in the
// image-size entry's place, and its crop zoom on 0xD1C8 (16 bits).
inline constexpr auto kPropListOfPairedImageSize = [] {
  std::array<commands::SupportedRow, 66> rows{};
  size_t n = 0;
  for (const commands::SupportedRow& row : reference::SUPPORTED_API_CODE_LIST) {
    if (row.apiCode == 0x2102) {
      rows[n++] = {0x2102, 10, 0xD03A, 4, 4};
      rows[n++] = {0x2102, 11, 0xD03B, 4, 4};
    } else {
      rows[n++] = row.apiCode == 0x2271 ? commands::SupportedRow{0x2271, 0, 0xD1C8, 4, 4} : row;
    }
  }
  if (n != rows.size()) throw "the reference list changed its size";
  return rows;
}();

// The two-digit image-size texts of that family: the value of 0xD03A, then that of 0xD03B.
inline constexpr std::array<ImageSizeRow, 27> kSizesC{{
    {1, "63"},  {2, "73"},  {3, "23"},  {4, "62"},  {5, "72"},  {6, "22"},  {7, "61"},  {8, "71"},  {9, "21"},
    {10, "53"}, {11, "83"}, {12, "43"}, {13, "33"}, {14, "51"}, {15, "81"}, {16, "41"}, {17, "31"}, {18, "52"},
    {19, "82"}, {20, "42"}, {21, "32"}, {22, "11"}, {23, "91"}, {24, "12"}, {25, "92"}, {26, "13"}, {27, "93"},
}};

// CCameraParamFlashMode's values where the camera takes the interface's values as they are.
inline constexpr auto kFlashModeValuesAsIs = [] {
  std::array<core::ValueRow, 17> rows{};
  for (int n = 0; n <= 6; ++n) rows[n] = {n, n};
  for (int n = 0; n < 10; ++n) rows[7 + n] = {0x8001 + n, 0x8001 + n};
  return rows;
}();

// The older families carry no bulk property list and no crop or property-list size tables; their
// own instance clears the camera's error status before every call, never after an error.
constexpr void WithoutNewerTables(module::FamilyDescriptor& family) {
  family.tables.cropImageSizes = {};
  family.tables.imageSizeList = {};
  family.commandTables.propListCodes = {};
  family.tables.clearsErrorStatusBeforeCalls = true;
}

// The families whose crop mode offers only their crop sizes.
constexpr void WithCropSizesOnly(module::FamilyDescriptor& family, std::span<const ImageSizeRow> sizes,
                                 std::span<const ImageSizeRow> cropSizes) {
  family.tables.imageSizes = sizes;
  family.tables.cropImageSizes = cropSizes;
  family.tables.cropSizesOnly = true;
}

// Two lines of older families that share every table: crop-aware 3120-wide sizes over the
// 2496-wide conversion list (0000, 0009, 0010, 0012), and 3008-wide sizes with dynamic range to 400
// and no shutter-count report (0002, 0004, 0005).
constexpr void OlderCropAwareTables(module::FamilyDescriptor& family) {
  WithoutNewerTables(family);
  WithCropSizesOnly(family, kSizesD, kCropSizesD);
  family.tables.setupReset = kSetupResetWithoutLockCategory;
  family.tables.convertRows = kConvertOlder2496;
  family.tables.convertImageSizes = k2496Sizes;
  family.commandTables.changedPropCodes = kChangesWithoutLockCategory;
}
// The older families with the reference's 15-row conversion sizes and dynamic range to 400 (0003, 0007).
constexpr void Older15SizeTables(module::FamilyDescriptor& family) {
  WithoutNewerTables(family);
  family.tables.setupReset = kSetupResetWithoutLockCategory;
  family.tables.convertRows = kConvertOlderFourDrange;
  family.tables.imageSizes = kSizesF;
  family.commandTables.changedPropCodes = kChangesWithoutLockCategory;
}
constexpr void Older3008Tables(module::FamilyDescriptor& family) {
  WithoutNewerTables(family);
  family.tables.setupReset = kSetupResetWithoutLockCategory;
  family.tables.convertRows = kConvertOlder2496FourDrange;
  family.tables.convertImageSizes = k2496Sizes;
  family.tables.imageSizes = kSizesG;
  family.commandTables.changedPropCodes = kChangesWithoutLockCategoryOrShutterCount;
}

}  // namespace variants
