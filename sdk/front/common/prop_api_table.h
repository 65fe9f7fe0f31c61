#pragma once
// t_propApiCnv: which device property each API code needs, for the API code list of the extended
// device information. The front's blocks (0x10xx-0x15xx) are its own functions. A module block
// takes, in order of preference, each until the block holds its fixed count:
//   0. the few codes the application asks about that a full block would leave out
//      (kApplicationAskedRows);
//   1. the reference family's functions (the first shipped family, KV0022API) with a row in its API
//      info table, one row for the first device property the function works on (its row's
//      properties);
//   2. the further properties of those functions that work on several, one row each;
//   3. the codes the reference family has no function for: those of the other shipped families'
//      table rows (from their rows files), and those written out here for families not built yet;
//   4. the reference family's functions exported without a table row.
// Within each kind the lower API codes come first, so a block with more candidates than its count
// keeps its oldest codes. Codes served by an operation alone have no row here: t_operationApiCnv
// (sdk/front/devinfo/api_code_list.h) lists them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace front::devinfo {

struct PropApiRow {
  uint16_t apiCode;
  uint16_t property;  // kNoProperty: the API code needs none
};
inline constexpr uint16_t kNoProperty = 0xFFFF;

// The blocks in table order and the number of rows each holds.
struct BlockCount {
  uint16_t block;  // API code >> 8
  uint16_t rows;
};
inline constexpr BlockCount kBlockCounts[] = {
    {0x10, 16}, {0x11, 11}, {0x12, 5},  {0x13, 76}, {0x15, 1},  {0x20, 21},  {0x21, 95},
    {0x22, 113}, {0x23, 55}, {0x30, 3},  {0x33, 20}, {0x35, 89}, {0x36, 238}, {0x38, 15},
    {0x39, 39}, {0x40, 54}, {0x41, 16}, {0x42, 101}, {0x44, 21},
};
inline constexpr size_t kPropApiCapacity = 989;

