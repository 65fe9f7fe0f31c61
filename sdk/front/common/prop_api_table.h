#pragma once
// t_propApiCnv: which device property each API code needs, for the API code list of the extended
// device information. The front's blocks (0x10xx-0x15xx) are its own functions; the module blocks
// come from KV0022API's row table (every row in the API info table that names a property) after
// the rows whose API code needs two or more properties. Each block is cut to its fixed count.
#include <array>
#include <cstddef>
#include <cstdint>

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

// Module API codes that need more than one property (or whose row names a class, not a property).
inline constexpr PropApiRow kSeveralProperties[] = {
    {0x2101, 0x5003}, {0x2101, 0xD03A}, {0x2102, 0x5003}, {0x2102, 0xD03A}, {0x2180, 0x5003}, {0x2180, 0xD03A},
    {0x364B, 0xD2C0}, {0x364B, 0xD2C1}, {0x364B, 0xD2C2}, {0x364B, 0xD2C5}, {0x364B, 0xD2C6},
    {0x364C, 0xD2C0}, {0x364C, 0xD2C1}, {0x364C, 0xD2C2}, {0x364C, 0xD2C5}, {0x364C, 0xD2C6},
    {0x364D, 0xD2C0}, {0x364D, 0xD2C1}, {0x364D, 0xD2C2}, {0x364D, 0xD2C5}, {0x364D, 0xD2C6},
    {0x3301, kNoProperty}, {0x3302, kNoProperty},
};

// Rows of the module's API info table that name their property; functions written by hand and
// converting classes name none, and rows outside the table do not count.
#define PROP_ROW_ROW(code, property) {code, property},
#define PROP_ROW_NOROW(code, property)
#define CAP(row, code, name, property, type) PROP_ROW_##row(code, property)
#define RANGE_CAP(row, code, name, property, type) PROP_ROW_##row(code, property)
#define SET(row, code, name, property, type) PROP_ROW_##row(code, property)
#define PLAIN_SET(row, code, name, property, type) PROP_ROW_##row(code, property)
#define GET(row, code, name, property, type) PROP_ROW_##row(code, property)
#define CONV_SET(row, code, name, cls)
#define CONV_GET(row, code, name, cls)
#define FUNC(row, code, name, signature)
inline constexpr PropApiRow kModuleRows[] = {
#include "../../variants/KV0022/KV0022API.rows"
};
#undef CAP
#undef RANGE_CAP
#undef SET
#undef PLAIN_SET
#undef GET
#undef CONV_SET
#undef CONV_GET
#undef FUNC
#undef PROP_ROW_ROW
#undef PROP_ROW_NOROW

struct PropApiTable {
  std::array<PropApiRow, kPropApiCapacity> rows{};
  size_t size = 0;
};

template <size_t N>
constexpr void TakeBlock(PropApiTable& table, size_t blockStart, size_t& taken, uint16_t block, uint16_t limit,
                         const PropApiRow (&from)[N]) {
  for (const PropApiRow& row : from) {
    if (taken == limit) return;
    if ((row.apiCode >> 8) != block) continue;
    bool seen = false;
    for (size_t i = blockStart; i < table.size && !seen; ++i)
      seen = table.rows[i].apiCode == row.apiCode && table.rows[i].property == row.property;
    if (seen) continue;
    table.rows[table.size++] = row;
    ++taken;
  }
}

constexpr PropApiTable BuildPropApiTable() {
  PropApiTable table;
  for (const BlockCount& count : kBlockCounts) {
    const size_t start = table.size;
    size_t taken = 0;
    TakeBlock(table, start, taken, count.block, count.rows, kFrontRows);
    TakeBlock(table, start, taken, count.block, count.rows, kSeveralProperties);
    TakeBlock(table, start, taken, count.block, count.rows, kModuleRows);
  }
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