namespace detail {

inline constexpr PropApiRow kFrontRows[] = {
    // session and device
    {0x1001, kNoProperty}, {0x1002, kNoProperty}, {0x1010, kNoProperty}, {0x1021, 0xD212},
    {0x1022, kNoProperty}, {0x1023, 0xD17B}, {0x1024, 0xD16E}, {0x1031, kNoProperty},
    {0x1033, 0xD038}, {0x1041, kNoProperty}, {0x1042, 0xD20B}, {0x1043, 0xD153},
    {0x1044, 0xD36D}, {0x1045, 0xD156}, {0x1046, 0xD36A}, {0x1047, kNoProperty},
    // priority and release
    {0x1101, 0xD207}, {0x1102, 0xD207}, {0x1103, 0xD207}, {0x1111, 0xD208},
    {0x1112, 0xD208}, {0x1113, 0xD224}, {0x1114, 0xD22D}, {0x1115, 0xD039},
    {0x1116, 0xD039}, {0x1118, 0xD224}, {0x1119, 0xD22D},
    // images
    {0x1200, 0xD20E}, {0x1201, kNoProperty}, {0x1202, kNoProperty}, {0x1203, kNoProperty},
    {0x1204, kNoProperty},
    // model-common settings
    {0x1301, 0x500E}, {0x1302, 0x500E}, {0x1303, 0x500E}, {0x1304, 0x500D},
    {0x1305, 0x500D}, {0x1306, 0x500D}, {0x1307, 0x5010}, {0x1308, 0x5010},
    {0x1309, 0x5010}, {0x1311, 0x500F}, {0x1312, 0x500F}, {0x1313, 0x500F},
    {0x1314, 0xD007}, {0x1315, 0xD007}, {0x1316, 0xD007}, {0x1317, 0x500B},
    {0x1318, 0x500B}, {0x1319, 0x500B}, {0x1321, 0xD38C}, {0x1322, 0xD170},
    {0x1323, 0xD170}, {0x1324, 0xD38C}, {0x1325, 0x5007}, {0x1326, 0x5007},
    {0x1331, 0x5005}, {0x1332, 0x5005}, {0x1333, 0x5005}, {0x1334, 0xD017},
    {0x1335, 0xD017}, {0x1336, 0xD017}, {0x1340, 0xD241}, {0x1341, 0xD241},
    {0x1342, 0xD241}, {0x1343, 0xD243}, {0x1344, 0xD243}, {0x1345, 0xD243},
    {0x1346, 0xD242}, {0x1347, 0xD242}, {0x1348, 0xD242}, {0x1349, 0xD240},
    {0x134A, 0xD240}, {0x134B, 0xD240}, {0x1351, 0xD20C}, {0x1352, 0xD20C},
    {0x1353, 0xD20C}, {0x1360, 0xD271}, {0x1361, 0xD271}, {0x1362, 0xD271},
    {0x1363, 0xD272}, {0x1364, 0xD272}, {0x1365, 0xD272}, {0x1366, 0xD26C},
    {0x1367, 0xD26C}, {0x1368, 0xD26C}, {0x1369, 0xD26F}, {0x136A, 0xD26F},
    {0x136B, 0xD26F}, {0x1371, 0xD230}, {0x1372, 0xD230}, {0x1375, kNoProperty},
    {0x1376, kNoProperty}, {0x1377, 0xD201}, {0x1378, 0xD201}, {0x1379, 0xD201},
    {0x137A, 0xD037}, {0x137B, 0xD037}, {0x137C, 0xD037}, {0x1381, kNoProperty},
    // RAW development and custom setting sets
    {0x1382, 0xD185}, {0x1383, 0xD185}, {0x1384, 0xD183}, {0x1385, 0xD184},
    {0x1386, 0xD186}, {0x1387, 0xD187}, {0x1388, 0xD18C}, {0x1389, 0xD18C},
    // generic property access
    {0x1501, kNoProperty},
};

// Codes of the model families not built yet that the reference family has no function for, with the
// property each works on (a family built later gives the same rows from its rows file): the shutter type and burst rates, flash units, portrait and noise settings, audio,
// masks, the camera-state readings and the GPS position.
inline constexpr PropApiRow kOtherFamilyRows[] = {
    {0x2069, 0xD03C}, {0x206A, 0xD03C}, {0x206B, 0xD03C}, {0x206C, 0xD03D}, {0x206D, 0xD03D}, {0x206E, 0xD03D},
    {0x206F, 0xD03E}, {0x2070, 0xD03E}, {0x2071, 0xD03E},
    {0x21A0, 0xD1C7}, {0x21A1, 0xD1C7}, {0x21A2, 0xD1C7}, {0x21A3, 0xD1CC}, {0x21A4, 0xD1CC}, {0x21A5, 0xD1CC},
    {0x21A6, 0xD1CD}, {0x21A7, 0xD1CD}, {0x21A8, 0xD1CD}, {0x21A9, 0xD1CE}, {0x21AA, 0xD1CE}, {0x21AB, 0xD1CE},
    {0x21AC, 0xD1CF}, {0x21AD, 0xD1CF}, {0x21AE, 0xD1CF}, {0x21AF, 0xD1D2}, {0x21B0, 0xD1D2}, {0x21B1, 0xD1D2},
    {0x2290, 0xD338}, {0x2291, 0xD338}, {0x2292, 0xD338}, {0x2293, 0xD33C}, {0x2294, 0xD33C}, {0x2295, 0xD33C},
    {0x2296, 0xD342}, {0x2297, 0xD342}, {0x2298, 0xD342}, {0x2299, 0xD336}, {0x229A, 0xD336}, {0x229B, 0xD336},
    {0x2306, 0x500C}, {0x2307, 0x500C}, {0x2325, 0xD042}, {0x2326, 0xD042}, {0x2327, 0xD042},
    {0x2328, 0xD043}, {0x232A, 0xD043}, {0x232B, 0xD043}, {0x232C, 0xD044}, {0x232D, 0xD044}, {0x232E, 0xD044},
    {0x232F, 0xD045}, {0x2330, 0xD045}, {0x2331, 0xD045}, {0x2332, 0xD046}, {0x2333, 0xD046}, {0x2334, 0xD046},
    {0x2335, 0xD047}, {0x2336, 0xD047}, {0x2337, 0xD047}, {0x2338, 0xD048}, {0x2339, 0xD048}, {0x233A, 0xD048},
    {0x233B, 0xD049}, {0x233C, 0xD049}, {0x233D, 0xD049}, {0x233E, 0xD04A}, {0x233F, 0xD04A}, {0x2340, 0xD04A},
    {0x2341, 0xD04B}, {0x2342, 0xD04B}, {0x2343, 0xD04B}, {0x2344, 0xD04C}, {0x2345, 0xD04C}, {0x2346, 0xD04C},
    {0x2347, 0xD04D}, {0x2348, 0xD04D}, {0x2349, 0xD04D}, {0x234A, 0xD04E}, {0x234B, 0xD04E}, {0x234C, 0xD04E},
    {0x234D, 0xD04F}, {0x234E, 0xD04F}, {0x234F, 0xD04F},
    {0x357B, 0xD2B6}, {0x357C, 0xD2B7}, {0x357D, 0xD2B7}, {0x357E, 0xD2B7},
    {0x363B, 0xD2B4}, {0x363C, 0xD2B4}, {0x363D, 0xD2B4},
    {0x3923, 0xD2B5}, {0x3924, 0xD2B5}, {0x3925, 0xD2B5}, {0x3926, 0xD2B8}, {0x3927, 0xD2B8}, {0x3928, 0xD2B8},
    {0x423B, 0xD1C9}, {0x423C, 0xD1C9}, {0x423D, 0xD1C9}, {0x423E, 0xD308}, {0x423F, 0xD308}, {0x4240, 0xD308},
    {0x424A, 0xD2B6}, {0x4299, 0xD1D0}, {0x429A, 0xD1D0}, {0x429B, 0xD1D0},
    {0x4401, 0xD3A0}, {0x4402, 0xD3A1}, {0x4403, 0xD3A2}, {0x4404, 0xD3A3}, {0x4405, 0xD3A3}, {0x4406, 0xD3A4},
    {0x4407, 0xD3A4}, {0x4408, 0xD3A5}, {0x4409, 0xD3A6}, {0x440A, 0xD3A7}, {0x440B, 0xD3A8}, {0x440C, 0xD3A8},
    {0x440D, 0xD3A9}, {0x440E, 0xD3AA}, {0x440F, 0xD3AB}, {0x4410, 0xD3AB}, {0x4411, 0xD3AB}, {0x4412, 0xD3AC},
    {0x4413, 0xD3AC}, {0x4414, 0xD3AD}, {0x4415, 0xD3B4},
};

// Codes the application asks the list about (IsAPISupport) that a full block would otherwise leave
// out: they come before every other source, or the feature behind them never shows.
inline constexpr PropApiRow kApplicationAskedRows[] = {
    {0x21A5, 0xD1CC},  // AI noise reduction: the image-quality cell's layout
    {0x21A8, 0xD1CD},  // local tone mapping: the image-quality cell's layout
    {0x21AE, 0xD1CF},  // dynamic-range priority: the image-quality cell's layout
    {0x2228, 0xD351},  // the image-stabiliser mode: the shooting settings' row
    {0x423C, 0xD1C9},  // the mask setting: the set-up cell's row and the live view's frame
    {0x429B, 0xD1D0},  // the remote-control dial setting: the hard-switch question
};

// A family's functions and the device properties each works on (unused slots 0).
inline constexpr size_t kMaxProperties = 8;
struct ModuleFunction {
  uint16_t apiCode;
  bool inApiTable;
  uint16_t properties[kMaxProperties];
};
struct FamilyFunctionTable {
  const char* module;
  std::span<const ModuleFunction> functions;
};
#define PROP_API_IN_TABLE_ROW true
#define PROP_API_IN_TABLE_NOROW false
#define PROP_API_FUNCTION(row, code, ...) ModuleFunction{code, PROP_API_IN_TABLE_##row, {__VA_ARGS__}},
#define CAP(row, code, name, property, type) PROP_API_FUNCTION(row, code, property)
#define RANGE_CAP(row, code, name, property, type) PROP_API_FUNCTION(row, code, property)
#define SET(row, code, name, property, type) PROP_API_FUNCTION(row, code, property)
#define PLAIN_SET(row, code, name, property, type) PROP_API_FUNCTION(row, code, property)
#define GET(row, code, name, property, type) PROP_API_FUNCTION(row, code, property)
#define CONV_SET(row, code, name, cls, ...) PROP_API_FUNCTION(row, code, __VA_ARGS__)
#define CONV_GET(row, code, name, cls, ...) PROP_API_FUNCTION(row, code, __VA_ARGS__)
#define FUNC(row, code, name, signature, ...) PROP_API_FUNCTION(row, code, __VA_ARGS__)
#include "family_rows_list.h"
#undef CAP
#undef RANGE_CAP
#undef SET
#undef PLAIN_SET
#undef GET
#undef CONV_SET
#undef CONV_GET
#undef FUNC
#undef PROP_API_FUNCTION
#undef PROP_API_IN_TABLE_ROW
#undef PROP_API_IN_TABLE_NOROW

// The kinds of candidate rows, in order of preference: a table function's first property comes
// before the further properties of functions that work on several, so a full block lists as many
// functions as it can.
enum class Source { ApplicationAsked, OwnTable, OwnTableFurther, OtherFamilies, Untabled };

inline constexpr size_t kMaxBlockCandidates = 512;
struct Candidates {
  std::array<PropApiRow, kMaxBlockCandidates> rows{};
  size_t size = 0;
  constexpr void Add(PropApiRow row) {
    if (size == rows.size()) throw "a block has more candidates than kMaxBlockCandidates";
    rows[size++] = row;
  }
};

// Stable: the properties of one API code keep the order their function lists them in.
constexpr void SortByApiCode(PropApiRow* first, PropApiRow* last) {
  for (PropApiRow* i = first; i != last; ++i)
    for (PropApiRow* j = i; j != first && (j - 1)->apiCode > j->apiCode; --j) std::swap(*(j - 1), *j);
}

// The reference family: the fullest, listed first in sdk/variants/CMakeLists.txt.
inline constexpr std::span<const ModuleFunction> kReferenceFunctions = kFamilyFunctionTables[0].functions;

// The reference's API codes in ascending order, so the other families' many rows are each looked
// up by halving rather than by a scan of the whole reference table.
inline constexpr size_t kMaxReferenceFunctions = 1024;
struct SortedCodes {
  std::array<uint16_t, kMaxReferenceFunctions> codes{};
  size_t size = 0;
};
constexpr SortedCodes SortReferenceCodes() {
  if (kReferenceFunctions.size() > kMaxReferenceFunctions) throw "the reference has more functions than kMaxReferenceFunctions";
  SortedCodes sorted;
  for (const ModuleFunction& f : kReferenceFunctions) sorted.codes[sorted.size++] = f.apiCode;
  std::sort(sorted.codes.begin(), sorted.codes.begin() + sorted.size);
  return sorted;
}
inline constexpr SortedCodes kReferenceCodes = SortReferenceCodes();

constexpr bool ReferenceHasFunction(uint16_t apiCode) {
  return std::binary_search(kReferenceCodes.codes.begin(), kReferenceCodes.codes.begin() + kReferenceCodes.size,
                            apiCode);
}

// The other shipped families' table functions the reference lacks, each code once (the first
// family's), collected once rather than per block.
inline constexpr size_t kMaxOtherFamilyFunctions = 512;
struct OtherFamilyFunctions {
  std::array<ModuleFunction, kMaxOtherFamilyFunctions> functions{};
  size_t size = 0;
};
constexpr OtherFamilyFunctions CollectOtherFamilyFunctions() {
  OtherFamilyFunctions out;
  for (const FamilyFunctionTable& family : std::span(kFamilyFunctionTables).subspan(1))
    for (const ModuleFunction& f : family.functions) {
      if (!f.inApiTable || ReferenceHasFunction(f.apiCode)) continue;
      bool seen = false;
      for (size_t i = 0; i < out.size && !seen; ++i) seen = out.functions[i].apiCode == f.apiCode;
      if (seen) continue;
      if (out.size == out.functions.size()) throw "more other-family functions than kMaxOtherFamilyFunctions";
      out.functions[out.size++] = f;
    }
  return out;
}
inline constexpr OtherFamilyFunctions kOtherFamilyFunctions = CollectOtherFamilyFunctions();

constexpr void AddProperties(Candidates& c, const ModuleFunction& f) {
  for (uint16_t property : f.properties)
    if (property != 0) c.Add({f.apiCode, property});
}

constexpr Candidates CandidatesOf(uint16_t block, Source source) {
  Candidates c;
  auto inBlock = [block](uint16_t apiCode) { return (apiCode >> 8) == block; };
  if (source == Source::ApplicationAsked) {
    for (const PropApiRow& row : kApplicationAskedRows)
      if (inBlock(row.apiCode)) c.Add(row);
    return c;
  }
  if (source == Source::OwnTable)
    for (const PropApiRow& row : kFrontRows)
      if (inBlock(row.apiCode)) c.Add(row);
  if (source == Source::OtherFamilies) {
    for (const PropApiRow& row : kOtherFamilyRows)
      if (inBlock(row.apiCode)) c.Add(row);
    for (size_t i = 0; i < kOtherFamilyFunctions.size; ++i)
      if (inBlock(kOtherFamilyFunctions.functions[i].apiCode)) AddProperties(c, kOtherFamilyFunctions.functions[i]);
  }
  if (source != Source::OtherFamilies)
    for (const ModuleFunction& f : kReferenceFunctions) {
      const bool tabled = source == Source::OwnTable || source == Source::OwnTableFurther;
      if (!inBlock(f.apiCode) || f.inApiTable != tabled) continue;
      for (size_t i = 0; i < kMaxProperties; ++i) {
        if (f.properties[i] == 0) continue;
        if (source == Source::OwnTable && i > 0) break;
        if (source == Source::OwnTableFurther && i == 0) continue;
        c.Add({f.apiCode, f.properties[i]});
      }
    }
  SortByApiCode(c.rows.data(), c.rows.data() + c.size);
  return c;
}

struct PropApiTable {
  std::array<PropApiRow, kPropApiCapacity> rows{};
  size_t size = 0;
};

constexpr void TakeBlock(PropApiTable& table, const BlockCount& count) {
  const size_t start = table.size;
  for (Source source : {Source::ApplicationAsked, Source::OwnTable, Source::OwnTableFurther, Source::OtherFamilies,
                        Source::Untabled}) {
    const Candidates c = CandidatesOf(count.block, source);
    for (size_t k = 0; k < c.size && table.size - start < count.rows; ++k) {
      const PropApiRow row = c.rows[k];
      bool seen = false;
      for (size_t i = start; i < table.size && !seen; ++i)
        seen = table.rows[i].apiCode == row.apiCode && table.rows[i].property == row.property;
      if (!seen) table.rows[table.size++] = row;
    }
  }
  SortByApiCode(table.rows.data() + start, table.rows.data() + table.size);
}

constexpr PropApiTable BuildPropApiTable() {
  PropApiTable table;
  for (const BlockCount& count : kBlockCounts) TakeBlock(table, count);
  return table;
}

}  // namespace detail

inline constexpr detail::PropApiTable t_propApiCnv = detail::BuildPropApiTable();

constexpr size_t RowsInBlock(uint16_t block) {
  size_t n = 0;
  for (size_t i = 0; i < t_propApiCnv.size; ++i)
    if ((t_propApiCnv.rows[i].apiCode >> 8) == block) ++n;
  return n;
}

}  // namespace front::devinfo
